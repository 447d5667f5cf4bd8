#include "services/MediationHandler.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(MediationHandler)

void MediationHandler::Awake() {
    // No test for an earlier copy: the scene that carries the ad object is loaded once per run.
    DontDestroyOnLoad(&gameObject());
}

void MediationHandler::ShowCrossPromotion() {
    // Only a gameplay scene has a hub, and only its HUD knows whether the device is online.
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->mhud || !hub->mhud->isInternetAvailableInGame) return;
    Constant::LogDesignEvent("CrossPromotion:SmallCP:Show");
    if (smallCP) smallCP->SetActive(true);
}

void MediationHandler::CloseCrossPromotion() {
    if (smallCP) smallCP->SetActive(false);
}

void MediationHandler::ClickCrossPromotion() {
    // The headless build has no browser: the link is written to the log in place of opening it.
    platform::Log::Info("Open link '" + DefaultAndroidCPURL + "'");
    Constant::LogDesignEvent("CrossPromotion:SmallCP:Click");
    CloseCrossPromotion();
}
