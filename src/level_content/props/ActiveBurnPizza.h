#pragma once

#include "platform/ComponentBase.h"

/// One second after it is enabled the pizza on the stove is burnt.
class ActiveBurnPizza : public Behaviour {
    PL_COMPONENT(ActiveBurnPizza, Behaviour)
    PL_FIELDS(FinePizza, BurnedPizza)

    Ref<GameObject> FinePizza, BurnedPizza;

    void OnEnable() override;

private:
    Routine Burn();
};
