#pragma once

#include "platform/ComponentBase.h"
#include "teacher/TeacherEnums.h"

class GameManager;

/// A slow-down at an obstacle with a picture-in-picture close-up; speed and view come back
/// after WaitForEnableNavMesh.
class ActionAtAHurdle : public Behaviour {
    PL_COMPONENT(ActionAtAHurdle, Behaviour)
    PL_FIELDS(gameManager, ShouldCameraFull, ShouldCameraHalf, ReachPointCameraPosition, ReachPointCameraRotation,
              navAgentSpeedOnHurdle, WaitForEnableNavMesh, animationToPlay, CurrentAnimation, objCol,
              SecCamSizeBefore)
    PL_METHODS(EnableNavMesh)

    /// The hub, found when created.
    Ref<GameManager> gameManager;
    /// The close-up fills the screen.
    bool ShouldCameraFull = false;
    /// Otherwise, the close-up takes the upper left 70 %.
    bool ShouldCameraHalf = false;
    Vector3 ReachPointCameraPosition{0.0f};
    Vector3 ReachPointCameraRotation{0.0f};
    float navAgentSpeedOnHurdle = 0;
    /// Seconds before speed and view come back. [Limit: >= 0]
    float WaitForEnableNavMesh = 0;
    /// Authored; not used.
    Enemy_States animationToPlay = Enemy_States::Idle;
    /// Authored; not used.
    Enemy_States CurrentAnimation = Enemy_States::Idle;
    /// Switched off at the first arrival, so the hurdle acts once.
    Ref<platform::Collider> objCol;
    /// The picture-in-picture viewport before the close-up.
    platform::Rect SecCamSizeBefore;

    void EnableNavMesh();
    /// Places the picture-in-picture rig at a local position and local Euler angles.
    void SetSecondaryCameraAngle(const Vector3& Angle, const Vector3& position);

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
