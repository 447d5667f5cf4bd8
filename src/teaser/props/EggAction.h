#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The egg (stock index 0): a tap on her face throws it at her face, one on her body at the egg
/// spot nearest the tap; it breaks there and plays the egg reaction. A tap on a leg is refused and
/// the egg stays selected.
class EggAction : public PropGenericReaction {
    PL_COMPONENT(EggAction, PropGenericReaction)
    static constexpr int kStockIndex = 0;
    static constexpr int kReactionIndex = 2;
    /// Seconds from the contact to her line.
    static constexpr float kLineDelay = 0.5f;

    void ApplyObject(const platform::RaycastHit& hit) override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    Routine SpeakAfter(bool onFace);
};
