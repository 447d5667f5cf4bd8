/*
 * Takes carried items onto spots in the level and runs what follows: objects switched, tasks
 * completed, success and fail points toggled, the player's state changed. CheckDependency answers
 * whether an item fits, GetPlacementPoint picks a free spot, and ApplyItem records the item in
 * itemsApplied, the list that HasItem and the task checks read. The level and action placers call
 * their parent's ApplyItem first, so the item is already listed when they judge it. A scene placer
 * that touches a level template copies its settings through OnTriggerEnter and
 * TakePlacerValuesFrom.
 */
#include "player/ItemPlacer.h"

#include <algorithm>

#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "level_content/AnimationOfObject.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "player/CopyUtility.h"
#include "player/EnvironmentInteractable.h"
#include "player/ItemCollection.h"
#include "player/ItemsHolder.h"
#include "player/PlayerController.h"
#include "teacher/RedirectToMe.h"

PL_REGISTER(BreakfastLvlManager)

namespace Pranklore_5 {

PL_REGISTER(ItemPlacer)
PL_REGISTER(AnimatedItemPlacer)
PL_REGISTER(LevelBasedItemPlacer)
PL_REGISTER(ActionBasedItemPlacer)
PL_REGISTER(NotificationBasedItemPlacer)
PL_REGISTER(LizardPlaceInBook)
PL_REGISTER(PlayerTaskManager)

namespace {

bool Holds(const std::vector<ItemName>& kinds, ItemName kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

/// The running level's description; none before a level is built.
using level_hub::CurrentLevel;

// An unset point is skipped, so a placer may have just one of the success and fail points.
void SwitchPoint(const Ref<RedirectToMe>& point, bool on) {
    if (point) point->gameObject().SetActive(on);
}

/// The delay of object `index`; an authored list shorter than its objects reads 0 past its end.
float DelayOf(const std::vector<float>& delays, std::size_t index) {
    // With delays {0.5} and three objects, index 0 waits 0.5 while indexes 1 and 2 log an error
    // and get 0, so they are still switched.
    if (index < delays.size()) return delays[index];
    platform::Log::Error("No delay for entry " + std::to_string(index));
    return 0;
}

}  // namespace

// Both fields change together, so a point that GetPlacementPoint may offer again does not keep its
// old item.
void PlacementPoint::ChangeStatusToIdle() {
    isOccupied = false;
    occupancyObject.Reset();
}

bool PlayerTask::CanApplyToTask(ItemName item) const { return Holds(dependencyItems, item); }

// Completes the task once each needed kind is found among the applied items, in whatever order
// they came. For needs {A, B}, items {B} leave it open and {B, A} complete it. A task without
// needs does not complete, and a completed one returns early, so it is reported once.
void PlayerTask::CheckForCompletion(const std::vector<Ref<ItemCollection>>& items) {
    if (isCompleted || dependencyItems.empty()) return;
    for (ItemName needed : dependencyItems) {
        const bool applied = std::any_of(items.begin(), items.end(), [needed](const Ref<ItemCollection>& item) {
            return item && item->itemName == needed;
        });
        if (!applied) return;
    }
    if (PlayerTaskManager::Instance) PlayerTaskManager::Instance->AddToCompletedTasks(taskName);
    // Set even when there is no manager, so the task is not reported later if one appears.
    isCompleted = true;
}

// --- ItemPlacer ----------------------------------------------------------------------------

void ItemPlacer::Start() {
    InteractableItem::Start();
    itemBehaviour = GetComponent<ItemCollection>();
    // Looked up here as well as in ItemCollection::Start, so neither side depends on the other
    // having started first.
    isHybrid = static_cast<bool>(itemBehaviour);
}

void ItemPlacer::OnDisable() { OnDetected(false); }

void ItemPlacer::OnDetected(bool b) {
    // OnDisable calls in with false each time; this drops the call when no tooltip is up.
    if (b == tooltipShown_) return;
    tooltipShown_ = b;
    if (b) GiveItemInfo();
    else HideItemInfo();
}

// A single NONE opens the whole list: {NONE, X} takes any held item, not just X.
bool ItemPlacer::HasDependencies() const { return !dependencyItems.empty() && !Holds(dependencyItems, ItemName::NONE); }

// Each path writes flagToCheck, so its earlier value does not matter. Empty hands skip the list
// check and end at the last line as false.
void ItemPlacer::CheckDependency(ItemCollection* item, bool& flagToCheck) {
    if (!isInteractable) {
        flagToCheck = false;
        return;
    }
    if (HasDependencies() && item) {
        flagToCheck = Holds(dependencyItems, item->itemName);
        return;
    }
    flagToCheck = item != nullptr;
}

// Returns the free point nearest to the touch, or null when none is free or set. For free points
// at distances 2, 1 and 1 the second is chosen. The pointer leads into placementPoints, so it must
// not be kept past a change of that list, such as TakePlacerValuesFrom.
PlacementPoint* ItemPlacer::GetPlacementPoint(Vector3 touchPoint) {
    PlacementPoint* nearest = nullptr;
    float best = 0;
    for (PlacementPoint& candidate : placementPoints) {
        if (candidate.isOccupied || !candidate.point) continue;
        const float distance = platform::Distance(candidate.point->position(), touchPoint);
        // Strictly nearer only, so the earlier of two equal points wins.
        if (!nearest || distance < best) {
            nearest = &candidate;
            best = distance;
        }
    }
    return nearest;
}

// Uses the first entry for the item's kind; a later entry of the same kind is not reached. Each
// object gets its own coroutine with the delay at the same index, so one long delay does not hold
// up the others.
void ItemPlacer::SwitchByItem(const std::vector<ItemBasedObjectsHandling>& entries, const ItemCollection* item,
                              bool on, bool mayDisablePlacer) {
    if (!item) return;
    auto entry = std::find_if(entries.begin(), entries.end(), [item](const ItemBasedObjectsHandling& e) {
        return e.dependencyItem == item->itemName;
    });
    if (entry == entries.end()) return;
    for (std::size_t i = 0; i < entry->objectsToManipulate.size(); ++i)
        StartCoroutine(ObjectManipulation(entry->objectsToManipulate[i], DelayOf(entry->manipulationTime, i), on));
    // Delayed because ApplyItem goes on to Toggle_Placer_Covered, which writes isInteractable
    // again; for an iterative placer, a direct call here could be undone at once. The string must
    // match the method's name.
    if (mayDisablePlacer && entry->disableOnApply) Invoke("InvokeDisabling", 0.1f);
}

// Of the four switching methods, this is the one that lets an entry's disableOnApply shut the
// placer.
void ItemPlacer::ItemBasedObjectsEnabling(ItemCollection* item) {
    SwitchByItem(enable_itemBasedObjectsHandling_OnPlacement, item, true, true);
}
void ItemPlacer::ItemBasedObjectsDisabling(ItemCollection* item) {
    SwitchByItem(disble_itemBasedObjectsHandling_OnPlacement, item, false, false);
}
void ItemPlacer::ItemRemovalObjectsEnabling(ItemCollection* item) {
    SwitchByItem(enable_itemBasedObjectsHandling_OnRemoval, item, true, false);
}
void ItemPlacer::ItemRemovalObjectsDisabling(ItemCollection* item) {
    SwitchByItem(disble_itemBasedObjectsHandling_OnRemoval, item, false, false);
}

void ItemPlacer::InvokeDisabling() {
    isInteractable = false;
    SetEnabled(false);
}

void ItemPlacer::Toggle_Placer_Covered(bool b, bool isVisibilityBlocking) {
    // A placer that is not iterative ends up false for either value of b. As ApplyItem calls this
    // for each item, it also closes a one-time placer after its first item.
    isInteractable = isIterative && !b;
    // The carried side follows the cover alone and not isIterative, so a one-time tray can still
    // be picked up after use.
    if (isHybrid && itemBehaviour) itemBehaviour->isInteractable = !b;
    if (objectCollider) objectCollider->SetEnabled(!isVisibilityBlocking);
    for (const Ref<platform::Renderer>& mesh : meshObjects) {
        if (!mesh) break;
        mesh->SetEnabled(!isVisibilityBlocking);
    }
}

// Runs a whole placement; a null item does nothing. The order matters: the item is listed in
// itemsApplied before the tasks are checked, because completion is judged from that list.
void ItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    if (!item) return;
    if (UseOnInteraction) OnInteraction();
    ItemBasedObjectsEnabling(item);
    ItemBasedObjectsDisabling(item);
    Toggle_Placer_Covered(item->isCoveringItem, item->isPlacerVisibilityBlocker);
    item->OnApply(this);
    // Compared by object and not by kind, so two items of one kind are both listed, while the same
    // item applied again is not listed twice.
    if (std::none_of(itemsApplied.begin(), itemsApplied.end(),
                     [item](const Ref<ItemCollection>& applied) { return applied.get() == item; }))
        itemsApplied.emplace_back(item);
    // An item that is not placeable keeps its parent and takes up no point, yet it stays in
    // itemsApplied and counts for tasks and HasItem.
    if (item->isPlaceableItem) {
        item->transform().SetParent(&transform(), true);
        item->parentPlacer = this;
        if (point) {
            point->isOccupied = true;
            point->occupancyObject = item;
        }
    }
    // Only open tasks that need this kind are checked, since the new item cannot complete the
    // others.
    for (PlayerTask& task : playerTasks)
        if (!task.isCompleted && task.CanApplyToTask(item->itemName)) task.CheckForCompletion(itemsApplied);
    item->PlaySound(SoundType::ON_APPLY_SOUND);
}

void ItemPlacer::RemoveFromPlacer(ItemCollection* item, bool isCollectingFromPlacer) {
    if (!item) return;
    // Lifting the cover makes an iterative placer usable again and turns its collider and meshes
    // back on.
    if (item->isCoveringItem) Toggle_Placer_Covered(false, false);
    item->OnRemovedFromPlacer(this);
    ItemRemovalObjectsEnabling(item);
    ItemRemovalObjectsDisabling(item);
    // For an item that is not placeable, removal ends after the hook and the object switches, and
    // its entry in itemsApplied stays.
    if (!item->isPlaceableItem) return;
    // An item that is not a removable applier leaves the placer but stays listed, so HasItem and
    // the tasks go on counting it.
    if (item->isRemovableApplier)
        std::erase_if(itemsApplied, [item](const Ref<ItemCollection>& applied) { return applied.get() == item; });
    item->transform().SetParent(nullptr, true);
    item->parentPlacer.Reset();
    if (!isCollectingFromPlacer) {
        // The item falls onto what is below and rests there again.
        item->StartBodySwitch(false, 0);
        item->StartBodySwitch(true, 1.5f);
    }
    // Points are found by the item they hold, so the caller need not know which one was used.
    for (PlacementPoint& point : placementPoints)
        if (point.occupancyObject.get() == item) point.ChangeStatusToIdle();
}

void ItemPlacer::RemoveAllPlacedItems() {
    // Loops over a copy because RemoveFromPlacer erases from itemsApplied, which would invalidate
    // iterators of a loop over the list itself.
    const std::vector<Ref<ItemCollection>> snapshot = itemsApplied;
    for (const Ref<ItemCollection>& item : snapshot)
        if (item) RemoveFromPlacer(item.get(), false);
}

bool ItemPlacer::HasItem(ItemName itemName) const {
    return std::any_of(itemsApplied.begin(), itemsApplied.end(),
                       [itemName](const Ref<ItemCollection>& item) { return item && item->itemName == itemName; });
}

void ItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) {
    InteractableItem::TakePlacerValuesFrom(placer);
    if (!placer) return;
    // Points and tasks are copied with their state, including isOccupied and isCompleted, and
    // replace what this placer had.
    placementPoints = placer->placementPoints;
    dependencyItems = placer->dependencyItems;
    playerTasks = placer->playerTasks;
    enable_itemBasedObjectsHandling_OnRemoval = placer->enable_itemBasedObjectsHandling_OnRemoval;
    disble_itemBasedObjectsHandling_OnRemoval = placer->disble_itemBasedObjectsHandling_OnRemoval;
    const auto* copy = placer->GetComponent<CopyUtility>();
    // Without a CopyUtility on the template the placement switches are copied too. With one, they
    // are copied if either flag is set; if both are off, this placer keeps its own lists.
    if (!copy || copy->isCopyAll || copy->isCopyOnPlacementEnableHandling) {
        enable_itemBasedObjectsHandling_OnPlacement = placer->enable_itemBasedObjectsHandling_OnPlacement;
        disble_itemBasedObjectsHandling_OnPlacement = placer->disble_itemBasedObjectsHandling_OnPlacement;
    }
}

// Returns the other object's placer of the given type if that one is a level template and this one
// is not. This fixes the direction of copying: the scene placer pulls, and a template does not.
ItemPlacer* ItemPlacer::TemplateCopyOf(platform::Collider& other, const platform::TypeInfo& type) const {
    if (isLevelObject) return nullptr;
    // The cast is unchecked, so type must be that of ItemPlacer or of a class derived from it.
    auto* copy = static_cast<ItemPlacer*>(other.gameObject().GetComponent(type));
    // Two scene placers that touch (a tray set onto a table) stay as they are.
    if (!copy || copy == this || !copy->isLevelObject) return nullptr;
    return copy;
}

void ItemPlacer::OnTriggerEnter(platform::Collider& other) {
    ItemPlacer* copy = TemplateCopyOf(other, ItemPlacer::StaticType());
    if (!copy) return;
    TakePlacerValuesFrom(copy);
    // The carried side follows the template. If the template is collectable, this object takes
    // over those values, with a component added when it has none; if not, its own collectable is
    // made unusable but not removed.
    if (auto* collectable = copy->GetComponent<ItemCollection>()) {
        auto* own = GetComponent<ItemCollection>();
        if (!own) own = gameObject().AddComponent<ItemCollection>();
        own->TakeItemValuesFrom(collectable);
    } else if (auto* own = GetComponent<ItemCollection>()) {
        own->isInteractable = false;
    }
    copy->gameObject().SetActive(false);
}

// --- AnimatedItemPlacer --------------------------------------------------------------------

void AnimatedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    // The triggers are set before the base placement and do not depend on the item, so a null item
    // still plays the animation.
    if (useAnimator && _placerAnimator) {
        _placerAnimator->SetTrigger(animatorString);
        if (usePostApplyAnimation) _placerAnimator->SetTrigger(postAnimatorString);
    }
    ItemPlacer::ApplyItem(item, point, UseOnInteraction);
}

// --- LevelBasedItemPlacer ------------------------------------------------------------------

bool LevelBasedItemPlacer::IsDesiredItem(ItemCollection* item) const { return item && Holds(desiredItems, item->itemName); }

bool LevelBasedItemPlacer::IsRestrictedItem(ItemCollection* item) const {
    return item && Holds(restricteditems, item->itemName);
}

// Looks at what is already applied and not at the incoming item, so an earlier restricted item
// counts until it is taken off the list.
bool LevelBasedItemPlacer::HasRestrictedItem() const {
    return std::any_of(itemsApplied.begin(), itemsApplied.end(), [this](const Ref<ItemCollection>& item) {
        return item && Holds(restricteditems, item->itemName);
    });
}

void LevelBasedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    AnimatedItemPlacer::ApplyItem(item, point, UseOnInteraction);
    if (!item) return;
    LevelData* level = CurrentLevel();
    if (IsDesiredItem(item)) {
        // With a restricted item still listed, a desired one changes neither the level points nor
        // the favourable count. The restricted item has to be removed first.
        if (HasRestrictedItem()) return;
        if (isMainTask && levelSucessPoint) {
            // Without a negative scenario, or without a level, success goes on and fail goes off.
            // With one, the desired item turns on the fail point and leaves the success point as
            // it is.
            if (!level || !level->HasNegativeScenario()) {
                SwitchPoint(levelSucessPoint, true);
                SwitchPoint(levelFailPoint, false);
            } else {
                SwitchPoint(levelFailPoint, true);
            }
        }
        // Reached for main and side tasks alike, also when no success point is set.
        if (level) level->AddToFavourablePoints(true);
    } else if (IsRestrictedItem(item)) {
        // A restricted item has an effect here just on a main task with a fail point. If the task
        // is not critical, the fail point comes on and the success point stays; if it is critical,
        // the success point goes off and the level is told as well.
        if (!isMainTask || !levelFailPoint) return;
        if (isCriticalTask && level) level->AddToFavourablePoints(false);
        SwitchPoint(levelFailPoint, true);
        if (isCriticalTask) SwitchPoint(levelSucessPoint, false);
    }
}

void LevelBasedItemPlacer::RemoveFromPlacer(ItemCollection* item, bool isCollectingFromPlacer) {
    ItemPlacer::RemoveFromPlacer(item, isCollectingFromPlacer);
    // Removal takes points back for side tasks alone; what a main task has added stays.
    if (!item || isMainTask) return;
    LevelData* level = CurrentLevel();
    if (!level) return;
    if (IsDesiredItem(item)) level->RemoveFromFavourablePoints(true);
    if (IsRestrictedItem(item)) level->RemoveFromFavourablePoints(false);
}

void LevelBasedItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) {
    // The kinds must match before anything is copied. The call skips ItemPlacer's version on
    // purpose of this rule, as that one would go on to copy points and tasks from any placer that
    // is not null.
    if (!placer || placer->itemName != itemName) {
        InteractableItem::TakePlacerValuesFrom(placer);  // reports the mismatch
        return;
    }
    // A template without the level fields skips this block, and the common values are still copied
    // below.
    if (auto* level = dynamic_cast<LevelBasedItemPlacer*>(placer)) {
        desiredItems = level->desiredItems;
        restricteditems = level->restricteditems;
        isCriticalTask = level->isCriticalTask;
        levelSucessPoint = level->levelSucessPoint;
        levelFailPoint = level->levelFailPoint;
    }
    ItemPlacer::TakePlacerValuesFrom(placer);
    placer->gameObject().SetActive(false);
}

void LevelBasedItemPlacer::OnTriggerEnter(platform::Collider& other) {
    if (ItemPlacer* copy = TemplateCopyOf(other, LevelBasedItemPlacer::StaticType())) TakePlacerValuesFrom(copy);
}

// --- ActionBasedItemPlacer -----------------------------------------------------------------

bool ActionBasedItemPlacer::HasDependencies() const { return !dependencyObjects.empty(); }

void ActionBasedItemPlacer::CheckDependency(ItemCollection* item, bool& flagToCheck) {
    if (HasDependencies() && item) {
        flagToCheck = std::any_of(dependencyObjects.begin(), dependencyObjects.end(),
                                  [item](const ItemDependency& d) { return d.IsItemLinked(item->itemName); });
        return;
    }
    flagToCheck = item != nullptr;
}

void ActionBasedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    (void)UseOnInteraction;
    // Passes false whatever the caller asked, so this placement does not run OnInteraction.
    LevelBasedItemPlacer::ApplyItem(item, point, false);
    if (!item) return;
    const ItemName kind = item->itemName;
    // Picks the first pair in which the item is the primary, or the secondary with its primary
    // already applied. For a pair P and S: S alone finds nothing, and P coming after it completes
    // the pair. P alone matches but waits, and S then completes it. If the secondary is NONE, P is
    // enough.
    auto dependency = std::find_if(dependencyObjects.begin(), dependencyObjects.end(), [&](const ItemDependency& d) {
        return d.primaryDependencyItem == kind || (d.secondaryDependencyItems == kind && HasItem(d.primaryDependencyItem));
    });
    if (dependency == dependencyObjects.end()) return;
    const bool complete = HasItem(dependency->primaryDependencyItem) &&
                          (dependency->secondaryDependencyItems == ItemName::NONE ||
                           HasItem(dependency->secondaryDependencyItems));
    if (complete) ChangeStateAfterDependency(*dependency);
}

void ActionBasedItemPlacer::ChangeStateAfterDependency(ItemDependency& dependency) {
    GameManager* hub = GameManager::Instance.get();
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    const ItemsHolder* hands = player ? player->itemsHolder.get() : nullptr;
    // A prop shown in the hands keeps the player's state from changing. NONE means that no prop
    // protects, and missing hands count as unprotected.
    const bool protectedByProp = dependency.playerPropDependency != ItemName::NONE && hands &&
                                 hands->HasItemInHand(dependency.playerPropDependency);
    if (!protectedByProp) {
        // Kept in a member because the delayed call carries no argument; ChangeState reads it when
        // the wait is over.
        state = dependency.changeInPlayerState;
        Invoke("ChangeState", dependency.waitBeforeStateChange);
    }

    if (DisableSelfAppearance) {
        for (const Ref<platform::Renderer>& mesh : selfMeshes)
            if (mesh) mesh->SetEnabled(false);
        if (auto* prop = GetComponent<EnvironmentInteractable>()) prop->SetEnabled(false);
    }

    const auto switchAll = [this](const std::vector<Ref<Transform>>& objects, const std::vector<float>& times, bool on) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i]) continue;
            Ref<GameObject> object(&objects[i]->gameObject());
            // An empty time list switches at once. Otherwise each object has its own coroutine:
            // times {2} for two objects give delays of 2 and 0.
            if (times.empty()) object->SetActive(on);
            else StartCoroutine(ObjectManipulation(object, DelayOf(times, i), on));
        }
    };
    switchAll(dependency.changedStateObjects, dependency.timeForChangeStateObjects, true);
    switchAll(dependency.R_changeStateObjects_Hide, dependency.timeForRchangedStateObjects_Hide, false);

    // Zero or less means no hint, so the instruction at index 0 cannot be asked for from here.
    if (hintIndex > 0) {
        HUD* hud = hub ? hub->mhud.get() : nullptr;
        if (hud && hud->instructionManager) hud->instructionManager->ShowNextInstruction(hintIndex);
        else platform::Log::Error("Exception at instructions");
    }
    if (alterContextUpdation && hub) hub->canUpdateContext = false;

    // Written after the base placement, so it overrides what Toggle_Placer_Covered set for this
    // item: the placer, its carried side and its collider now all follow isIterative.
    isInteractable = isIterative;
    if (isHybrid && itemBehaviour) itemBehaviour->isInteractable = isIterative;
    if (objectCollider) objectCollider->SetEnabled(isIterative);

    for (const Ref<InteractableItem>& item : interactableItemsToDisable)
        if (item) item->isInteractable = false;
    for (const Ref<GameObject>& object : objectsToDisable)
        if (object) object->SetActive(false);
    // Comes after the disabling loop, so an object named in both lists ends up active.
    for (const Ref<GameObject>& object : objectsToEnable)
        if (object) object->SetActive(true);
}

// Runs through Invoke by its name. The hub and player are looked up again because time may have
// passed since the placement.
void ActionBasedItemPlacer::ChangeState() {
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
    // The inherited copy deactivates the template just when the kinds match; this covers a
    // mismatch as well.
    copy->gameObject().SetActive(false);
}

// --- NotificationBasedItemPlacer -----------------------------------------------------------

void NotificationBasedItemPlacer::CheckForPlacer(ItemPlacer* placer, bool isPlacing) {
    // Each call sets the permission anew, so a null placer, an unlisted kind or isPlacing false
    // withdraws it.
    canPlaceObjects = isPlacing && placer && Holds(desiredPlacersForNotification, placer->itemName);
}

void NotificationBasedItemPlacer::Toggle_CanPlace(bool b, bool isPlacing) { canPlaceObjects = b && isPlacing; }

void NotificationBasedItemPlacer::CheckDependency(ItemCollection* item, bool& flagToCheck) {
    ItemPlacer::CheckDependency(item, flagToCheck);
    // Narrows the base answer: an item that fits is still refused until a notification has allowed
    // placing.
    flagToCheck = flagToCheck && canPlaceObjects;
}

void NotificationBasedItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) {
    LevelBasedItemPlacer::TakePlacerValuesFrom(placer);
    if (auto* notification = dynamic_cast<NotificationBasedItemPlacer*>(placer)) {
        desiredPlacersForNotification = notification->desiredPlacersForNotification;
        // TemplateCopyOf accepts only level objects, so a template found by touch sets this flag
        // to true. From then on OnTriggerEnter returns at once, and the placer takes no second
        // template.
        isLevelObject = notification->isLevelObject;
    }
}

void NotificationBasedItemPlacer::OnTriggerEnter(platform::Collider& other) {
    if (isLevelObject) return;
    // The copy inside this call is virtual and already runs this class's version. After a
    // notification template, isLevelObject is set and the lookup below returns null.
    LevelBasedItemPlacer::OnTriggerEnter(other);
    if (ItemPlacer* copy = TemplateCopyOf(other, NotificationBasedItemPlacer::StaticType()))
        TakePlacerValuesFrom(copy);
}

// --- LizardPlaceInBook ---------------------------------------------------------------------

void LizardPlaceInBook::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    if (auto* turn = GetComponent<AnimationOfObject>()) turn->SetEnabled(true);
    LevelBasedItemPlacer::ApplyItem(item, point, UseOnInteraction);
}

// --- PlayerTaskManager ---------------------------------------------------------------------

void PlayerTaskManager::AddToCompletedTasks(PlayerTaskName taskName) {
    platform::Log::Debug("Task completed: " + platform::EnumName(taskName));
    // Appended without a check for duplicates; isCompleted in PlayerTask keeps one task from being
    // reported twice.
    task.push_back(taskName);
}
// Published in Awake so that tasks can find it; a manager that wakes later takes its place.
void PlayerTaskManager::Awake() { Instance = this; }

}  // namespace Pranklore_5

bool ItemDependency::IsItemLinked(ItemName item) const {
    return item == primaryDependencyItem || item == secondaryDependencyItems;
}

// Also tells which half of the pair the item is. For a pair A and B, B gives true with
// isPrimaryItem false and primaryItem A, while A gives true with isPrimaryItem true. primaryItem
// is written in the secondary case alone, so read it just then.
bool ItemDependency::IsItemLinked(ItemName itemName, bool& isPrimaryItem, ItemName& primaryItem) const {
    isPrimaryItem = false;
    if (itemName == primaryDependencyItem) {
        isPrimaryItem = true;
        return true;
    }
    if (itemName == secondaryDependencyItems) {
        primaryItem = primaryDependencyItem;
        return true;
    }
    return false;
}

void BreakfastLvlManager::OnTriggerEnter(platform::Collider& other) { LevelBasedItemPlacer::OnTriggerEnter(other); }
