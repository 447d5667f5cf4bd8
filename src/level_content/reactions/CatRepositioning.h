#pragma once

#include <vector>

#include "platform/ComponentBase.h"

namespace Pranklore_5 {
class InteractableDoor;
}

/// Once created, may detach an object to the scene root a second later.
class CatRepositioning : public Behaviour {
    PL_COMPONENT(CatRepositioning, Behaviour)
    PL_FIELDS(CatIndex, AllChockeys, ObjectToUnParent, ShouldUnParentObject)
    PL_METHODS(UnparentObject)

    /// Authored; not used.
    int CatIndex = 0;
    /// Authored; not used.
    std::vector<Ref<Pranklore_5::InteractableDoor>> AllChockeys;
    Ref<GameObject> ObjectToUnParent;
    bool ShouldUnParentObject = false;

    void UnparentObject();
    void Awake() override;
};
