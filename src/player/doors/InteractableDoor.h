#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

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
    PL_METHODS(OpenCloseDoor, ManipulationOnOpen, ManipulationOnClose)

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

    /// The base start-up, then each leaf's current local angles become its closed angles.
    void Start() override;
    /// The player's use: the lists of the coming direction, then the toggle unless it is locked.
    void OnInteraction() override;
    /// A locked door ignores the crosshair.
    void OnDetected(bool b) override;
    bool IgnoresCrosshair() const override { return ChockeyLocked; }
    /// Flips the door with its sound and a 1 s rotation of every leaf.
    void OpenCloseDoor();
    /// Start the timed switches of the on-open or the on-close lists.
    void ManipulationOnOpen();
    void ManipulationOnClose();
    /// Switches `obj` on or off after `time` seconds of scaled time. Unlike the base timed switch
    /// it does not redirect a level copy; the base one still serves the base lists.
    using InteractableItem::ObjectManipulation;
    Routine ObjectManipulation(GameObject* obj, float time, bool enableStatus);

    /// The template merge: any door copy hands over its settings and its eight timed lists.
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Pranklore_5
