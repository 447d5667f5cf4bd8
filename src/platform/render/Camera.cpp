/*
 * Lists enabled cameras in the world's Display and converts between screen pixels, viewport points
 * and world space. A screen point becomes a viewport point and then a ray; WorldToScreenPoint goes
 * the other way. Screen size and pose are read at each call, so nothing needs refreshing when they
 * change.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/CodeTags.h"
#include "platform/core/Register.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"

namespace platform {

PL_REGISTER(Camera)

Display& Camera::display() const { return world().GetOrAddSystem<Display>(); }

void Camera::OnEnable() {
    auto& cameras = display().cameras_;
    // Kept in creation order, so "the first" does not depend on when each was enabled.
    const auto at = std::upper_bound(cameras.begin(), cameras.end(), this, [](const Camera* a, const Camera* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    cameras.insert(at, this);
}

void Camera::OnDisable() { std::erase(display().cameras_, this); }

namespace {
const std::string kMainCameraTag = CodeTag("MainCamera");
}  // namespace

Camera* Camera::main() {
    for (Camera* c : World::Current().GetOrAddSystem<Display>().cameras())
        if (c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

float Camera::aspect() const {
    const Display& d = display();
    const float w = rect.width * static_cast<float>(d.width);
    const float h = rect.height * static_cast<float>(d.height);
    // A part of the screen without height gives 1 instead of a division by zero.
    return h > 0 ? w / h : 1.0f;
}

Ray Camera::ScreenPointToRay(const Vector2& p) const {
    const Display& d = display();
    const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
    // With a rect at x 0.5 and width 0.5 on a 1920 pixel screen, pixel 1440 gives (1440 - 960) /
    // 960 = 0.5. The floor of 1 covers an empty rect.
    const Vector2 viewport{(p.x - rect.x * w) / std::max(rect.width * w, 1.0f),
                           (p.y - rect.y * h) / std::max(rect.height * h, 1.0f)};
    return ViewportPointToRay(viewport);
}

Ray Camera::ViewportPointToRay(const Vector2& v) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // In the camera's own frame: +Z ahead, the point on the plane one unit ahead.
    const Vector3 local{(v.x * 2 - 1) * tanHalf * aspect(), (v.y * 2 - 1) * tanHalf, 1.0f};
    const Quaternion rotation = transform().rotation();
    Ray ray;
    // Since local has z = 1, scaling it by nearClipPlane lands on the near plane; a normalized
    // vector would fall short of it away from the centre.
    ray.origin = transform().position() + rotation * (local * nearClipPlane);
    ray.direction = Normalized(rotation * local);
    return ray;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector3 local = transform().InverseTransformDirection(worldPoint - transform().position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Display& d = display();
    const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
    // A point level with the camera cannot be projected, so it gets the rect's lower left corner.
    if (std::fabs(local.z) < Mathf::Epsilon) return {rect.x * w, rect.y * h, local.z};
    const Vector2 viewport{(local.x / (local.z * tanHalf * aspect()) + 1) * 0.5f,
                           (local.y / (local.z * tanHalf) + 1) * 0.5f};
    return {(rect.x + viewport.x * rect.width) * w, (rect.y + viewport.y * rect.height) * h, local.z};
}

}  // namespace platform
