#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The rats (stock index 7): a line, the rats' sound and her rat reaction at once.
class RatsAction : public PropGenericReaction {
    PL_COMPONENT(RatsAction, PropGenericReaction)

    static constexpr int kStockIndex = 7;
    static constexpr int kReactionIndex = 11;
    static constexpr int kHoldOff = -30;

    /// Plays the whole prank.
    void OnEnable() override;
    /// Nothing: the prank needs no aim, and input is locked while it plays.
    void ApplyObject(const platform::RaycastHit&) override {}
};
