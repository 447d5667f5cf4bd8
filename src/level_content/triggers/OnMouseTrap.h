#pragma once

#include "platform/ComponentBase.h"
#include "player/energy/EnergyEvents.h"

class HUD;

/// A mouse trap that snaps onto the hand collider named "RightHand" and wins the level 5 s later.
class OnMouseTrap : public Behaviour {
    PL_COMPONENT(OnMouseTrap, Behaviour)
    PL_FIELDS(hand, mHud)
    PL_METHODS(levelWinSituation)

    /// Raised when the trap snaps.
    inline static BasicCallBack OnMouseTrapEnable;
    /// The object tagged "RightHand", found when created.
    Ref<GameObject> hand;
    /// The HUD, found by its tag when created.
    Ref<HUD> mHud;

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void levelWinSituation();
};
