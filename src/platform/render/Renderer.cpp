/*
 * Keeps a renderer in its world's Display list from OnEnable to OnDisable, and passes visibility
 * changes to the components of its object.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Register.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"

namespace platform {

PL_REGISTER(Renderer)

void Renderer::SetMaterial(const Material& m) {
    if (materials.empty()) materials.push_back(m);
    else materials.front() = m;
}

void Renderer::OnEnable() { world().GetOrAddSystem<Display>().renderers_.push_back(this); }

void Renderer::OnDisable() {
    std::erase(world().GetOrAddSystem<Display>().renderers_, this);
    // The flag is cleared before the hook, so listeners already read isVisible() as false.
    if (visible_) {
        visible_ = false;
        SendVisibility("OnBecameInvisible");
    }
}

void Renderer::SendVisibility(std::string_view hook) {
    // Only components that declare the hook hear it; nobody listening is not an error.
    std::vector<Component*> targets = gameObject().components();
    // The list is a copy, so a hook may add components without upsetting this loop.
    for (Component* c : targets) {
        if (c->IsDestroyed()) continue;
        if (const MethodInfo* m = c->GetType().FindMethod(hook)) m->call(c, {});
    }
}

}  // namespace platform
