#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The cockroaches (stock index 4): "that's nasty", her cockroach reaction at once, and the box's
/// model hidden.
class CockroachAction : public PropGenericReaction {
    PL_COMPONENT(CockroachAction, PropGenericReaction)
    PL_FIELDS(thatsNasty)

    static constexpr int kStockIndex = 4;
    static constexpr int kReactionIndex = 6;
    static constexpr int kHoldOff = -20;

    /// Her first line.
    AudioClip thatsNasty;

    /// Plays the whole prank.
    void OnEnable() override;
    /// Nothing: the prank needs no aim, and input is locked while it plays.
    void ApplyObject(const platform::RaycastHit&) override {}
};
