#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The face paint (stock index 8): its sound at once, a face line 2 s later and her paint reaction at
/// 4 s; the face renderers go back to normal when it ends. Its body and face times must add up to more
/// than 4 s, or it ends before she reacts.
class FacePaintAction : public PropGenericReaction {
    PL_COMPONENT(FacePaintAction, PropGenericReaction)
    PL_METHODS(Apply, DisableObject)

    static constexpr int kStockIndex = 8;
    static constexpr int kReactionIndex = 12;
    static constexpr int kHoldOff = -20;
    static constexpr float kLineDelay = 2.0f;
    static constexpr float kReactionDelay = 4.0f;

    /// Plays the whole prank.
    void OnEnable() override;
    /// Nothing: the prank needs no aim, and input is locked while it plays.
    void ApplyObject(const platform::RaycastHit&) override {}
    /// Her line and paint reaction.
    void Apply();
    /// The model hidden; the prop ends after its face time.
    void DisableObject();
    /// Her normal face back, the painted ones off, then the shared end.
    void DestroyObject() override;

private:
    Routine SpeakFirstFaceLineAfter(float seconds);
};
