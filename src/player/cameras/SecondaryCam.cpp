/*
 * Runs a coroutine between enabling and disabling that checks the line of sight every 1.5 s and
 * moves the camera when something blocks it. It ends at once in online play.
 */
#include "player/cameras/SecondaryCam.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "player/cameras/CameraSupport.h"

PL_REGISTER(SecondaryCam)

namespace {
using camera_support::OnlinePlay;
}  // namespace

void SecondaryCam::OnEnable() { routine_ = StartCoroutine(CheckView()); }

void SecondaryCam::OnDisable() { StopCoroutine(routine_); }

Routine SecondaryCam::CheckView() {
    if (OnlinePlay()) co_return;
    while (true) {
        if (!gameObject().activeInHierarchy()) co_return;
        // Drawn once per cycle, so the tries below share one point; an empty list gives 0.
        randomIndex = CameraPositions.empty() ? 0 : picks_.Range(0, static_cast<int>(CameraPositions.size()));
        for (int attempt = 0; attempt < 30; ++attempt)
            if (TryView()) break;
        co_await WaitForSeconds{1.5f};
    }
}

bool SecondaryCam::TryView() {
    // True also ends the tries when there is nothing to move or look at.
    if (!cam || !RaycastPos) return true;
    Transform& camera = cam->transform();
    const Vector3 look = RaycastPos->transform().position();
    const Vector3 direction = platform::Normalized(look - transform().position());
    hit = {};
    // No hit on the mask within 5 units counts as a clear view.
    if (!platform::Physics::Raycast(camera.position(), direction, hit, 5.0f, layerContainingObjects.value)) return true;
    if (hit.collider && hit.collider->gameObject().CompareTag(Constant::TAG::ENEMY)) return true;
    // With no points, 0 < 0 fails and the camera only turns.
    if (randomIndex < static_cast<int>(CameraPositions.size()))
        if (const Ref<GameObject>& point = CameraPositions[static_cast<std::size_t>(randomIndex)])
            camera.SetPosition(point->transform().position());
    camera.LookAt(look);
    return false;
}
