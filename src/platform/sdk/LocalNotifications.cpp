/*
 * Keeps a process-wide list of scheduled reminders with their computed due times and reports
 * changes to a single listener. No timer runs here: Schedule adds entries, and they leave only
 * through CancelAll or Reset.
 */
#include "platform/sdk/LocalNotifications.h"

#include "platform/core/Log.h"

namespace platform::sdk {
namespace {
struct NotificationSchedulerState {
    std::vector<ScheduledNotification> pending;
    std::size_t cancelled = 0;
    int nextId = 1;
    std::function<void(const ScheduledNotification*)> listener;
};
NotificationSchedulerState& NotificationScheduler() {
    static NotificationSchedulerState s;
    return s;
}
}  // namespace

int LocalNotifications::Schedule(std::int64_t delaySeconds, NotificationRequest request) {
    // A refusal uses up no id and does not reach the listener; 0 cannot be mistaken for an id
    // because those start at 1.
    if (delaySeconds <= 0) {
        Log::Error("A notification \"" + request.title + "\" with a delay of " + std::to_string(delaySeconds) +
                   " s is not scheduled: reminders are for later");
        return 0;
    }
    NotificationSchedulerState& s = NotificationScheduler();
    ScheduledNotification n;
    n.id = s.nextId++;
    n.delaySeconds = delaySeconds;
    // Fixed at the time of the request: 90 seconds asked for at 12:00:00 gives 12:01:30.
    n.due = Clock::Current().Now().AddSeconds(delaySeconds);
    n.request = std::move(request);
    s.pending.push_back(std::move(n));
    if (s.listener) s.listener(&s.pending.back());
    return s.pending.back().id;
}

void LocalNotifications::CancelAll() {
    NotificationSchedulerState& s = NotificationScheduler();
    // The count adds up over calls: cancelling 2 and later 3 gives 5. The listener is told even
    // when nothing was pending.
    s.cancelled += s.pending.size();
    s.pending.clear();
    if (s.listener) s.listener(nullptr);
}

const std::vector<ScheduledNotification>& LocalNotifications::Pending() { return NotificationScheduler().pending; }
std::size_t LocalNotifications::CancelledCount() { return NotificationScheduler().cancelled; }

// Unlike CancelAll, this neither counts the dropped entries nor tells the listener.
void LocalNotifications::Reset() {
    NotificationSchedulerState& s = NotificationScheduler();
    s.pending.clear();
    s.cancelled = 0;
    s.nextId = 1;
}

void LocalNotifications::SetListener(std::function<void(const ScheduledNotification*)> listener) {
    NotificationScheduler().listener = std::move(listener);
}

}  // namespace platform::sdk
