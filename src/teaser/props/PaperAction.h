#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The paper: always on the tray, never counted. A tap throws it at the tapped point, rustling;
/// on her face or body it plays the paper reaction and drops. It ends itself 6 s after the throw.
class PaperAction : public PropGenericReaction {
    PL_COMPONENT(PaperAction, PropGenericReaction)
    /// Seconds from the throw to the paper's own end.
    static constexpr float kOwnEndSeconds = 6.0f;

    static constexpr int kReactionIndex = 1;
    void ApplyObject(const platform::RaycastHit& hit) override;
    void OnTriggerEnter(platform::Collider& other) override;
};
