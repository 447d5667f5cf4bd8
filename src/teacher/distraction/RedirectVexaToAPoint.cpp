/*
 * Looks the teacher up by tag each time it is enabled and keeps her hub, or null when no tagged
 * object is found.
 */
#include "teacher/distraction/RedirectVexaToAPoint.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"

PL_REGISTER(RedirectVexaToAPoint)

void RedirectVexaToAPoint::OnEnable() {
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    neighbor = teacher ? teacher->GetComponent<NeighbourController>() : nullptr;
}
