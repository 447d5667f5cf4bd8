#pragma once

#include <string>

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}

/// The privacy panel of the menu's settings: it changes the stored consent, which takes
/// effect at the next start, and opens the privacy policy.
class GDPRInMenu : public Behaviour {
    PL_COMPONENT(GDPRInMenu, Behaviour)
    PL_FIELDS(GDPR_Panel, privacyPolicyURL, ToastMessage)
    PL_METHODS(OnPrivacyPolicy, OnAccept, OnDecline)

    /// The panel the answers close.
    Ref<GameObject> GDPR_Panel;
    /// The privacy-policy page.
    std::string privacyPolicyURL;
    /// The text shown after an answer.
    Ref<platform::Text> ToastMessage;

    void OnEnable() override;
    void OnPrivacyPolicy();
    /// Stores consent; neither the analytics client nor the ad network hears of it before the
    /// next start.
    void OnAccept();
    /// Stores the refusal, with the same reach as OnAccept.
    void OnDecline();

private:
    void Answered();
};
