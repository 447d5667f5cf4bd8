#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/PointerEvents.h"

class FortuneWheel;

/// The teaser scene's gift box: a tap on it opens the fortune wheel.
class FortuneWheelAsGift : public Behaviour, public platform::IPointerClickHandler {
    PL_COMPONENT(FortuneWheelAsGift, Behaviour)
    PL_FIELDS(fortuneWheel)

    /// The wheel the box opens. The teaser scene controller it also holds comes with that scene.
    Ref<FortuneWheel> fortuneWheel;

    /// The tap: opens the wheel.
    void OnPointerClick(const platform::PointerEventData& data) override;
};
