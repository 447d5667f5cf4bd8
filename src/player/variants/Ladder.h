#pragma once

#include "platform/ComponentBase.h"
#include "player/items/FixedPointItem.h"

namespace Pranklore_5 {

/// A ladder: it cannot be picked up while the player stands on it, and has no collider while held.
class Ladder : public FixedPointItem {
    PL_COMPONENT(Ladder, FixedPointItem)
    PL_FIELDS(player, climbThresholdForDisabling, isCollecting)
    PL_METHODS(OnInteraction)

    /// The player met on contact.
    Ref<Transform> player;
    /// Height over the ladder's origin from which the player counts as standing on it.
    float climbThresholdForDisabling = 0.2f;
    /// Not read.
    bool isCollecting = false;

    void OnInteraction() override;
    void DropItem(bool isOnlyExcluding) override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;
    /// Every 0.05 s while interactable: interactable exactly while the player is below the threshold.
    Routine CheckRoutine();

private:
    void ToggleOwnCollider(bool b);
    RoutineHandle check_;
};

}  // namespace Pranklore_5
