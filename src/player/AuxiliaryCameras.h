#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/physics/Physics.h"

namespace platform {
class Camera;
}

/// Keeps the teacher's picture-in-picture camera off walls: every 1.5 s, while the teacher is
/// hidden from it, the camera hops to one randomly drawn vantage point.
class SecondaryCam : public Behaviour {
    PL_COMPONENT(SecondaryCam, Behaviour)
    PL_FIELDS(cam, CameraPositions, RaycastPos, layerContainingObjects, randomIndex)

    /// The camera that is moved.
    Ref<platform::Camera> cam;
    /// Candidate vantage points.
    std::vector<Ref<GameObject>> CameraPositions;
    /// The point on the teacher the camera must see.
    Ref<GameObject> RaycastPos;
    /// What can block the view.
    platform::LayerMaskValue layerContainingObjects;
    /// The candidate drawn for the current cycle.
    int randomIndex = 0;
    /// The last hit.
    platform::RaycastHit hit;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CheckView();
    /// One try: true when the teacher is in view; otherwise the camera hops to the drawn point.
    bool TryView();
    RoutineHandle routine_;
};

/// A full-screen camera standing in for the small picture-in-picture one while it is shown:
/// it takes the small camera's pose and keeps a wider view than it.
class FullScreenCameraActions : public Behaviour {
    PL_COMPONENT(FullScreenCameraActions, Behaviour)
    PL_FIELDS(smallCamera, vOffset, cam, smallCam)

    /// The small picture-in-picture camera object.
    Ref<GameObject> smallCamera;
    /// Field-of-view surplus over the small camera, degrees.
    float vOffset = 15;
    /// Its own camera and the small one.
    Ref<platform::Camera> cam, smallCam;
    /// The field-of-view keeper.
    RoutineHandle routine;

    void OnEnable() override;
    void OnDisable() override;
    /// Sets the own field of view to the small camera's plus `vOffset` when it differs.
    void FixFieldOfView();

private:
    Routine KeepFieldOfView();
};

/// A trigger volume that turns and shifts the teacher's picture-in-picture rig while the
/// teacher walks through it.
class CameraAngleChange : public Behaviour {
    PL_COMPONENT(CameraAngleChange, Behaviour)
    PL_FIELDS(Angle, Pos, SecondaryCamera)

    /// Yaw, degrees, for the rig.
    float Angle = 0;
    /// Local position for the rig.
    Vector3 Pos{0.0f};
    /// The rig, found on entry.
    Ref<GameObject> SecondaryCamera;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

/// Keeps a camera pointed at a target, optionally putting the yaw on its parent pivot.
class LookToTarget : public Behaviour {
    PL_COMPONENT(LookToTarget, Behaviour)
    PL_FIELDS(target, shouldAutoDetectTarget, targetName, isCamPivotOnParent)

    /// What to look at.
    Ref<Transform> target;
    /// Look the target up by name at start.
    bool shouldAutoDetectTarget = false;
    /// The target's object name.
    std::string targetName;
    /// Put the yaw on the parent.
    bool isCamPivotOnParent = false;

    void Start() override;
    void Update() override;
};

/// A third-person follow camera that picks the first clear view of the player between its
/// standard offset and straight above.
class CameraMovement : public Behaviour {
    PL_COMPONENT(CameraMovement, Behaviour)
    PL_FIELDS(player, relCameraPos, smooth, relCameraPosMag, newPos)

    /// The followed player.
    Ref<Transform> player;
    /// The camera's offset from the player.
    Vector3 relCameraPos{0.0f};
    /// Follow and turn rate.
    float smooth = 1.5f;
    /// Length of `relCameraPos` less 0.5; set when created.
    float relCameraPosMag = 0;
    /// The chosen camera position.
    Vector3 newPos{0.0f};

    void Awake() override;
    void FixedUpdate() override;

private:
    bool ViewingPosCheck(const Vector3& checkPos);
};

/// An orbit camera around a target, driven by pointer drags, the movement axes and the wheel.
class CameraOrbit : public Behaviour {
    PL_COMPONENT(CameraOrbit, Behaviour)
    PL_FIELDS(target, targetHeight, distance, minDistance, maxDistance, xSpeed, ySpeed, yMinLimit, yMaxLimit,
              zoomRate, rotationDampening, zoomDampening, xDeg, yDeg, currentDistance, desiredDistance,
              correctedDistance)

    /// The orbited object.
    Ref<Transform> target;
    /// Height of the look point above the target.
    float targetHeight = 1.7f;
    /// Starting distance.
    float distance = 10;
    float minDistance = 0.6f, maxDistance = 20;
    /// Drag speeds.
    float xSpeed = 200, ySpeed = 200;
    /// Pitch limits, degrees.
    int yMinLimit = -80, yMaxLimit = 80;
    /// Scroll-wheel zoom rate.
    int zoomRate = 40;
    /// Rate of following the target's heading.
    float rotationDampening = 3;
    /// Distance smoothing rate.
    float zoomDampening = 5;
    /// Yaw, pitch and the three distances; set at start.
    float xDeg = 0, yDeg = 0, currentDistance = 0, desiredDistance = 0, correctedDistance = 0;

    void Start() override;
    void LateUpdate() override;

    /// Folds an angle once into -360..360, then clamps it.
    static float ClampAngle(float angle, float min, float max);
};
