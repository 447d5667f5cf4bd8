#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

/// Each time it is enabled, runs its authored calls `callTime` seconds later.
class DelayedEventCall : public Behaviour {
    PL_COMPONENT(DelayedEventCall, Behaviour)
    PL_FIELDS(eventToCall, callTime)
    PL_METHODS(CallEvent)

    platform::Event<> eventToCall;
    /// [Limit: >= 0]
    float callTime = 10;

    /// Runs `eventToCall`.
    void CallEvent();

    void OnEnable() override;
};
