/*
 * Toggles a set of leaves between closed and open angles, with a sound picked by item name and
 * timed switching of other objects. A use enters at OnInteraction, which starts the lists for the
 * coming direction and then calls OpenCloseDoor unless ChockeyLocked is set. Both steps read
 * isDoorOpen and OpenCloseDoor flips it, so the lists have to be chosen first. Trigger contact
 * with another InteractableDoor copies that one's settings and lists into this one.
 */
#include "player/doors/InteractableDoor.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/doors/OpeningPropSupport.h"
#include "player/locks/ChockeyLocked.h"
#include "player/locks/WindowLocked.h"

namespace Pranklore_5 {

PL_REGISTER(InteractableDoor)

void InteractableDoor::Start() {
    EnvironmentInteractable::Start();
    // Overwrites whatever the field held with the present pose, so the leaves must stand closed at
    // this point; an open pose would be taken as the closed one.
    doorCloseValue = opening_props::LocalAngles(door);
}

void InteractableDoor::OnDetected(bool b) {
    // Calls with b false are dropped as well, so the base is not told that the crosshair left
    // while the lock is set.
    if (ChockeyLocked) return;
    EnvironmentInteractable::OnDetected(b);
}

void InteractableDoor::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    // Reads the state before the toggle: a closed door starts its on-open lists. The lock is not
    // consulted here, so a locked door starts its lists while its leaves stay still.
    if (isDoorOpen) ManipulationOnClose();
    else ManipulationOnOpen();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    if (!ChockeyLocked) OpenCloseDoor();
}

void InteractableDoor::ManipulationOnOpen() {
    auto start = [this](bool on) {
        // The outer lambda fixes on or off for a whole list; the inner one is what ForEachTimed
        // calls with each object and its delay.
        return [this, on](const Ref<GameObject>& obj, float delay) {
            StartCoroutine(ObjectManipulation(obj.get(), delay, on));
        };
    };
    opening_props::ForEachTimed(objectsToEnableOnOpen, timeForEnableObjectsOnOpen, "timeForEnableObjectsOnOpen",
                                start(true));
    opening_props::ForEachTimed(objectsToDisableOnOpen, timeForDisableObjectsOnOpen, "timeForDisableObjectsOnOpen",
                                start(false));
}

void InteractableDoor::ManipulationOnClose() {
    auto start = [this](bool on) {
        return [this, on](const Ref<GameObject>& obj, float delay) {
            StartCoroutine(ObjectManipulation(obj.get(), delay, on));
        };
    };
    opening_props::ForEachTimed(objectsToEnableOnClose, timeForEnableObjectsOnClose, "timeForEnableObjectsOnClose",
                                start(true));
    opening_props::ForEachTimed(objectsToDisableOnClose, timeForDisableObjectsOnClose, "timeForDisableObjectsOnClose",
                                start(false));
}

Routine InteractableDoor::ObjectManipulation(GameObject* obj, float time, bool enableStatus) {
    return opening_props::SwitchLater(Ref<GameObject>(obj), time, enableStatus);
}

void InteractableDoor::OpenCloseDoor() {
    Logger::LogError("OPen Door");
    const bool window = itemName == ItemName::WINDOWS;
    const bool cabin = itemName == ItemName::CABIN;
    // The flag still holds the old state here, so true means the leaves are about to close.
    if (isDoorOpen) {
        if (window) {
            Logger::Log("WindowCloseSound");
            opening_props::PlayEffect(SoundManager::SoundEfect::WINDOWCLOSESOUND);
        } else if (cabin) {
            Logger::Log("CabinCloseSound");
            opening_props::PlayEffect(SoundManager::SoundEfect::CABINCLOSESOUND);
        } else {
            opening_props::PlayClip(closeDoorSound);
        }
        opening_props::RotateLeaves(door, doorCloseValue);
    } else {
        if (window) {
            Logger::Log("WindowOpenSound");
            opening_props::PlayEffect(SoundManager::SoundEfect::WINDOWOPENSOUND);
        } else if (cabin) {
            Logger::Log("CabinOpenSound");
            opening_props::PlayEffect(SoundManager::SoundEfect::CABINOPENSOUND);
        } else {
            opening_props::PlayClip(openDoorSound);
        }
        opening_props::RotateLeaves(door, doorOpenValue);
    }
    // Flipped when the 1 s rotation starts, not when it ends, so another call within that second
    // already heads the other way.
    isDoorOpen = !isDoorOpen;
}

void InteractableDoor::OnTriggerEnter(platform::Collider& other) {
    // A level object does not take values; it can only be the giver in this merge.
    if (isLevelObject) return;
    GameObject& entering = other.gameObject();
    auto* copy = entering.GetComponent<InteractableDoor>();
    // Any door or window that touches a scene one hands over, a template copy or not.
    if (!copy || copy == this) return;
    _TakeValuesFrom(*copy);
    // Each list is replaced, not appended to, so an empty list on the copy clears the one here.
    // Objects and delays are paired by position and must be taken over together.
    objectsToEnableOnOpen = copy->objectsToEnableOnOpen;
    objectsToDisableOnOpen = copy->objectsToDisableOnOpen;
    objectsToEnableOnClose = copy->objectsToEnableOnClose;
    objectsToDisableOnClose = copy->objectsToDisableOnClose;
    timeForEnableObjectsOnOpen = copy->timeForEnableObjectsOnOpen;
    timeForDisableObjectsOnOpen = copy->timeForDisableObjectsOnOpen;
    timeForEnableObjectsOnClose = copy->timeForEnableObjectsOnClose;
    timeForDisableObjectsOnClose = copy->timeForDisableObjectsOnClose;
    entering.SetActive(false);
}

}  // namespace Pranklore_5
