#pragma once

#include "platform/ComponentBase.h"

/// Hands the trail on to the next footprints once its related object is gone.
class FootprintsDisable : public Behaviour {
    PL_COMPONENT(FootprintsDisable, Behaviour)
    PL_FIELDS(relatedObject, nextFootprints)

    Ref<GameObject> relatedObject, nextFootprints;

    void Update() override;
};
