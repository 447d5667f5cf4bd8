#pragma once

#include <vector>

#include "platform/core/Codecs.h"
#include "platform/core/World.h"

namespace platform {

class Camera;

/// The screen and the enabled cameras of one world.
class Display final : public WorldSystem {
public:
    explicit Display(World&) {}

    int width = 1920;
    int height = 1080;
    /// Enabled cameras on active objects, oldest first.
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    friend class Camera;
    std::vector<Camera*> cameras_;
};

/// The current world's screen size in pixels; 1920 x 1080 unless set.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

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
