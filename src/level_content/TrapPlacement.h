#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"

namespace Pranklore_5 {

/// The bear trap: a collectable that hurts the player who walks into it while it is armed.
/// Carried it is disarmed; set down it stands upright, its teacher-detection child and the
/// child she notices it by come on half a second later and it arms after a second.
class TrapPlacement : public ItemCollection {
    PL_COMPONENT(TrapPlacement, ItemCollection)
    PL_FIELDS(VexaDetection, desiredEulerAngle, bearTrapRightSaw, bearTrapLeftSaw, CanDamage, UseExpliScale,
              explicitScale)
    PL_METHODS(MarkBearTrapUsed, EnableDamage, EnableEnemyDetection, Disable)

    /// The child that notices the teacher walking in; switched on a moment after the trap is set down.
    Ref<GameObject> VexaDetection;
    /// The world rotation the trap always takes when set down.
    Vector3 desiredEulerAngle{-90, 0, 0};
    /// The two jaws.
    Ref<GameObject> bearTrapRightSaw, bearTrapLeftSaw;
    /// The trap is armed.
    bool CanDamage = true;
    /// Placed on a point, the trap takes `explicitScale`.
    bool UseExpliScale = false;
    Vector3 explicitScale{1, 1, 1};

    /// Springs the trap: the jaws close, it disarms, can no longer be used and is removed 2 s later.
    void MarkBearTrapUsed();
    /// Picked up: collected and disarmed.
    void OnInteraction() override;
    /// Dropped: upright, armed after 1 s, noticing the teacher after 0.5 s.
    void DropItem(bool isOnlyExcluding) override;
    /// Placed on a point: upright, armed after 1 s, noticing the teacher 0.5 s after it arrives.
    void ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) override;

    void EnableDamage();
    /// Switches the detection child on, and the child she notices the trap by, which the
    /// pick-up hid.
    void EnableEnemyDetection();
    /// Destroys the trap's object.
    void Disable();

private:
    /// Drops the steps still pending from an earlier set-down, so a stale timer never arms a carried trap.
    void CancelArming();
};

}  // namespace Pranklore_5
