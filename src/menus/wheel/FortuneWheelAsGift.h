#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/PointerEvents.h"

class FortuneWheel;
class TeaserModeUIController;

/// The teaser scene's gift box: a tap on it opens the fortune wheel.
class FortuneWheelAsGift : public Behaviour, public platform::IPointerClickHandler {
    PL_COMPONENT(FortuneWheelAsGift, Behaviour)
    PL_FIELDS(teaserModeUIController, fortuneWheel)

    /// The teaser scene: no tap opens the wheel over its store panel or its popups.
    Ref<TeaserModeUIController> teaserModeUIController;
    /// The wheel the box opens.
    Ref<FortuneWheel> fortuneWheel;

    /// The tap: opens the wheel, unless the teaser's store panel, time-over popup or exit
    /// confirmation shows.
    void OnPointerClick(const platform::PointerEventData& data) override;
};
