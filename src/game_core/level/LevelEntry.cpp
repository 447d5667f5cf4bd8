/*
 * Brings a level into play without the menus: ChooseLevel sets the statics, LoadThroughFirstScene
 * loads the scenes, and RunFirstFrameAndContinue builds the level frozen before counting the play.
 * The choice must come before the gameplay scene loads, since LevelSpawner reads it while
 * starting.
 */
#include "game_core/level/LevelEntry.h"

#include "game_core/level/GameManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/core/World.h"
#include "services/GDPRPanelHandler.h"
#include "teacher/senses/EnemyAI.h"

namespace LevelEntry {

void ChooseLevel(int episode, int level) {
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    Constant::currentEpisode = episode;
    Constant::CurrLevel = level;
}

bool LoadThroughFirstScene(platform::World& world, const std::string& scene) {
    const std::string& first = world.content().project().firstScene;
    // The first scene is skipped when it is itself the target or the project names none; if it
    // fails to load, the target is not tried.
    if (scene != first && !first.empty() && !world.LoadSceneNow(first)) return false;
    return world.LoadSceneNow(scene);
}

std::optional<CountedPlay> CountPlayAndResume(platform::World& world) {
    GameManager* hub = GameManager::Instance.get();
    EnemyAI* memory = hub ? hub->enemyAI.get() : nullptr;
    if (memory) memory->IncreaseLevelPlayIterations();
    // The first-run privacy panel holds the game until it is answered, and its answer sets time
    // going: a level entered under it must not play on behind it.
    if (!GDPRPanelHandler::Awaiting()) world.SetTimeScale(1);
    if (!memory) return std::nullopt;
    // Levels count from 1 and slots from 0, so level 3 reads slot 2. A level without a slot is
    // still announced, with 0 plays.
    const int index = Constant::CurrLevel - 1;
    const bool counted = index >= 0 && index < static_cast<int>(memory->levelPlayIterations.size());
    const CountedPlay play{Constant::CurrLevel,
                           counted ? memory->levelPlayIterations[static_cast<std::size_t>(index)] : 0};
    continued.Invoke(play);
    return play;
}

std::optional<CountedPlay> RunFirstFrameAndContinue(platform::World& world) {
    world.SetTimeScale(0);
    world.RunFrame();
    return CountPlayAndResume(world);
}

}  // namespace LevelEntry
