/*
 * Switches the referenced camera object off when an enemy-tagged collider enters; other colliders
 * and an unset reference change nothing.
 */
#include "game_core/triggers/DisableCamera.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(DisableCamera)

void DisableCamera::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag(Constant::TAG::ENEMY) && CameraReference) CameraReference->SetActive(false);
}
