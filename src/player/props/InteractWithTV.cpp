/*
 * Toggles the screen object, with a sound on switching on only.
 */
#include "player/props/InteractWithTV.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/props/AnimatedPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(InteractWithTV)

void InteractWithTV::OnInteraction() {
    InteractableItem::OnInteraction();
    animated_props::EnableCollider(*this, isIterative);
    if (isTVEnabled) {
        if (EnabledObject) EnabledObject->SetActive(false);
    } else if (EnabledObject) {
        // The sound belongs to the screen object: without one, switching on is silent.
        EnabledObject->SetActive(true);
        animated_props::PlayIfSet(Sound);
    }
    // Flips even without a screen object.
    isTVEnabled = !isTVEnabled;
}

}  // namespace Pranklore_5
