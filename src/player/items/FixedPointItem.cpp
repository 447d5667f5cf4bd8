/*
 * Places the item at once, without using the given time, and either lays it down facing the
 * player's heading or takes the caller's rotation if asked to.
 */
#include "player/items/FixedPointItem.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

namespace Pranklore_5 {

PL_REGISTER(FixedPointItem)

using platform::Tween;

void FixedPointItem::ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) {
    (void)time;
    // A tween still running on the transform would go on moving the item away from the point.
    Tween::Kill(transform());
    transform().SetPosition(point);
    if (addExtraRotation) {
        float yaw = 0;
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->playerCam) {
            // Brings the heading into -180 to 180: a camera yaw of 270 becomes -90.
            yaw = hub->playerCam->transform().eulerAngles().y;
            while (yaw > 180) yaw -= 360;
            while (yaw < -180) yaw += 360;
        }
        transform().SetEulerAngles(Vector3{defaultEulerAngle.x, yaw, defaultEulerAngle.z});
        // Tilts about the item's own x axis, so it must follow the absolute rotation, which would
        // overwrite it.
        transform().Rotate(Vector3{extraRotationTAdd, 0, 0}, Space::Self);
        transform().SetLocalScale(Vector3{1.0f});
        CancelPendingMotion();
        StartBodySwitch(false, 0);
        StartBodySwitch(true, rigidBodyDeactivationTime);
    } else if (FollowRotation) {
        transform().SetEulerAngles(eulerAngles);
    }
    if (useOnInteractionOnPlacement) {
        ManipulateActivationObjects();
        ManipulateDeActivationObjects();
        platform::Log::Error("Use On interacation ");
    }
}

}  // namespace Pranklore_5
