#pragma once

#include <string>
#include <vector>

#include "game_core/hints/HintRecords.h"
#include "game_core/level/LevelRecords.h"
#include "platform/ComponentBase.h"
#include "platform/animation/AnimatorController.h"
#include "player/items/ItemKinds.h"
#include "player/items/ItemRecords.h"
#include "teacher/routine/TaskRecords.h"

namespace Pranklore_5 {
class ItemCollection;
}

/// The description of one level, on the root of its template.
class LevelData : public Behaviour {
    PL_COMPONENT(LevelData, Behaviour)
    PL_FIELDS(favourablePoints, giveInstructionInStart, IsTutorialLevel, itemContextPairs, levelItems,
              objectsToShowOnStart, objectsToHideOnStart, timeBeforeObjectsAppearance, timeBeforeObjectsDisappearance,
              showHUDInStart, canSkipeCinematic, animatorForLevel, fullScreenStartTaskNum, fullScreenEndTaskNum,
              PlayerStartPosition, NeighbourStartPosition, contexualHints, doorsToLock, windowsToLock, chockeysToLock,
              enemyTasksInLevels, Instructions, isBotMode, EnemySpeed, DistanceFromPlayerForRandomMovement,
              delayForEnemyMovement, remainingTimeValueForMovingToPlayer, skipCinematicWaitTime)
    PL_METHODS(StartObjectManipulation, ImmediateObjectManipulation)

    /// Marks of placed items: true favourable, false unfavourable.
    std::vector<bool> favourablePoints;
    /// Show instruction 0 as soon as the level is built.
    bool giveInstructionInStart = false;
    bool IsTutorialLevel = false;
    std::vector<ItemContextPair> itemContextPairs;
    /// The level's own collectables, looked up by kind.
    std::vector<Ref<Pranklore_5::ItemCollection>> levelItems;
    /// Objects switched on, and off, once their delay has passed after the level is built.
    std::vector<Ref<GameObject>> objectsToShowOnStart, objectsToHideOnStart;
    /// Seconds before each object of the show and hide lists switches, by index. [Limit: >= 0]
    std::vector<float> timeBeforeObjectsAppearance, timeBeforeObjectsDisappearance;
    /// The HUD comes back when the teacher's intro cutaway ends.
    bool showHUDInStart = true;
    /// The intro cutaway may be skipped on replays.
    bool canSkipeCinematic = true;
    /// Replaces the teacher's animation controller for this level; none keeps hers.
    platform::RuntimeAnimatorController animatorForLevel;
    /// The teacher task numbers at which her full-screen cutaway starts and ends.
    int fullScreenStartTaskNum = 1, fullScreenEndTaskNum = 3;
    /// Where the player and the teacher start.
    Ref<Transform> PlayerStartPosition, NeighbourStartPosition;
    /// The hints of each instruction step.
    std::vector<ContextualHints> contexualHints;
    std::vector<DoorLockInfo> doorsToLock;
    std::vector<WindowLockInfo> windowsToLock;
    std::vector<ChockeyLockInfo> chockeysToLock;
    /// The teacher's ordered tasks.
    std::vector<EnemyTasksInLevel> enemyTasksInLevels;
    /// The level's instruction steps.
    std::vector<std::string> Instructions;
    /// The teacher roams around the player instead of doing tasks.
    bool isBotMode = false;
    float EnemySpeed = 0;
    float DistanceFromPlayerForRandomMovement = 0;
    /// Handed to the teacher with her tasks; her routine starts at once all the same.
    float delayForEnemyMovement = 0;
    /// The start value of the teacher's walk-to-player countdown, in seconds.
    int remainingTimeValueForMovingToPlayer = 80;
    /// Seconds before the skip button of the intro cutaway is decided.
    int skipCinematicWaitTime = 2;

    /// Starts one timer per object of the show and hide lists.
    void StartObjectManipulation();
    /// Stops the timers and gives every listed object its final state at once.
    void ImmediateObjectManipulation();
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

private:
    Routine SwitchAfter(Ref<GameObject> object, float delay, bool on);
    const ItemContextPair* PairFor(ItemName itemName) const;
};
