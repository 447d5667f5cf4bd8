/*
 * Passes a shot on to the animator on the same object; without one it logs the object's path and
 * returns.
 */
#include "level_content/SimpleShoot.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(SimpleShoot)

void SimpleShoot::ShootWithEvent() {
    auto* animator = GetComponent<platform::Animator>();
    if (!animator) {
        platform::Log::Warning("SimpleShoot on " + transform().Path() + " has no animator to fire");
        return;
    }
    animator->SetTrigger("Fire");
}
