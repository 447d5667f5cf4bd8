#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// When it starts, switches on `NoOfObjectsToEnable` random picks of its list; a pick may
/// repeat, so fewer objects may end up on.
class EnableRandomObject : public Behaviour {
    PL_COMPONENT(EnableRandomObject, Behaviour)
    PL_FIELDS(AllObjects, NoOfObjectsToEnable)

    std::vector<Ref<GameObject>> AllObjects;
    /// [Limit: >= 0]
    int NoOfObjectsToEnable = 1;

    void Start() override;
};
