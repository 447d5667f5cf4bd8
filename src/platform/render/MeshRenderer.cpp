/*
 * Registers MeshRenderer, which takes all its behaviour from Renderer.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(MeshRenderer)

}  // namespace platform
