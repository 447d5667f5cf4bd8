/*
 * Changes the teacher's speed and the secondary camera's view at an obstacle, then resets speed
 * and viewport after a delay. Awake saves the viewport that the delayed call later restores. Each
 * step reaches agent and camera through the game manager's navigator and is skipped where a link
 * is missing.
 */
#include "level_content/reactions/ActionAtAHurdle.h"

#include "game_core/level/GameManager.h"
#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(ActionAtAHurdle)

namespace {
// Read again at each use, so a navigator the hub receives after Awake is still found.
WayPointMovement* HurdleNavigator(const Ref<GameManager>& hub) { return hub ? hub->wayPointMovement.get() : nullptr; }
}  // namespace

void ActionAtAHurdle::Awake() {
    gameManager = world().FindObjectOfType<GameManager>();
    // If no camera is found here, the viewport set in the data stays and is the one
    // `EnableNavMesh` applies.
    if (platform::Camera* camera = reaction_support::PictureInPictureCamera(HurdleNavigator(gameManager)))
        SecCamSizeBefore = camera->rect;
}

void ActionAtAHurdle::OnTriggerEnter(platform::Collider& other) {
    if (!reaction_support::IsTeacher(other)) return;
    if (objCol) objCol->SetEnabled(false);
    WayPointMovement* navigator = HurdleNavigator(gameManager);
    if (platform::Camera* camera = reaction_support::PictureInPictureCamera(navigator)) {
        // Full screen wins when both flags are set; with neither, the viewport keeps its size and
        // only the camera's pose changes.
        if (ShouldCameraFull) camera->rect = platform::Rect{0, 0, 1, 1};
        else if (ShouldCameraHalf) camera->rect = platform::Rect{0, 0.3f, 0.7f, 0.7f};
    }
    if (navigator && navigator->navAgent) navigator->navAgent->speed = navAgentSpeedOnHurdle;
    SetSecondaryCameraAngle(ReachPointCameraRotation, ReachPointCameraPosition);
    // The method is looked up by this string, so a rename must change both.
    Invoke("EnableNavMesh", WaitForEnableNavMesh);
}

void ActionAtAHurdle::SetSecondaryCameraAngle(const Vector3& Angle, const Vector3& position) {
    WayPointMovement* navigator = HurdleNavigator(gameManager);
    if (!navigator || !navigator->SecondaryCamera) return;
    navigator->SecondaryCamera->transform().SetLocalPosition(position);
    navigator->SecondaryCamera->transform().SetLocalEulerAngles(Angle);
}

void ActionAtAHurdle::EnableNavMesh() {
    WayPointMovement* navigator = HurdleNavigator(gameManager);
    // The agent gets a fixed 1.5, not the speed it arrived with, which is not saved.
    if (navigator && navigator->navAgent) navigator->navAgent->speed = 1.5f;
    if (platform::Camera* camera = reaction_support::PictureInPictureCamera(navigator)) camera->rect = SecCamSizeBefore;
}
