#pragma once

#include "platform/ComponentBase.h"

/// The car's arrival brings the teacher back at `Position` and wins the level 10 s later.
class RespawnEnemy : public Behaviour {
    PL_COMPONENT(RespawnEnemy, Behaviour)
    PL_FIELDS(Position, Enemy, clip)
    PL_METHODS(FinishLevel)

    Ref<GameObject> Position;
    /// The object tagged "Enemy", found when created.
    Ref<GameObject> Enemy;
    /// Authored; not played.
    AudioClip clip;

    void FinishLevel();

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
