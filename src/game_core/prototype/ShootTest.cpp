/*
 * Turns the object toward its target once, at start, and latches a flag when it collides with
 * something destructible. The facing does not follow a moving target, and nothing here clears the
 * flag.
 */
#include "game_core/prototype/ShootTest.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

PL_REGISTER(ShootTest)

void ShootTest::Start() {
    rgb = GetComponent<platform::Rigidbody>();
    if (Target) transform().LookAt(Target->transform().position());
}

void ShootTest::OnCollisionEnter(const platform::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(Constant::TAG::DESTRUCTABLE)) isFindTarget = true;
}
