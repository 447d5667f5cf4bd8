#pragma once

#include "platform/ComponentBase.h"

/// The teacher avatar's catch: the thief's catch volume (tagged "PlayerTrigger") inside her
/// trigger, with the thief's body first on a ray from `raycastPoint`, ends the match as caught.
class Neighbor : public Behaviour {
    PL_COMPONENT(Neighbor, Behaviour)
    PL_FIELDS(raycastPoint)

    /// Where the catch ray starts; her own transform when not authored.
    Ref<Transform> raycastPoint;

    void OnTriggerEnter(platform::Collider& other) override;
};
