#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/AnimatorController.h"
#include "player/ItemKinds.h"
#include "player/ItemRecords.h"
#include "teacher/TaskManager.h"

namespace Pranklore_5 {
class ItemCollection;
}

/// The colour of a door padlock and of the key that opens it.
PL_ENUM(doorKeyColor, RED = 0, GREEN = 1, BLUE = 2)
/// The colour of a closet padlock and of the key that opens it.
PL_ENUM(ChokeyKeyColor, RED = 0, GREEN = 1, BLUE = 2)

/// A door a level locks, or one the player came in through.
struct DoorLockInfo {
    PL_RECORD(DoorLockInfo, doorIndex, doorkeyColor, isPlaceTrap)

    /// Index into the door lock manager's list of every door of the house.
    int doorIndex = 0;
    doorKeyColor doorkeyColor = doorKeyColor::RED;
    /// A bear trap goes at the door's trap point when the record is used for traps.
    bool isPlaceTrap = false;
};

/// A window a level boards up, or one the player came in through.
struct WindowLockInfo {
    PL_RECORD(WindowLockInfo, windowIndex, isPlaceTrap)

    /// Index into the window lock manager's list of every window of the house.
    int windowIndex = 0;
    bool isPlaceTrap = false;
};

/// A closet a level locks.
struct ChockeyLockInfo {
    PL_RECORD(ChockeyLockInfo, chockeyIndex, chockeykeyColor)

    /// Index into the closet lock manager's list of every closet of the house.
    int chockeyIndex = 0;
    ChokeyKeyColor chockeykeyColor = ChokeyKeyColor::RED;
};

/// The description of one level, on the root of its template.
class LevelData : public Behaviour {
    PL_COMPONENT(LevelData, Behaviour)
    // Field list completed with level construction.
    PL_FIELDS(favourablePoints, itemContextPairs, levelItems)

    /// Marks of placed items: true favourable, false unfavourable.
    std::vector<bool> favourablePoints;
    std::vector<ItemContextPair> itemContextPairs;
    /// The level's own collectables, looked up by kind.
    std::vector<Ref<Pranklore_5::ItemCollection>> levelItems;

    /// The first level collectable of the kind, or null.
    Pranklore_5::ItemCollection* CheckForLevelBasedItem(ItemName itemname) const;
    void AddToFavourablePoints(bool b);
    /// Removes the first mark equal to `b`, if any.
    void RemoveFromFavourablePoints(bool b);
    /// The list is not empty and holds a false mark.
    bool HasNegativeScenario() const;
    /// Shows the instruction the level pairs with picking up the kind.
    void UpdateContextByItem(ItemName itemName);
    /// Shows the previous instruction again when the level pairs the dropped kind with one.
    void ContextByItemDrop(ItemName itemName);
};
