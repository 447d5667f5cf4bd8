/*
 * Finds the teacher's hub by the enemy tag each time the component is enabled, leaving neighbor
 * null when there is none.
 */
#include "teacher/RedirectVexaToAPoint.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/NeighbourController.h"
#include "teacher/WayPoint.h"

PL_REGISTER(RedirectVexaToAPoint)

void RedirectVexaToAPoint::OnEnable() {
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    neighbor = teacher ? teacher->GetComponent<NeighbourController>() : nullptr;
}
