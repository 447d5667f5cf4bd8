/*
 * Chooses a level variant, instantiates its template and hands the settings in its LevelData to
 * the HUD, assistant, teacher, player and lock managers. Awake settles the level number; Start
 * loads the stored entrance lists and calls CreateLevel, which schedules the entrance traps and
 * the door and window locks for 1.5 seconds later. OnDisable writes the entrance lists back as
 * JSON. The level entry is looked up afresh from Constant::currentEpisode and currentLevel, so the
 * episode has to be set before Start and stay unchanged while the level is in play.
 */
#include "game_core/level/LevelSpawner.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <nlohmann/json.hpp>

#include "game_core/hints/Assistant.h"
#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/cinematics/CameraWaypointMovement.h"
#include "level_content/reactions/BlanketTrigger.h"
#include "level_content/reactions/Finish.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/doors/DoorManual.h"
#include "player/locks/ChockeyLockManager.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/WindowLockManager.h"
#include "player/pupil/PlayerController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyAI.h"

PL_REGISTER(LevelSpawner)

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// --- stored entrance lists -------------------------------------------------------------

namespace {
/// A missing field keeps `out`; a present one must be a whole number that fits.
bool ReadInt(const Json& entry, const char* key, int& out) {
    const auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_number_integer()) return false;
    // Large unsigned values are refused before the signed conversion, which would wrap them:
    // 18446744073709551615 would become -1 and pass the range test below.
    if (it->is_number_unsigned() && it->get<unsigned long long>() > std::numeric_limits<int>::max()) return false;
    const long long value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadBool(const Json& entry, const char* key, bool& out) {
    const auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

/// A colour is one of the three key colours.
bool IsColour(int value) { return value >= 0 && value <= 2; }

/// The stored list parsed, or null when the text is not a JSON list of objects. An empty text
/// is the value before the first save and reads as an empty list.
std::optional<Json> ParseList(const std::string& text) {
    if (text.empty()) return Json::array();
    // With exceptions turned off, malformed text yields a discarded value, which is not an array,
    // so the next test covers both bad syntax and a wrong top-level type.
    Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_array()) return std::nullopt;
    // Looking up a key in a non-object finds nothing, and missing fields keep their defaults, so
    // without this check the list [5] would read as an entry for door 0.
    for (const Json& entry : parsed)
        if (!entry.is_object()) return std::nullopt;
    return parsed;
}
}  // namespace

// The ordered JSON type keeps the fields in the order they are set. Door 4 with a blue key and a
// trap becomes [{"doorIndex":4,"doorkeyColor":2,"isPlaceTrap":true}], and an empty list becomes
// [].
std::string LevelSpawner::WriteDoorEntries(const std::vector<DoorLockInfo>& doors) {
    OrderedJson out = OrderedJson::array();
    for (const DoorLockInfo& door : doors) {
        OrderedJson entry = OrderedJson::object();
        entry["doorIndex"] = door.doorIndex;
        entry["doorkeyColor"] = static_cast<int>(door.doorkeyColor);
        entry["isPlaceTrap"] = door.isPlaceTrap;
        out.push_back(std::move(entry));
    }
    return out.dump();
}

std::string LevelSpawner::WriteWindowEntries(const std::vector<WindowLockInfo>& windows) {
    OrderedJson out = OrderedJson::array();
    for (const WindowLockInfo& window : windows) {
        OrderedJson entry = OrderedJson::object();
        entry["windowIndex"] = window.windowIndex;
        entry["isPlaceTrap"] = window.isPlaceTrap;
        out.push_back(std::move(entry));
    }
    return out.dump();
}

// One bad entry rejects the whole list rather than being dropped. Missing fields are accepted:
// {"doorIndex":3} reads as door 3 with a red key and no trap.
std::optional<std::vector<DoorLockInfo>> LevelSpawner::ReadDoorEntries(const std::string& text) {
    const std::optional<Json> list = ParseList(text);
    if (!list) return std::nullopt;
    std::vector<DoorLockInfo> doors;
    for (const Json& entry : *list) {
        DoorLockInfo door;
        // The colour is read as a plain int and checked before the cast, so a stored 3 is refused
        // instead of becoming a doorKeyColor with no name.
        int colour = 0;
        if (!ReadInt(entry, "doorIndex", door.doorIndex) || !ReadInt(entry, "doorkeyColor", colour) ||
            !IsColour(colour) || !ReadBool(entry, "isPlaceTrap", door.isPlaceTrap))
            return std::nullopt;
        door.doorkeyColor = static_cast<doorKeyColor>(colour);
        doors.push_back(door);
    }
    return doors;
}

std::optional<std::vector<WindowLockInfo>> LevelSpawner::ReadWindowEntries(const std::string& text) {
    const std::optional<Json> list = ParseList(text);
    if (!list) return std::nullopt;
    std::vector<WindowLockInfo> windows;
    for (const Json& entry : *list) {
        WindowLockInfo window;
        if (!ReadInt(entry, "windowIndex", window.windowIndex) || !ReadBool(entry, "isPlaceTrap", window.isPlaceTrap))
            return std::nullopt;
        windows.push_back(window);
    }
    return windows;
}

// An empty optional means unreadable text and is logged; a valid list without entries is returned
// without a message.
std::vector<DoorLockInfo> LevelSpawner::GetDoorLockDataFromJson() {
    if (auto doors = ReadDoorEntries(PreferenceManager::GetDoorsUsedForPlayerEnterance())) return *doors;
    platform::Log::Error("LevelSpawner: stored PlayerEnteranceDoors is not a list of door entries; starting without");
    return {};
}

std::vector<WindowLockInfo> LevelSpawner::GetWindowsLockDataFromJson() {
    if (auto windows = ReadWindowEntries(PreferenceManager::GetWindowsUsedForPlayerEnterance())) return *windows;
    platform::Log::Error(
        "LevelSpawner: stored PlayerEnteranceWindows is not a list of window entries; starting without");
    return {};
}

// --- LevelSpawner ----------------------------------------------------------------------

void LevelSpawner::Awake() {
    if (Constant::ReplayLevel > 0) {
        // A retry from the level-complete screen.
        currentLevel = Constant::ReplayLevel;
        // CurrLevel has to follow the retry too, because the delayed lock step and the progression
        // event read it instead of currentLevel. Clearing ReplayLevel then lets the next spawner
        // take CurrLevel again.
        Constant::CurrLevel = Constant::ReplayLevel;
        Constant::ReplayLevel = 0;
    } else {
        currentLevel = Constant::CurrLevel;
    }
}

void LevelSpawner::Start() {
    doorsUsedForPlayerEnterance = GetDoorLockDataFromJson();
    windowsUsedForPlayerEnterance = GetWindowsLockDataFromJson();
    // Set after both lists are loaded, which is what allows OnDisable to save them.
    started_ = true;
    // Energy is unlimited, so the level's energy drinks are not offered.
    ToggleEnergyDrinks(false);
    CreateLevel();
}

void LevelSpawner::OnDisable() {
    // Lists that were never loaded would write over the stored records with nothing.
    if (!started_) return;
    platform::Log::Debug("Start Data saving....");
    PreferenceManager::SetDoorsUsedForPlayerEnterance(WriteDoorEntries(doorsUsedForPlayerEnterance));
    PreferenceManager::SetWindowsUsedForPlayerEnterance(WriteWindowEntries(windowsUsedForPlayerEnterance));
    platform::Log::Debug("Data saved successfully.");
}

// Any episode other than 0, 2 and 3 falls back to the list of episode 1. The result is a
// reference, so callers work on the spawner's own entries.
std::vector<LevelsList>& LevelSpawner::getLevels() {
    switch (Constant::currentEpisode) {
        case 0: return levelEp0;
        case 2: return levelEp2;
        case 3: return levelEp3;
        default: return levelEp1;
    }
}

LevelsList* LevelSpawner::CurrentEntry() {
    std::vector<LevelsList>& levels = getLevels();
    // Level numbers start at 1, so level 1 is entry 0. Unlike CreateLevel, this does not clamp: an
    // outside number gives null, and the callers built on it then do nothing or report false or an
    // empty name.
    const int index = currentLevel - 1;
    if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(index)];
}

bool LevelSpawner::IsCurrentLevelTutorial() {
    const LevelsList* entry = CurrentEntry();
    return entry && entry->isTutorialLevel;
}

void LevelSpawner::CheckForTutorialLevel() {
    // Uses the same zero-based number that CreateLevel passes to IsTutorialLevelPlayed, so from
    // then on the level is built as a replay. The two must stay in step.
    if (IsCurrentLevelTutorial()) PreferenceManager::SetTutorialLevelPlayed(currentLevel - 1);
}

void LevelSpawner::ToggleEnergyDrinks(bool b) {
    if (energyDrinks) energyDrinks->SetActive(b);
}

void LevelSpawner::DisableCurrentMarkedDoors() {
    if (LevelsList* entry = CurrentEntry()) entry->DisableLockedDoors();
}

void LevelSpawner::LockCurrentMarkedDoors() {
    if (LevelsList* entry = CurrentEntry()) entry->LockDoors();
}

// Empty until a level with LevelData has been built. It is also empty when CreateLevel clamped an
// outside level number, because CurrentEntry finds no entry for that number.
std::string LevelSpawner::BuiltVariantName() {
    if (!currentLevelObject) return "";
    LevelsList* entry = CurrentEntry();
    if (!entry || levelVariationNum < 0 || levelVariationNum >= static_cast<int>(entry->levelNames.size())) return "";
    return entry->levelNames[static_cast<std::size_t>(levelVariationNum)];
}

void LevelSpawner::CreateLevel() {
    std::vector<LevelsList>& levels = getLevels();
    const std::string episode = std::to_string(Constant::currentEpisode);
    // This return must precede the clamp below, whose upper bound would be -1 for an empty list,
    // and std::clamp requires bounds in order.
    if (levels.empty()) {
        platform::Log::Error("LevelSpawner: episode " + episode + " has no levels; nothing is built");
        return;
    }
    const int count = static_cast<int>(levels.size());
    int index = currentLevel - 1;
    // In an episode of 5 levels, level 9 gives index 8, which is outside and is clamped to 4, so
    // the first variant of level 5 is built. Level 0 gives -1 and ends at 0.
    const bool outside = index < 0 || index >= count;
    if (outside) {
        // A level number the episode does not have would read past the list.
        index = std::clamp(index, 0, count - 1);
        platform::Log::Error("LevelSpawner: episode " + episode + " has no level " + std::to_string(currentLevel) +
                             "; building the first variant of level " + std::to_string(index + 1));
    }
    LevelsList& entry = levels[static_cast<std::size_t>(index)];
    const int variants = static_cast<int>(entry.levelNames.size());
    // The choices below need at least one name, since even the fallback variant 0 is used to index
    // levelNames.
    if (variants == 0) {
        platform::Log::Error("LevelSpawner: level " + std::to_string(index + 1) + " of episode " + episode +
                             " names no template; nothing is built");
        return;
    }

    // Taken once: a retry or a later level chooses as usual.
    const std::string requested = std::exchange(requestedVariant, std::string());
    const auto named = std::find(entry.levelNames.begin(), entry.levelNames.end(), requested);
    if (!requested.empty() && named == entry.levelNames.end())
        platform::Log::Error("LevelSpawner: level " + std::to_string(index + 1) + " of episode " + episode +
                             " has no variant " + requested + "; choosing as usual");
    // The cases go by priority: a clamped level ignores any request, a known requested variant
    // beats both chance and the tutorial rule, and only then does the entry's kind decide.
    // Whatever branch runs must leave a number from 0 to variants - 1, because it indexes
    // levelNames without another check.
    if (outside) {
        levelVariationNum = 0;
    } else if (!requested.empty() && named != entry.levelNames.end()) {
        levelVariationNum = static_cast<int>(named - entry.levelNames.begin());
    } else if (!entry.isTutorialLevel) {
        // The upper bound has to be exclusive for the result to be a valid index: 3 variants allow
        // 0, 1 or 2.
        levelVariationNum = Random::Range(0, variants);
    } else {
        platform::Log::Debug("ISTUTORIALLEVEL");
        if (PreferenceManager::IsTutorialLevelPlayed(currentLevel - 1)) {
            if (variants > 1) {
                // A replay never gets the first variant.
                levelVariationNum = Random::Range(1, variants);
            } else {
                levelVariationNum = 0;
                platform::Log::Error("LevelSpawner: tutorial level " + std::to_string(currentLevel) +
                                     " has no replay variant; building its first");
            }
        } else {
            platform::Log::Debug("NPLAYED");
            levelVariationNum = 0;
        }
    }

    // The step is kept in the game's statics, so the level played before would otherwise hand
    // its last step to this one: the hint panel would open on that step's hints, which this
    // level may not have, and a revive would redraw a step the player never reached.
    Constant::InstructionsCount = 0;
    // LevelData::ContextByItemDrop shows this index, so it must not carry over from the level
    // before.
    Constant::previousInstructionIndex = 0;
    GameObject* created = world().Instantiate("Levels/" + entry.levelNames[static_cast<std::size_t>(levelVariationNum)]);
    // Works on the entry chosen above, so it also holds for a clamped level, where
    // LockCurrentMarkedDoors would find nothing. It runs before the null test, so the doors are
    // locked even if no object was created.
    entry.LockDoors();
    if (!created) return;
    currentLevelObject = created->GetComponent<LevelData>();
    if (!currentLevelObject) {
        platform::Log::Error("LevelSpawner: template Levels/" +
                             entry.levelNames[static_cast<std::size_t>(levelVariationNum)] + " has no LevelData");
        return;
    }
    LevelData& level = *currentLevelObject;

    level.StartObjectManipulation();
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->hintManager) hub->hintManager->ReplaceContextualHints(level.contexualHints);
    if (hub && hub->assistant) hub->assistant->skipCinematicWaitTime = static_cast<float>(level.skipCinematicWaitTime);
    HUD* hud = hub ? hub->mhud.get() : nullptr;
    if (hud) hud->EnableAssistant();
    // A level that opens with a flight of its own brings its camera; the briefing is in the
    // gameplay scene, so it cannot name the camera of a level copied at run time.
    if (hub && hub->assistant)
        if (auto* introCamera = created->GetComponentInChildren<CameraWaypointMovement>(true))
            hub->assistant->CineCam = introCamera;
    // The same holds for the HUD: the reactions that win through a HUD field of their own get
    // the scene's, unless the level names one.
    if (hud) {
        for (Finish* finish : created->GetComponentsInChildren<Finish>(true))
            if (!finish->mhud) finish->mhud = hud;
        for (BlanketTrigger* blanket : created->GetComponentsInChildren<BlanketTrigger>(true))
            if (!blanket->mHud) blanket->mHud = hud;
    }
    // The level's steps must be in place before ShowNextInstruction(0) further down, or the
    // opening instruction would be drawn from whatever list the manager held.
    Pranklore_5::InstructionsManager* instructions = hud ? hud->instructionManager.get() : nullptr;
    if (instructions) instructions->SetInstructions(level.Instructions);

    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    WayPointMovement* navigator = teacher ? teacher->wayPointMovement.get() : nullptr;
    if (navigator) navigator->remainingTimeValue = level.remainingTimeValueForMovingToPlayer;
    // The teacher is moved before being activated, so she does not become active at her old place.
    // Without a start position she is activated where she stands.
    if (hub && hub->neighbor) {
        if (level.NeighbourStartPosition)
            hub->neighbor->transform().SetPositionAndRotation(level.NeighbourStartPosition->position(),
                                                              level.NeighbourStartPosition->rotation());
        hub->neighbor->SetActive(true);
    }
    // The player is searched for in the world instead of through the hub, so placement works
    // without a hub too. If the level names no start position, the player is left in place.
    if (auto* player = world().FindObjectOfType<PlayerController>(); player && level.PlayerStartPosition)
        player->transform().SetPositionAndRotation(level.PlayerStartPosition->position(),
                                                   level.PlayerStartPosition->rotation());
    if (level.giveInstructionInStart && instructions) instructions->ShowNextInstruction(0);
    // EnemySpeed and DistanceFromPlayerForRandomMovement take effect here in bot mode alone; in
    // other levels the navigator and its agent keep their own values. A navigator without an agent
    // still becomes a ghost.
    if (level.isBotMode && navigator) {
        if (auto* agent = navigator->GetComponent<platform::NavMeshAgent>()) agent->speed = level.EnemySpeed;
        navigator->isGhost = true;
        navigator->maxDistanceFromPLayer = level.DistanceFromPlayerForRandomMovement;
    }
    if (!level.animatorForLevel.empty() && teacher && teacher->EnemyAnimator)
        teacher->EnemyAnimator->SetController(level.animatorForLevel);
    // Tasks are handed over last, once the teacher's position, bot settings and animation
    // controller are set. This happens in bot mode as well.
    if (teacher) teacher->SetEnemyTasksForLevel(level.enemyTasksInLevels, level.delayForEnemyMovement);

    // The event carries the requested level number, not the clamped one: a level 9 built as level
    // 5 is still logged as 9.
    Constant::LogProgressionEvent(platform::sdk::ProgressionStatus::Start, Constant::World, Constant::Point,
                                  Constant::Phase + std::to_string(Constant::CurrLevel), 0);
    // Closets are locked at once and in level 1 too, whereas doors and windows wait for the
    // delayed step, which skips level 1.
    if (hub && hub->chockeyLockManager) hub->chockeyLockManager->LockChockeys(level.chockeysToLock);
    // The method is found by this text, so renaming it means changing the string as well. The
    // delay also lets LevelEntry::CountPlayAndResume count the current play before the step reads
    // the counter.
    Invoke("TaskToDoWithDelayAfterLevelSpawn", 1.5f);
}

void LevelSpawner::TaskToDoWithDelayAfterLevelSpawn() {
    // Level 1 of every episode gets no entrance traps and no door or window locks.
    if (Constant::CurrLevel == 1) return;
    LevelData* level = currentLevelObject.get();
    GameManager* hub = GameManager::Instance.get();
    // Both are looked up again because the level or the hub can be gone by the time the delay has
    // passed.
    if (!level || !hub) return;

    // Stays 0 when there is no teacher's memory or no slot for the level, and then the entrance
    // lists are left out altogether.
    int plays = 0;
    if (const EnemyAI* memory = hub->enemyAI.get()) {
        const int index = Constant::CurrLevel - 1;
        if (index >= 0 && index < static_cast<int>(memory->levelPlayIterations.size()))
            plays = memory->levelPlayIterations[static_cast<std::size_t>(index)];
    }
    // One or two plays bring traps at the used entrances; from the third on those entrances are
    // locked as well. With doorsToLock {1} and door 4 used, 2 plays lock {1} and 3 plays lock {1,
    // 4}, with door 4 passed for traps both times.
    if (plays > 0) {
        if (!doorsUsedForPlayerEnterance.empty()) {
            if (plays > 2)
                level->doorsToLock.insert(level->doorsToLock.end(), doorsUsedForPlayerEnterance.begin(),
                                          doorsUsedForPlayerEnterance.end());
            if (hub->doorLockManager) hub->doorLockManager->PlaceTrapsNearDoors(doorsUsedForPlayerEnterance);
        }
        if (!windowsUsedForPlayerEnterance.empty()) {
            // The entries are appended to the built level's own list, leaving the saved list
            // untouched. Duplicates are not filtered, so a window in both lists is passed twice.
            if (plays > 2)
                level->windowsToLock.insert(level->windowsToLock.end(), windowsUsedForPlayerEnterance.begin(),
                                            windowsUsedForPlayerEnterance.end());
            if (hub->windowLockManager) hub->windowLockManager->PlaceTrapsNearWindows(windowsUsedForPlayerEnterance);
        }
    }
    // Locking comes after the additions above, so one call covers the level's own doors and the
    // used ones. It also runs with 0 plays, for the level's own locks.
    if (hub->doorLockManager) hub->doorLockManager->LockDoors(level->doorsToLock);
    if (hub->windowLockManager) hub->windowLockManager->LockWindows(level->windowsToLock);
}
