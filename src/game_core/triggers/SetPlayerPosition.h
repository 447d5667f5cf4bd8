#pragma once

#include "platform/ComponentBase.h"

/// Each time it is enabled, puts the player (the object tagged "Player") on its marker.
class SetPlayerPosition : public Behaviour {
    PL_COMPONENT(SetPlayerPosition, Behaviour)
    PL_FIELDS(Player, Point)

    /// Found by tag on every enable.
    Ref<GameObject> Player;
    /// The marker whose world position the player takes; it is left switched off.
    Ref<GameObject> Point;

    void OnEnable() override;
};
