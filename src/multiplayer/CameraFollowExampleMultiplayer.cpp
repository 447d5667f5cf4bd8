/*
 * Turns the camera's parent from the pad's axes, then clamps the resulting pitch, and switches the
 * blur effect.
 */
#include "multiplayer/CameraFollowExampleMultiplayer.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/MotionBlur.h"

PL_REGISTER(CameraFollowExampleMultiplayer)

void CameraFollowExampleMultiplayer::rotate(float rotationX, float rotationY) {
    Transform* pivot = transform().parent();
    if (!pivot) return;
    const float dt = Time::deltaTime();
    pivot->Rotate(Vector3{0, RotationSpeed * rotationX * dt, 0}, Space::World);
    pivot->Rotate(Vector3{-(rotationY * 150 * dt), 0, 0}, Space::Self);
    Vector3 e = pivot->localEulerAngles();
    // Folds the pitch into 0..360 so that one test at 180 tells down from up: -10 becomes 350.
    float pitch = std::fmod(e.x, 360.0f);
    if (pitch < 0) pitch += 360;
    if (pitch < 180) {
        // Clamping after the turn means a large step stops at the limit: with lowerLimit 2, a
        // pitch of 7 becomes 2.
        if (pitch > lowerLimit) pitch = lowerLimit;
    } else if (pitch < highLimit) {
        pitch = highLimit;
    }
    e.x = pitch;
    pivot->SetLocalEulerAngles(e);
}

void CameraFollowExampleMultiplayer::SetMotionBlur(bool on) {
    if (auto* blur = GetComponent<platform::MotionBlur>()) blur->SetEnabled(on);
}
