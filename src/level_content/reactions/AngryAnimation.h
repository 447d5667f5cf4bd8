#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class HUD;

/// On a routine waypoint a prank arms: her arrival plays the level's angry reaction and wins
/// 5 s later (level 3 always, level 5 with the bottle mixed). Every arrival schedules again; the
/// HUD wins once.
class AngryAnimation : public Behaviour {
    PL_COMPONENT(AngryAnimation, Behaviour)
    PL_FIELDS(camToOff, mHud)
    PL_METHODS(LevelComplete)

    /// Switched off as her camera comes on (level 5).
    Ref<GameObject> camToOff;
    /// Found by the tag "HUD" when created.
    Ref<HUD> mHud;
    inline static platform::Event<> shoutAnimation;

    void LevelComplete();

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
