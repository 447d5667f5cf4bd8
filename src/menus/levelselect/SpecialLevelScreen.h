#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Text;
}  // namespace platform
class MediationHandler;
class StarsEffect;

/// The special level tile: the level after the highest open one opens for rewarded videos only
/// (one by default), with no stars offer.
class SpecialLevelScreen : public Behaviour {
    PL_COMPONENT(SpecialLevelScreen, Behaviour)
    PL_FIELDS(index, epIndex, hiddenObj, currentObj, unlockByRadsCountText, SelectionImage, unlockByRads, lockOverlay,
              unlockByRadsCount, starsEffect)
    PL_METHODS(WatchRadToUnlockLevel, RewardAfterRad, UnlockingEffect, UpdateUnlockByRadsValue, OnTilePressed)

    /// The tile's level, counted from 1. [Limit: >= 1]
    int index = 1;
    /// The tile's episode.
    int epIndex = 0;
    /// The tile picture of a played level.
    platform::Sprite hiddenObj;
    /// Authored; not read.
    platform::Sprite currentObj;
    /// Shows the videos still needed.
    Ref<platform::Text> unlockByRadsCountText;
    /// The marker placed on the current level's tile.
    TemplateRef SelectionImage;
    Ref<GameObject> unlockByRads;
    /// The lock over a locked tile.
    Ref<GameObject> lockOverlay;
    /// Rewarded videos the unlock takes. [Limit: >= 1]
    int unlockByRadsCount = 1;
    /// Authored; not played.
    Ref<StarsEffect> starsEffect;
    /// The marker made from SelectionImage while the tile is current.
    Ref<GameObject> selection;
    /// The ad interface, found when the scene starts.
    Ref<MediationHandler> mediationHandler;

    /// The video button: "Ad not available." without a video; else shows one toward the unlock.
    void WatchRadToUnlockLevel();
    /// One watched video counted; the last one needed opens the level.
    void RewardAfterRad();
    /// Shows the opened level: every tile under the same parent recomputes its state.
    void UnlockingEffect();
    /// Writes the videos still needed into the count text.
    void UpdateUnlockByRadsValue();
    /// The tile's press: the menu starts the level when it is open.
    void OnTilePressed();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Stores the level as open now, so a watched video is never lost to a closed menu.
    void OpenLevel();

    /// The last video is watched and the opening waits for UnlockingEffect.
    bool unlockPending_ = false;
};
