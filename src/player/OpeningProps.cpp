/*
 * Interactions and trigger contacts move the house's props here. Closets, cabinet doors, windows
 * and drawers toggle between a closed pose captured in Start and a configured open pose, with a
 * flag choosing the direction, so Start must run before the first close. An interaction passes
 * through the base class first, then sets the collider, plays the sound and moves the prop if it
 * has a motion. Closets and doors also switch other objects after delays and take settings from a
 * level copy that touches them. The teacher's triggers call the door toggle directly, sharing the
 * open flag with the player.
 */
#include "player/OpeningProps.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/ClosetDoorsOpen.h"
#include "player/InteractableDoor.h"
#include "player/LockPlacers.h"

namespace Pranklore_5 {

PL_REGISTER(InteractableDoor)
PL_REGISTER(ClosetDoorsOpen)
PL_REGISTER(InteractableDrawer)
PL_REGISTER(DoorMatInteraction)
PL_REGISTER(DoorBellRang)
PL_REGISTER(CommodeInteraction)
PL_REGISTER(OpenWindowsByTeacher)

namespace {

bool SinglePlay() { return CentralVariables::GAME_TYPE == CentralVariables::gType::single; }

/// The teacher's body opens closets in single play and in a local match against the bot.
bool TeacherOpensClosets() { return SinglePlay() || CentralVariables::isLocalMultiplayer; }

// Without a sound manager the prop still moves, silently.
void PlayEffect(SoundManager::SoundEfect effect) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlaySound(effect);
}

void PlayClip(const AudioClip& clip) {
    if (clip.empty()) return;
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlaySingle(clip, 1);
}

/// Calls `start(object, delay)` for each object, with the delay at the object's first position
/// in its list (a repeated object takes the delay of its first entry).
template <typename Start>
void ForEachTimed(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& delays, const char* list,
                  Start start) {
    // Copied first: a switch may run a merge that hands the prop other lists.
    const std::vector<Ref<GameObject>> targets = objects;
    // For objects {A, B, A} with delays {1, 2, 3}, the third entry is found at position 0, so A is
    // started twice with 1 s and the 3 goes unused.
    for (const Ref<GameObject>& obj : targets) {
        const auto first = static_cast<std::size_t>(std::find(targets.begin(), targets.end(), obj) - targets.begin());
        float delay = 0;
        // A short delay list does not drop the object: with two objects and delays {4}, the second
        // is logged and started with 0 s.
        if (first < delays.size()) delay = delays[first];
        else platform::Log::Error(std::string("No delay for entry ") + std::to_string(first) + " of " + list);
        start(obj, delay);
    }
}

// The shorter list sets the limit: three leaves with two angles turn only the first two. Null
// leaves are skipped without shifting the others' angles.
void RotateLeaves(const std::vector<Ref<GameObject>>& leaves, const std::vector<Vector3>& angles) {
    for (std::size_t i = 0; i < leaves.size() && i < angles.size(); ++i)
        if (leaves[i]) platform::Tween::LocalRotateTo(leaves[i]->transform(), angles[i], 1.0f);
}

// A null leaf still gets a zero entry, so that index i of the result belongs to leaf i when
// RotateLeaves pairs them.
std::vector<Vector3> LocalAngles(const std::vector<Ref<GameObject>>& leaves) {
    std::vector<Vector3> out;
    out.reserve(leaves.size());
    for (const Ref<GameObject>& leaf : leaves) out.push_back(leaf ? leaf->transform().localEulerAngles() : Vector3{});
    return out;
}

// The reference is tested after the wait, since the object may be gone by the time the delay ends.
// Null entries from the lists end here too.
Routine SwitchLater(Ref<GameObject> obj, float time, bool enableStatus) {
    co_await WaitForSeconds{time};
    if (obj) obj->SetActive(enableStatus);
}

}  // namespace

// --- closets and fridges -------------------------------------------------------------------

void ClosetDoorsOpen::Start() {
    EnvironmentInteractable::Start();
    // The closed pose is whatever the leaves show now, so they have to stand closed when Start
    // runs.
    doorCloseValue = LocalAngles(door);
}

// While the closet is locked, neither the start nor the end of a detection reaches the base class.
void ClosetDoorsOpen::OnDetected(bool b) {
    if (ChockeyLocked) return;
    EnvironmentInteractable::OnDetected(b);
}

void ClosetDoorsOpen::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    // Closets have timed lists for closing only. The flag still holds the state before this
    // interaction, because OpenCloseDoor flips it at the end.
    if (isDoorOpen) {
        // Builds the callback for one switch direction; the inner lambda copies `on`, so it stays
        // valid after this one returns.
        auto start = [this](bool on) {
            return [this, on](const Ref<GameObject>& obj, float delay) {
                StartCoroutine(ObjectManipulationOnClose(obj, delay, on));
            };
        };
        ForEachTimed(objectsToEnableOnClose, timeForEnableObjectsOnClose, "timeForEnableObjectsOnClose", start(true));
        ForEachTimed(objectsToDisableOnClose, timeForDisableObjectsOnClose, "timeForDisableObjectsOnClose",
                     start(false));
    }
    // An iterative prop keeps its collider for further interactions; otherwise the first
    // interaction switches it off.
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    // The lock holds back only the leaves; the collider and sound steps above do not depend on it.
    if (!ChockeyLocked) OpenCloseDoor();
}

// A pure toggle: callers that want a certain direction must test isDoorOpen first. Cabins use
// shared sound effects, other items their own clips.
void ClosetDoorsOpen::OpenCloseDoor() {
    Logger::LogError("OPen Door");
    const bool cabin = itemName == ItemName::CABIN;
    if (isDoorOpen) {
        if (cabin) {
            Logger::Log("CabinCloseSound");
            PlayEffect(SoundManager::SoundEfect::CABINCLOSESOUND);
        } else {
            PlayClip(closeDoorSound);
        }
        RotateLeaves(door, doorCloseValue);
    } else {
        if (cabin) {
            Logger::Log("CabinOpenSound");
            PlayEffect(SoundManager::SoundEfect::CABINOPENSOUND);
        } else {
            PlayClip(openDoorSound);
        }
        RotateLeaves(door, doorOpenValue);
    }
    // Flipped at once, not after the 1 s tween, so a call 0.3 s into an opening already sends the
    // leaves back to their closed angles.
    isDoorOpen = !isDoorOpen;
}

Routine ClosetDoorsOpen::ObjectManipulationOnClose(Ref<GameObject> obj, float time, bool enableStatus) {
    return SwitchLater(std::move(obj), time, enableStatus);
}

// Serves two kinds of contact: a level copy of the same item kind passing on its settings, and the
// teacher arriving. The first is handled before the game-mode test, so it works in every mode.
void ClosetDoorsOpen::OnTriggerEnter(platform::Collider& other) {
    GameObject& entering = other.gameObject();
    auto* copy = entering.GetComponent<ClosetDoorsOpen>();
    // Only a level-template copy hands over; two scene closets that touch stay as they are.
    if (copy && copy != this && copy->isLevelObject && copy->itemName == itemName && !isLevelObject) {
        // Only the shared settings: the leaves, angles, lists and flags stay the scene closet's.
        _TakeValuesFrom(*copy);
        // Switched off once its values are taken, leaving the scene closet as the one in use.
        entering.SetActive(false);
    }
    if (!TeacherOpensClosets() || !entering.CompareTag(Constant::TAG::ENEMY)) return;
    if (isTeacherOpenedDoor) return;
    // Set even when the closet is already open, so this visit counts although nothing moves.
    // Further enemy contacts are then ignored until the flag is cleared.
    isTeacherOpenedDoor = true;
    if (!isDoorOpen) OpenCloseDoor();
}

void ClosetDoorsOpen::OnTriggerExit(platform::Collider& other) {
    if (!TeacherOpensClosets() || !other.gameObject().CompareTag(Constant::TAG::ENEMY)) return;
    // An ordinary closet stays as she left it, and she does not open it again.
    if (!isFridgeDoor) return;
    // Cleared so that her next visit can open the fridge again: entering at a closed fridge opens
    // it, leaving closes it.
    isTeacherOpenedDoor = false;
    OpenCloseDoor();
}

// --- cabinet doors and windows ---------------------------------------------------------------

void InteractableDoor::Start() {
    EnvironmentInteractable::Start();
    // As with closets, the leaves must be closed at this moment, because closing returns to these
    // angles.
    doorCloseValue = LocalAngles(door);
}

void InteractableDoor::OnDetected(bool b) {
    if (ChockeyLocked) return;
    EnvironmentInteractable::OnDetected(b);
}

void InteractableDoor::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    // Chosen before OpenCloseDoor flips the flag: an open door runs its closing lists, a closed
    // one its opening lists.
    if (isDoorOpen) ManipulationOnClose();
    else ManipulationOnOpen();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    if (!ChockeyLocked) OpenCloseDoor();
}

void InteractableDoor::ManipulationOnOpen() {
    auto start = [this](bool on) {
        return [this, on](const Ref<GameObject>& obj, float delay) {
            StartCoroutine(ObjectManipulation(obj.get(), delay, on));
        };
    };
    // Each entry runs its own timer. An object in both lists, enabled after 1 s and disabled after
    // 3 s, is on in between and ends off.
    ForEachTimed(objectsToEnableOnOpen, timeForEnableObjectsOnOpen, "timeForEnableObjectsOnOpen", start(true));
    ForEachTimed(objectsToDisableOnOpen, timeForDisableObjectsOnOpen, "timeForDisableObjectsOnOpen", start(false));
}

void InteractableDoor::ManipulationOnClose() {
    auto start = [this](bool on) {
        return [this, on](const Ref<GameObject>& obj, float delay) {
            StartCoroutine(ObjectManipulation(obj.get(), delay, on));
        };
    };
    ForEachTimed(objectsToEnableOnClose, timeForEnableObjectsOnClose, "timeForEnableObjectsOnClose", start(true));
    ForEachTimed(objectsToDisableOnClose, timeForDisableObjectsOnClose, "timeForDisableObjectsOnClose", start(false));
}

// Not a coroutine itself: the pointer is wrapped in a Ref during the call, so the wait holds the
// Ref and not the raw pointer.
Routine InteractableDoor::ObjectManipulation(GameObject* obj, float time, bool enableStatus) {
    return SwitchLater(Ref<GameObject>(obj), time, enableStatus);
}

// Works as the closet's toggle does, with a further sound pair for windows. The item kind affects
// only the sound; the leaves turn the same way for all kinds.
void InteractableDoor::OpenCloseDoor() {
    Logger::LogError("OPen Door");
    const bool window = itemName == ItemName::WINDOWS;
    const bool cabin = itemName == ItemName::CABIN;
    if (isDoorOpen) {
        if (window) {
            Logger::Log("WindowCloseSound");
            PlayEffect(SoundManager::SoundEfect::WINDOWCLOSESOUND);
        } else if (cabin) {
            Logger::Log("CabinCloseSound");
            PlayEffect(SoundManager::SoundEfect::CABINCLOSESOUND);
        } else {
            PlayClip(closeDoorSound);
        }
        RotateLeaves(door, doorCloseValue);
    } else {
        if (window) {
            Logger::Log("WindowOpenSound");
            PlayEffect(SoundManager::SoundEfect::WINDOWOPENSOUND);
        } else if (cabin) {
            Logger::Log("CabinOpenSound");
            PlayEffect(SoundManager::SoundEfect::CABINOPENSOUND);
        } else {
            PlayClip(openDoorSound);
        }
        RotateLeaves(door, doorOpenValue);
    }
    isDoorOpen = !isDoorOpen;
}

void InteractableDoor::OnTriggerEnter(platform::Collider& other) {
    // A level copy never receives, which keeps the transfer one-way when both objects get the
    // trigger event.
    if (isLevelObject) return;
    GameObject& entering = other.gameObject();
    auto* copy = entering.GetComponent<InteractableDoor>();
    // Only a level-template copy hands over; two scene windows that touch stay as they are.
    if (!copy || copy == this || !copy->isLevelObject) return;
    _TakeValuesFrom(*copy);
    // Unlike a closet, a door takes the timed lists too. Objects and delays are matched by index,
    // so both halves of each pair have to be copied together.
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

// --- the teacher at a window -----------------------------------------------------------------

void OpenWindowsByTeacher::OnTriggerEnter(platform::Collider& other) {
    // Narrower than the closets' rule: a local match against the bot does not count here.
    if (!SinglePlay() || !other.gameObject().CompareTag(Constant::TAG::ENEMY)) return;
    if (isTeacherOpenedDoor) return;
    isTeacherOpenedDoor = true;
    auto* window = GetComponent<InteractableDoor>();
    // Calls the toggle directly, bypassing OnInteraction, so the timed lists do not run and the
    // collider keeps its state.
    if (window && !window->isDoorOpen) window->OpenCloseDoor();
}

void OpenWindowsByTeacher::OnTriggerExit(platform::Collider& other) {
    if (!SinglePlay() || !other.gameObject().CompareTag(Constant::TAG::ENEMY)) return;
    isTeacherOpenedDoor = false;
    if (auto* window = GetComponent<InteractableDoor>()) window->OpenCloseDoor();
}

// --- drawers -----------------------------------------------------------------------------------

void InteractableDrawer::Start() {
    EnvironmentInteractable::Start();
    // Emptied first so that a repeated Start does not append a second set; a null drawer gets a
    // zero entry to keep the indices aligned.
    drawerCloseValue.clear();
    for (const Ref<GameObject>& d : drawer) drawerCloseValue.push_back(d ? d->transform().localPosition() : Vector3{});
}

void InteractableDrawer::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    OpenCloseDrawer();
}

void InteractableDrawer::OpenCloseDrawer() {
    Logger::LogError("OPen Drawer");
    // Bounded by the captured positions as well, so before Start no drawer moves.
    for (std::size_t i = 0; i < drawer.size() && i < drawerCloseValue.size(); ++i) {
        if (!drawer[i]) continue;
        // With a closed position of (0.2, 0, 0.5) and an open value of (9, 0.4, 9), opening goes
        // to (0.2, 0.4, 0.5). A drawer without an open value is sent to its closed position.
        Vector3 to = drawerCloseValue[i];
        // Drawers slide along their parent's y axis only.
        if (!isDrawerOpen) to.y = i < drawerOpenValue.size() ? drawerOpenValue[i].y : to.y;
        platform::Tween::LocalMoveTo(drawer[i]->transform(), to, 1.0f);
    }
    // The clip is picked before the flag flips, while it still tells which way the drawers are
    // going.
    PlayClip(isDrawerOpen ? closeDrawerSound : openDrawerSound);
    isDrawerOpen = !isDrawerOpen;
}

// --- door mat, bell and commode ------------------------------------------------------------

void DoorMatInteraction::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    // The first press goes to the moved position, the next one back; the flag changes at once, so
    // a press during the 1.5 s slide reverses it.
    if (isMattMoved) BackToOrignalPosition();
    else MoveMatt();
    isMattMoved = !isMattMoved;
}

void DoorMatInteraction::MoveMatt() { platform::Tween::LocalMoveTo(transform(), MattMovementValue, 1.5f); }

void DoorMatInteraction::BackToOrignalPosition() {
    platform::Tween::LocalMoveTo(transform(), PreviousPositionOfMatt, 1.5f);
}

void DoorBellRang::Start() {
    // Kept before any press can turn the button, since every return goes to this rotation.
    if (BellButton) PreviousRotationOfBell = BellButton->transform().localEulerAngles();
    EnvironmentInteractable::Start();
}

void DoorBellRang::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    Logger::LogError("Picture Tilt");
    // The button turns for 0.5 s, rests, and starts back at 1 s, arriving at 1.5 s. With a second
    // press at 0.8 s, returns start at 1 s and at 1.8 s.
    if (BellButton) platform::Tween::LocalRotateTo(BellButton->transform(), BellRotationValue, 0.5f);
    // Each press schedules its own return, so a second press does not postpone the first.
    Invoke("BackToOrignalRotation", 1.0f);
}

void DoorBellRang::BackToOrignalRotation() {
    if (BellButton) platform::Tween::LocalRotateTo(BellButton->transform(), PreviousRotationOfBell, 0.5f);
}

// The commode has no pose or open state of its own; beyond the base interaction it only sets its
// collider and plays its sound.
void CommodeInteraction::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
}

}  // namespace Pranklore_5
