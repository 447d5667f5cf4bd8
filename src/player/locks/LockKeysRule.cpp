/*
 * Reports a load error for a lock whose keys a level does not give. CheckSceneLevels gathers what
 * the levels share into a House, then inspects each level template the spawner names. For each one
 * CheckLevel collects the item kinds on offer, has LocksOf list the locks with their keys, and
 * compares the two. Kinds are compared, not amounts or positions. The House points into the
 * scene's objects, so it must not outlive the call that fills it.
 */
#include "player/locks/LockKeysRule.h"

#include <set>
#include <string>
#include <vector>

#include "game_core/hints/HintRecords.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelRecommendedItems.h"
#include "game_core/level/LevelSpawner.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/doors/DoorManual.h"
#include "player/doors/InteractableDoor.h"
#include "player/inventory/GameplayStockInventoryCellsGenerator.h"
#include "player/inventory/InventoryList.h"
#include "player/items/ItemCollection.h"
#include "player/locks/CageLock.h"
#include "player/locks/ChockeyLockManager.h"
#include "player/locks/ChockeyLocked.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/DoorLocked.h"
#include "player/locks/WindowLockManager.h"
#include "player/locks/WindowLocked.h"

// Named, so the unity build's batches keep its helpers apart from those of other files.
namespace lock_keys_rule {

using platform::GameObject;
using platform::LoadError;
using Pranklore_5::CageLock;
using Pranklore_5::ClosetDoorsOpen;
using Pranklore_5::DoorLocked;
using Pranklore_5::ItemCollection;
using Pranklore_5::WindowLocked;
using Pranklore_5::WindowLockManager;
using Kinds = std::vector<ItemName>;

// Climbs from the object to the topmost parent, putting each name in front: a Cage under Room
// under House gives "House/Room/Cage".
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const platform::Transform* p = go.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

// The joint goes in front of every name but the first, so A and B with " or " give "A or B". An
// empty list gives empty text, which is why CheckLevel puts in "nothing" or "none" itself.
std::string Names(const Kinds& kinds, const char* joint) {
    std::string text;
    for (ItemName kind : kinds) text += (text.empty() ? "" : joint) + platform::EnumName(kind);
    return text;
}

// The first component in list order wins and later ones are ignored; null when no object has one.
// The pointer refers to the inspected object and does not own it.
template <typename T>
const T* First(const std::vector<const GameObject*>& objects) {
    for (const GameObject* go : objects)
        if (const T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

/// The item catalog of the run: the kinds it can sell and each level's important and
/// recommended items.
struct Catalog {
    std::set<ItemName> kinds;
    std::vector<LevelWithRecommendations> levels;

    // Copies the kinds and the level records, so the catalog keeps no pointer to the list it was
    // read from. Without recommendations, levels stays as it was.
    void Take(const InventoryList& list) {
        for (const InventoryItem& item : list.inventoryItems) kinds.insert(item.itemName);
        if (list.levelRecommendations) levels = list.levelRecommendations->levelRecommendedItems;
    }
    // The loop runs to the end, so the last of several matching records wins: with two for episode
    // 1, level 2, the second is returned. Null when none matches.
    const LevelWithRecommendations* For(int episode, int level) const {
        const LevelWithRecommendations* found = nullptr;
        for (const LevelWithRecommendations& entry : levels)
            if (entry.LevelIndex == level && entry.EpisodeIndex == episode) found = &entry;
        return found;
    }
};

/// The catalog the scene holds, or else the one its run brings from the first scene, which
/// keeps it across scene loads.
Catalog FindCatalog(platform::World& world, const std::vector<const GameObject*>& objects) {
    Catalog catalog;
    // A list in the scene settles the matter, even an empty one; the first scene is opened just
    // when there is none.
    if (const InventoryList* list = First<InventoryList>(objects)) {
        catalog.Take(*list);
        return catalog;
    }
    const std::string& first = world.content().project().firstScene;
    platform::InspectScene(world, first, [&](const std::vector<const GameObject*>& kept, const std::string&) {
        if (const InventoryList* list = First<InventoryList>(kept)) catalog.Take(*list);
    });
    // Still empty when neither scene has a list. Nothing then counts as sold, so hints and tray
    // add no kinds in CheckLevel.
    return catalog;
}

/// The kinds the placers of the template at `path` take: `root` only the root's `T`, else every `T` in it.
template <typename T>
Kinds TemplateKeys(platform::World& world, const TemplateRef& ref, bool root) {
    Kinds keys;
    // An unset template adds no keys of its own; a door's colour key can still be added in
    // LocksOf.
    if (ref.empty()) return keys;
    platform::InspectTemplate(world, ref.path, [&](const std::vector<const GameObject*>& objects, const std::string&) {
        for (const GameObject* go : objects) {
            if (const T* placer = go->GetComponent<T>())
                keys.insert(keys.end(), placer->dependencyItems.begin(), placer->dependencyItems.end());
            // Ends after the first object, which is taken to be the template's root, whether or
            // not it had a placer.
            if (root) break;
        }
    });
    return keys;
}

/// What stands in the scene around every level: its lock managers, with the padlocks and
/// boardings they put up, its own items and cages, and the tray and catalog of the run.
struct House {
    // A manager pointer stays null when the scene has no such manager, and LocksOf then lists no
    // locks of that sort.
    const DoorLockManager* doors = nullptr;
    const WindowLockManager* windows = nullptr;
    const ChockeyLockManager* closets = nullptr;
    Kinds doorLockKeys, mainDoorLockKeys, boardingKeys;
    std::set<ItemName> items;
    std::vector<const CageLock*> cages;
    const GameplayStockInventoryCellsGenerator* tray = nullptr;
    Catalog catalog;
};

// Reads every ItemCollection on an object, not just the first. The set drops duplicates and
// amounts, so one item of a kind satisfies all locks that take it.
void AddItems(const std::vector<const GameObject*>& objects, std::set<ItemName>& items) {
    for (const GameObject* go : objects)
        for (const ItemCollection* item : go->GetComponents<ItemCollection>()) items.insert(item->itemName);
}

/// One lock of a level and the kinds that open it.
struct Lock {
    // The first three tell the error where the lock is authored; the last opens its message.
    std::string file, object, field, what;
    Kinds keys;
};

/// The locks the level puts up through the lock managers, and the cages of the scene and the level.
std::vector<Lock> LocksOf(const House& house, const LevelData& data, int level,
                          const std::vector<const GameObject*>& built, const std::string& file,
                          const std::string& sceneFile) {
    std::vector<Lock> locks;
    const std::string root = data.gameObject().name();
    // Takes the template's keys by value, so each lock extends its own copy. With keys {A} and
    // colour 2, a table of three entries gives {A, byColour[2]}; a table of two leaves {A}.
    const auto colourKey = [](const std::vector<ItemName>& byColour, std::size_t colour, Kinds keys) {
        if (colour < byColour.size()) keys.push_back(byColour[colour]);
        return keys;
    };
    if (house.closets)
        for (std::size_t i = 0; i < data.chockeysToLock.size(); ++i) {
            const ChockeyLockInfo& info = data.chockeysToLock[i];
            const auto& all = house.closets->allChockeys;
            const auto index = static_cast<std::size_t>(info.chockeyIndex);
            // The sign is tested on the original int and the upper bound on the unsigned copy,
            // before the entry is touched. A record without a closet or without a padlock on it
            // lists no lock.
            if (info.chockeyIndex < 0 || index >= all.size() || !all[index] || !all[index]->LockOnChockey) continue;
            const ClosetDoorsOpen& closet = *all[index];
            locks.push_back(Lock{file, root, "LevelData.chockeysToLock[" + std::to_string(i) + "]",
                                 "the closet " + closet.gameObject().name() + "'s " +
                                     platform::EnumName(info.chockeykeyColor) + " padlock",
                                 colourKey(house.closets->chockeyLockDependency,
                                           static_cast<std::size_t>(info.chockeykeyColor),
                                           closet.LockOnChockey->dependencyItems)});
        }
    // The first level of an episode never gets its door and window locks.
    if (level != 1 && house.doors)
        for (std::size_t i = 0; i < data.doorsToLock.size(); ++i) {
            const DoorLockInfo& info = data.doorsToLock[i];
            const auto& all = house.doors->allDoors;
            const auto index = static_cast<std::size_t>(info.doorIndex);
            if (info.doorIndex < 0 || index >= all.size() || !all[index]) continue;
            // The same test as in DoorLockManager::LockDoors. The two must change together, or the
            // keys would be read from the wrong padlock template.
            const bool main = info.doorIndex == 2 || info.doorIndex == 45;
            locks.push_back(Lock{file, root, "LevelData.doorsToLock[" + std::to_string(i) + "]",
                                 "the door " + all[index]->gameObject().name() + "'s " +
                                     platform::EnumName(info.doorkeyColor) + " padlock",
                                 colourKey(house.doors->doorLockDependency, static_cast<std::size_t>(info.doorkeyColor),
                                           main ? house.mainDoorLockKeys : house.doorLockKeys)});
        }
    if (level != 1 && house.windows)
        for (std::size_t i = 0; i < data.windowsToLock.size(); ++i) {
            const WindowLockInfo& info = data.windowsToLock[i];
            const auto& all = house.windows->allWindows;
            const auto index = static_cast<std::size_t>(info.windowIndex);
            if (info.windowIndex < 0 || index >= all.size() || !all[index]) continue;
            // Window records carry no colour here, so all boardings share the keys collected from
            // the one boarding template.
            locks.push_back(Lock{file, root, "LevelData.windowsToLock[" + std::to_string(i) + "]",
                                 "the boarding of the window " + all[index]->gameObject().name(), house.boardingKeys});
        }
    // Cages of the scene stand around every level, so they are listed again for each one. Their
    // errors name the scene's file, and the level appears in the text instead.
    for (const CageLock* cage : house.cages)
        locks.push_back(Lock{sceneFile, PathOf(cage->gameObject()), "CageLock.dependencyItems",
                             "the cage padlock in the level '" + root + "'", cage->dependencyItems});
    for (const GameObject* go : built)
        if (const CageLock* cage = go->GetComponent<CageLock>())
            locks.push_back(Lock{file, PathOf(*go), "CageLock.dependencyItems", "the cage padlock", cage->dependencyItems});
    return locks;
}

// Builds the set of obtainable kinds first, then tests the locks against it. A template without
// LevelData is passed over with no error.
void CheckLevel(const House& house, int episode, int level, const std::vector<const GameObject*>& built,
                const std::string& file, const std::string& sceneFile, std::vector<LoadError>& errors) {
    const LevelData* data = First<LevelData>(built);
    if (!data) return;
    // A copy for this level, so what one level offers does not count for the next.
    std::set<ItemName> given = house.items;
    AddItems(built, given);
    // A kind the catalog does not sell can be neither bought nor taken from the stock.
    const auto sold = [&](ItemName kind) { return house.catalog.kinds.count(kind) > 0; };
    // A hint counts when it has a buy option and the catalog sells its item.
    for (const ContextualHints& step : data->contexualHints)
        for (const Hint& hint : step.hints)
            if (hint.hasBuyOption && sold(hint.itemToPurchase)) given.insert(hint.itemToPurchase);
    Kinds tray;
    if (house.tray) {
        const LevelWithRecommendations* record = house.catalog.For(episode, level);
        // Asks the generator's own CellOrder for the cells instead of repeating its rules here. A
        // level without a record passes two empty lists, leaving the generator's own cells as the
        // input.
        tray = GameplayStockInventoryCellsGenerator::CellOrder(house.tray->itemCellsToProduce,
                                                               record ? record->importantLevelItems : Kinds{},
                                                               record ? record->levelRecommendedItems : Kinds{});
        for (ItemName kind : tray)
            if (sold(kind)) given.insert(kind);
    }
    for (const Lock& lock : LocksOf(house, *data, level, built, file, sceneFile)) {
        bool opens = false;
        // One matching key is enough: keys {A, B} with B given pass. A lock with no keys never
        // passes and is reported as opening only with "nothing".
        for (ItemName key : lock.keys) opens = opens || given.count(key);
        if (opens) continue;
        errors.push_back(LoadError{lock.file, lock.object, lock.field,
                                   lock.what + " opens only with " +
                                       (lock.keys.empty() ? std::string("nothing") : Names(lock.keys, " or ")) +
                                       ", which neither the level nor its stock tray (" +
                                       (tray.empty() ? std::string("none") : Names(tray, ", ")) + ") gives"});
    }
}

void CheckSceneLevels(platform::World& world, const std::string&, const std::vector<const GameObject*>& objects,
                      const std::string& file, std::vector<LoadError>& errors) {
    const LevelSpawner* spawner = First<LevelSpawner>(objects);
    if (!spawner) return;
    House house;
    house.doors = First<DoorLockManager>(objects);
    house.windows = First<WindowLockManager>(objects);
    house.closets = First<ChockeyLockManager>(objects);
    house.tray = First<GameplayStockInventoryCellsGenerator>(objects);
    if (house.doors) {
        // A door padlock is read from the root alone, like the GetComponent on the copy in
        // LockDoors. The boarding below is searched throughout, because LockWindows takes
        // WindowLocked from the children.
        house.doorLockKeys = TemplateKeys<DoorLocked>(world, house.doors->LockObjectToInstantiate, true);
        house.mainDoorLockKeys = TemplateKeys<DoorLocked>(world, house.doors->MainDoorLockObjectToInstantiate, true);
    }
    if (house.windows) house.boardingKeys = TemplateKeys<WindowLocked>(world, house.windows->LockObjectToInstantiate, false);
    AddItems(objects, house.items);
    for (const GameObject* go : objects)
        if (const CageLock* cage = go->GetComponent<CageLock>()) house.cages.push_back(cage);
    house.catalog = FindCatalog(world, objects);
    // Pairs each list with its episode number, since the position in this array does not match it:
    // levelEp0 comes last.
    const std::pair<const std::vector<LevelsList>*, int> episodes[] = {
        {&spawner->levelEp1, 1}, {&spawner->levelEp2, 2}, {&spawner->levelEp3, 3}, {&spawner->levelEp0, 0}};
    for (const auto& entry : episodes) {
        const int episode = entry.second;
        for (std::size_t i = 0; i < entry.first->size(); ++i) {
            // Levels count from 1 while the list counts from 0, so entry 0 is level 1, whose door
            // and window locks LocksOf leaves out.
            const int level = static_cast<int>(i) + 1;
            // One entry can name several templates; each is checked on its own under the same
            // level number.
            for (const std::string& name : (*entry.first)[i].levelNames)
                platform::InspectTemplate(world, "Levels/" + name,
                                          [&](const std::vector<const GameObject*>& built, const std::string& at) {
                                              CheckLevel(house, episode, level, built, at, file, errors);
                                          });
        }
    }
}

}  // namespace lock_keys_rule

void AddLockKeysRule() {
    platform::AddSceneLayoutRule("lock keys in each level", &lock_keys_rule::CheckSceneLevels);
}
