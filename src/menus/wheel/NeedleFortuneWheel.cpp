/*
 * Works out the needle's tilt from the wheel's angle at each fixed step, with playSound letting
 * each contact tick once.
 */
#include "menus/wheel/NeedleFortuneWheel.h"

#include <cmath>

#include "menus/wheel/FortuneWheel.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"

PL_REGISTER(NeedleFortuneWheel)

void NeedleFortuneWheel::FixedUpdate() {
    if (!fortuneWheel || !fortuneWheel->isWheelSpinning || !wheel) return;
    // An arch of no degrees has no pins to count.
    if (!(archAngle > 0)) return;
    // The remainder is how far the wheel is into the current pin's arch: with archAngle 45 and no
    // offset, a wheel at 95 gives 5, a contact if intactAngle is above 5.
    const float a = std::fmod(wheel->eulerAngles().z + rotationalOffset, archAngle);
    if (a < intactAngle) {
        if (playSound) {
            if (wheelNeedleCollision) wheelNeedleCollision->Play();
            playSound = false;
        }
        transform().SetEulerAngles({0, 0, rotationalMultiplier * a});
        return;
    }
    playSound = true;
    Vector3 angles = transform().eulerAngles();
    // A tilt read as 340 climbs back step by step; at 180 or below, or from 359 up, the needle
    // snaps to rest.
    if (angles.z > 180 && angles.z < 359) {
        angles.z += Time::fixedDeltaTime() * bounceBackSpeed;
        transform().SetEulerAngles(angles);
    } else {
        transform().SetEulerAngles({0, 0, 0});
    }
}
