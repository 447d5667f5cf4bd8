/*
 * Shows the state of one calendar slot by switching its markers, fade and pop, for the calendar
 * that owns the slot.
 */
#include "menus/gifts/DailyGiftDaysData.h"

#include "game_core/state/ObjectSwitch.h"
#include "menus/uianim/ScaleTween.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"

PL_REGISTER(DailyGiftDaysData)

ScaleTween* DailyGiftDaysData::pop() { return GetComponent<ScaleTween>(); }

void DailyGiftDaysData::SetPop(bool on) {
    if (ScaleTween* tween = pop()) tween->SetEnabled(on);
}

// Writes all four markers on each call, so nothing of the earlier state stays: (false, false,
// false, true) leaves only `claimed` showing.
void DailyGiftDaysData::SetMarkers(bool isLocked, bool isSelected, bool isTomorrow, bool isClaimed) {
    ShowIfPresent(locked, isLocked);
    ShowIfPresent(selected, isSelected);
    ShowIfPresent(tomorrow, isTomorrow);
    ShowIfPresent(claimed, isClaimed);
}

void DailyGiftDaysData::SetFade(bool on) { ShowIfPresent(fadeEffect, on); }
