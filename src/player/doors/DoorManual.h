#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class HUD;
class SoundManager;
namespace platform {
class NavMeshObstacle;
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
    PL_METHODS(InterActDoor, InterActDoorRemoteCall, OpenDoorManually, CloseDoorManually, CheckForTeacher,
               EnableObstacleOfDoor, DisableObstacleOfDoor)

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

    /// Opens with sounds (unless the teacher opens it) and switches the side triggers off.
    /// `openedWithKey` has no effect.
    virtual void OpenDoor(bool openedWithKey, bool TeacherOpening);
    /// Closes with sounds (unless the teacher closes it), runs the on-close lists and switches the
    /// side triggers on again.
    virtual void CloseDoor(bool TeacherOpening);
    /// Only the rotation tweens of the leaves; a newer tween on a leaf takes over from an older one.
    void OpenDoorManually();
    void CloseDoorManually();
    /// The other client's door action: the rotation and the state, nothing else.
    void InterActDoorRemoteCall();
    /// Toggles the door silently in single play when `Tag` is the teacher's.
    void CheckForTeacher(std::string Tag);
    bool IsOpenDoor() const { return isOpen; }
    /// Navigation obstacle switches of the leaf; nothing calls them.
    void EnableObstacleOfDoor();
    void DisableObstacleOfDoor();
    /// The doorway's navigation obstacle, or null.
    platform::NavMeshObstacle* DoorObstacle() const;
    /// Switches `obj` on or off after `time` seconds of scaled time.
    Routine ObjectManipulationOnDoor(Ref<GameObject> obj, float time, bool enableStatus);

    /// The teacher opens the door (unless it is totally closed); a level copy hands over its on-open lists.
    void OnTriggerEnter(platform::Collider& other) override;
    /// The teacher closes the door behind her.
    void OnTriggerExit(platform::Collider& other) override;

protected:
    /// The teacher's body moves doors in single play and in a local match against the bot only.
    static bool TeacherMovesDoors();

private:
    /// Starts one timed switch for each object of `objects`, with the delay at its first position.
    void ScheduleSwitches(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& delays, bool on,
                          const char* list);
    /// Switches the side triggers' volumes below the door.
    void ToggleSideTriggers(bool on);

    /// The interact button of the current game type: the HUD's, or the match screen's.
    platform::Button* InteractButton() const;
    Ref<platform::Button> boundButton_;
    platform::ListenerId boundListener_ = 0;
};

namespace Pranklore_5 {

}  // namespace Pranklore_5
