#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// A paper ball: thrown like the paper with a fixed force, it plays the paper reaction without a
/// line or a sound.
class PaperBallAction : public PropGenericReaction {
    PL_COMPONENT(PaperBallAction, PropGenericReaction)
    /// Its throw force, whatever `forceToHit` says.
    static constexpr float kThrowForce = 200.0f;

    static constexpr int kReactionIndex = 1;
    void ApplyObject(const platform::RaycastHit& hit) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void DestroyObject() override;
};
