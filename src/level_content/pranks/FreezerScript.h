#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

/// A freezer: its use opens the door and lifts the pictures out.
class FreezerScript : public Interactable {
    PL_COMPONENT(FreezerScript, Interactable)
    PL_FIELDS(pics, door)
    PL_METHODS(OnInteraction, showPics)

    Ref<GameObject> pics;
    Ref<GameObject> door;

    void OnInteraction() override;
    /// Over 1 s: the door to (-90, 0, 0), the pictures up to (0, 1.6, 0), both local.
    void showPics();
};
