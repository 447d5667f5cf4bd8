#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// When it starts, switches on one random object of its list.
class EnableRandomObjects : public Behaviour {
    PL_COMPONENT(EnableRandomObjects, Behaviour)
    PL_FIELDS(AllObjects)

    std::vector<Ref<GameObject>> AllObjects;

    void Start() override;
};
