/*
 * Small helpers for props whose collider, sound or clips may be missing; each then does nothing or
 * returns null.
 */
#include "player/props/AnimatedPropSupport.h"

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "player/items/InteractableItem.h"

namespace Pranklore_5::animated_props {

void EnableCollider(InteractableItem& prop, bool enabled) {
    if (prop.objectCollider) prop.objectCollider->SetEnabled(enabled);
}

void PlayIfSet(const Ref<AudioSource>& sound) {
    if (sound) sound->Play();
}

// The result points into the caller's list, so it holds only while that list is unchanged.
const AudioClip* PickClip(const std::vector<AudioClip>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace Pranklore_5::animated_props
