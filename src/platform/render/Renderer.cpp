#include "platform/render/Renderer.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Renderer)

void Renderer::SetMaterial(const Material& m) {
    if (materials.empty()) materials.push_back(m);
    else materials.front() = m;
}

}  // namespace platform
