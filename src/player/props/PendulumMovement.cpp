/*
 * Starts an endless swing of the pendulum at one use and kills it at the next.
 */
#include "player/props/PendulumMovement.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "player/props/AnimatedPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(PendulumMovement)

using platform::Tween;

void PendulumMovement::Start() {
    EnvironmentInteractable::Start();
    if (Pendulum) pendulumStartValue = Pendulum->transform().localPosition();
}

void PendulumMovement::OnInteraction() {
    InteractableItem::OnInteraction();
    // The clock stays usable whatever its authored iteration.
    animated_props::EnableCollider(*this, true);
    animated_props::PlayIfSet(Sound);
    if (Pendulum) {
        // Loops of -1 repeat without end and ping-pong runs there and back, so it takes the kill
        // to stop the swing. The pendulum then keeps its current angle, and the next swing starts
        // from there.
        if (!isClockStarted)
            Tween::LocalRotateTo(Pendulum->transform(), pendulumMoveValue, 1.0f)
                .SetEase(platform::Ease::Linear)
                .SetLoops(-1, platform::LoopMode::PingPong);
        else
            Tween::Kill(*Pendulum);
    }
    isClockStarted = !isClockStarted;
}

}  // namespace Pranklore_5
