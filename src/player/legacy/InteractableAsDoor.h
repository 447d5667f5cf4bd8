#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

namespace platform {
struct RuleFinding;
}

/// A legacy door: its interaction turns its leaves between their closed and open poses.
class InteractableAsDoor : public Interactable {
    PL_COMPONENT(InteractableAsDoor, Interactable)
    PL_FIELDS(isIterative, openDoorSound, closeDoorSound, door, doorOpenValue, doorCloseValue, isDoorOpen, Sound)
    PL_METHODS(OpenCloseDoor)

    /// The door can be used again.
    bool isIterative = false;
    AudioClip openDoorSound, closeDoorSound;
    /// The leaves.
    std::vector<Ref<GameObject>> door;
    /// The open pose of each leaf, local Euler angles.
    std::vector<Vector3> doorOpenValue;
    /// The closed pose of each leaf, recorded at start-up.
    std::vector<Vector3> doorCloseValue;
    bool isDoorOpen = false;
    /// Plays on each use when set.
    Ref<AudioSource> Sound;

    void StartUp() override;
    void OnInteraction() override;
    /// Turns every leaf to the other pose over 1 s and plays that pose's clip.
    void OpenCloseDoor();

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);
};
