#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Enum.h"
#include "platform/core/Math.h"

namespace platform::sdk {

/// The small icons the phone's notification scheduler offers.
PL_ENUM(NotificationIcon, Bell = 0, Clock = 1, Event = 2, Heart = 3, Message = 4, Star = 5)

/// What the game asks the scheduler to show.
struct NotificationRequest {
    std::string title;
    std::string text;
    NotificationIcon smallIcon = NotificationIcon::Bell;
    Color smallIconColor;
    /// The large icon; the application's own unless named.
    std::string largeIcon = "app_icon";
};

/// One notification waiting to be shown.
struct ScheduledNotification {
    /// The scheduler's own id, from 1, never reused within a run.
    int id = 0;
    /// Seconds from the request to the notification, as asked.
    std::int64_t delaySeconds = 0;
    /// The local time it is due: the clock's time at the request plus the delay.
    DateTime due;
    NotificationRequest request;
};

/// The phone's local notification scheduler. On this machine nothing is shown: it keeps what is
/// pending, in the order asked for, so tests and the timeline can read what the phone would show
/// and when. Notifications past their time stay listed until cancelled, as the game never reads
/// them back.
class LocalNotifications {
public:
    /// Schedules `request` after `delaySeconds` of wall-clock time and returns its id. A delay of
    /// 0 or less would show the notification at once, which no reminder means: it is refused
    /// (0 is returned and an error logged).
    static int Schedule(std::int64_t delaySeconds, NotificationRequest request);
    /// Cancels every pending notification of the game.
    static void CancelAll();
    static const std::vector<ScheduledNotification>& Pending();
    /// How many notifications were cancelled since the last reset.
    static std::size_t CancelledCount();
    /// Nothing pending and ids from 1 again; the listener stays.
    static void Reset();
    /// Hears each scheduled notification and each cancel-all (with null); one listener,
    /// replaced by the next.
    static void SetListener(std::function<void(const ScheduledNotification*)> listener);
};

}  // namespace platform::sdk
