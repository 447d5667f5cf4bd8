#pragma once

#include "platform/ComponentBase.h"

/// A volume that wins the level when the player walks in, then switches itself off.
class LevelWin : public Behaviour {
    PL_COMPONENT(LevelWin, Behaviour)

    void OnTriggerEnter(platform::Collider& other) override;
};
