/*
 * Carries out what a built level asks for: timed switching of its objects, lookup of its
 * collectables, the marks of placed items, and instructions tied to picking up or dropping an
 * item. LevelSpawner starts the timers after building the level, and ImmediateObjectManipulation
 * can cut them short. Instruction changes go through the hub's HUD and do nothing when a link of
 * that chain is null.
 */
#include "game_core/level/LevelData.h"

#include <algorithm>

#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/ItemCollection.h"

PL_REGISTER(LevelData)

namespace {
/// A delay list shorter than its object list is an authoring slip: the object switches at once.
float DelayAt(const std::vector<float>& times, std::size_t i) { return i < times.size() ? times[i] : 0.0f; }

void ShowInstruction(int index) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->mhud || !hub->mhud->instructionManager) return;
    hub->mhud->instructionManager->ShowNextInstruction(index);
}
}  // namespace

// The object is tested after the wait, because it can disappear while the timer runs.
Routine LevelData::SwitchAfter(Ref<GameObject> object, float delay, bool on) {
    co_await WaitForSeconds{delay};
    if (object) object->SetActive(on);
}

void LevelData::StartObjectManipulation() {
    // Delays pair with objects by index: three objects with the delays {2} switch after 2, 0 and 0
    // seconds.
    for (std::size_t i = 0; i < objectsToShowOnStart.size(); ++i)
        StartCoroutine(SwitchAfter(objectsToShowOnStart[i], DelayAt(timeBeforeObjectsAppearance, i), true));
    for (std::size_t i = 0; i < objectsToHideOnStart.size(); ++i)
        StartCoroutine(SwitchAfter(objectsToHideOnStart[i], DelayAt(timeBeforeObjectsDisappearance, i), false));
}

void LevelData::ImmediateObjectManipulation() {
    // Timers stop first, or an object in both lists could be shown again later by its pending
    // timer. Hiding runs after showing, so such an object ends up hidden.
    StopAllCoroutines();
    for (const Ref<GameObject>& object : objectsToShowOnStart)
        if (object) object->SetActive(true);
    for (const Ref<GameObject>& object : objectsToHideOnStart)
        if (object) object->SetActive(false);
}

Pranklore_5::ItemCollection* LevelData::CheckForLevelBasedItem(ItemName itemname) const {
    for (const Ref<Pranklore_5::ItemCollection>& item : levelItems)
        if (item && item->itemName == itemname) return item.get();
    return nullptr;
}

void LevelData::AddToFavourablePoints(bool b) { favourablePoints.push_back(b); }

// Marks have no identity, so one equal mark stands for another: removing false from {true, false,
// false} leaves {true, false}, and HasNegativeScenario still holds.
void LevelData::RemoveFromFavourablePoints(bool b) {
    auto it = std::find(favourablePoints.begin(), favourablePoints.end(), b);
    if (it != favourablePoints.end()) favourablePoints.erase(it);
}

bool LevelData::HasNegativeScenario() const {
    return std::find(favourablePoints.begin(), favourablePoints.end(), false) != favourablePoints.end();
}

const ItemContextPair* LevelData::PairFor(ItemName itemName) const {
    for (const ItemContextPair& pair : itemContextPairs)
        if (pair.itemName == itemName) return &pair;
    return nullptr;
}

void LevelData::UpdateContextByItem(ItemName itemName) {
    const ItemContextPair* pair = PairFor(itemName);
    if (!pair) return;
    platform::Log::Debug("Updating ");
    ShowInstruction(pair->contextToUpdate);
}

// The pair serves as a condition here; the index shown is the shared previousInstructionIndex, not
// the pair's contextToUpdate.
void LevelData::ContextByItemDrop(ItemName itemName) {
    if (!PairFor(itemName)) return;
    platform::Log::Debug("Updating ");
    ShowInstruction(Constant::previousInstructionIndex);
}
