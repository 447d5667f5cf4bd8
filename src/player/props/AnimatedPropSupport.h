#pragma once

// What the animated props share: the switch of their collider, their sound, and a random pick
// from their clips.

#include <vector>

#include "platform/ComponentBase.h"

namespace Pranklore_5 {
class InteractableItem;
}

namespace Pranklore_5::animated_props {

void EnableCollider(InteractableItem& prop, bool enabled);

void PlayIfSet(const Ref<AudioSource>& sound);

/// An entry picked uniformly at random; none from an empty list.
const AudioClip* PickClip(const std::vector<AudioClip>& clips);

}  // namespace Pranklore_5::animated_props
