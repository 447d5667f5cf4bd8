/*
 * Waits until the item kinds named by one dependency have been applied, then changes the player's
 * state and switches scene objects. ApplyItem runs the level placer's apply first, looks up the
 * dependency the new item belongs to and, once it is complete, passes it to
 * ChangeStateAfterDependency. The new state is parked in the state field, and ChangeState hands it
 * to the player after the dependency's delay. Trigger entries let a scene placer take its settings
 * from a level copy.
 */
#include "player/placers/ActionBasedItemPlacer.h"

#include <algorithm>

#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/PlacerSupport.h"
#include "player/props/EnvironmentInteractable.h"
#include "player/pupil/PlayerController.h"

namespace Pranklore_5 {

PL_REGISTER(ActionBasedItemPlacer)

bool ActionBasedItemPlacer::HasDependencies() const { return !dependencyObjects.empty(); }

void ActionBasedItemPlacer::CheckDependency(ItemCollection* item, bool& flagToCheck) {
    if (HasDependencies() && item) {
        flagToCheck = std::any_of(dependencyObjects.begin(), dependencyObjects.end(),
                                  [item](const ItemDependency& d) { return d.IsItemLinked(item->itemName); });
        return;
    }
    // Without dependencies, whatever the player holds fits; empty hands fail in either case.
    flagToCheck = item != nullptr;
}

void ActionBasedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    (void)UseOnInteraction;
    // This must come first: it records the item in itemsApplied, which HasItem reads below.
    // Passing false leaves out the OnInteraction step, whatever the caller asked for.
    LevelBasedItemPlacer::ApplyItem(item, point, false);
    if (!item) return;
    const ItemName kind = item->itemName;
    // A secondary kind matches only if its primary is already applied, yet either order works.
    // With the pair (A, B), B first finds nothing, then A matches as primary and both are present;
    // A first matches but stays incomplete until B arrives.
    auto dependency = std::find_if(dependencyObjects.begin(), dependencyObjects.end(), [&](const ItemDependency& d) {
        return d.primaryDependencyItem == kind || (d.secondaryDependencyItems == kind && HasItem(d.primaryDependencyItem));
    });
    if (dependency == dependencyObjects.end()) return;
    // A secondary kind of NONE means the primary alone completes the dependency.
    const bool complete = HasItem(dependency->primaryDependencyItem) &&
                          (dependency->secondaryDependencyItems == ItemName::NONE ||
                           HasItem(dependency->secondaryDependencyItems));
    if (complete) ChangeStateAfterDependency(*dependency);
}

void ActionBasedItemPlacer::ChangeStateAfterDependency(ItemDependency& dependency) {
    GameManager* hub = GameManager::Instance.get();
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    const ItemsHolder* hands = player ? player->itemsHolder.get() : nullptr;
    // Holding the protective prop spares the player the state change only; the switches further
    // down still run. If the hub, player or hands are missing, the player counts as unprotected.
    const bool protectedByProp = dependency.playerPropDependency != ItemName::NONE && hands &&
                                 hands->HasItemInHand(dependency.playerPropDependency);
    if (!protectedByProp) {
        state = dependency.changeInPlayerState;
        // The delayed call goes by name and carries no argument, so the state has to be stored
        // first. Renaming ChangeState means changing this string as well.
        Invoke("ChangeState", dependency.waitBeforeStateChange);
    }

    if (DisableSelfAppearance) {
        for (const Ref<platform::Renderer>& mesh : selfMeshes)
            if (mesh) mesh->SetEnabled(false);
        if (auto* prop = GetComponent<EnvironmentInteractable>()) prop->SetEnabled(false);
    }

    // With no times given, the objects switch at once; otherwise each gets its own coroutine with
    // the delay for its index.
    const auto switchAll = [this](const std::vector<Ref<Transform>>& objects, const std::vector<float>& times, bool on) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i]) continue;
            Ref<GameObject> object(&objects[i]->gameObject());
            if (times.empty()) object->SetActive(on);
            else StartCoroutine(ObjectManipulation(object, placer_support::DelayOf(times, i), on));
        }
    };
    switchAll(dependency.changedStateObjects, dependency.timeForChangeStateObjects, true);
    switchAll(dependency.R_changeStateObjects_Hide, dependency.timeForRchangedStateObjects_Hide, false);

    // An index of 0 or below means there is no hint to show. A missing HUD is logged, and the
    // remaining steps still run.
    if (hintIndex > 0) {
        HUD* hud = hub ? hub->mhud.get() : nullptr;
        if (hud && hud->instructionManager) hud->instructionManager->ShowNextInstruction(hintIndex);
        else platform::Log::Error("Exception at instructions");
    }
    if (alterContextUpdation && hub) hub->canUpdateContext = false;

    // A placer that is not iterative is used up here: it, its collectable half and its collider
    // all stop responding.
    isInteractable = isIterative;
    if (isHybrid && itemBehaviour) itemBehaviour->isInteractable = isIterative;
    if (objectCollider) objectCollider->SetEnabled(isIterative);

    for (const Ref<InteractableItem>& item : interactableItemsToDisable)
        if (item) item->isInteractable = false;
    for (const Ref<GameObject>& object : objectsToDisable)
        if (object) object->SetActive(false);
    // Enabling runs after disabling, so an object named in both lists ends up active.
    for (const Ref<GameObject>& object : objectsToEnable)
        if (object) object->SetActive(true);
}

void ActionBasedItemPlacer::ChangeState() {
    // The hub is looked up again because this runs after a delay; without a hub or player the
    // change is dropped.
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->playerController) hub->playerController->ChangePlayerState(state);
}

void ActionBasedItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) {
    if (auto* action = dynamic_cast<ActionBasedItemPlacer*>(placer)) {
        DisableSelfAppearance = action->DisableSelfAppearance;
        if (action->copyDependencies) dependencyItems = action->dependencyItems;
    }
    LevelBasedItemPlacer::TakePlacerValuesFrom(placer);
}

void ActionBasedItemPlacer::OnTriggerEnter(platform::Collider& other) {
    ItemPlacer* copy = TemplateCopyOf(other, ActionBasedItemPlacer::StaticType());
    if (!copy) return;
    TakePlacerValuesFrom(copy);
    // The level placer's merge returns early when the item names differ, so the copy is switched
    // off here in either case.
    copy->gameObject().SetActive(false);
}

}  // namespace Pranklore_5
