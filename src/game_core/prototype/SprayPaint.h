#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

namespace platform {
struct RuleFinding;
}

/// An older interactable whose start-up finds no hub; its button, timed lists and collider
/// switch work as the base's, but it cannot win the level (that needs the hub).
class SprayPaint : public Interactable {
    PL_COMPONENT(SprayPaint, Interactable)

    /// Finds no hub.
    void StartUp() override {}

    /// A spray that would win the level: the win needs the hub it never finds.
    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);
};
