/*
 * Moves the camera rig to an authored position and yaw when the teacher enters the trigger, and
 * returns its local position to zero when the teacher leaves.
 */
#include "player/cameras/CameraAngleChange.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/cameras/CameraSupport.h"

PL_REGISTER(CameraAngleChange)

namespace {
using camera_support::OnlinePlay;
}  // namespace

void CameraAngleChange::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(Constant::TAG::ENEMY)) return;
    // The rig is the camera's parent. If the search fails, a rig assigned or found earlier stays
    // in use.
    if (GameObject* camera = world().Find("2ndaryCamera (1)"))
        if (Transform* rig = camera->transform().parent()) SecondaryCamera = &rig->gameObject();
    if (OnlinePlay() || Constant::currentEpisode == 5 || !SecondaryCamera) return;
    Transform& rig = SecondaryCamera->transform();
    rig.SetLocalPosition(Pos);
    // The position jumps at once, while the turn is eased over 0.1 seconds.
    platform::Tween::LocalRotateTo(rig, Vector3{0, Angle, 0}, 0.1f).SetEase(platform::Ease::OutExpo);
}

void CameraAngleChange::OnTriggerExit(platform::Collider& other) {
    if (!other.gameObject().CompareTag(Constant::TAG::ENEMY) || !SecondaryCamera) return;
    SecondaryCamera->transform().SetLocalPosition(Vector3{0.0f});
}
