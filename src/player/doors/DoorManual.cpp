/*
 * Swings one or two leaves and keeps `isOpen`, the navigation obstacle and the side triggers in
 * step with them. Toggle_PlayerDoorActivity binds the interact button to InterActDoor, which goes
 * on to OpenDoor or CloseDoor; the teacher's trigger contacts call those two directly. They add
 * sound and side-trigger switching around OpenDoorManually and CloseDoorManually.
 * InterActDoorRemoteCall and CheckForTeacher use the bare movements, which do not touch `isOpen`,
 * so a caller of those must set it itself.
 */
#include "player/doors/DoorManual.h"

#include <algorithm>
#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/UtilityMethods.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "player/doors/OppositeSideDoorOpen.h"
#include "player/locks/DoorLocked.h"

PL_REGISTER(DoorManual)

namespace {

// Null when there is no match manager or it has no screens, so callers test the result.
MultiplayerUIController* FindMatchScreens() {
    auto* match = platform::World::Current().FindObjectOfType<GameManagerMultiplayer>();
    return match ? match->mUIControllerMultiplayer.get() : nullptr;
}
}  // namespace

void DoorManual::Start() {
    if (GameManager* hub = GameManager::Instance.get()) {
        soundObject = hub->soundManager;
        mhud = hub->mhud;
    }
    // Brings the obstacle in line with the state the door starts in; the leaves are not turned
    // here.
    if (isOpen) DisableObstacleOfDoor();
    else EnableObstacleOfDoor();
    // The teacher opens the door as she comes unless it is totally closed, which may change at
    // any time, so her way is judged by the flag as it stands then. As she pushes it open
    // herself, a shut door is part of her way, at the time it takes to swing open.
    if (platform::NavMeshObstacle* obstacle = DoorObstacle()) {
        // The callbacks hold a Ref and test it when asked; an empty one answers passable, with an
        // opening time of 0.
        obstacle->opensForAgents = [door = Ref<DoorManual>(this)] { return !door || !door->isTotallyClosed; };
        obstacle->timeToOpen = [door = Ref<DoorManual>(this)] { return door ? door->doorOpenTime : 0.0f; };
    }
}

// Single play uses the HUD's button, other modes the match screens' one. A missing link on the way
// gives null.
platform::Button* DoorManual::InteractButton() const {
    if (CentralVariables::SinglePlay()) {
        GameManager* hub = GameManager::Instance.get();
        return hub && hub->mhud ? hub->mhud->interactButton.get() : nullptr;
    }
    MultiplayerUIController* screens = FindMatchScreens();
    return screens ? screens->DoorOpenCloseButton.get() : nullptr;
}

// Called with true when the door comes into the player's focus and with false when it leaves. True
// shows the button and binds this door to it; false hides the button and unbinds.
void DoorManual::Toggle_PlayerDoorActivity(bool b) {
    if (Constant::canLog) platform::Log::Error(gameObject().name() + (b ? " True" : " False"));
    // Only true is refused. A `once` door turns non-interactable while its button is still bound,
    // and the later false call must get through to hide and unbind it.
    if (b && !isInteractable) return;
    if (CentralVariables::SinglePlay()) {
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud) hub->mhud->Toggle_Interact_Btn(b);
    } else if (MultiplayerUIController* screens = FindMatchScreens()) {
        screens->Toggle_Interact_Btn(b);
    }
    if (b) {
        // Repeated true calls stop here. A second listener would make one press run InterActDoor
        // twice, opening the door and closing it again.
        if (isDetected) return;
        isDetected = true;
        if (platform::Button* button = InteractButton()) {
            // The button is remembered so that the listener is later removed from the one it was
            // added to, whatever InteractButton returns by then.
            boundButton_ = button;
            boundListener_ = button->onClick.AddListener([self = Ref<DoorManual>(this)] {
                if (self) self->InterActDoor();
            });
        }
        return;
    }
    isDetected = false;
    if (boundButton_) boundButton_->onClick.RemoveListener(boundListener_);
    boundButton_.Reset();
}

void DoorManual::InterActDoor() {
    if (!isInteractable) return;
    if (isLocked) {
        // A padlocked door only rattles: it stays shut, nothing is relayed and `once` is kept.
        if (soundObject) soundObject->PlaySound(SoundManager::SoundEfect::DOORSHAKESOUND);
        const Vector3 along{0, 0, 0.05f};
        if (doorPivot) platform::Tween::ShakePosition(doorPivot->transform(), along, 0.5f);
        if (doorPivot2) platform::Tween::ShakePosition(doorPivot2->transform(), along, 0.5f);
        return;
    }
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::multi) {
        platform::Log::Debug("Call in Interaction View");
        HUD* hud = platform::World::Current().FindObjectOfType<HUD>();
        // The relay carries only the object's name, not the new state, and goes out before the
        // local toggle.
        if (hud && hud->multiplayerControlAdapter) hud->multiplayerControlAdapter->interactWithDoorLocal(gameObject().name());
    }
    if (isOpen) {
        CloseDoor(false);
    } else {
        // The opening lists are scheduled here and not in OpenDoor, so an opening by the teacher
        // does not run them.
        ScheduleSwitches(objectsToEnableOnOpen, timeForEnableObjectsOnOpen, true, "timeForEnableObjectsOnOpen");
        ScheduleSwitches(objectsToDisableOnOpen, timeForDisableObjectsOnOpen, false, "timeForDisableObjectsOnOpen");
        OpenDoor(false, false);
    }
    // Reached only after a real toggle; the door then refuses further use by the player.
    if (once) isInteractable = false;
}

void DoorManual::ScheduleSwitches(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& delays,
                                  bool on, const char* list) {
    // Copied first: a switch may run a merge that hands this door other lists.
    const std::vector<Ref<GameObject>> targets = objects;
    for (const Ref<GameObject>& obj : targets) {
        // The delay is found by the object's first position, so an object listed twice gets its
        // first delay both times. With objects A, B and the single delay 2, A waits 2 s, while B
        // logs an error and switches with a delay of 0.
        const auto first = static_cast<std::size_t>(std::find(targets.begin(), targets.end(), obj) - targets.begin());
        float delay = 0;
        if (first < delays.size()) delay = delays[first];
        else platform::Log::Error(std::string("No delay for entry ") + std::to_string(first) + " of " + list);
        StartCoroutine(ObjectManipulationOnDoor(obj, delay, on));
    }
}

Routine DoorManual::ObjectManipulationOnDoor(Ref<GameObject> obj, float time, bool enableStatus) {
    // Resolved when scheduled, so a list handed over by a level copy reaches the scene object.
    Ref<GameObject> actual(obj ? Pranklore_5::UtilityMethods::GetActualObject(obj.get()) : nullptr);
    co_await WaitForSeconds{time};
    // A null entry still waits out its time, then nothing is switched.
    if (actual) actual->SetActive(enableStatus);
}

// `TeacherOpening` only silences the door; the movement is the same for both.
void DoorManual::OpenDoor(bool /*openedWithKey*/, bool TeacherOpening) {
    if (!TeacherOpening && playOpenCloseSound && soundObject) {
        if (isMainDoor) {
            platform::Log::Debug("Main Gate Sound Played");
            soundObject->PlaySound(SoundManager::SoundEfect::MAINDOOROPENSOUND);
        } else {
            soundObject->PlaySound(SoundManager::SoundEfect::OPEN_DOOR);
        }
    }
    isOpen = true;
    OpenDoorManually();
    // While the door stands open the side it opens to must not change.
    ToggleSideTriggers(false);
}

void DoorManual::CloseDoor(bool TeacherOpening) {
    if (!TeacherOpening && playOpenCloseSound && soundObject) {
        if (isMainDoor) {
            platform::Log::Debug("Main Gate Sound Played");
            soundObject->PlaySound(SoundManager::SoundEfect::MAINDOORCLOSESOUND);
        } else {
            soundObject->PlaySound(SoundManager::SoundEfect::CLOSE_DOOR);
        }
    }
    isOpen = false;
    CloseDoorManually();
    // These lists belong to CloseDoor itself, so they also run when the teacher leaves, unlike the
    // opening lists.
    ScheduleSwitches(objectsToEnableOnClose, timeForEnableObjectsOnClose, true, "timeForEnableObjectsOnClose");
    ScheduleSwitches(objectsToDisableOnClose, timeForDisableObjectsOnClose, false, "timeForDisableObjectsOnClose");
    // With the door shut again, the next approach may choose the side it opens to.
    ToggleSideTriggers(true);
}

void DoorManual::OpenDoorManually() {
    // The way is freed as the swing starts, not when it ends after `doorOpenTime`.
    DisableObstacleOfDoor();
    if (doorPivot) platform::Tween::LocalRotateTo(doorPivot->transform(), doorOpeningValue, doorOpenTime);
    if (doorPivot2) platform::Tween::LocalRotateTo(doorPivot2->transform(), door2OpeningValue, doorOpenTime);
}

void DoorManual::CloseDoorManually() {
    auto close = [this](const Ref<GameObject>& leaf, const Vector3& angles) {
        if (!leaf) return;
        platform::Tween::LocalRotateTo(leaf->transform(), angles, doorCloseTime);
        // A leaf whose collider was switched off becomes solid again as the closing starts.
        if (auto* collider = leaf->GetComponent<platform::Collider>()) collider->SetEnabled(true);
    };
    close(doorPivot, doorClosingValue);
    close(doorPivot2, door2ClosingValue);
    EnableObstacleOfDoor();
}

void DoorManual::ToggleSideTriggers(bool on) {
    for (OppositeSideDoorOpen* side : GetComponentsInChildren<OppositeSideDoorOpen>(true))
        if (auto* box = side->GetComponent<platform::BoxCollider>()) box->SetEnabled(on);
}

// Toggles the door without sound, timed switches, side triggers or the padlock test. It does not
// relay either, so a remote call is not sent on again.
void DoorManual::InterActDoorRemoteCall() {
    if (isOpen) {
        CloseDoorManually();
        isOpen = false;
    } else {
        OpenDoorManually();
        isOpen = true;
    }
}

// A toggle for the teacher's tag in single play: an open door closes and a shut one opens,
// silently and without the timed lists.
void DoorManual::CheckForTeacher(std::string Tag) {
    if (!CentralVariables::SinglePlay() || Tag != Constant::TAG::ENEMY) return;
    if (isOpen) {
        isOpen = false;
        CloseDoorManually();
    } else {
        isOpen = true;
        OpenDoorManually();
    }
}

// The obstacle stands in the doorway: the leaf's own when it has one, else the door's. The
// leaf swings, so the obstacle is switched with the door rather than carried by it.
platform::NavMeshObstacle* DoorManual::DoorObstacle() const {
    // Only the first leaf is searched; an obstacle on `doorPivot2` is not considered.
    if (doorPivot)
        if (auto* obstacle = doorPivot->GetComponent<platform::NavMeshObstacle>()) return obstacle;
    return GetComponent<platform::NavMeshObstacle>();
}

void DoorManual::EnableObstacleOfDoor() {
    if (platform::NavMeshObstacle* obstacle = DoorObstacle()) obstacle->SetEnabled(true);
}

void DoorManual::DisableObstacleOfDoor() {
    if (platform::NavMeshObstacle* obstacle = DoorObstacle()) obstacle->SetEnabled(false);
}

// False in an online match, where the teacher's trigger contacts leave the door alone.
bool DoorManual::TeacherMovesDoors() { return CentralVariables::SinglePlay() || CentralVariables::isLocalMultiplayer; }

void DoorManual::OnTriggerEnter(platform::Collider& other) {
    GameObject& entering = other.gameObject();
    if (entering.CompareTag(Constant::TAG::ENEMY)) {
        // Silent, and regardless of the padlock: the teacher has her own way through.
        if (TeacherMovesDoors() && !isTotallyClosed) OpenDoor(false, true);
        return;
    }
    auto* copy = entering.GetComponent<DoorManual>();
    // The lists pass one way, from a level trigger copy to a door that is not one itself; two
    // level copies leave each other unchanged.
    if (!copy || copy == this || !copy->IsLevelTrigger || IsLevelTrigger) return;
    // Only the opening lists and their delays are replaced. The closing lists, angles and flags
    // stay this door's own.
    objectsToEnableOnOpen = copy->objectsToEnableOnOpen;
    objectsToDisableOnOpen = copy->objectsToDisableOnOpen;
    timeForEnableObjectsOnOpen = copy->timeForEnableObjectsOnOpen;
    timeForDisableObjectsOnOpen = copy->timeForDisableObjectsOnOpen;
    entering.SetActive(false);
}

void DoorManual::OnTriggerExit(platform::Collider& other) {
    // Passing true keeps the closing silent.
    if (other.gameObject().CompareTag(Constant::TAG::ENEMY) && TeacherMovesDoors()) CloseDoor(true);
}
