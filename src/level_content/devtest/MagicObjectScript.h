#pragma once

#include "platform/ComponentBase.h"

/// Writes a debug line when its collider is clicked or tapped.
class MagicObjectScript : public Behaviour {
    PL_COMPONENT(MagicObjectScript, Behaviour)

    void Update() override;
};
