/*
 * Branches at start on two stored flags, shown and accepted: an unanswered player gets the panel
 * over a frozen game, an accepted one gets analytics, and a refused one has the analytics object
 * switched off. Both buttons log their event and then meet in Answer, which stores the result
 * before passing it on.
 */
#include "services/GDPRPanelHandler.h"

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Browser.h"

PL_REGISTER(GDPRPanelHandler)

void GDPRPanelHandler::StartAnalytics() {
    if (mGameAnalytics) mGameAnalytics->SetActive(true);
    platform::sdk::Analytics::Current().Initialize();
    Constant::ShouldInitializeGA = true;
}

bool GDPRPanelHandler::Awaiting() {
    // The reference is tested first, since a scene may have no live handler.
    const GDPRPanelHandler* handler = Instance.get();
    return handler && handler->GDPR_Panel && handler->GDPR_Panel->activeInHierarchy();
}

void GDPRPanelHandler::Awake() {
    Instance = this;
    if (!PreferenceManager::GetIsPrivacyPolicyShown()) {
        StartAnalytics();
        Constant::LogDesignEvent("GDPRPanel:Show");
        if (GDPR_Panel) GDPR_Panel->SetActive(true);
        platform::Time::SetTimeScale(0.0f);
    } else if (PreferenceManager::GetIsPrivacyPolicyAccepted()) {
        StartAnalytics();
    } else if (mGameAnalytics) {
        mGameAnalytics->SetActive(false);
    }
}

void GDPRPanelHandler::OnPrivacyPolicy() {
    Constant::LogDesignEvent("GDPRPanel:PrivacyPolicy");
    platform::sdk::Browser::OpenURL(privacyPolicyURL);
}

void GDPRPanelHandler::Answer(bool accepted) {
    // Undoes the freeze from Awake; without it the game would stay at time scale 0 after the panel
    // closes.
    platform::Time::SetTimeScale(1.0f);
    if (!accepted) {
        if (mGameAnalytics) mGameAnalytics->SetActive(false);
        if (tapdaqHandler) tapdaqHandler->SetActive(true);
    }
    PreferenceManager::SetIsPrivacyPolicyAccepted(accepted ? 1 : 0);
    PreferenceManager::SetIsPrivacyPolicyShown(1);
    // Reads the answer back from storage, so it must come after the accepted flag is stored.
    platform::sdk::AdNetwork::Current().SetUserConsent(PreferenceManager::GetIsPrivacyPolicyAccepted());
    gameObject().SetActive(false);
}

void GDPRPanelHandler::OnAccept() {
    Constant::LogDesignEvent("GDPRPanel:Accept");
    Answer(true);
}

void GDPRPanelHandler::OnDecline() {
    Constant::LogDesignEvent("GDPRPanel:Decline");
    Answer(false);
}
