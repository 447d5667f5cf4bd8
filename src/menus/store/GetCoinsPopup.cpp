#include "menus/store/GetCoinsPopup.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/MediationHandler.h"

PL_REGISTER(GetCoinsPopup)

void GetCoinsPopup::OnEnable() {
    mediationHandler = world().FindObjectOfType<MediationHandler>();
    Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins:Show");
}

void GetCoinsPopup::OnShowVideoPressed() {
    // Left open behind the match's entry, its video would pay into a menu already gone.
    if (MainMenu::RefusesMenuVideo(world())) return;
    Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins:FreeCoins");
    if (mediationHandler && mediationHandler->IsRewardedAdReady()) {
        mediationHandler->ShowRewardedVideo([self = Ref<GetCoinsPopup>(this)] {
            if (self) self->RewardUser();
        });
        return;
    }
    Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins:VideoNotAvailable");
    ShowIfPresent(VideoNotAvailablePopUp, true);
    // Asked for now, so that a later press finds one.
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
}

void GetCoinsPopup::RewardUser() {
    Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins:WatchedrAd");
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    if (mMainMenu) ShowIfPresent(mMainMenu->waitingBG, true);
    PreferenceManager::AddToCurrentBalance(50);
    Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins:GotFreeEntery");
    Constant::LogDesignEvent("Menu:Multiplayer:LoadScene");
    // Into the match's own scene, as the result screens' retry goes: the single-play gameplay
    // scene holds no match set to play it.
    SceneManager::LoadScene(Constant::SCENE::MULTIPLAYER);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", 50, Constant::RewardedVid,
                               Constant::RewardedVid);
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
    if (mMainMenu) mMainMenu->updateCoinsValue();
}
