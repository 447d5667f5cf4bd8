#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

class CameraFollowExample;
class Controller3DExample;

/// The older collect tutorial: the player's camera entering its volume turns the view to
/// `mObject` and, a second later, offers the interactable's own button; the press shows the
/// look-pad hint and gives the look back. It runs once per level.
class TutorialCollect : public Interactable {
    PL_COMPONENT(TutorialCollect, Interactable)
    PL_FIELDS(isTriggered, currentRotation, camObj, rotateJoystickTutorial)

    /// Set by the first entry of the camera; never cleared.
    bool isTriggered = false;
    /// The camera's Euler angles at the entry.
    Vector3 currentRotation{0.0f};
    /// The camera object that entered.
    Ref<GameObject> camObj;
    /// The look-pad hint shown after the interaction.
    Ref<GameObject> rotateJoystickTutorial;

    /// The first entry of the camera: the player's walking speed to 0, the view turned to
    /// `mObject` in 1 s with the look off, then the button after a second.
    void OnTriggerEnter(platform::Collider& other) override;
    /// The camera leaving hides the button and removes its binding; left before the press, it
    /// also gives the look back, which would otherwise stay off for the rest of the level.
    void OnTriggerExit(platform::Collider& other) override;
    /// The press: the look-pad hint, the walking speed 3 and the look back on; none of the base
    /// interaction's switches or win.
    void OnInteraction() override;

private:
    Routine OfferButtonAfterTurn();
    bool interacted_ = false;
    /// The movement controller of the object tagged "Player".
    Controller3DExample* PlayerMovement() const;
    /// The look controller on the main camera: the player's own camera, else the one that entered.
    CameraFollowExample* MainCameraLook() const;
};
