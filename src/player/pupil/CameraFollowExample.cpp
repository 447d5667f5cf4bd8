/*
 * Turns finger drags on the look pad into yaw and pitch of the camera's parent. Pad events set
 * `isFingerDown`; each fixed step then reads the pad, shares the turn through the game manager,
 * rotates the parent and checks its pitch against two limits.
 */
#include "player/pupil/CameraFollowExample.h"

#include <cmath>
#include <string>

#include "game_core/level/GameManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/TouchPad.h"
#include "platform/storage/FloatText.h"
#include "platform/ui/Text.h"

PL_REGISTER(CameraFollowExample)

void CameraFollowExample::Start() {
    if (!RotateJoystick) RotateJoystick = world().FindObjectOfType<platform::TouchPad>();
    if (!test) test = GetComponentInChildren<platform::Text>();
    if (RotateJoystick) {
        // The listener checks its Ref, since the pad may outlive this component.
        RotateJoystick->onFingerDown.AddListener([self = Ref<CameraFollowExample>(this)] {
            if (self) self->isFingerDown = true;
        });
        RotateJoystick->onFingerUp.AddListener([self = Ref<CameraFollowExample>(this)] {
            if (self) self->isFingerDown = false;
        });
    }
}

void CameraFollowExample::ChangeSpeed(float delta) { RotationSpeed += delta; }

void CameraFollowExample::FixedUpdate() {
    GameManager* hub = GameManager::Instance.get();
    if (test) test->text = "Cam Speed: " + platform::FloatText(RotationSpeed);
    if (!RotateJoystick || !isFingerDown || !isActive) {
        // Cleared so that the last turn does not linger in the hub after release.
        if (hub) hub->rotX = hub->rotY = 0;
        return;
    }
    const float dt = Time::fixedDeltaTime();
    const bool allowed = !hub || hub->IsInputAllowed;
    const float yaw = allowed ? RotateJoystick->Horizontal() * RotationSpeed * dt : 0.0f;
    const float pitch = allowed ? RotateJoystick->Vertical() * RotationSpeed * dt : 0.0f;
    if (hub) {
        // Small turns are shared as 0 but still applied below: 0.1 moves the camera while the hub
        // reads 0.
        hub->rotX = std::fabs(yaw) <= 0.15f ? 0.0f : yaw;
        hub->rotY = std::fabs(pitch) <= 0.15f ? 0.0f : pitch;
    }

    if (Transform* pivot = transform().parent()) {
        // Yaw about the world's axis and pitch about the pivot's own keep the horizon level.
        pivot->Rotate(Vector3{0, yaw, 0}, Space::World);
        pivot->Rotate(Vector3{-pitch, 0, 0}, Space::Self);
        const Vector3 e = pivot->eulerAngles();
        // Euler angles run from 0 to 360, so 350 folds to -10 before it meets the limits.
        const float folded = e.x > 180 ? e.x - 360 : e.x;
        const bool below = folded > downLookAngleLimit, above = folded < upperLookAngleLimit;
        if (below || above) {
            const Vector3 target{below ? downLookAngleLimit : upperLookAngleLimit, e.y, e.z};
            // Closes only a share of the gap per step: speed 10 and a 0.02 s step give 0.2, so
            // with a down limit of 60 a pitch of 70 becomes 68.
            const float t = Mathf::Clamp01(RotationSpeed * dt);
            pivot->SetEulerAngles(e + (target - e) * t);
        }
    }

    // The level's tutorial is built after the look starts, so the running one is looked up here.
    Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get();
    // IsInvoking keeps one check pending instead of adding one each step.
    if (tutorials && tutorials->CurrentTutorialIs(Pranklore_5::TutorialType::LOOK_CAMERA_TUTORIAL) &&
        !IsInvoking("CheckTuto"))
        Invoke("CheckTuto", 0.5f);
}

void CameraFollowExample::CheckTuto() {
    if (isFingerDown) {
        if (Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get())
            tutorials->CameraTutorialHandling();
        // The look now pauses until the pad's next finger-down.
        isFingerDown = false;
    }
    CancelInvoke("CheckTuto");
}
