/*
 * Plays the sound and shakes the gong's child at each strike.
 */
#include "player/props/GongStrike.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "player/props/AnimatedPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(GongStrike)

using platform::Tween;

void GongStrike::OnInteraction() {
    InteractableItem::OnInteraction();
    animated_props::EnableCollider(*this, isIterative);
    animated_props::PlayIfSet(Sound);
    // Only the child shakes, so the prop's own transform stays still; without a child the strike
    // is just sound.
    if (Transform* gong = transform().GetChild(0)) Tween::ShakeRotation(*gong, Vector3{2.5f, 2.5f, 2.5f}, 1.5f);
}

}  // namespace Pranklore_5
