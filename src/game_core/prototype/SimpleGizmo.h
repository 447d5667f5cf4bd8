#pragma once

#include "platform/ComponentBase.h"

/// A marker sphere for the authoring view. The game draws nothing for it: it has no effect in
/// play.
class SimpleGizmo : public Behaviour {
    PL_COMPONENT(SimpleGizmo, Behaviour)
    PL_FIELDS(gizmoSize, gizmoColor)

    /// The sphere's radius. [Limit: >= 0]
    float gizmoSize = 1;
    Color gizmoColor{1, 0, 0, 1};
};
