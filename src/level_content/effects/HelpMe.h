#pragma once

#include "platform/ComponentBase.h"

/// From start: a call for help every 25 s.
class HelpMe : public Behaviour {
    PL_COMPONENT(HelpMe, Behaviour)
    PL_FIELDS(helpMe)

    Ref<AudioSource> helpMe;

    static constexpr float kEverySeconds = 25;

    void Start() override;

private:
    Routine Call();
};
