#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

class Display;

/// A view into the scene from its object's pose: a perspective with a vertical field of view,
/// drawn into a part of the screen given in viewport units (0..1 from the lower left).
class Camera : public Behaviour {
    PL_COMPONENT(Camera, Behaviour)
    PL_FIELDS(fieldOfView, nearClipPlane, farClipPlane, rect, depth)

    /// Vertical, in degrees [Limit: > 0, < 180].
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The part of the screen drawn into; picture-in-picture cameras use less than all of it.
    Rect rect;
    /// Cameras are drawn in increasing depth.
    float depth = 0;

    /// The first enabled camera on an active object tagged "MainCamera" (oldest first), or null.
    static Camera* main();

    /// The ray from the camera through a point in screen pixels, starting on the near plane.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    /// The ray through a point of this camera's viewport (0..1 over its rect), starting on the near plane.
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;
    /// Where a world point appears on the screen: pixels, and its depth in front of the camera in z.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// Width over height of the part of the screen the camera draws into.
    float aspect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Display& display() const;
};

}  // namespace platform
