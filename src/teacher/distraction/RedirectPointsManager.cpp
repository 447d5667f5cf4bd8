/*
 * Showing a group starts one waiting routine for each matching entry and records it with the
 * entry's index. Stopping a group goes through those records, reads the group of each entry by its
 * index and cancels the matches. Hiding acts on the point itself and leaves pending shows running.
 */
#include "teacher/distraction/RedirectPointsManager.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/distraction/RedirectToMe.h"

PL_REGISTER(RedirectPointsManager)

void RedirectPointsManager::ShowRedirectPoint(SubIdentity redirectPointIdentity) {
    // Records of finished routines are dropped at each show, so the list does not grow without
    // end.
    std::erase_if(shows_, [](const std::pair<std::size_t, RoutineHandle>& show) { return !show.second.IsRunning(); });
    for (std::size_t i = 0; i < redirectPoints.size(); ++i) {
        const RedirectPoint& entry = redirectPoints[i];
        if (entry.redirectPointIdentity != redirectPointIdentity) continue;
        shows_.emplace_back(i, StartCoroutine(ShowRedirectPoint(entry.waitTime, entry.redirectPoint)));
        isRoutineRunning = true;
    }
}

Routine RedirectPointsManager::ShowRedirectPoint(float waitTime, Ref<RedirectToMe> point) {
    co_await WaitForSeconds{waitTime};
    if (point) point->gameObject().SetActive(true);
    isRoutineRunning = false;
}

void RedirectPointsManager::StopRedirectPoint(SubIdentity redirectPointIdentity) {
    std::erase_if(shows_, [&](const std::pair<std::size_t, RoutineHandle>& show) {
        const std::size_t i = show.first;
        // A record whose index lies past the end is kept, since its group can no longer be read.
        if (i >= redirectPoints.size() || redirectPoints[i].redirectPointIdentity != redirectPointIdentity) return false;
        StopCoroutine(show.second);
        return true;
    });
    isRoutineRunning = false;
}

void RedirectPointsManager::HideRedirectPointt(RedirectToMe* point) {
    if (point) point->gameObject().SetActive(false);
}
