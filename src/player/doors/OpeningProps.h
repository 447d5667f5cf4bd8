#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A set of drawers that slide out along their parent's local y axis.
class InteractableDrawer : public EnvironmentInteractable {
    PL_COMPONENT(InteractableDrawer, EnvironmentInteractable)
    PL_FIELDS(openDrawerSound, closeDrawerSound, drawer, drawerOpenValue, drawerCloseValue, isDrawerOpen, Sound)
    PL_METHODS(OpenCloseDrawer)

    AudioClip openDrawerSound, closeDrawerSound;
    std::vector<Ref<GameObject>> drawer;
    /// Each drawer's open position; only its y is used.
    std::vector<Vector3> drawerOpenValue;
    /// Each drawer's local position when the component starts.
    std::vector<Vector3> drawerCloseValue;
    bool isDrawerOpen = false;
    /// Played on every use; optional.
    Ref<AudioSource> Sound;

    /// The base start-up, then each drawer's current local position becomes its closed position.
    void Start() override;
    void OnInteraction() override;
    /// Flips the drawers with their sound and a 1 s slide.
    void OpenCloseDrawer();
};

/// The door mat that slides aside; a key may lie under it.
class DoorMatInteraction : public EnvironmentInteractable {
    PL_COMPONENT(DoorMatInteraction, EnvironmentInteractable)
    PL_FIELDS(CarMovementSound, MattMovementValue, PreviousPositionOfMatt, isMattMoved, Sound)
    PL_METHODS(MoveMatt, BackToOrignalPosition)

    /// Not read.
    AudioClip CarMovementSound;
    /// The mat's local position when pushed aside.
    Vector3 MattMovementValue{};
    /// The mat's local resting position.
    Vector3 PreviousPositionOfMatt{};
    bool isMattMoved = false;
    /// Played on every use; optional.
    Ref<AudioSource> Sound;

    void OnInteraction() override;
    /// 1.5 s slides aside and back.
    void MoveMatt();
    void BackToOrignalPosition();
};

/// The door bell; its button tilts when pressed and comes back a second later.
class DoorBellRang : public EnvironmentInteractable {
    PL_COMPONENT(DoorBellRang, EnvironmentInteractable)
    PL_FIELDS(BellSound, BellButton, BellRotationValue, Sound, PreviousRotationOfBell)
    PL_METHODS(BackToOrignalRotation)

    /// Not read.
    AudioClip BellSound;
    /// The button that tilts.
    Ref<GameObject> BellButton;
    /// The button's local Euler angles when pressed.
    Vector3 BellRotationValue{};
    /// Played on every use; optional.
    Ref<AudioSource> Sound;
    /// The button's local Euler angles when the component starts.
    Vector3 PreviousRotationOfBell{};

    /// Records the button's angles, then the base start-up.
    void Start() override;
    void OnInteraction() override;
    /// The button turns back in 0.5 s.
    void BackToOrignalRotation();
};

/// A commode that only plays a sound.
class CommodeInteraction : public EnvironmentInteractable {
    PL_COMPONENT(CommodeInteraction, EnvironmentInteractable)
    PL_FIELDS(Sound)

    /// Played on every use; optional.
    Ref<AudioSource> Sound;

    void OnInteraction() override;
};

/// On a window: the teacher opens it while she stands at it, in single play only.
class OpenWindowsByTeacher : public Behaviour {
    PL_COMPONENT(OpenWindowsByTeacher, Behaviour)
    PL_FIELDS(isTeacherOpenedDoor)

    bool isTeacherOpenedDoor = false;

    /// A closed window opens when she comes.
    void OnTriggerEnter(platform::Collider& other) override;
    /// The window toggles when she leaves, so one she opened or found open is closed again.
    void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace Pranklore_5
