/*
 * Arms and disarms the bear trap with timers that are invoked by method name. Setting it down sets
 * its pose, cancels any pending arming timers and starts fresh ones, so only the latest set-down
 * can arm it. Picking it up or springing it cancels them as well, and springing also schedules its
 * removal.
 */
#include "level_content/TrapPlacement.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/senses/EnemyObserveableItem.h"

namespace Pranklore_5 {

PL_REGISTER(TrapPlacement)

void TrapPlacement::MarkBearTrapUsed() {
    if (bearTrapRightSaw) bearTrapRightSaw->transform().SetLocalEulerAngles(Vector3{0, -90, 0});
    if (bearTrapLeftSaw) bearTrapLeftSaw->transform().SetLocalEulerAngles(Vector3{0, 90, 0});
    // A timer left from the set-down would otherwise set CanDamage again during the 2 s before the
    // trap is removed.
    CancelArming();
    Invoke("Disable", 2.0f);
    isInteractable = false;
    CanDamage = false;
}

void TrapPlacement::OnInteraction() {
    CancelArming();
    ItemCollection::OnInteraction();
    CanDamage = false;
}

void TrapPlacement::DropItem(bool isOnlyExcluding) {
    transform().SetEulerAngles(desiredEulerAngle);
    ItemCollection::DropItem(isOnlyExcluding);
    CancelArming();
    Invoke("EnableDamage", 1.0f);
    Invoke("EnableEnemyDetection", 0.5f);
}

void TrapPlacement::ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) {
    ItemCollection::ApplyObjectOnPoint(point, time, eulerAngles, FollowRotation);
    transform().SetEulerAngles(desiredEulerAngle);
    if (UseExpliScale) transform().SetLocalScale(explicitScale);
    CancelArming();
    Invoke("EnableDamage", 1.0f);
    // Detection counts from the end of the placement, but damage counts from the call: with time =
    // 2 the trap arms at 1 s and detection comes on at 2.5 s.
    Invoke("EnableEnemyDetection", time + 0.5f);
}

void TrapPlacement::EnableDamage() { CanDamage = true; }

void TrapPlacement::EnableEnemyDetection() {
    if (VexaDetection) VexaDetection->SetActive(true);
    // The pick-up hid the child she notices the trap by; set down again, she notices it as she
    // does a trap the level laid.
    for (Trap* marker : GetComponentsInChildren<Trap>(true))
        if (&marker->gameObject() != &gameObject()) marker->gameObject().SetActive(true);
}

void TrapPlacement::Disable() { world().Destroy(&gameObject()); }

void TrapPlacement::CancelArming() {
    CancelInvoke("EnableDamage");
    CancelInvoke("EnableEnemyDetection");
}

}  // namespace Pranklore_5
