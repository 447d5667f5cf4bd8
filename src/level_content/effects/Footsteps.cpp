/*
 * Offers two independent event handlers, each playing its own source if set.
 */
#include "level_content/effects/Footsteps.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(Footsteps)

void Footsteps::playFootStepSound() {
    if (footstep1) footstep1->Play();
}

void Footsteps::FootStep02() {
    if (footstep2) footstep2->Play();
}
