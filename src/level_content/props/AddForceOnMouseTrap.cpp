/*
 * Waits, detaches the trap, pushes it once toward a point and then turns gravity on.
 */
#include "level_content/props/AddForceOnMouseTrap.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Rigidbody.h"

PL_REGISTER(AddForceOnMouseTrap)

void AddForceOnMouseTrap::OnEnable() { StartCoroutine(Throw()); }

Routine AddForceOnMouseTrap::Throw() {
    co_await WaitForSeconds{DelayToThrow};
    transform().SetParent(nullptr);
    auto* body = GetComponent<platform::Rigidbody>();
    if (!body) {
        platform::Log::Error("AddForceOnMouseTrap on " + gameObject().name() + ": no rigid body to fling");
        co_return;
    }
    if (ForceDirection) {
        const Vector3 toward = ForceDirection->transform().position() - transform().position();
        // The push is 220 strong however far the point is. A point at the trap's own position
        // gives no direction to normalise, so the push is skipped and only gravity is turned on.
        if (platform::Distance(toward, Vector3{0.0f}) > platform::Mathf::Epsilon) body->AddForce(platform::Normalized(toward) * kForce, fmode);
    }
    body->SetUseGravity(true);
}
