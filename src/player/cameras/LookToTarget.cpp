/*
 * Turns the object to face its target on each update and, if asked, moves the yaw onto the parent
 * so that pitch and roll stay local.
 */
#include "player/cameras/LookToTarget.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(LookToTarget)

void LookToTarget::Start() {
    if (!shouldAutoDetectTarget) return;
    if (GameObject* found = world().Find(targetName)) target = &found->transform();
}

void LookToTarget::Update() {
    if (!target) return;
    transform().LookAt(target->position());
    Transform* pivot = transform().parent();
    if (!isCamPivotOnParent || !pivot) return;
    // Read before the pivot turns, because turning the parent also changes this object's world
    // yaw.
    const float yaw = transform().eulerAngles().y;
    const Vector3 local = transform().localEulerAngles();
    pivot->SetEulerAngles(Vector3{0, yaw, 0});
    transform().SetLocalEulerAngles(Vector3{local.x, 0, local.z});
}
