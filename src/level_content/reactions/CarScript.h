#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class AudioSource;
}

/// The toy-car ride: she vanishes into the car, which drives off with spinning wheels; 20 s
/// later she is back, her routine restarts at once and her sight is armed again.
class CarScript : public Behaviour {
    PL_COMPONENT(CarScript, Behaviour)
    PL_FIELDS(move, enemy, tire1, tire2, tire3, tire4, carSound, neighborObj, neighbor)
    PL_METHODS(DisableState)

    /// The car drives while set.
    bool move = false;
    /// The teacher while she rides.
    Ref<GameObject> enemy;
    Ref<GameObject> tire1, tire2, tire3, tire4;
    Ref<platform::AudioSource> carSound;
    /// The teacher.
    Ref<GameObject> neighborObj;
    /// The object carrying her AlertComponent.
    Ref<GameObject> neighbor;

    /// Ends the ride.
    void DisableState();

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
