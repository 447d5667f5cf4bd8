#pragma once

#include "platform/ComponentBase.h"

class HUD;

/// The teacher ("Neighbor") arriving once `reached` is on wins the level 5 s later.
class Finish : public Behaviour {
    PL_COMPONENT(Finish, Behaviour)
    PL_FIELDS(reached, show, mhud)

    Ref<GameObject> reached;
    /// Authored; not used.
    Ref<GameObject> show;
    /// In a level, the level builder gives it the scene's HUD when the level names none.
    Ref<HUD> mhud;

    Routine End();
    void OnTriggerEnter(platform::Collider& other) override;
};
