#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Validate.h"
#include "support/TestWorld.h"

namespace {

// A yard whose spawner builds two levels of episode 1, "Shed" (level 1) and "Barn" (level 2),
// around two padlocked closets, three doors (index 2 a main door, whose padlock takes no lock
// pick), a boarded window and a kennel whose cage padlock wants its own key. The yard gives a
// lock pick to every level. The tray's default cells are HAMMER, REDDOORKEY, BLUEDOORKEY: with
// the energy drink first, level 1's tray is cut before BLUEDOORKEY, and level 2's, which puts
// its important GREENDOORKEY first, before REDDOORKEY. The catalog sells no GREENDOORKEY.
const char* kLockedYard = R"({"objects": [
  {"name": "Catalog",
   "components": [{"type": "InventoryList", "levelRecommendations": {"ref": "Catalog/Recommended"},
     "inventoryItems": [{"itemName": "REDDOORKEY"}, {"itemName": "BLUEDOORKEY"}, {"itemName": "LOCKPICK"},
                        {"itemName": "HAMMER"}, {"itemName": "CAGELOCKKEY"}]}],
   "children": [{"name": "Recommended", "components": [{"type": "LevelRecommendedItems", "levelRecommendedItems": [
     {"LevelIndex": 2, "EpisodeIndex": 1, "importantLevelItems": ["GREENDOORKEY"]}]}]}]},
  {"name": "Tray", "components": [{"type": "GameplayStockInventoryCellsGenerator",
                                   "itemCellsToProduce": ["HAMMER", "REDDOORKEY", "BLUEDOORKEY"]}]},
  {"name": "Lockpick", "components": [{"type": "ItemCollection", "itemName": "LOCKPICK"}]},
  {"name": "Wardrobe", "components": [{"type": "ClosetDoorsOpen", "LockOnChockey": {"ref": "Wardrobe/Padlock"}}],
   "children": [{"name": "Padlock", "active": false, "components": [{"type": "ChockeyLocked"}]}]},
  {"name": "Cupboard", "components": [{"type": "ClosetDoorsOpen", "LockOnChockey": {"ref": "Cupboard/Padlock"}}],
   "children": [{"name": "Padlock", "active": false, "components": [{"type": "ChockeyLocked"}]}]},
  {"name": "Door0", "components": [{"type": "DoorManual"}]},
  {"name": "Door1", "components": [{"type": "DoorManual"}]},
  {"name": "FrontDoor", "components": [{"type": "DoorManual"}]},
  {"name": "Window0", "components": [{"type": "InteractableDoor"}]},
  {"name": "Kennel", "children": [
    {"name": "Padlock", "components": [{"type": "CageLock", "dependencyItems": ["CAGELOCKKEY"]}]}]},
  {"name": "Locks", "components": [
    {"type": "DoorLockManager", "allDoors": [{"ref": "Door0"}, {"ref": "Door1"}, {"ref": "FrontDoor"}],
     "doorLockDependency": ["REDDOORKEY", "GREENDOORKEY", "BLUEDOORKEY"],
     "LockObjectToInstantiate": "Locks/YardPadlock", "MainDoorLockObjectToInstantiate": "Locks/YardMainPadlock"},
    {"type": "WindowLockManager", "allWindows": [{"ref": "Window0"}], "LockObjectToInstantiate": "Locks/YardBoards"},
    {"type": "ChockeyLockManager", "allChockeys": [{"ref": "Wardrobe"}, {"ref": "Cupboard"}],
     "chockeyLockDependency": ["REDDOORKEY", "GREENDOORKEY", "BLUEDOORKEY"]}]},
  {"name": "LevelSpawner", "components": [{"type": "LevelSpawner",
                                           "levelEp1": [{"levelNames": ["Shed"]}, {"levelNames": ["Barn"]}]}]}
]})";

// Level 1 locks the wardrobe blue (cut from its tray, reported) and the cupboard red (its tray
// has it); its main-door padlock is never put up in a first level; the kennel's key is nowhere.
const char* kShed = R"({"object": {"name": "Shed", "components": [{"type": "LevelData",
  "chockeysToLock": [{"chockeyIndex": 0, "chockeykeyColor": "BLUE"}, {"chockeyIndex": 1, "chockeykeyColor": "RED"}],
  "doorsToLock": [{"doorIndex": 2, "doorkeyColor": "BLUE"}]}]}})";

// Level 2 lays the blue key and the kennel's key, and a hint offers the red key: the wardrobe,
// the cupboard, the kennel and an ordinary door's padlock (the lock pick) open; the main door's
// green padlock does not (its tray cell is not sold), nor the boarding, which wants a crowbar.
const char* kBarn = R"({"object": {"name": "Barn", "components": [{"type": "LevelData",
  "chockeysToLock": [{"chockeyIndex": 0, "chockeykeyColor": "BLUE"}, {"chockeyIndex": 1, "chockeykeyColor": "RED"}],
  "doorsToLock": [{"doorIndex": 0, "doorkeyColor": "GREEN"}, {"doorIndex": 2, "doorkeyColor": "GREEN"}],
  "windowsToLock": [{"windowIndex": 0}],
  "contexualHints": [{"hints": [{"hint": "The red key is for sale.", "hasBuyOption": true,
                                 "itemToPurchase": "REDDOORKEY"}]}]}],
  "children": [
    {"name": "BlueKey", "components": [{"type": "ItemCollection", "itemName": "BLUEDOORKEY"}]},
    {"name": "KennelKey", "components": [{"type": "ItemCollection", "itemName": "CAGELOCKKEY"}]}]}})";

const char* kPadlock = R"({"object": {"name": "YardPadlock", "components": [
  {"type": "DoorLocked", "dependencyItems": ["LOCKPICK"]}]}})";
const char* kMainPadlock = R"({"object": {"name": "YardMainPadlock", "components": [{"type": "DoorLocked"}]}})";
const char* kBoards = R"({"object": {"name": "YardBoards", "children": [
  {"name": "Planks", "components": [{"type": "WindowLocked", "dependencyItems": ["CROWBAR"]}]}]}})";

TEST(LockKeys, ValidateReportsEachLockOfALevelWhoseKeyNeitherTheLevelNorItsTrayGives) {
    testing_support::TestWorld w;
    w.content->AddScene("Yard", kLockedYard);
    w.content->AddTemplate("Levels/Shed", kShed);
    w.content->AddTemplate("Levels/Barn", kBarn);
    w.content->AddTemplate("Locks/YardPadlock", kPadlock);
    w.content->AddTemplate("Locks/YardMainPadlock", kMainPadlock);
    w.content->AddTemplate("Locks/YardBoards", kBoards);
    const platform::ValidationReport report = platform::ValidateContent(w.content);

    std::set<std::string> reported;
    for (const platform::LoadError& e : report.errors)
        if (e.message.find("neither the level nor its stock tray") != std::string::npos)
            reported.insert(e.object + " " + e.field + (e.message.find("'Shed'") != std::string::npos ? " in Shed" : ""));
    const std::set<std::string> expected = {
        "Shed LevelData.chockeysToLock[0]",
        "Kennel/Padlock CageLock.dependencyItems in Shed",
        "Barn LevelData.doorsToLock[1]",
        "Barn LevelData.windowsToLock[0]",
    };
    EXPECT_EQ(reported, expected);
    for (const platform::LoadError& e : report.errors)
        if (e.field == "LevelData.chockeysToLock[0]") {
            EXPECT_NE(e.file.find("Shed"), std::string::npos) << "told in the level's own file: " << e.file;
            EXPECT_NE(e.message.find("the closet Wardrobe's BLUE padlock opens only with BLUEDOORKEY"), std::string::npos)
                << e.message;
            EXPECT_NE(e.message.find("(ENERGY_DRINK, HAMMER, REDDOORKEY)"), std::string::npos) << e.message;
        }
}

}  // namespace
