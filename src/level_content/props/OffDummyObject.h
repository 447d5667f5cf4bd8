#pragma once

#include "platform/ComponentBase.h"

/// Each time it is enabled: switches off the stand-in it replaces.
class OffDummyObject : public Behaviour {
    PL_COMPONENT(OffDummyObject, Behaviour)
    PL_FIELDS(DummyObject)

    Ref<GameObject> DummyObject;

    void OnEnable() override;
};
