#pragma once

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The chalk: always on the tray, never counted. A tap throws it at the tapped point; it keeps
/// flying until it reaches her face or body, where it plays the chalk reaction and drops.
class ChalkAction : public PropGenericReaction {
    PL_COMPONENT(ChalkAction, PropGenericReaction)

    static constexpr int kReactionIndex = 0;

    void ApplyObject(const platform::RaycastHit& hit) override;
    void OnTriggerEnter(platform::Collider& other) override;
};
