/*
 * Applying an item to a padlock or a boarded window runs its release here: physics bodies are
 * added, shackles or nails move, and delayed routines switch the parts off. The door, closet and
 * cage padlocks share the helpers for sound, body and shackle, and differ in whom they tell and
 * whether they leave their parent. The door and closet padlocks clear the lock flag on the object
 * above them, while the boarding switches the window's collider back on through its plank manager.
 * Timing comes from coroutines and one invoked method, so the object must stay active until these
 * have run.
 */
#include "player/LockPlacers.h"

#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "player/ClosetDoorsOpen.h"
#include "player/DoorManual.h"

namespace Pranklore_5 {
PL_REGISTER(DoorLocked)
PL_REGISTER(ChockeyLocked)
PL_REGISTER(CageLock)
PL_REGISTER(WindowLocked)
PL_REGISTER(PlankManager)

namespace {

// Prefers the game manager's sound manager and falls back on the shared instance; with neither,
// the lock opens silently.
void PlayLockOpen() {
    GameManager* hub = GameManager::Instance.get();
    SoundManager* sound = hub && hub->soundManager ? hub->soundManager.get() : SoundManager::instance.get();
    if (sound) sound->PlaySound(SoundManager::SoundEfect::LOCKOPENSOUND);
}

// Calling this twice is harmless: an existing body is kept with its settings.
void AddBody(GameObject& object) {
    if (!object.GetComponent<platform::Rigidbody>()) object.AddComponent<platform::Rigidbody>();
}

/// Child `index` of `parent`, or null.
GameObject* ChildOf(Transform* parent, std::size_t index) {
    Transform* child = parent ? parent->GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

/// Opens the shackle of the padlock body `body` (its child 0).
void OpenShackle(Transform& padlock, std::size_t body, const Vector3& angles) {
    GameObject* b = ChildOf(&padlock, body);
    if (GameObject* shackle = b ? ChildOf(&b->transform(), 0) : nullptr) shackle->transform().SetLocalEulerAngles(angles);
}

/// The use-item tutorial step ends with its padlock; the padlock goes off 1 s later.
Routine CompleteTutorialAndSwitchOff(GameObject& padlock) {
    // Completed before the wait, so the tutorial does not hang on the 1 s delay; when another
    // tutorial is current, it is left running.
    TutorialsHandler* tutorials = TutorialsHandler::instance.get();
    if (tutorials && tutorials->CurrentTutorialIs(TutorialType::USE_ITEM_TUTORIIAL)) tutorials->CompleteCurrentTutorials();
    co_await WaitForSeconds{1};
    padlock.SetActive(false);
}

}  // namespace

void DoorLocked::ApplyItem(ItemCollection* /*item*/, PlacementPoint* /*point*/, bool /*UseOnInteraction*/) {
    PlayLockOpen();
    AddBody(gameObject());
    OpenShackle(transform(), 0, LockOpenAngle);
    // A door padlock has two bodies, children 0 and 1, the same two that LockDoors paints.
    OpenShackle(transform(), 1, LockOpenAngle);
    // The door stays shut: the next player action opens it.
    Transform* parent = transform().parent();
    if (DoorManual* door = parent ? parent->gameObject().GetComponentInParent<DoorManual>() : nullptr)
        door->isLocked = false;
    // Detached only after the door was looked up, because the search climbs from the parent.
    transform().SetParent(nullptr, true);
    StartCoroutine(DisableLock());
}

Routine DoorLocked::DisableLock() { return CompleteTutorialAndSwitchOff(gameObject()); }

void CageLock::ApplyItem(ItemCollection* /*item*/, PlacementPoint* /*point*/, bool /*UseOnInteraction*/) {
    PlayLockOpen();
    AddBody(gameObject());
    OpenShackle(transform(), 0, LockOpenAngle);
    transform().SetParent(nullptr, true);
    StartCoroutine(DisableLock());
}

Routine CageLock::DisableLock() { return CompleteTutorialAndSwitchOff(gameObject()); }

void ChockeyLocked::ApplyItem(ItemCollection* /*item*/, PlacementPoint* /*point*/, bool UseOnInteraction) {
    // Door and cage padlocks ignore this flag; here it runs the interaction while the closet is
    // still locked.
    if (UseOnInteraction) OnInteraction();
    AddBody(gameObject());
    OpenShackle(transform(), 0, LockOpenAngle);
    Transform* parent = transform().parent();
    if (auto* closet = parent ? parent->gameObject().GetComponentInParent<ClosetDoorsOpen>() : nullptr)
        closet->ChockeyLocked = false;
    StartCoroutine(DisableLock());
}

Routine ChockeyLocked::DisableLock() {
    co_await WaitForSeconds{1};
    // The padlock stays a child of its closet and LockChockeys switches the same object on again,
    // so the body added for the opening must not remain on it.
    if (auto* body = GetComponent<platform::Rigidbody>()) platform::Destroy(body);
    gameObject().SetActive(false);
}

void WindowLocked::ApplyItem(ItemCollection* /*item*/, PlacementPoint* /*point*/, bool /*UseOnInteraction*/) {
    if (auto* own = GetComponent<platform::BoxCollider>()) own->SetEnabled(false);
    for (const Ref<GameObject>& pair : WindowPlanks) {
        if (!pair) continue;
        GameObject* front = ChildOf(&pair->transform(), 0);
        GameObject* back = ChildOf(&pair->transform(), 1);
        frontPlank = front;
        backPlank = back;
        for (std::size_t i = 0; i < 2; ++i) {
            // Nail i of the front plank sets the target for nail i of both planks; without it,
            // neither nail of that index moves.
            GameObject* guide = front ? ChildOf(&front->transform(), i) : nullptr;
            if (!guide) continue;
            const Vector3 world = guide->transform().position();
            const Vector3 target{world.x, world.y, 0};
            for (GameObject* plank : {front, back})
                if (GameObject* nail = plank ? ChildOf(&plank->transform(), i) : nullptr)
                    platform::Tween::LocalMoveTo(nail->transform(), target, 1.5f);
        }
        // For a pair released at 0 s, the planks get bodies at 0.5 s, the nails vanish at 1.5 s as
        // their tween ends, and the pair goes off at 2.5 s.
        StartCoroutine(EnablePlankGravity(frontPlank, backPlank));
        Invoke("DisableNails", 1.5f);
        // The window can be found and opened at once.
        if (plankManager)
            if (auto* box = plankManager->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
        StartCoroutine(DisablePlank(pair));
    }
}

// The planks come as arguments because the fields move on to the next pair during the wait.
Routine WindowLocked::EnablePlankGravity(Ref<GameObject> frontP, Ref<GameObject> backP) {
    co_await WaitForSeconds{0.5f};
    if (frontP) AddBody(*frontP);
    if (backP) AddBody(*backP);
}

Routine WindowLocked::DisablePlank(Ref<GameObject> windowPlank) {
    co_await WaitForSeconds{2.5f};
    if (windowPlank) windowPlank->SetActive(false);
}

void WindowLocked::DisableNails() {
    for (const Ref<GameObject>& plank : {frontPlank, backPlank}) {
        if (!plank) continue;
        for (std::size_t i = 0; i < 2; ++i)
            if (GameObject* nail = ChildOf(&plank->transform(), i)) nail->SetActive(false);
    }
}

// The test precedes the decrement, so 1 means the last plank. From 3, two calls give 2 and 1; the
// third enables the collider and leaves 0. Further calls only count below zero.
void PlankManager::CheckPlankCount() {
    if (ActivePlankCount == 1)
        if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
    --ActivePlankCount;
}

}  // namespace Pranklore_5
