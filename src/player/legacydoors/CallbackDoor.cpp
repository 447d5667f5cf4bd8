/*
 * Turns on the collider found on this same object; without one the call does nothing.
 */
#include "player/legacydoors/CallbackDoor.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(CallbackDoor)

void CallbackDoor::enableDoorCollider() {
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetEnabled(true);
}
