#include "menus/store/GetFreeCoins.h"

#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/MediationHandler.h"

PL_REGISTER(GetFreeCoins)

void GetFreeCoins::OnShowVideoPressed() {
    Constant::LogDesignEvent("Gameplay:Multiplayer:NotEnoughCoins:FreeCoins");
    if (!mediationHandler) mediationHandler = world().FindObjectOfType<MediationHandler>();
    if (mediationHandler && mediationHandler->IsRewardedAdReady()) {
        mediationHandler->ShowRewardedVideo([self = Ref<GetFreeCoins>(this)] {
            if (self) self->RewardUser();
        });
        return;
    }
    Constant::LogDesignEvent("Gameplay:Multiplayer:NotEnoughCoins:VideoNotAvailable");
    ShowIfPresent(VideoNotAvailablePopUp, true);
}

void GetFreeCoins::RewardUser() {
    Constant::LogDesignEvent("Gameplay:Multiplayer:NotEnoughCoins:FreeCoinsReceived");
    PreferenceManager::AddToCurrentBalance(50);
    PreferenceManager::setFreeCoinsReceived(1);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", 50, Constant::RewardedVid,
                               Constant::RewardedVid);
}
