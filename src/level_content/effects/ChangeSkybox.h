#pragma once

#include "platform/ComponentBase.h"
#include "platform/render/Material.h"

/// At start makes an evening sky the scene's sky.
class ChangeSkybox : public Behaviour {
    PL_COMPONENT(ChangeSkybox, Behaviour)
    PL_FIELDS(eveningSkybox)

    platform::Material eveningSkybox;

    void Start() override;
};
