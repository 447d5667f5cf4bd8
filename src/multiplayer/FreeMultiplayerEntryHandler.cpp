/*
 * Trades a rewarded video for entry to the multiplayer scene. A press either shows a ready video,
 * whose callback runs RewardUser, or asks for a load and closes the popup. RewardUser sets the
 * game type and the paid-entry mark before it loads the scene.
 */
#include "multiplayer/FreeMultiplayerEntryHandler.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/MediationHandler.h"

PL_REGISTER(FreeMultiplayerEntryHandler)

void FreeMultiplayerEntryHandler::Start() {
    if (!mediationHandler) mediationHandler = world().FindObjectOfType<MediationHandler>();
}

void FreeMultiplayerEntryHandler::OnEnable() {
    Constant::LogDesignEvent("Menu:Multiplayer:FreeEntryMultiplayer:Show");
}

void FreeMultiplayerEntryHandler::FreeMultiplayerEntryPressed() {
    // Start's search may have found no handler, so a press searches again.
    if (!mediationHandler) mediationHandler = world().FindObjectOfType<MediationHandler>();
    if (mediationHandler && mediationHandler->IsRewardedAdReady()) {
        Constant::LogDesignEvent("Menu:Multiplayer:FreeEntryMultiplayer:GetFreeEntry");
        // The popup may be gone when the reward comes, so the callback tests its Ref first.
        mediationHandler->ShowRewardedVideo([self = Ref<FreeMultiplayerEntryHandler>(this)] {
            if (self) self->RewardUser();
        });
        if (mMainMenu) ShowIfPresent(mMainMenu->waitingBG, true);
        return;
    }
    // Asked for now so that a later press can find a video ready.
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
    ShowIfPresent(VideoNotAvailablePopUp, true);
    // This logs the Cancel event as well, so that event also counts presses that found no video.
    ClosePressed();
}

void FreeMultiplayerEntryHandler::ClosePressed() {
    gameObject().SetActive(false);
    Constant::LogDesignEvent("Menu:Multiplayer:FreeEntryMultiplayer:Cancel");
}

void FreeMultiplayerEntryHandler::RewardUser() {
    Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins:WatchedrAd");
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    Constant::LogDesignEvent("Menu:Multiplayer:FreeEntryMultiplayer:ReceivedFreeEntry");
    Constant::LogDesignEvent("Menu:Multiplayer:FreeEntryMultiplayer:LoadScene");
    // A player who reached the fee meanwhile pays it as usual.
    if (PreferenceManager::GetCurrentBalance() < Constant::MultiplayerFees)
        CentralVariables::WatchRewardedVideoToPlay = true;
    const bool loading = SceneManager::LoadScene(Constant::SCENE::MULTIPLAYER);
    // Asks for the next video whether or not the scene could be loaded.
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
    // Without the match scene the menu stays usable; the paid entry is kept for the next try.
    if (!loading && mMainMenu) mMainMenu->StayOnMenu(Constant::SCENE::MULTIPLAYER);
}
