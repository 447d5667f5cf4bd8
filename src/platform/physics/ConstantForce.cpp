/*
 * Enlists the force with the world's PhysicsWorld while enabled; disabling withdraws it only if
 * physics_ is set.
 */
#include "platform/physics/ConstantForce.h"

#include "platform/core/Register.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PL_REGISTER(ConstantForce)

void ConstantForce::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().AddConstantForce(*this); }

void ConstantForce::OnDisable() {
    if (physics_) physics_->RemoveConstantForce(*this);
}

}  // namespace platform
