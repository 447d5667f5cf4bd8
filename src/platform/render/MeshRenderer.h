#pragma once

#include "platform/render/Renderer.h"

namespace platform {

/// Draws a fixed mesh.
class MeshRenderer : public Renderer {
    PL_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace platform
