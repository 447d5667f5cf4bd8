/*
 * Chooses what a use does by whether the player has the required item in hand. With it, the base
 * interaction runs and two lists of objects are switched on and off; without it, the player's
 * state changes, or the base interaction runs alone when no state is set. A level copy that
 * touches a scene prop replaces these settings.
 */
#include "player/props/DependencyBasedEnvironmentInteractable.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/PlayerController.h"

namespace Pranklore_5 {

PL_REGISTER(DependencyBasedEnvironmentInteractable)

namespace {

/// A list shorter than its objects reads 0 past its end, as the base lists do.
float DelayOrZero(const std::vector<float>& delays, std::size_t index) {
    return index < delays.size() ? delays[index] : 0.0f;
}

}  // namespace

void DependencyBasedEnvironmentInteractable::OnInteraction() {
    GameManager* hub = GameManager::Instance.get();
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    // A missing hub, player or holder counts as not met.
    const bool met = player && player->itemsHolder &&
                     player->itemsHolder->HasItemInHand(dependencyObject.dependancyToCollect);
    if (met) {
        OnDependencyMet();
    } else if (dependencyObject.changePlayerState == PlayerState::NONE) {
        // NONE means no penalty: the prop still works, but without the timed switches.
        InteractableItem::OnInteraction();
    } else if (player) {
        player->ChangePlayerState(dependencyObject.changePlayerState);
    }
}

void DependencyBasedEnvironmentInteractable::OnDependencyMet() {
    InteractableItem::OnInteraction();
    // The coroutines start together, so delays of 1 and 3 switch at 1 s and 3 s, not at 4 s.
    for (std::size_t i = 0; i < objectsToEnableOnDependencyMet.size(); ++i)
        if (objectsToEnableOnDependencyMet[i])
            StartCoroutine(ObjectManipulation(objectsToEnableOnDependencyMet[i],
                                              DelayOrZero(timeForObjectsToEnableOnDependencyMet, i), true));
    for (std::size_t i = 0; i < objectsToDisableOnDependencyMet.size(); ++i)
        if (objectsToDisableOnDependencyMet[i])
            StartCoroutine(ObjectManipulation(objectsToDisableOnDependencyMet[i],
                                              DelayOrZero(timeForObjectsToDisableOnDependencyMet, i), false));
}

void DependencyBasedEnvironmentInteractable::OnTriggerEnter(platform::Collider& other) {
    if (isLevelObject) return;
    auto* copy = other.gameObject().GetComponent<DependencyBasedEnvironmentInteractable>();
    // Unlike in the base class, two scene props that touch leave each other alone.
    if (!copy || copy == this || !copy->isLevelObject) return;
    dependencyObject = copy->dependencyObject;
    // Objects and delays are replaced together, since they are paired by index.
    objectsToEnableOnDependencyMet = copy->objectsToEnableOnDependencyMet;
    objectsToDisableOnDependencyMet = copy->objectsToDisableOnDependencyMet;
    timeForObjectsToEnableOnDependencyMet = copy->timeForObjectsToEnableOnDependencyMet;
    timeForObjectsToDisableOnDependencyMet = copy->timeForObjectsToDisableOnDependencyMet;
    _TakeValuesFrom(*copy);
    copy->gameObject().SetActive(false);
}

}  // namespace Pranklore_5
