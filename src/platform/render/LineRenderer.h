#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

/// Draws a line through a list of world points, its width running from start to end.
class LineRenderer : public Renderer {
    PL_COMPONENT(LineRenderer, Renderer)
    PL_FIELDS(positions, startWidth, endWidth)

    std::vector<Vector3> positions;
    float startWidth = 1;
    float endWidth = 1;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Keeps the first `count` points, new ones at the origin. [Limit: >= 0]
    void SetPositionCount(int count);
    /// Sets point `index`; an index outside the list is ignored.
    void SetPosition(int index, const Vector3& position);
};

}  // namespace platform
