/*
 * Advances a normalised time each frame, wraps it and poses the animator there.
 */
#include "level_content/devtest/TestDial.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(TestDial)

void TestDial::Update() {
    time += platform::Time::deltaTime() * direction * speed;
    if (time > 1) time = 0;
    else if (time <= 0 && direction * speed < 0) time = 1;
    if (anim) anim->Play("Dial", 0, time);
}
