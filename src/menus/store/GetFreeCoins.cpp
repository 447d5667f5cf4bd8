/*
 * Pays a fixed 50 coins for a rewarded video watched from a popup in the match. The button either
 * starts a ready video, whose callback runs RewardUser, or shows a notice and requests a video for
 * later. Both paths get the ad interface through Ads().
 */
#include "menus/store/GetFreeCoins.h"

#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "services/MediationHandler.h"

PL_REGISTER(GetFreeCoins)

MediationHandler* GetFreeCoins::Ads() {
    // Looked up on first need and then kept; the search runs again whenever the reference is
    // empty, and the result can still be null.
    if (!mediationHandler) mediationHandler = world().FindObjectOfType<MediationHandler>();
    return mediationHandler.get();
}

void GetFreeCoins::OnShowVideoPressed() {
    Constant::LogDesignEvent("Gameplay:Multiplayer:NotEnoughCoins:FreeCoins");
    MediationHandler* ads = Ads();
    if (ads && ads->IsRewardedAdReady()) {
        ads->ShowRewardedVideo([self = Ref<GetFreeCoins>(this)] {
            // The video may outlive the popup, so the reference is checked before paying.
            if (self) self->RewardUser();
        });
        return;
    }
    Constant::LogDesignEvent("Gameplay:Multiplayer:NotEnoughCoins:VideoNotAvailable");
    ShowIfPresent(VideoNotAvailablePopUp, true);
    // Asked for now, so that a later press finds one.
    if (ads) ads->LoadRewardedVideo();
}

void GetFreeCoins::RewardUser() {
    Constant::LogDesignEvent("Gameplay:Multiplayer:NotEnoughCoins:FreeCoinsReceived");
    PreferenceManager::AddToCurrentBalance(50);
    PreferenceManager::setFreeCoinsReceived(1);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", 50, Constant::RewardedVid,
                               Constant::RewardedVid);
    // Paid: the popup has done its part, and the next offer finds a video.
    ClosePopup();
    if (MediationHandler* ads = Ads()) ads->LoadRewardedVideo();
}

void GetFreeCoins::ClosePopup() { gameObject().SetActive(false); }

// Hides the notice along with the popup, so the next opening does not start with it showing.
void GetFreeCoins::OnDisable() { ShowIfPresent(VideoNotAvailablePopUp, false); }

void GetFreeCoins::Update() {
    using platform::Input;
    using platform::KeyCode;
    // The key press is consumed only once it has been seen, and the popup closes only if consuming
    // it succeeds.
    if (Input::GetKeyDown(KeyCode::Escape) && Input::ConsumeKeyDown(KeyCode::Escape)) ClosePopup();
}
