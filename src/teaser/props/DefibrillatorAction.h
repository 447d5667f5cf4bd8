#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The defibrillator (stock index 3): "take a shot, nerd" and its charge sound at once, her shock
/// reaction 2 s later; the paddles go after the body time and the prop 2.5 s after that.
class DefibrillatorAction : public PropGenericReaction {
    PL_COMPONENT(DefibrillatorAction, PropGenericReaction)
    PL_FIELDS(takeAShotNerd)
    PL_METHODS(Apply, DisableObject)

    static constexpr int kStockIndex = 3;
    static constexpr int kReactionIndex = 5;
    static constexpr int kHoldOff = -20;
    static constexpr float kReactionDelay = 2.0f;
    static constexpr float kEndAfterDisable = 2.5f;

    /// Her first line.
    AudioClip takeAShotNerd;

    /// Plays the whole prank.
    void OnEnable() override;
    /// Nothing: the prank needs no aim, and input is locked while it plays.
    void ApplyObject(const platform::RaycastHit&) override {}
    /// Her line and shock reaction.
    void Apply();
    /// The first two children hidden; the prop ends 2.5 s later.
    void DisableObject();
};
