/*
 * Holds the steps the padlocks and boardings share when they open, each doing nothing where its
 * object is missing.
 */
#include "player/locks/LockPlacerSupport.h"

#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace Pranklore_5::lock_placers {

void PlayLockOpen() {
    GameManager* hub = GameManager::Instance.get();
    // The hub's sound manager comes first and the global instance stands in; with neither, the
    // lock opens silently.
    SoundManager* sound = hub && hub->soundManager ? hub->soundManager.get() : SoundManager::instance.get();
    if (sound) sound->PlaySound(SoundManager::SoundEfect::LOCKOPENSOUND);
}

void AddBody(GameObject& object) {
    // An object that already has a body keeps it, so a repeated call adds no second one.
    if (!object.GetComponent<platform::Rigidbody>()) object.AddComponent<platform::Rigidbody>();
}

GameObject* ChildOf(Transform* parent, std::size_t index) {
    Transform* child = parent ? parent->GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

void OpenShackle(Transform& padlock, std::size_t body, const Vector3& angles) {
    GameObject* b = ChildOf(&padlock, body);
    if (GameObject* shackle = b ? ChildOf(&b->transform(), 0) : nullptr) shackle->transform().SetLocalEulerAngles(angles);
}

// The tutorial step completes before the wait. The padlock is held by reference across it, so it
// must still exist a second later.
Routine CompleteTutorialAndSwitchOff(GameObject& padlock) {
    TutorialsHandler* tutorials = TutorialsHandler::instance.get();
    if (tutorials && tutorials->CurrentTutorialIs(TutorialType::USE_ITEM_TUTORIIAL)) tutorials->CompleteCurrentTutorials();
    co_await WaitForSeconds{1};
    padlock.SetActive(false);
}

}  // namespace Pranklore_5::lock_placers
