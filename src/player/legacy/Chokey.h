#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

namespace platform {
struct RuleFinding;
}

/// A legacy cupboard door that swings open, showing pictures when it is the target one.
class Chokey : public Interactable {
    PL_COMPONENT(Chokey, Interactable)
    PL_FIELDS(pics, door, targetChokey, chokeySound)
    PL_METHODS(showPics, LevelComplete)

    Ref<GameObject> pics;
    /// The leaf that swings to (0, 90, 0).
    Ref<GameObject> door;
    /// Opening it shows `pics`.
    bool targetChokey = false;
    Ref<AudioSource> chokeySound;

    /// Finds no hub.
    void StartUp() override {}
    void OnInteraction() override;
    /// Shows the pictures, swings the door and plays its sound when set.
    void showPics();
    /// Does nothing.
    void LevelComplete() {}

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);

private:
    void SwingDoor();
};
