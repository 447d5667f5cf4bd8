/*
 * Matches by object name, not by tag; the entering object goes, while this volume stays active.
 */
#include "game_core/triggers/SecretDoor.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(SecretDoor)

void SecretDoor::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().name() == gameObject().name()) other.gameObject().SetActive(false);
}
