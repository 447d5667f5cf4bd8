/*
 * Serves the current world's screen size and skybox, and tracks which renderers are in view.
 * Animate compares each active renderer's position with the enabled cameras and sends a message
 * only when the result differs from the one stored on the renderer.
 */
#include "platform/render/Display.h"

#include <algorithm>

namespace platform {

int Screen::width() { return World::Current().GetOrAddSystem<Display>().width; }
int Screen::height() { return World::Current().GetOrAddSystem<Display>().height; }

void Screen::SetResolution(int width, int height) {
    Display& d = World::Current().GetOrAddSystem<Display>();
    // At least one pixel each way, so later divisions by the size do not meet zero.
    d.width = std::max(width, 1);
    d.height = std::max(height, 1);
}

}  // namespace platform

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace platform {

bool Display::AnyCameraSees(const Vector3& point) const {
    for (const Camera* c : cameras_) {
        const Vector3 local = c->transform().InverseTransformDirection(point - c->transform().position());
        if (local.z < c->nearClipPlane || local.z > c->farClipPlane) continue;
        // The view widens with depth: at 60 degrees and depth 10, half the height is about 5.77,
        // and half the width is that times the aspect.
        const float halfHeight = local.z * std::tan(c->fieldOfView * 0.5f * Mathf::Deg2Rad);
        if (std::fabs(local.y) <= halfHeight && std::fabs(local.x) <= halfHeight * c->aspect()) return true;
    }
    return false;
}

void Display::Animate(float, float) {
    if (renderers_.empty()) return;
    // Hooks may switch renderers on or off; walk the ones present now. Objects are destroyed
    // after this pass, so each pointer stays valid; one switched off meanwhile is skipped.
    const std::vector<Renderer*> renderers = renderers_;
    for (Renderer* r : renderers) {
        if (r->IsDestroyed() || !r->isActiveAndEnabled()) continue;
        const bool seen = AnyCameraSees(r->transform().position());
        if (seen == r->visible_) continue;
        // Stored before the message goes out, so the hooks already find the new state.
        r->visible_ = seen;
        r->SendVisibility(seen ? "OnBecameVisible" : "OnBecameInvisible");
    }
}

Material RenderSettings::skybox() { return World::Current().GetOrAddSystem<Display>().skybox; }
void RenderSettings::SetSkybox(const Material& material) {
    World::Current().GetOrAddSystem<Display>().skybox = material;
}

}  // namespace platform
