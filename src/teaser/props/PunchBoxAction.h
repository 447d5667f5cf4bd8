#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The gift box with a punch (stock index 9): a line and her gift-box reaction at once; the box in
/// her hands comes from her clip's events.
class PunchBoxAction : public PropGenericReaction {
    PL_COMPONENT(PunchBoxAction, PropGenericReaction)

    static constexpr int kStockIndex = 9;
    static constexpr int kReactionIndex = 13;
    static constexpr int kHoldOff = -30;

    PunchBoxAction();
    /// Plays the whole prank.
    void OnEnable() override;
    /// Nothing: the prank needs no aim, and input is locked while it plays.
    void ApplyObject(const platform::RaycastHit&) override {}
};
