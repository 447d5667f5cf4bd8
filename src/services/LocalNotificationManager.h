#pragma once

#include <string>

#include "game_core/state/SingeltonBase.h"
#include "platform/ComponentBase.h"

/// Schedules the week's reminders on the phone when the game goes to the background, and
/// cancels them all when it comes back, so only one set is ever pending.
class LocalNotificationManager : public SingeltonBase<LocalNotificationManager> {
    PL_COMPONENT(LocalNotificationManager, SingeltonBase<LocalNotificationManager>)
    PL_FIELDS(gameName)

    /// The game's name; the teasing reminders carry the same title as written below.
    std::string gameName = "Pranklore 3D";

    /// Kept across scene loads.
    void Awake() override;
    /// Paused: schedules the reminders; resumed: cancels every pending one.
    void OnApplicationPause(bool paused) override;

    /// The reminders for leaving the game now: the daily-gift ones at 09:00 (today's when still
    /// ahead, then days 2 to 7) and the teasing ones at this time of day on the next seven days.
    void ScheduleReminders();
    /// Cancels every reminder of the game.
    void CancelReminders();

    /// Forgets the instance (a new run finds or makes its own).
    static void ResetState() { _instance.Reset(); }
};
