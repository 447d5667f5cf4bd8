/*
 * Turns a pause of the application into a full set of phone reminders and a resume into their
 * removal. Each delay is counted in seconds from the moment of the pause, so the set is worked out
 * afresh from the clock every time and none of it is stored here.
 */
#include "services/LocalNotificationManager.h"

#include <array>

#include "platform/Engine.h"
#include "platform/core/Clock.h"
#include "platform/core/Register.h"
#include "platform/sdk/LocalNotifications.h"

PL_REGISTER(LocalNotificationManager)

namespace {
constexpr std::int64_t kNotificationDay = 24 * 60 * 60;

/// The teasing texts of days 1 to 7, as shown on the phone.
constexpr std::array<const char*, 7> kTeasingTexts = {
    "Its time to tease Vexa.!", "Are You scared of Vexa ?", "Vexa is cranky right now. Check her!",
    "Its time to tease Vexa.!", "Are You scared of Vexa ?", "Vexa is cranky right now. Check her!",
    "Are You scared of Vexa "};

void ScheduleOneReminder(std::int64_t delaySeconds, const std::string& title, const std::string& text) {
    platform::sdk::NotificationRequest request;
    request.title = title;
    request.text = text;
    request.smallIcon = platform::sdk::NotificationIcon::Star;
    request.smallIconColor = platform::Color{0, 0.6f, 1, 1};
    platform::sdk::LocalNotifications::Schedule(delaySeconds, std::move(request));
}
}  // namespace

void LocalNotificationManager::Awake() {
    SingeltonBase::Awake();
    DontDestroyOnLoad(&gameObject());
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    if (paused) ScheduleReminders();
    else CancelReminders();
}

void LocalNotificationManager::ScheduleReminders() {
    const platform::DateTime now = platform::Clock::Current().Now();
    platform::DateTime reference = now.Date();
    reference.hour = 9;
    // Negative once 09:00 has passed. Paused at 20:00 it is -39600, so today's gift reminder is
    // skipped, and day 2 gets -39600 + 172800 = 133200 seconds, which is 09:00 two days on.
    const std::int64_t toReference = platform::SecondsBetween(now, reference);
    if (toReference > 0) ScheduleOneReminder(toReference, "Daily Reward", "Collect your daily reward!");
    // Day 1 after today is left out: the teasing reminder of that day is enough.
    for (int day = 2; day <= 7; ++day)
        ScheduleOneReminder(toReference + day * kNotificationDay, "Daily Reward", "Collect your daily reward!");
    // These count from the pause itself, not from 09:00; day - 1 turns days 1 to 7 into indexes 0
    // to 6 of the text table.
    for (int day = 1; day <= 7; ++day)
        ScheduleOneReminder(day * kNotificationDay, "Pranklore 3D", kTeasingTexts[static_cast<std::size_t>(day - 1)]);
}

void LocalNotificationManager::CancelReminders() { platform::sdk::LocalNotifications::CancelAll(); }
