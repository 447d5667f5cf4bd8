/*
 * Registers SkinnedMeshRenderer, which takes all its behaviour from Renderer.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(SkinnedMeshRenderer)

}  // namespace platform
