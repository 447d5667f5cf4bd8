/*
 * Limits each axis on its own, so (1, 1) passes unchanged though its length exceeds 1.
 */
#include "platform/input/TouchControlsSupport.h"

namespace platform {

Vector2 ClampAxes(float h, float v) { return {Mathf::Clamp(h, -1.0f, 1.0f), Mathf::Clamp(v, -1.0f, 1.0f)}; }

}  // namespace platform
