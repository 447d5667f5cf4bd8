#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The burger bomb (stock index 2): she gets a line, the bomb blows at once and its model goes; the
/// soot looks come from her clip's events. It keeps the base ApplyObject.
class BombAction : public PropGenericReaction {
    PL_COMPONENT(BombAction, PropGenericReaction)

    static constexpr int kStockIndex = 2;
    static constexpr int kReactionIndex = 4;
    static constexpr int kHoldOff = -30;

    /// Plays the whole prank.
    void OnEnable() override;
};
