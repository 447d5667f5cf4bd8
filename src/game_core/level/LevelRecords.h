#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

class DoorManual;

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

/// One level of an episode: its template variants and the doors it closes.
struct LevelsList {
    PL_RECORD(LevelsList, name, levelNames, isTutorialLevel, doorsToCloseForPlayer, doorsToDisable)

    /// A label for the authors.
    std::string name;
    /// The variants, each a template under "Levels/". A tutorial entry builds the first on its
    /// first play and one of the others on replays.
    std::vector<std::string> levelNames;
    bool isTutorialLevel = false;
    /// Doors the player cannot use in this level.
    std::vector<Ref<DoorManual>> doorsToCloseForPlayer;
    /// Doors a scene hook closes for good in this level.
    std::vector<Ref<DoorManual>> doorsToDisable;

    /// The player can no longer use the doors of `doorsToCloseForPlayer`.
    void LockDoors();
    /// Closes the doors of `doorsToDisable` to the teacher too and switches them off.
    void DisableLockedDoors();
};

/// Whether an entrance tracker stands at a door or a window.
PL_ENUM(EnterenceType, door = 1, window = 2)
