/*
 * Each use plays the sound and starts a repeating turn towards the first target, or kills the
 * horse's tween when `isHorseMove` is set.
 */
#include "player/props/ToyHorseMovement.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "player/props/AnimatedPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(ToyHorseMovement)

using platform::Tween;

void ToyHorseMovement::Start() {
    EnvironmentInteractable::Start();
    PreviousRotationOfHorse = transform().localEulerAngles();
}

void ToyHorseMovement::OnInteraction() {
    InteractableItem::OnInteraction();
    animated_props::EnableCollider(*this, isIterative);
    animated_props::PlayIfSet(Sound);
    // Checked last, so the base interaction, collider switch and sound happen in both cases.
    if (isHorseMove) {
        Tween::Kill(*this);
        return;
    }
    // Ping-pong runs every second loop backwards, so the angle needs no reset between swings.
    Tween::LocalRotateTo(transform(), HorseRotationValue, 1.0f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopMode::PingPong)
        .OnCompleteMessage(*this, "BackToOrignalRotation");
}

// Named in the message strings, so a rename must change those and PL_METHODS.
void ToyHorseMovement::BackToOrignalRotation() {
    Tween::LocalRotateTo(transform(), HorseRotationValue2, 1.0f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopMode::PingPong)
        .OnCompleteMessage(*this, "BackToOrignalRotation");
}

}  // namespace Pranklore_5
