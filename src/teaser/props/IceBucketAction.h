#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The ice bucket (stock index 5): a line and her reaction at once while the bucket tips over her;
/// the water pours 0.3 s later.
class IceBucketAction : public PropGenericReaction {
    PL_COMPONENT(IceBucketAction, PropGenericReaction)
    PL_FIELDS(WaterParticle, WaterSplatter)
    PL_METHODS(ParticleEnable)

    static constexpr int kStockIndex = 5;
    static constexpr int kReactionIndex = 7;
    static constexpr int kHoldOff = -30;
    /// Seconds the bucket takes to tip, and from the start until the water pours.
    static constexpr float kTipSeconds = 1.5f;
    static constexpr float kWaterDelay = 0.3f;

    /// The water effects, shown when the water pours.
    Ref<GameObject> WaterParticle, WaterSplatter;

    /// Plays the whole prank.
    void OnEnable() override;
    /// Nothing: the prank needs no aim, and input is locked while it plays.
    void ApplyObject(const platform::RaycastHit&) override {}
    /// The water pours, with the prop's sound.
    void ParticleEnable();
};
