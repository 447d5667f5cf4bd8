#pragma once

#include "platform/ComponentBase.h"

/// A grave the player digs: stepping in spends its box collider; the dig swaps the grave for its key.
class Grave : public Behaviour {
    PL_COMPONENT(Grave, Behaviour)
    PL_FIELDS(key, grave)
    PL_METHODS(onDig)

    Ref<GameObject> key, grave;

    void OnTriggerEnter(platform::Collider& other) override;
    /// Called by a scene binding or an animation event of the dig.
    void onDig();
};
