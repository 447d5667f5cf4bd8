#include "services/MediationHandler.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdNetworkPump.h"
#include "platform/sdk/Browser.h"

PL_REGISTER(MediationHandler)

void MediationHandler::Awake() {
    // No test for an earlier copy: the scene that carries the ad object is loaded once per run.
    DontDestroyOnLoad(&gameObject());
    // The provider's notifications reach the game on the world's frame.
    world().GetOrAddSystem<platform::sdk::AdNetworkPump>();
}

bool MediationHandler::PayReward(RewardUserDelegate& callback, int& callbackShow, int show) {
    if (show == 0 || show != callbackShow || !callback) return false;
    // Emptied before the call: a reward method may start the next video from inside.
    RewardUserDelegate pay = std::move(callback);
    callback = nullptr;
    callbackShow = 0;
    pay();
    return true;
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
    platform::sdk::Browser::OpenURL(DefaultAndroidCPURL);
    Constant::LogDesignEvent("CrossPromotion:SmallCP:Click");
    CloseCrossPromotion();
}

bool MediationHandler::IsShowingAd() { return platform::sdk::AdNetwork::Current().showing(); }
