#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class HUD;

/// Her arrival in the room wins the level 5 s later.
class BlanketTrigger : public Behaviour {
    PL_COMPONENT(BlanketTrigger, Behaviour)
    PL_FIELDS(mHud)
    PL_METHODS(levelWinSituation)

    /// In a level, the level builder gives it the scene's HUD when the level names none.
    Ref<HUD> mHud;
    inline static platform::Event<> OnReachedAtRoom;

    void levelWinSituation();
    void OnTriggerEnter(platform::Collider& other) override;
};
