/*
 * Derives a tile's look from the highest open level of its episode and runs the two early unlocks,
 * by stars and by rewarded videos. Both set unlockPending_, store the level through OpenLevel and
 * schedule UnlockingEffect, which switches the shared parent off and on so that the tiles go
 * through OnEnable again. While the tile is next to unlock, a listener swaps the stars button for
 * the video button when a rewarded ad arrives; OnDisable removes it.
 */
#include "menus/levelselect/LevelScreen.h"

#include <algorithm>

#include "game_core/hud/Toast.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/StoreMenu.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "menus/uianim/StarsEffect.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/MediationHandler.h"

PL_REGISTER(LevelScreen)

bool LevelScreen::IsNextToUnlock(int unlocked) const {
    // index - 1 rather than unlocked + 1: a huge stored value cannot overflow.
    return index - 1 == unlocked && index > 2;
}

void LevelScreen::OnEnable() {
    mediationHandler = world().FindObjectOfType<MediationHandler>();
    const int unlocked = level_select::UnlockedLevel(epIndex);
    // With 4 stored, tile 3 is played, tile 4 current, tile 5 next to unlock and tile 6 locked.
    // With 1 stored, tile 2 shows as locked, since IsNextToUnlock wants an index above 2.
    if (index < unlocked) {
        if (selection) selection->SetActive(false);
        if (auto* image = GetComponent<platform::Image>(); image && !hiddenObj.empty()) image->sprite = hiddenObj;
        ShowIfPresent(unlockByStarsBtn, false);
        ShowIfPresent(unlockByRads, false);
        ShowIfPresent(lockOverlay, false);
        return;
    }
    if (index == unlocked) {
        // An existing marker is kept, so enabling the tile again does not stack a second one.
        if (!SelectionImage.empty() && !selection) selection = world().Instantiate(SelectionImage.path, &transform());
        ShowIfPresent(unlockByStarsBtn, false);
        ShowIfPresent(unlockByRads, false);
        ShowIfPresent(lockOverlay, false);
        return;
    }
    // A level that is not open and has 0 stored starts from the full number of videos, as the
    // count runs downward. The 0 left by the last video is not refilled, because the level is open
    // by then and the method has returned above.
    if (PreferenceManager::GetRadForUnlockLevel(index, epIndex) == 0)
        PreferenceManager::SetRadForUnlockLevel(index, epIndex, unlockByRadsCount);
    if (IsNextToUnlock(unlocked)) {
        // Drops an earlier registration first, so the tile holds one listener at most and
        // adListener_ can always remove it.
        StopListening();
        adListener_ = MediationHandler::adAvailable.AddListener([self = Ref<LevelScreen>(this)](AdTypes type) {
            if (self) self->ShowUnlockByRadBtn(platform::EnumName(type));
        });
        const bool ready = mediationHandler && mediationHandler->IsRewardedAdReady();
        ShowIfPresent(unlockByRads, ready && !unlockPending_);
        // Stars are offered only while no rewarded ad is ready; the load requested below can bring
        // the notice that swaps the buttons.
        ShowIfPresent(unlockByStarsBtn, !ready && !unlockPending_);
        if (!ready && mediationHandler) mediationHandler->LoadRewardedVideo();
        ShowIfPresent(lockOverlay, false);
    } else {
        ShowIfPresent(unlockByStarsBtn, false);
        ShowIfPresent(unlockByRads, false);
        ShowIfPresent(lockOverlay, true);
    }
    UpdateUnlockByRadsValue();
}

void LevelScreen::OnDisable() {
    StopListening();
    if (selection) world().Destroy(selection.get());
    // Cleared so that the next OnEnable can make a new marker if the tile is still the current
    // one.
    selection = nullptr;
}

void LevelScreen::StopListening() {
    // An id of 0 means nothing is registered, which makes repeated calls harmless.
    if (adListener_ != 0) MediationHandler::adAvailable.RemoveListener(adListener_);
    adListener_ = 0;
}

void LevelScreen::ShowUnlockByRadBtn(std::string adType) {
    // Other kinds of ad change nothing here, and a level already paid for must not be offered
    // again during the wait for UnlockingEffect.
    if (adType != platform::EnumName(AdTypes::Rewarded) || unlockPending_) return;
    ShowIfPresent(unlockByRads, true);
    ShowIfPresent(unlockByStarsBtn, false);
}

void LevelScreen::OpenLevel() {
    const int unlocked = level_select::UnlockedLevel(epIndex);
    // Progress is only raised: with 7 stored, tile 5 leaves it at 7. UnlockingEffect can therefore
    // call this a second time after the delay.
    if (index > unlocked) PreferenceManager::setLevelLockingIndexEP(epIndex, index);
    // Episode 1 reaching its third level opens online play, as winning level 2 does. Stored with
    // the payment: a menu left before the opening shows would otherwise never open it.
    if (epIndex == 1 && index == 3) PreferenceManager::SetMultiplayerUnlocked(1);
}

void LevelScreen::UnlockByStars() {
    // Paid already, or not the level to open next: a second press must charge nothing.
    if (unlockPending_ || !IsNextToUnlock(level_select::UnlockedLevel(epIndex))) {
        platform::Log::Debug("LevelScreen: level " + std::to_string(index) + " is not waiting for stars");
        return;
    }
    level_select::TileEvent("Menu:UnlockLevelByStars:Tap:", index);
    const int stars = PreferenceManager::CurrentStarsBalance();
    // At the default price a balance of 11 leads to the store, while 12 pays and leaves 0.
    if (stars < unlockByStarsCount) {
        level_select::TileEvent("Menu:UnlockLevelByStars:NotEnoughStars:", index);
        if (StoreMenu* store = StoreMenu::Instance.get()) store->ShowStoreMenu(MenuTab::NOT_ENOUGH_STARS_MENU);
        return;
    }
    PreferenceManager::CurrentStarsBalance(stars - unlockByStarsCount);
    unlockPending_ = true;
    OpenLevel();
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, Constant::Currency_Star,
                               static_cast<float>(unlockByStarsCount), Constant::LevelUnlock, Constant::LevelUnlock);
    level_select::TileEvent("Menu:UnlockLevelByStars:Success:", index);
    if (starsEffect) {
        Vector3 at = unlockByStarsBtn ? unlockByStarsBtn->transform().position() : transform().position();
        at.y += 20;
        // The target is in place before the effect's object is switched on.
        starsEffect->finalPosition = at;
        starsEffect->gameObject().SetActive(true);
    }
    ShowIfPresent(unlockByStarsBtn, false);
    if (MenuHeadeHandler* header = world().FindObjectOfType<MenuHeadeHandler>()) header->UpdateHeaderStats();
    level_select::RefreshMenuBalances();
    // Looked up by name, so renaming the method means changing this string and the one in
    // RewardAfterRad.
    Invoke("UnlockingEffect", 1.0f);
}

void LevelScreen::WatchRadToUnlockLevel() {
    if (level_select::VideosStillNeeded(index, epIndex, unlockByRadsCount) <= 0) return;
    if (MainMenu::RefusesMenuVideo(world())) return;
    // One video per offer: a press landing while this tile's video plays neither shows another
    // nor asks for one.
    if (videoShown_ && MediationHandler::IsShowingAd()) {
        platform::Log::Debug("LevelScreen: level " + std::to_string(index) + "'s video is playing");
        return;
    }
    // The flag may still be set from a video that has ended, as the reward callback does not clear
    // it.
    videoShown_ = false;
    level_select::TileEvent("Menu:UnlockLevelByRads:Tap:", index);
    level_select::TileEvent("Menu:UnlockLevelByRads:DisplayRad:", index);
    if (mediationHandler && mediationHandler->IsRewardedAdReady()) {
        videoShown_ = true;
        mediationHandler->ShowRewardedVideo([self = Ref<LevelScreen>(this)] {
            if (self) self->RewardAfterRad();
        });
        return;
    }
    // With no ad ready the press only requests one and the count stays; the listener brings the
    // button back when it arrives.
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
}

void LevelScreen::RewardAfterRad() {
    const int needed = level_select::VideosStillNeeded(index, epIndex, unlockByRadsCount);
    // A video reported for a level already open (or paid for) counts toward nothing.
    if (needed <= 0 || unlockPending_ || index <= level_select::UnlockedLevel(epIndex)) return;
    level_select::TileEvent("Menu:UnlockLevelByRads:DisplayedRad:", index);
    // Counts down in the store: 3 becomes 2 and the offer stands again, 1 becomes 0 and the level
    // opens below.
    PreferenceManager::SetRadForUnlockLevel(index, epIndex, needed - 1);
    if (needed - 1 > 0) {
        // The offer stands again as soon as an ad is ready: now, or at the ad service's notice.
        const bool ready = mediationHandler && mediationHandler->IsRewardedAdReady();
        ShowIfPresent(unlockByRads, ready);
        ShowIfPresent(unlockByStarsBtn, !ready);
        if (mediationHandler && !ready) mediationHandler->LoadRewardedVideo();
        UpdateUnlockByRadsValue();
        return;
    }
    level_select::TileEvent("Menu:UnlockLevelByRads:Success:", index);
    unlockPending_ = true;
    OpenLevel();
    Invoke("UnlockingEffect", 0.2f);
}

void LevelScreen::UnlockingEffect() {
    unlockPending_ = false;
    OpenLevel();
    if (epIndex == 1 && index == 3) {
        if (Toast* toast = Toast::current.get()) toast->Show("Multiplayer has been unlocked.", 1.5f);
        level_select::CheckMultiplayerUnlocked();
    }
    ShowIfPresent(unlockByStarsBtn, false);
    ShowIfPresent(unlockByRads, false);
    if (Transform* parent = transform().parent()) {
        // Off and on runs OnDisable and then OnEnable for the active tiles below, moving the
        // marker and the next offer along to their new tiles.
        parent->gameObject().SetActive(false);
        parent->gameObject().SetActive(true);
    }
    // OnEnable returns before writing the count when the tile is open, so it is written here.
    UpdateUnlockByRadsValue();
}

void LevelScreen::UpdateUnlockByRadsValue() {
    if (unlockByRadsCountText)
        unlockByRadsCountText->text =
            std::to_string(level_select::VideosStillNeeded(index, epIndex, unlockByRadsCount));
}

void LevelScreen::OnTilePressed() { level_select::PressTile(epIndex, index); }
