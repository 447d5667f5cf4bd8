#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

namespace platform {
class Button;
}

/// The match's gift box: while the crosshair rests on it, the match screen's interact button
/// carries its collection.
class InteractableMultiplayer : public Behaviour {
    PL_COMPONENT(InteractableMultiplayer, Behaviour)
    PL_FIELDS(alreadyDetected, playerCamera)
    PL_METHODS(CollectGiftBox)

    /// The button carries the collection.
    bool alreadyDetected = false;
    /// The player's camera, found by its tag when the box is first found.
    Ref<GameObject> playerCamera;

    /// Binds the collection once until the next release (true), or releases it (false).
    void GiftBoxDetected(bool isDetected);
    /// The collection the button runs.
    void CollectGiftBox();

private:
    Ref<platform::Button> boundButton_;
    platform::ListenerId boundListener_ = 0;
};
