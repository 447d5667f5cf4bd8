#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

class ChockeyLocked;
class WindowLocked;

/// A closet or fridge with one or more hinged leaves.
class ClosetDoorsOpen : public EnvironmentInteractable {
    PL_COMPONENT(ClosetDoorsOpen, EnvironmentInteractable)
    PL_FIELDS(openDoorSound, closeDoorSound, door, doorOpenValue, doorCloseValue, isDoorOpen, Sound, LockOnWindow,
              CatPosition, ChockeyLocked, LockOnChockey, objectsToEnableOnClose, objectsToDisableOnClose,
              timeForEnableObjectsOnClose, timeForDisableObjectsOnClose, isTeacherOpenedDoor, isFridgeDoor)
    PL_METHODS(OpenCloseDoor)

    AudioClip openDoorSound, closeDoorSound;
    /// The leaves.
    std::vector<Ref<GameObject>> door;
    /// Each leaf's local Euler angles when open, and as it stands when the closet starts.
    std::vector<Vector3> doorOpenValue, doorCloseValue;
    bool isDoorOpen = false;
    /// Played on every use; optional.
    Ref<AudioSource> Sound;
    /// Declared, not read.
    Ref<WindowLocked> LockOnWindow;
    Ref<GameObject> CatPosition;
    /// Set by the closet lock manager: the closet ignores the crosshair and does not open.
    bool ChockeyLocked = false;
    /// The closet's padlock, placed in the scene and switched off until a level locks the closet.
    Ref<Pranklore_5::ChockeyLocked> LockOnChockey;
    /// Objects switched on and off when the player closes the closet, each after its delay.
    std::vector<Ref<GameObject>> objectsToEnableOnClose, objectsToDisableOnClose;
    /// Delays in seconds, one per object of the list of the same name.
    std::vector<float> timeForEnableObjectsOnClose, timeForDisableObjectsOnClose;
    /// The teacher has opened it on this visit.
    bool isTeacherOpenedDoor = false;
    /// The teacher closes it again when she leaves.
    bool isFridgeDoor = false;

    /// The base start-up, then each leaf's current local angles become its closed angles.
    void Start() override;
    /// The player's use: the closing lists when it closes, then the toggle unless it is locked.
    void OnInteraction() override;
    /// A locked closet ignores the crosshair.
    void OnDetected(bool b) override;
    bool IgnoresCrosshair() const override { return ChockeyLocked; }
    /// Flips the closet with its sound and a 1 s rotation of every leaf.
    void OpenCloseDoor();
    /// Switches `obj` on or off after `time` seconds of scaled time; a level copy is not redirected.
    Routine ObjectManipulationOnClose(Ref<GameObject> obj, float time, bool enableStatus);

    /// A level copy of the same kind hands its settings over; the teacher opens a closed closet.
    void OnTriggerEnter(platform::Collider& other) override;
    /// The teacher closes a fridge door behind her.
    void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace Pranklore_5
