#include "player/props/RadioOperator.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/props/AnimatedPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(RadioOperator)

void RadioOperator::OnInteraction() {
    InteractableItem::OnInteraction();
    animated_props::EnableCollider(*this, isIterative);
    if (isRadioOn) {
        if (Sound) Sound->Stop();
    } else if (Sound) {
        if (const AudioClip* station = animated_props::PickClip(EnabledObjectSounds)) {
            Sound->clip = *station;
            Sound->loop = isSoundLoop;
            Sound->Play();
            StartCoroutine(FlipAfter(platform::ClipLength(*station)));
        }
    }
    isRadioOn = !isRadioOn;
}

Routine RadioOperator::FlipAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    // Flips even a radio switched off meanwhile, so its next use only clears the flag.
    isRadioOn = !isRadioOn;
}

}  // namespace Pranklore_5
