#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Text;
}  // namespace platform
class MediationHandler;
class StarsEffect;

/// A level tile of the chapter screen: played, current, next to unlock (for 12 stars, or for
/// rewarded videos counted under "radUnlockForLevel") or locked, recomputed from the stored
/// progress each time it is enabled.
class LevelScreen : public Behaviour {
    PL_COMPONENT(LevelScreen, Behaviour)
    PL_FIELDS(index, epIndex, hiddenObj, currentObj, unlockByStarsPrice, unlockByRadsCountText, SelectionImage,
              unlockByStarsBtn, unlockByRads, lockOverlay, unlockByStarsCount, unlockByRadsCount, starsEffect)
    PL_METHODS(UnlockByStars, WatchRadToUnlockLevel, RewardAfterRad, ShowUnlockByRadBtn, UnlockingEffect,
               UpdateUnlockByRadsValue, OnTilePressed)

    /// The tile's level, counted from 1. [Limit: >= 1]
    int index = 1;
    /// The tile's episode.
    int epIndex = 1;
    /// The tile picture of a played level.
    platform::Sprite hiddenObj;
    /// Authored; not read.
    platform::Sprite currentObj;
    /// The stars button's price label (authored).
    Ref<platform::Text> unlockByStarsPrice;
    /// Shows the videos still needed.
    Ref<platform::Text> unlockByRadsCountText;
    /// The marker placed on the current level's tile.
    TemplateRef SelectionImage;
    Ref<GameObject> unlockByStarsBtn;
    Ref<GameObject> unlockByRads;
    /// The lock over a locked tile.
    Ref<GameObject> lockOverlay;
    /// Stars an early unlock costs. [Limit: >= 0]
    int unlockByStarsCount = 12;
    /// Rewarded videos an early unlock takes. [Limit: >= 1]
    int unlockByRadsCount = 10;
    /// The flying stars of a stars unlock.
    Ref<StarsEffect> starsEffect;
    /// The marker made from SelectionImage while the tile is current.
    Ref<GameObject> selection;
    /// The ad interface, found when the tile is enabled.
    Ref<MediationHandler> mediationHandler;

    /// The stars button: 12 stars open the level; fewer open the store's not-enough-stars popup.
    void UnlockByStars();
    /// The video button: shows a rewarded video toward the unlock, or asks for one.
    void WatchRadToUnlockLevel();
    /// One watched video counted; the last one needed opens the level.
    void RewardAfterRad();
    /// The ad service's notice that an ad of kind `adType` (by name) is available.
    void ShowUnlockByRadBtn(std::string adType);
    /// Shows the opened level: every tile under the same parent recomputes its state.
    void UnlockingEffect();
    /// Writes the videos still needed into the count text.
    void UpdateUnlockByRadsValue();
    /// The tile's press: the menu starts the level when it is open.
    void OnTilePressed();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Next to unlock: the level right after the highest open one.
    bool IsNextToUnlock(int unlocked) const;
    /// Stores the level as open now, and the online play it opens, so what was paid is never lost
    /// to a closed menu.
    void OpenLevel();
    void StopListening();

    platform::ListenerId adListener_ = 0;
    /// Paid for and waiting for UnlockingEffect: a second press charges nothing.
    bool unlockPending_ = false;
    /// This tile asked for the video the ad service may still be showing.
    bool videoShown_ = false;
};
