/*
 * Tilts the bell button on use, plays the optional sound and turns the button back through a
 * delayed call.
 */
#include "player/doors/DoorBellRang.h"

#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace Pranklore_5 {

PL_REGISTER(DoorBellRang)

void DoorBellRang::Start() {
    // Taken once at start, so a press during a tilt cannot shift the rest position.
    if (BellButton) PreviousRotationOfBell = BellButton->transform().localEulerAngles();
    EnvironmentInteractable::Start();
}

void DoorBellRang::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    Logger::LogError("Picture Tilt");
    if (BellButton) platform::Tween::LocalRotateTo(BellButton->transform(), BellRotationValue, 0.5f);
    // Each press schedules its own return, so a second press does not postpone the first.
    Invoke("BackToOrignalRotation", 1.0f);
}

// Invoke finds this method by its name as a string, so a rename must change that string too.
void DoorBellRang::BackToOrignalRotation() {
    if (BellButton) platform::Tween::LocalRotateTo(BellButton->transform(), PreviousRotationOfBell, 0.5f);
}

}  // namespace Pranklore_5
