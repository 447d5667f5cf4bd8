#pragma once

#include <utility>
#include <vector>

#include "platform/ComponentBase.h"
#include "teacher/distraction/RedirectPointRecords.h"

/// Switches distraction points on by group after each one's wait; its operations are bound to
/// scene events.
class RedirectPointsManager : public Behaviour {
    PL_COMPONENT(RedirectPointsManager, Behaviour)
    PL_FIELDS(redirectPoints, isRoutineRunning)

public:
    // Scene events pass a group as its number.
    using MethodsOwner = Self;
    template <typename B>
    static void ReflectMethods(B& b) {
        b.Add("ShowRedirectPoint", &RedirectPointsManager::ShowRedirectPointNumbered);
        b.Add("StopRedirectPoint", &RedirectPointsManager::StopRedirectPointNumbered);
        b.Add("HideRedirectPointt", &RedirectPointsManager::HideRedirectPointt);
    }

    /// The points; several entries may share a group.
    std::vector<RedirectPoint> redirectPoints;
    /// A timed show is pending; one flag for every group.
    bool isRoutineRunning = false;

    /// Starts the timed show of every point of the group.
    void ShowRedirectPoint(SubIdentity redirectPointIdentity);
    /// Waits `waitTime`, then switches the point on.
    Routine ShowRedirectPoint(float waitTime, Ref<RedirectToMe> point);
    /// Cancels the pending shows of every point of the group.
    void StopRedirectPoint(SubIdentity redirectPointIdentity);
    /// Switches the point off at once.
    void HideRedirectPointt(RedirectToMe* point);

private:
    void ShowRedirectPointNumbered(int identity) { ShowRedirectPoint(static_cast<SubIdentity>(identity)); }
    void StopRedirectPointNumbered(int identity) { StopRedirectPoint(static_cast<SubIdentity>(identity)); }

    /// The started shows: the entry's index and its routine.
    std::vector<std::pair<std::size_t, RoutineHandle>> shows_;
};
