#pragma once

#include <vector>

#include "platform/Engine.h"
#include "player/EnvironmentInteractable.h"

namespace Pranklore_5 {

class ChockeyLocked;
class WindowLocked;

/// A closet or fridge with one or more hinged leaves.
class ClosetDoorsOpen : public EnvironmentInteractable {
    PL_COMPONENT(ClosetDoorsOpen, EnvironmentInteractable)
    PL_FIELDS(openDoorSound, closeDoorSound, door, doorOpenValue, doorCloseValue, isDoorOpen, Sound, LockOnWindow,
              CatPosition, ChockeyLocked, LockOnChockey, objectsToEnableOnClose, objectsToDisableOnClose,
              timeForEnableObjectsOnClose, timeForDisableObjectsOnClose, isTeacherOpenedDoor, isFridgeDoor)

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
};

}  // namespace Pranklore_5
