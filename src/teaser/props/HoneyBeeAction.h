#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The honey-bee box (stock index 10): a face line at once, the box opens 2.5 s later with her
/// reaction, and 1 s after that its two parts swing open with the buzz. Its face time must be above
/// 3.5 s, or it ends before the box opens.
class HoneyBeeAction : public PropGenericReaction {
    PL_COMPONENT(HoneyBeeAction, PropGenericReaction)
    PL_FIELDS(RightHand, LeftHand, rightHandAngle, leftHandAngle)
    PL_METHODS(OpenBox)

    static constexpr int kStockIndex = 10;
    static constexpr int kReactionIndex = 14;
    static constexpr int kHoldOff = -30;
    static constexpr float kOpenDelay = 2.5f;
    static constexpr float kPartsDelay = 1.0f;
    static constexpr float kPartSeconds = 0.5f;

    /// The box's two parts and the local rotations they turn to.
    Ref<GameObject> RightHand, LeftHand;
    Vector3 rightHandAngle{0.0f}, leftHandAngle{0.0f};

    /// Plays the whole prank.
    void OnEnable() override;
    /// Nothing: the prank needs no aim, and input is locked while it plays.
    void ApplyObject(const platform::RaycastHit&) override {}
    /// Her line and bee reaction; the parts open a second later.
    void OpenBox();

private:
    Routine OpenPartsAfter(float seconds);
};
