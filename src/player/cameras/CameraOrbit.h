#pragma once

#include "platform/ComponentBase.h"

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
