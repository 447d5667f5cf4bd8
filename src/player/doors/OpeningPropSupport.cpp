/*
 * Shared helpers for props that open and close: sounds through the SoundManager instance, leaf
 * rotation, and delayed switching. The sound helpers stay silent while no SoundManager exists.
 */
#include "player/doors/OpeningPropSupport.h"

#include "game_core/state/CentralVariables.h"
#include "platform/Engine.h"
#include "platform/tween/Tween.h"

namespace Pranklore_5::opening_props {

void PlayEffect(SoundManager::SoundEfect effect) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlaySound(effect);
}

void PlayClip(const AudioClip& clip) {
    if (clip.empty()) return;
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlaySingle(clip, 1);
}

void RotateLeaves(const std::vector<Ref<GameObject>>& leaves, const std::vector<Vector3>& angles) {
    // Pairs leaves and angles by index and stops at the shorter list, so a leaf without an angle
    // does not move.
    for (std::size_t i = 0; i < leaves.size() && i < angles.size(); ++i)
        if (leaves[i]) platform::Tween::LocalRotateTo(leaves[i]->transform(), angles[i], 1.0f);
}

std::vector<Vector3> LocalAngles(const std::vector<Ref<GameObject>>& leaves) {
    std::vector<Vector3> out;
    out.reserve(leaves.size());
    // An empty reference still takes a slot, which keeps the result aligned with the leaves.
    for (const Ref<GameObject>& leaf : leaves) out.push_back(leaf ? leaf->transform().localEulerAngles() : Vector3{});
    return out;
}

Routine SwitchLater(Ref<GameObject> obj, float time, bool enableStatus) {
    co_await WaitForSeconds{time};
    // Tested after the wait, since the object may have gone in the meantime.
    if (obj) obj->SetActive(enableStatus);
}

}  // namespace Pranklore_5::opening_props
