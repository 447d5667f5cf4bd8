#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game_core/level/LevelRecords.h"
#include "platform/ComponentBase.h"

class LevelData;

/// Builds the chosen level from its template into the gameplay scene, and keeps the doors and
/// windows through which the player has entered the house over all levels.
class LevelSpawner : public Behaviour {
    PL_COMPONENT(LevelSpawner, Behaviour)
    PL_FIELDS(levelEp1, levelEp2, levelEp3, levelEp0, currentLevelObject, levelVariationNum,
              doorsUsedForPlayerEnterance, windowsUsedForPlayerEnterance, energyDrinks)
    PL_METHODS(CreateLevel, TaskToDoWithDelayAfterLevelSpawn, CheckForTutorialLevel, ToggleEnergyDrinks,
               DisableCurrentMarkedDoors, LockCurrentMarkedDoors)

    /// The levels of each episode; the entry of level n is at index n - 1.
    std::vector<LevelsList> levelEp1, levelEp2, levelEp3, levelEp0;
    /// The level being built, 1-based; outlives the scene.
    inline static int currentLevel = 1;
    /// The description of the created template.
    Ref<LevelData> currentLevelObject;
    /// The index of the variant built.
    int levelVariationNum = 0;
    /// A variant asked for by its template name (the runner's --variant): the next build takes
    /// it in place of the usual choice, once, and clears it. Empty: the usual choice.
    inline static std::string requestedVariant;
    /// The entrances the player has used, over all levels; loaded at start, saved when disabled.
    std::vector<DoorLockInfo> doorsUsedForPlayerEnterance;
    std::vector<WindowLockInfo> windowsUsedForPlayerEnterance;
    /// The parent of the level's energy drink pick-ups.
    Ref<GameObject> energyDrinks;

    /// The level list of `Constant::currentEpisode`: 0, 2 and 3 their own, any other episode 1's.
    std::vector<LevelsList>& getLevels();
    /// Whether the entry of the current level is a tutorial entry.
    bool IsCurrentLevelTutorial();
    /// Stores a tutorial entry of the current level as played.
    void CheckForTutorialLevel();
    void ToggleEnergyDrinks(bool b);
    void DisableCurrentMarkedDoors();
    void LockCurrentMarkedDoors();
    /// The recorded entrances from the store; an empty or unreadable text gives an empty list.
    std::vector<DoorLockInfo> GetDoorLockDataFromJson();
    std::vector<WindowLockInfo> GetWindowsLockDataFromJson();
    /// The template name of the variant built, or empty before a build.
    std::string BuiltVariantName();
    /// Creates the current level's template and applies it to the scene.
    void CreateLevel();
    /// Traps and locks at the entrances, 1.5 s after the level is built.
    void TaskToDoWithDelayAfterLevelSpawn();

    /// The stored forms of the entrance lists: compact JSON, fields in order, colours as numbers.
    static std::string WriteDoorEntries(const std::vector<DoorLockInfo>& doors);
    static std::string WriteWindowEntries(const std::vector<WindowLockInfo>& windows);
    /// The lists read back; nullopt when the text is not a readable list.
    static std::optional<std::vector<DoorLockInfo>> ReadDoorEntries(const std::string& text);
    static std::optional<std::vector<WindowLockInfo>> ReadWindowEntries(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    /// The entry of the current level, or null when the list has none for it.
    LevelsList* CurrentEntry();
    bool started_ = false;
};
