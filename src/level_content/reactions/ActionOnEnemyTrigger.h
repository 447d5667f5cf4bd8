#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Her arrival switches a collider on and objects on and off, once.
class ActionOnEnemyTrigger : public Behaviour {
    PL_COMPONENT(ActionOnEnemyTrigger, Behaviour)
    PL_FIELDS(colliderToEnable, objectToDisable, objectsToEnable)

    Ref<platform::Collider> colliderToEnable;
    std::vector<Ref<GameObject>> objectToDisable;
    std::vector<Ref<GameObject>> objectsToEnable;

    void OnTriggerEnter(platform::Collider& other) override;
};
