#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

/// Raises CatPlace every frame while `Cat` is switched on.
class CatPlaced : public Behaviour {
    PL_COMPONENT(CatPlaced, Behaviour)
    PL_FIELDS(Cat)

    Ref<GameObject> Cat;
    inline static platform::Event<> CatPlace;

    void Update() override;
};
