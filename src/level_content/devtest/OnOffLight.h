#pragma once

#include "platform/ComponentBase.h"

/// Finds the HUD at start; it switches nothing.
class OnOffLight : public Behaviour {
    PL_COMPONENT(OnOffLight, Behaviour)
    PL_FIELDS(Hud)

    /// Found at start by the tag "HUD".
    Ref<GameObject> Hud;

    void Start() override;
};
