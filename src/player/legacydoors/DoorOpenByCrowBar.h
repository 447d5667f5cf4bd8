#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

/// A door forced with the crowbar: its button shows only while the player's camera is near and
/// the crowbar's key is held.
class DoorOpenByCrowBar : public Interactable {
    PL_COMPONENT(DoorOpenByCrowBar, Interactable)
    PL_FIELDS(DependencyObjectId, pinPlaced)

    /// The door-key id that unlocks it.
    int DependencyObjectId = 0;
    /// Keeps the button shown when the camera leaves; nothing sets it.
    bool pinPlaced = false;

    /// With the key, hides the button and its parent; the base interaction does not run.
    void OnInteraction() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    bool HasKey() const;
    /// The button, its parent and its first child.
    void ShowButtonGroup(bool on);
};
