/*
 * Reports each step of the privacy panel as a design event and stores the answer, 1 for accept and
 * 0 for decline. Both answers end in Answered, which shows the toast and hides the panel.
 */
#include "services/GDPRInMenu.h"

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/Browser.h"
#include "platform/ui/Text.h"

PL_REGISTER(GDPRInMenu)

void GDPRInMenu::OnEnable() { Constant::LogDesignEvent("Menu:Settings:GDPRPanel:Show"); }

void GDPRInMenu::OnPrivacyPolicy() {
    Constant::LogDesignEvent("Menu:Settings:GDPRPanel:PrivacyPolicy");
    platform::sdk::Browser::OpenURL(privacyPolicyURL);
}

void GDPRInMenu::Answered() {
    // Either reference may be unset; the answer is stored before this call and does not depend on
    // them.
    if (ToastMessage) ToastMessage->gameObject().SetActive(true);
    if (GDPR_Panel) GDPR_Panel->SetActive(false);
}

void GDPRInMenu::OnAccept() {
    Constant::LogDesignEvent("Menu:Settings:GDPRPanel:Accept");
    PreferenceManager::SetIsPrivacyPolicyAccepted(1);
    Answered();
}

void GDPRInMenu::OnDecline() {
    Constant::LogDesignEvent("Menu:Settings:GDPRPanel:Decline");
    PreferenceManager::SetIsPrivacyPolicyAccepted(0);
    Answered();
}
