#pragma once

#include <vector>

#include "platform/Engine.h"
#include "player/EnvironmentInteractable.h"

namespace Pranklore_5 {

class ChockeyLocked;
class WindowLocked;

/// A window, cabinet door or other hinged leaf set.
class InteractableDoor : public EnvironmentInteractable {
    PL_COMPONENT(InteractableDoor, EnvironmentInteractable)
    PL_FIELDS(openDoorSound, closeDoorSound, door, doorOpenValue, doorCloseValue, isDoorOpen, Sound, ChockeyLocked,
              LockOnWindow, LockOnChockey, CatPosition, trapPlacingPoint, objectsToEnableOnClose,
              objectsToDisableOnClose, objectsToEnableOnOpen, objectsToDisableOnOpen, timeForEnableObjectsOnClose,
              timeForDisableObjectsOnClose, timeForEnableObjectsOnOpen, timeForDisableObjectsOnOpen)

    AudioClip openDoorSound, closeDoorSound;
    /// The leaves.
    std::vector<Ref<GameObject>> door;
    /// Each leaf's local Euler angles when open, and as it stands when the door starts.
    std::vector<Vector3> doorOpenValue, doorCloseValue;
    bool isDoorOpen = false;
    /// Played on every use; optional.
    Ref<AudioSource> Sound;
    /// While set the door ignores the crosshair and does not open.
    bool ChockeyLocked = false;
    /// Declared, not read.
    Ref<WindowLocked> LockOnWindow;
    Ref<Pranklore_5::ChockeyLocked> LockOnChockey;
    Ref<GameObject> CatPosition;
    /// Where the window lock manager puts a bear trap; optional.
    Ref<GameObject> trapPlacingPoint;
    /// Objects switched on and off when the door closes and when it opens, each after its delay.
    std::vector<Ref<GameObject>> objectsToEnableOnClose, objectsToDisableOnClose, objectsToEnableOnOpen,
        objectsToDisableOnOpen;
    /// Delays in seconds, one per object of the list of the same name.
    std::vector<float> timeForEnableObjectsOnClose, timeForDisableObjectsOnClose, timeForEnableObjectsOnOpen,
        timeForDisableObjectsOnOpen;
};

}  // namespace Pranklore_5
