#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// The first-run privacy consent panel. On the very first start it shows the panel and holds
/// the game (time scale 0) until the player answers; the answer is stored, handed to the ad
/// network, and decides on later starts whether the analytics client's object runs.
class GDPRPanelHandler : public Behaviour {
    PL_COMPONENT(GDPRPanelHandler, Behaviour)
    PL_FIELDS(mGameAnalytics, tapdaqHandler, GDPR_Panel, privacyPolicyURL)
    PL_METHODS(OnPrivacyPolicy, OnAccept, OnDecline)

    /// The analytics client's scene object.
    Ref<GameObject> mGameAnalytics;
    /// An object of the ad layer that a decline switches on.
    Ref<GameObject> tapdaqHandler;
    /// The consent panel, hidden until the first start shows it.
    Ref<GameObject> GDPR_Panel;
    /// The privacy-policy page.
    std::string privacyPolicyURL;

    /// The handler of this run, while it lives.
    inline static Ref<GDPRPanelHandler> Instance;
    /// Whether the consent panel stands on screen awaiting an answer.
    static bool Awaiting();

    void Awake() override;
    /// Opens the privacy-policy page.
    void OnPrivacyPolicy();
    /// Stores the consent, resumes the game and closes the panel.
    void OnAccept();
    /// Stores the refusal, stops the analytics client, resumes the game and closes the panel.
    void OnDecline();

private:
    void StartAnalytics();
    void Answer(bool accepted);
};
