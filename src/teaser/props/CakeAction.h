#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The cake (stock index 1): turned face-first and thrown at her face, or at the cake spot nearest a
/// tap on her body; it plays the cake reaction there. A tap on a leg is refused.
class CakeAction : public PropGenericReaction {
    PL_COMPONENT(CakeAction, PropGenericReaction)
    static constexpr int kStockIndex = 1;
    static constexpr int kReactionIndex = 3;
    /// Seconds from the contact until the cake model goes.
    static constexpr float kHideDelay = 0.2f;

    void ApplyObject(const platform::RaycastHit& hit) override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    Routine HideModelAfter();
};
