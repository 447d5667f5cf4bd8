/*
 * Toggles the leaves between the angles recorded at start and the configured open angles. The
 * player's use and the teacher's body both end in OpenCloseDoor, which picks sound and angles from
 * `isDoorOpen` and then flips it. The player's use also schedules the closing lists.
 * `isTeacherOpenedDoor` carries over from one trigger contact to the next and decides whether she
 * may open the closet again.
 */
#include "player/doors/ClosetDoorsOpen.h"

#include <utility>

#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/doors/OpeningPropSupport.h"
#include "player/locks/ChockeyLocked.h"
#include "player/locks/WindowLocked.h"

namespace Pranklore_5 {

PL_REGISTER(ClosetDoorsOpen)

namespace {

/// The teacher's body opens closets in single play and in a local match against the bot.
bool TeacherOpensClosets() { return CentralVariables::SinglePlay() || CentralVariables::isLocalMultiplayer; }

}  // namespace

void ClosetDoorsOpen::Start() {
    EnvironmentInteractable::Start();
    doorCloseValue = opening_props::LocalAngles(door);
}

void ClosetDoorsOpen::OnDetected(bool b) {
    if (ChockeyLocked) return;
    EnvironmentInteractable::OnDetected(b);
}

void ClosetDoorsOpen::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    // `isDoorOpen` still holds the state before the toggle here, so this test has to stay ahead of
    // OpenCloseDoor.
    if (isDoorOpen) {
        // Builds the callback for one list, with `on` fixed, so both lists share the same
        // scheduling code.
        auto start = [this](bool on) {
            return [this, on](const Ref<GameObject>& obj, float delay) {
                StartCoroutine(ObjectManipulationOnClose(obj, delay, on));
            };
        };
        opening_props::ForEachTimed(objectsToEnableOnClose, timeForEnableObjectsOnClose, "timeForEnableObjectsOnClose",
                                    start(true));
        opening_props::ForEachTimed(objectsToDisableOnClose, timeForDisableObjectsOnClose,
                                    "timeForDisableObjectsOnClose", start(false));
    }
    // A closet that is not iterative loses its collider after this use.
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    if (!ChockeyLocked) OpenCloseDoor();
}

void ClosetDoorsOpen::OpenCloseDoor() {
    Logger::LogError("OPen Door");
    const bool cabin = itemName == ItemName::CABIN;
    if (isDoorOpen) {
        if (cabin) {
            Logger::Log("CabinCloseSound");
            opening_props::PlayEffect(SoundManager::SoundEfect::CABINCLOSESOUND);
        } else {
            opening_props::PlayClip(closeDoorSound);
        }
        opening_props::RotateLeaves(door, doorCloseValue);
    } else {
        if (cabin) {
            Logger::Log("CabinOpenSound");
            opening_props::PlayEffect(SoundManager::SoundEfect::CABINOPENSOUND);
        } else {
            opening_props::PlayClip(openDoorSound);
        }
        opening_props::RotateLeaves(door, doorOpenValue);
    }
    // Flipped last, since the branches above read the old state: from false, the first call turns
    // to the open angles and stores true, the second turns back and stores false.
    isDoorOpen = !isDoorOpen;
}

Routine ClosetDoorsOpen::ObjectManipulationOnClose(Ref<GameObject> obj, float time, bool enableStatus) {
    return opening_props::SwitchLater(std::move(obj), time, enableStatus);
}

void ClosetDoorsOpen::OnTriggerEnter(platform::Collider& other) {
    GameObject& entering = other.gameObject();
    auto* copy = entering.GetComponent<ClosetDoorsOpen>();
    // Any closet of the kind that touches a scene closet hands over, a template copy or not.
    if (copy && copy != this && copy->itemName == itemName && !isLevelObject) {
        // Only the shared settings: the leaves, angles, lists and flags stay the scene closet's.
        _TakeValuesFrom(*copy);
        // Switched off once its values are taken, so only the scene closet stays in use.
        entering.SetActive(false);
    }
    if (!TeacherOpensClosets() || !entering.CompareTag(Constant::TAG::ENEMY)) return;
    if (isTeacherOpenedDoor) return;
    // Set even when the closet already stands open, so an ordinary closet that the player shuts
    // later is not opened by her next contact.
    isTeacherOpenedDoor = true;
    if (!isDoorOpen) OpenCloseDoor();
}

void ClosetDoorsOpen::OnTriggerExit(platform::Collider& other) {
    if (!TeacherOpensClosets() || !other.gameObject().CompareTag(Constant::TAG::ENEMY)) return;
    // An ordinary closet stays as she left it, and she does not open it again.
    if (!isFridgeDoor) return;
    // Cleared for fridges only, which lets her next visit open the door again.
    isTeacherOpenedDoor = false;
    OpenCloseDoor();
}

}  // namespace Pranklore_5
