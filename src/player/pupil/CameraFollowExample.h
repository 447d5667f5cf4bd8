#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
class TouchPad;
}  // namespace platform

/// The look: on the player's camera, it turns the camera's parent (the pivot) from the look
/// pad in each physics step, between the pitch limits.
class CameraFollowExample : public Behaviour {
    PL_COMPONENT(CameraFollowExample, Behaviour)
    PL_FIELDS(RotationSpeed, downLookAngleLimit, upperLookAngleLimit, isActive, isFingerDown, RotateJoystick, test)
    PL_METHODS(ChangeSpeed, CheckTuto)

    /// Degrees per second per unit of pad axis.
    float RotationSpeed = 100;
    /// The lowest pitch, degrees (positive looks down).
    float downLookAngleLimit = 75;
    /// The highest pitch, degrees.
    float upperLookAngleLimit = -45;
    /// Look enabled.
    bool isActive = true;
    /// A finger rests on the look pad.
    bool isFingerDown = false;
    /// The look pad; found in the scene at start when not authored.
    Ref<platform::TouchPad> RotateJoystick;
    /// Optional read-out of the look rate; the first text among the children when not authored.
    Ref<platform::Text> test;

    /// Adds `delta` to the look rate.
    void ChangeSpeed(float delta);
    /// The look tutorial: a finger still down completes its step, and must lift before the look resumes.
    void CheckTuto();

    /// Finds the look pad and the read-out, and listens to the pad's finger.
    void Start() override;
    /// The look, once per physics step.
    void FixedUpdate() override;
};
