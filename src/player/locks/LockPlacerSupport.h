#pragma once

// What the padlocks and the window boarding share: the unlock sound, falling bodies, child
// lookups, the shackles and the end of the use-item tutorial step.

#include <cstddef>

#include "platform/ComponentBase.h"

namespace Pranklore_5::lock_placers {

void PlayLockOpen();

void AddBody(GameObject& object);

/// Child `index` of `parent`, or null.
GameObject* ChildOf(Transform* parent, std::size_t index);

/// Opens the shackle of the padlock body `body` (its child 0).
void OpenShackle(Transform& padlock, std::size_t body, const Vector3& angles);

/// The use-item tutorial step ends with its padlock; the padlock goes off 1 s later.
Routine CompleteTutorialAndSwitchOff(GameObject& padlock);

}  // namespace Pranklore_5::lock_placers
