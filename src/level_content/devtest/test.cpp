/*
 * Applies one forward push at start, if the object has a rigid body.
 */
#include "level_content/devtest/test.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Rigidbody.h"

PL_REGISTER(test)

void test::Start() {
    if (auto* body = GetComponent<platform::Rigidbody>()) body->AddForce(transform().forward() * kForce);
}
