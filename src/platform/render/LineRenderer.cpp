/*
 * Resizes the line's list of points and edits it in place; a negative count empties it, and
 * setting a point cannot lengthen it.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(LineRenderer)

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<std::size_t>(index)] = position;
}

}  // namespace platform
