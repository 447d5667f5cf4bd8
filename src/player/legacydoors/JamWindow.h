#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

/// A jammed two-leaf window that opens with the door key of `DependencyObjectId`; without the
/// key a press does nothing and the button stays for a later press.
class JamWindow : public Interactable {
    PL_COMPONENT(JamWindow, Interactable)
    PL_FIELDS(doorleft, doorRigh, DependencyObjectId, hiddenObject, openWindowSound, tempObj)
    PL_METHODS(openWindow)

    /// The two window leaves.
    Ref<GameObject> doorleft, doorRigh;
    /// The door-key id that opens it.
    int DependencyObjectId = 0;
    /// Switched on when the window opens.
    Ref<GameObject> hiddenObject;
    Ref<AudioSource> openWindowSound;
    /// Switched off when the window opens; optional.
    Ref<GameObject> tempObj;

    JamWindow() { ShouldUpdateHintHere = true; }

    /// Plays the sound and swings the leaves to the local angles (0, 0, -90) and (0, 0, 90) over 1 s.
    void openWindow();
    /// Whether a press now opens it: the level holds its door key. Without it the press does
    /// nothing and the button stays.
    bool Opens() const;
    /// With the key: hides the button, opens the window, switches its collider off and the
    /// hidden object on. The base interaction does not run.
    void OnInteraction() override;
};
