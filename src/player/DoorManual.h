#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Event.h"

class HUD;
class SoundManager;
namespace platform {
class Button;
}
namespace Pranklore_5 {
class DoorLocked;
}

/// A hinged door of the house; the crosshair binds its action to the interact button.
class DoorManual : public Behaviour {
    PL_COMPONENT(DoorManual, Behaviour)
    PL_FIELDS(isInteractable, once, isTotallyClosed, doorOpenTime, doorCloseTime, isOpen, isLocked, isClosedDoor,
              playOpenCloseSound, isMainDoor, trapPlacingPoint, doorPivot, doorPivot2, doorOpeningValue,
              door2OpeningValue, doorClosingValue, door2ClosingValue, soundObject, mhud, LockOnDoor, IsLevelTrigger,
              objectsToEnableOnOpen, objectsToDisableOnOpen, timeForEnableObjectsOnOpen, timeForDisableObjectsOnOpen,
              objectsToEnableOnClose, objectsToDisableOnClose, timeForEnableObjectsOnClose,
              timeForDisableObjectsOnClose, isDetected)
    PL_METHODS(InterActDoor)

    /// The door can be used now.
    bool isInteractable = true;
    /// The door stops being interactable after its first player action.
    bool once = false;
    /// The teacher's body does not open the door.
    bool isTotallyClosed = false;
    /// Seconds of the opening and of the closing rotation. [Limit: >= 0]
    float doorOpenTime = 2;
    float doorCloseTime = 2;
    /// The door stands open; it changes when a rotation starts.
    bool isOpen = false;
    /// A padlock holds the door: the player's action only shakes it.
    bool isLocked = false;
    /// A mark level scripts set; the door never reads it.
    bool isClosedDoor = false;
    bool playOpenCloseSound = true;
    /// The door plays the main-door sounds.
    bool isMainDoor = false;
    /// Where a bear trap for this door stands; optional.
    Ref<GameObject> trapPlacingPoint;
    /// The leaf that rotates, and an optional second leaf.
    Ref<GameObject> doorPivot, doorPivot2;
    /// Local Euler angles of the first and second leaf when open and when closed.
    Vector3 doorOpeningValue{}, door2OpeningValue{}, doorClosingValue{}, door2ClosingValue{};
    /// Taken from the level hub when the door starts.
    Ref<SoundManager> soundObject;
    Ref<HUD> mhud;
    /// The padlock put on the door by the door lock manager.
    Ref<Pranklore_5::DoorLocked> LockOnDoor;
    /// Marks a level template's copy that hands its on-open lists to the scene door.
    bool IsLevelTrigger = false;
    /// Objects switched on and off after a player opens the door, each after its delay.
    std::vector<Ref<GameObject>> objectsToEnableOnOpen, objectsToDisableOnOpen;
    /// Delays in seconds, one per object of the list of the same name.
    std::vector<float> timeForEnableObjectsOnOpen, timeForDisableObjectsOnOpen;
    /// Objects switched on and off after every closing, each after its delay.
    std::vector<Ref<GameObject>> objectsToEnableOnClose, objectsToDisableOnClose;
    std::vector<float> timeForEnableObjectsOnClose, timeForDisableObjectsOnClose;
    /// The interact button carries this door's action.
    bool isDetected = false;

    /// Takes the sound manager and the HUD from the level hub.
    void Start() override;
    /// Binds (true) or releases the door's action on the interact button and makes the button
    /// pressable or not.
    void Toggle_PlayerDoorActivity(bool b);
    /// The player's use of the door.
    void InterActDoor();

private:
    /// The interact button of the current game type: the HUD's, or the match screen's.
    platform::Button* InteractButton() const;
    Ref<platform::Button> boundButton_;
    platform::ListenerId boundListener_ = 0;
};
