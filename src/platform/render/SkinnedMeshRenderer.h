#pragma once

#include "platform/render/Renderer.h"

namespace platform {

/// Draws a mesh bent by the object's skeleton.
class SkinnedMeshRenderer : public Renderer {
    PL_COMPONENT(SkinnedMeshRenderer, Renderer)
};

}  // namespace platform
