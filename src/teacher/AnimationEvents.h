#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Receives the animation events of the teacher's model: shows and hides her held props in step
/// with her clips and holds her level-fail cameras.
class AnimationEvents : public Behaviour {
    PL_COMPONENT(AnimationEvents, Behaviour)
    PL_FIELDS(neighbor, holdingItemsList, cameraForLevelFail, isSleeping)
    PL_METHODS(DisableAllHoldingItems, EnableStarsOnHead, DisableStarsOnHead, ShowBeeHiveInHand, ShowBeesOnFace)

    /// The teacher's root object.
    Ref<GameObject> neighbor;
    /// Her held props and body effects, indexed by EnemyHoldingItems.
    std::vector<Ref<GameObject>> holdingItemsList;
    /// The level-fail cameras, one per player character (0 boy, 1 girl).
    std::vector<Ref<GameObject>> cameraForLevelFail;
    /// She is asleep; thrown items do not hit her meanwhile.
    bool isSleeping = false;

    /// Every held prop off.
    void DisableAllHoldingItems();
    /// Shows or hides the held prop at `index`; an index outside the list is skipped.
    void SetHoldingItem(int index, bool on);
    void EnableStarsOnHead();
    void DisableStarsOnHead();
    void ShowBeeHiveInHand(int fl);
    void ShowBeesOnFace(int u);
};
