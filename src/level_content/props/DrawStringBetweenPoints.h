#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/render/Material.h"

namespace platform {
class LineRenderer;
}

/// A string drawn from point to point, its last point the ice-ski shoe in the teacher's right hand.
class DrawStringBetweenPoints : public Behaviour {
    PL_COMPONENT(DrawStringBetweenPoints, Behaviour)
    PL_FIELDS(points, material, size)

    /// The last entry is replaced at start by the teacher's held prop.
    std::vector<Ref<Transform>> points;
    platform::Material material;
    /// Line width.
    float size = 1;
    /// One line per point but the last, in order.
    std::vector<Ref<platform::LineRenderer>> renderers;

    void Start() override;
    void Update() override;
};
