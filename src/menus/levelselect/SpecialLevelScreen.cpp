/*
 * Sorts a level tile into one of four states by comparing its index with the highest open level
 * stored for its episode: played, current, next to open, or locked. OnEnable alone picks the
 * state, so a change of progress shows only once the tile is switched off and on again. A watched
 * video comes back through the ad callback to RewardAfterRad, which counts the stored number down
 * and, at zero, stores the level as open and schedules UnlockingEffect to refresh the tiles.
 */
#include "menus/levelselect/SpecialLevelScreen.h"

#include "game_core/hud/Toast.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "menus/uianim/StarsEffect.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/MediationHandler.h"

PL_REGISTER(SpecialLevelScreen)

void SpecialLevelScreen::Start() { mediationHandler = world().FindObjectOfType<MediationHandler>(); }

void SpecialLevelScreen::OnEnable() {
    const int unlocked = level_select::UnlockedLevel(epIndex);
    if (index < unlocked) {
        if (selection) selection->SetActive(false);
        if (auto* image = GetComponent<platform::Image>(); image && !hiddenObj.empty()) image->sprite = hiddenObj;
        ShowIfPresent(unlockByRads, false);
        ShowIfPresent(lockOverlay, false);
        return;
    }
    if (index == unlocked) {
        if (!SelectionImage.empty() && !selection) selection = world().Instantiate(SelectionImage.path, &transform());
        ShowIfPresent(unlockByRads, false);
        ShowIfPresent(lockOverlay, false);
        return;
    }
    // A stored 0 means the countdown has not been set yet, since a level already open has returned
    // above. Without this the tile would read as needing no videos.
    if (PreferenceManager::GetRadForUnlockLevel(index, epIndex) == 0)
        PreferenceManager::SetRadForUnlockLevel(index, epIndex, unlockByRadsCount);
    // index - 1 rather than unlocked + 1: a huge stored value cannot overflow.
    const bool next = index - 1 == unlocked && index > 1;
    // With level 4 the highest open one, tile 5 gives 5 - 1 == 4 and offers the videos, while tile
    // 6 gets the lock.
    ShowIfPresent(unlockByRads, next);
    ShowIfPresent(lockOverlay, !next);
    UpdateUnlockByRadsValue();
}

void SpecialLevelScreen::OnDisable() {
    if (selection) world().Destroy(selection.get());
    selection = nullptr;
}

// Only ever raises the stored level, so the second call of an unlock changes nothing.
void SpecialLevelScreen::OpenLevel() {
    if (index > level_select::UnlockedLevel(epIndex)) PreferenceManager::setLevelLockingIndexEP(epIndex, index);
}

void SpecialLevelScreen::WatchRadToUnlockLevel() {
    if (MainMenu::RefusesMenuVideo(world())) return;
    const bool ready = mediationHandler && mediationHandler->IsRewardedAdReady();
    if (!ready) {
        if (mediationHandler) mediationHandler->LoadRewardedVideo();
        if (Toast* toast = Toast::current.get()) toast->Show("Ad not available.", 1.5f);
    }
    if (level_select::VideosStillNeeded(index, epIndex, unlockByRadsCount) <= 0) return;
    level_select::TileEvent("Menu:UnlockLevelByRads:Tap:", index);
    level_select::TileEvent("Menu:UnlockLevelByRads:DisplayRad:", index);
    if (mediationHandler)
        mediationHandler->ShowRewardedVideo([self = Ref<SpecialLevelScreen>(this)] {
            // The tile may be gone by the time the video ends, so the callback checks its
            // reference first.
            if (self) self->RewardAfterRad();
        });
}

// With 2 videos needed, the first call stores 1 and refreshes the text; the second stores 0, opens
// the level and starts the delayed effect.
void SpecialLevelScreen::RewardAfterRad() {
    const int needed = level_select::VideosStillNeeded(index, epIndex, unlockByRadsCount);
    // A video reported for a level already open counts toward nothing.
    if (needed <= 0 || unlockPending_ || index <= level_select::UnlockedLevel(epIndex)) return;
    level_select::TileEvent("Menu:UnlockLevelByRads:DisplayedRad:", index);
    PreferenceManager::SetRadForUnlockLevel(index, epIndex, needed - 1);
    if (needed - 1 > 0) {
        if (mediationHandler && !mediationHandler->IsRewardedAdReady()) mediationHandler->LoadRewardedVideo();
        UpdateUnlockByRadsValue();
        return;
    }
    level_select::TileEvent("Menu:UnlockLevelByRads:Success:", index);
    unlockPending_ = true;
    OpenLevel();
    Invoke("UnlockingEffect", 0.2f);
}

void SpecialLevelScreen::UnlockingEffect() {
    unlockPending_ = false;
    OpenLevel();
    ShowIfPresent(unlockByRads, false);
    if (Transform* parent = transform().parent()) {
        // Switching the parent off and on runs OnDisable and OnEnable on its active tiles, which
        // read the new level.
        parent->gameObject().SetActive(false);
        parent->gameObject().SetActive(true);
    }
    // OnEnable returns before writing the text once the level is open, so it is written here.
    UpdateUnlockByRadsValue();
}

void SpecialLevelScreen::UpdateUnlockByRadsValue() {
    if (unlockByRadsCountText)
        unlockByRadsCountText->text =
            std::to_string(level_select::VideosStillNeeded(index, epIndex, unlockByRadsCount));
}

void SpecialLevelScreen::OnTilePressed() { level_select::PressTile(epIndex, index); }
