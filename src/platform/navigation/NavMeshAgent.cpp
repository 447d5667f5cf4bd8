/*
 * Passes an agent's orders to the world's NavMeshSystem, which answers destination and warp
 * requests. Enabling adds the agent to that system; disabling or destroying it takes it out.
 * Between the two, registered_ decides whether an order reaches the system or is settled here.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PL_REGISTER(NavMeshAgent)

NavMeshSystem& NavMeshAgent::system() {
    if (!system_) system_ = &world().GetOrAddSystem<NavMeshSystem>();
    return *system_;
}

// An agent's colliders are one character's from the start, whether it walks or not (see
// PhysicsWorld::CharacterChanged); physics is told only when it is already there, as colliders
// that join later find their owner themselves.
void NavMeshAgent::Awake() {
    if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->CharacterChanged(gameObject());
}

void NavMeshAgent::OnEnable() { system().Add(*this); }

void NavMeshAgent::OnDisable() {
    // Tests the cached pointer instead of calling system(), which could add a system to the world
    // just to leave it.
    if (system_) system_->Remove(*this);
    velocity_ = Vector3{0.0f};
}

void NavMeshAgent::OnDestroy() {
    if (system_) system_->Remove(*this);
    if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->CharacterChanged(gameObject());
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // Refused before the system is asked, so any earlier path state stays as it was.
    if (!registered_) {
        Log::Warning("NavMeshAgent: '" + gameObject().name() + "' is not active and cannot set a destination");
        return false;
    }
    if (system().RequestDestination(*this, target)) return true;
    Log::Warning("NavMeshAgent: no walkable point within 1 unit of (" + std::to_string(target.x) + ", " +
                 std::to_string(target.y) + ", " + std::to_string(target.z) + ") for '" + gameObject().name() + "'");
    system().ClearDestination(*this);
    return false;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (isStopped_ == stopped) return;
    isStopped_ = stopped;
    // The flag is kept even while unregistered; the system hears only of a real change.
    if (registered_) system().StopChanged(*this);
}

void NavMeshAgent::ResetPath() {
    // Without registration only hasPath_ is dropped; destination_ and remainingDistance_ keep
    // their values.
    if (registered_) system().ClearDestination(*this);
    else hasPath_ = false;
}

bool NavMeshAgent::Warp(const Vector3& position) { return registered_ && system().Warp(*this, position); }

}  // namespace platform
