#pragma once

#include "platform/ComponentBase.h"

class ScaleTween;
namespace platform {
class Text;
}  // namespace platform

/// One day slot of the gift calendar: its state markers and its two labels. The slot's
/// `ScaleTween` on the same object is its pop.
class DailyGiftDaysData : public Behaviour {
    PL_COMPONENT(DailyGiftDaysData, Behaviour)
    PL_FIELDS(selected, locked, claimed, tomorrow, fadeEffect, dayName, giftQuantity)

    /// Today's highlight.
    Ref<GameObject> selected;
    Ref<GameObject> locked;
    Ref<GameObject> claimed;
    /// The marker of the day that can be claimed early by video.
    Ref<GameObject> tomorrow;
    Ref<GameObject> fadeEffect;
    Ref<platform::Text> dayName;
    Ref<platform::Text> giftQuantity;

    /// The slot's pop, or nothing when the slot carries none.
    ScaleTween* pop();
    /// Switches the pop on or off; a slot without one is skipped.
    void SetPop(bool on);
    /// Switches the four markers; a missing marker is skipped.
    void SetMarkers(bool isLocked, bool isSelected, bool isTomorrow, bool isClaimed);
    void SetFade(bool on);
};
