/*
 * Subscribes to the teacher's arrival event in BindEvent and unsubscribes in OnDisable; the stored
 * listener id links the two.
 */
#include "teacher/hooks/DisableDetection.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(DisableDetection)

void DisableDetection::BindEvent() {
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    CineCam = teacher ? teacher->GetComponent<WayPointMovement>() : nullptr;
    if (!CineCam) return;
    listener_ = CineCam->OnWayPointReached.AddListener([self = Ref<DisableDetection>(this)] {
        if (self) self->DisableNeighborDetection();
    });
}

void DisableDetection::OnDisable() {
    if (CineCam && listener_) CineCam->OnWayPointReached.RemoveListener(listener_);
    // Zero stands for not subscribed, so switching off again without a new BindEvent removes
    // nothing.
    listener_ = 0;
}
