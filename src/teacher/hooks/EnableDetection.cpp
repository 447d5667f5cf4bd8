/*
 * Subscribes to the teacher's arrival event when BindEvent is called; with no tagged object, or no
 * navigator on it, nothing is subscribed.
 */
#include "teacher/hooks/EnableDetection.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(EnableDetection)

void EnableDetection::BindEvent() {
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    CineCam = teacher ? teacher->GetComponent<WayPointMovement>() : nullptr;
    if (!CineCam) return;
    listener_ = CineCam->OnWayPointReached.AddListener([self = Ref<EnableDetection>(this)] {
        if (self) self->EnableNeighborDetection();
    });
}
