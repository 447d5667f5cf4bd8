/*
 * Follows the player from FixedUpdate: it tries camera positions from the standard offset upward,
 * stores the first clear one in newPos, then eases position and rotation toward it.
 */
#include "player/cameras/CameraMovement.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"

PL_REGISTER(CameraMovement)

void CameraMovement::Awake() { relCameraPosMag = platform::Magnitude(relCameraPos) - 0.5f; }

void CameraMovement::FixedUpdate() {
    if (!player) return;
    const Vector3 standard = player->position() + relCameraPos;
    const Vector3 high = player->position() + Vec3::up * relCameraPosMag;
    // For an offset of (0, 3, -4), relCameraPosMag is 4.5 and the middle try is (0, 3.75, -2) from
    // the player. If all five are blocked, newPos keeps its earlier value.
    for (float along : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        if (ViewingPosCheck(platform::Lerp(standard, high, along))) break;
    const float t = smooth * Time::fixedDeltaTime();
    transform().SetPosition(platform::Lerp(transform().position(), newPos, t));
    const Quaternion look = Quat::LookRotation(player->position() - transform().position(), Vec3::up);
    transform().SetRotation(Quat::Slerp(transform().rotation(), look, t));
}

bool CameraMovement::ViewingPosCheck(const Vector3& checkPos) {
    platform::RaycastHit seen;
    if (platform::Physics::Raycast(checkPos, player->position() - checkPos, seen, relCameraPosMag,
                                   platform::Physics::AllLayers) &&
        seen.transform != player.get())
        return false;
    newPos = checkPos;
    return true;
}
