#pragma once

// What the closets, hinged doors, drawers and the teacher's window share: the game type, their
// sounds, the timed lists and the leaf rotations.

#include <algorithm>
#include <string>
#include <vector>

#include "game_core/sound/SoundManager.h"
#include "platform/ComponentBase.h"
#include "platform/core/Log.h"

namespace Pranklore_5::opening_props {

void PlayEffect(SoundManager::SoundEfect effect);

void PlayClip(const AudioClip& clip);

/// Calls `start(object, delay)` for each object, with the delay at the object's first position
/// in its list (a repeated object takes the delay of its first entry).
template <typename Start>
void ForEachTimed(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& delays, const char* list,
                  Start start) {
    // Copied first: a switch may run a merge that hands the prop other lists.
    const std::vector<Ref<GameObject>> targets = objects;
    for (const Ref<GameObject>& obj : targets) {
        const auto first = static_cast<std::size_t>(std::find(targets.begin(), targets.end(), obj) - targets.begin());
        float delay = 0;
        if (first < delays.size()) delay = delays[first];
        else platform::Log::Error(std::string("No delay for entry ") + std::to_string(first) + " of " + list);
        start(obj, delay);
    }
}

void RotateLeaves(const std::vector<Ref<GameObject>>& leaves, const std::vector<Vector3>& angles);

std::vector<Vector3> LocalAngles(const std::vector<Ref<GameObject>>& leaves);

Routine SwitchLater(Ref<GameObject> obj, float time, bool enableStatus);

}  // namespace Pranklore_5::opening_props
