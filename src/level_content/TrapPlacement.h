#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"

namespace Pranklore_5 {

/// The bear trap: a collectable that hurts the player who walks into it while it is armed.
/// Carried it is disarmed; set down it stands upright and arms 1 s later.
class TrapPlacement : public ItemCollection {
    PL_COMPONENT(TrapPlacement, ItemCollection)
    PL_FIELDS(VexaDetection, desiredEulerAngle, bearTrapRightSaw, bearTrapLeftSaw, CanDamage, UseExpliScale,
              explicitScale)
    PL_METHODS(MarkBearTrapUsed, EnableDamage, EnableEnemyDetection, Disable)

    /// The teacher-detection child, switched on a moment after the trap is set down.
    Ref<GameObject> VexaDetection;
    /// The world rotation the trap takes whenever it is set down.
    Vector3 desiredEulerAngle{-90, 0, 0};
    /// The two jaws, closed when the trap springs.
    Ref<GameObject> bearTrapRightSaw, bearTrapLeftSaw;
    /// The trap is armed.
    bool CanDamage = true;
    /// A placement on a point also sets `explicitScale`.
    bool UseExpliScale = false;
    Vector3 explicitScale{1, 1, 1};

    /// Springs the trap: the jaws close, it disarms, can no longer be used and is removed 2 s later.
    void MarkBearTrapUsed();
    /// The pick-up: the collect, then disarmed.
    void OnInteraction() override;
    /// The drop: upright, released, armed 1 s later, its detection on 0.5 s later.
    void DropItem(bool isOnlyExcluding) override;
    /// The placement: moved onto the point, upright, armed 1 s later, its detection on once it
    /// has arrived and 0.5 s more.
    void ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) override;
    void EnableDamage();
    void EnableEnemyDetection();
    /// Removes the trap.
    void Disable();

private:
    /// A trap picked up again before its arming steps ran must not arm in the hands.
    void CancelArming();
};

}  // namespace Pranklore_5
