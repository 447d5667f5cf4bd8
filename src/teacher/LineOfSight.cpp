/*
 * Re-arms the sight trigger by clearing its player flags, waiting, and then keeping its colliders
 * off for one second. ResetMeMethod runs this on the sight itself.
 */
#include "teacher/LineOfSight.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(LineOfSight)

Routine LineOfSight::ResetMe(float waitTime) {
    Ref<LineOfSight> self(this);
    isPlayerInLineOfSight = false;
    foundPlayer = false;
    co_await WaitForSeconds{waitTime};
    // The object may have been destroyed during the wait, and its members must not be touched
    // then.
    if (!self) co_return;
    std::vector<Ref<platform::Collider>> colliders;
    for (platform::Collider* c : self->GetComponentsInChildren<platform::Collider>(true)) colliders.emplace_back(c);
    for (const auto& c : colliders)
        if (c) c->SetEnabled(false);
    co_await WaitForSeconds{1.0f};
    // A player still inside then enters the volume anew.
    for (const auto& c : colliders)
        if (c) c->SetEnabled(true);
}

void LineOfSight::ResetMeMethod(float waitTime) { StartCoroutine(ResetMe(waitTime)); }
