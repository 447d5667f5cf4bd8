#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Collider;
class Text;
}  // namespace platform

/// A trigger at the gift room: the thief's camera entering it once tells the thief to take the
/// gift box and moves the match guidance on to that step.
class RoomEnterCheck : public Behaviour {
    PL_COMPONENT(RoomEnterCheck, Behaviour)
    PL_FIELDS(AssistantText)

    /// The match's instruction line; without it the trigger does nothing.
    Ref<platform::Text> AssistantText;

    void OnTriggerEnter(platform::Collider& other) override;
};
