#pragma once

// The real "GamePlay" scene with a chosen level built in it, chosen and started as the menu and
// the loading screen would (LevelEntry): the scene's first frame runs at time scale 0, then
// Continue counts one more play of the level for the teacher's memory and gives the time scale back.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_core/level/LevelData.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/level/LevelSpawner.h"
#include "platform/input/InputScript.h"
#include "support/GamePlayScene.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyAI.h"

class LevelScene : public GamePlayScene {
public:
    void SetUp() override { Prepare(); }  // each test loads its level

    /// A new world holding the gameplay scene for `level` of `episode`, woken but not started.
    void Load(int episode, int level, std::uint32_t seed = 1) {
        LevelEntry::ChooseLevel(episode, level);
        LoadGamePlay(seed);
        if (HasFatalFailure()) return;
        TakeWoken();
    }
    /// The gameplay scene loaded again in the same world and store, as the next play of the
    /// level does; the old scene saves what it keeps on its way out.
    void Reload() {
        ASSERT_TRUE(world_->LoadSceneNow("GamePlay"));
        TakeWoken();
    }
    /// The first frame at time scale 0 (everything starts and the level is built), then Continue.
    void Begin() { LevelEntry::RunFirstFrameAndContinue(*world_); }
    void Build(int episode, int level, std::uint32_t seed = 1) {
        Load(episode, level, seed);
        if (HasFatalFailure()) return;
        Begin();
    }
    /// The level reached from the splash scene, as a new player comes: the level then uses the
    /// splash's persistent objects (its sound manager, the item catalog that prices the stock).
    /// The splash's privacy panel, which holds the game until it is answered, was answered on
    /// the splash, as a player does before he reaches a level.
    void BuildAfterSplash(int episode, int level, std::uint32_t seed = 1) {
        ConsentAnsweredEarlier();
        BuildUnderPrivacyPanel(episode, level, seed);
    }
    /// As BuildAfterSplash, but with the splash's privacy panel never answered: on a fresh store
    /// it stands over the level, which waits for its answer.
    void BuildUnderPrivacyPanel(int episode, int level, std::uint32_t seed = 1) {
        LevelEntry::ChooseLevel(episode, level);
        platform::WorldSettings settings;
        settings.seed = seed;
        world_.reset();
        world_ = std::make_unique<platform::World>(content_, settings);
        ASSERT_TRUE(world_->LoadSceneNow("Splash"));
        ASSERT_TRUE(world_->LoadSceneNow("GamePlay"));
        TakeWoken();
        if (HasFatalFailure()) return;
        Begin();
    }
    /// The level built with seeds from 1 on until its spawner picks the variant whose object is
    /// named `name` ("Ep1Level3(Clone)"), each try from a fresh store.
    void BuildVariantNamed(int episode, int level, const std::string& name) {
        for (std::uint32_t seed = 1; seed < 40 && BuiltName() != name; ++seed) Build(episode, level, seed);
        ASSERT_EQ(BuiltName(), name);
    }
    /// The level built in its template `variant` ("Ep1Level3B"), as the runner's --variant builds
    /// it, with the seed the shipped scripts run with.
    void BuildRequestedVariant(int episode, int level, const std::string& variant) {
        BuildRequested(&LevelScene::Build, episode, level, variant);
    }
    /// As BuildRequestedVariant, reached from the splash as BuildAfterSplash reaches it.
    void BuildRequestedVariantAfterSplash(int episode, int level, const std::string& variant) {
        BuildRequested(&LevelScene::BuildAfterSplash, episode, level, variant);
    }
    /// The actions of the shipped input script `file` ("ep1_level2_spoil_breakfast.json"), to cut
    /// or add to before they are played; a file that does not read as JSON throws, failing the test.
    static platform::Json ShippedActions(const std::string& file) {
        std::ifstream in(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + file);
        return platform::Json::parse(in);
    }
    /// `actions` as the input script named `name` (a script it plays is looked for beside that
    /// name); none, with a failure saying why, when they do not parse.
    static std::optional<platform::InputScript> ParsedScript(const platform::Json& actions, const std::string& name) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(actions, name, errors);
        if (!script) ADD_FAILURE() << name << ": " << (errors.empty() ? "" : errors.front().message);
        return script;
    }
    /// The shipped input script `file` as it stands; none, with a failure saying why, when it
    /// does not load.
    static std::optional<platform::InputScript> LoadShippedScript(const std::string& file) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Load(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + file, errors);
        if (!script) ADD_FAILURE() << file << ": " << (errors.empty() ? "" : errors.front().message);
        return script;
    }
    /// Plays `actions` (an input script's list, as text: walks, looks, presses and waits, as a
    /// player gives them) from now until the script has ended, at most `seconds` of play.
    void PlayActions(const std::string& actions, double seconds) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::parse(actions), "test script", errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().ToString());
        for (const double until = world_->unscaledTime() + seconds;
             world_->unscaledTime() < until && !script->ended(*world_);) {
            script->ApplyDue(*world_, nullptr);
            world_->RunFrame();
        }
    }
    /// One more play of the same level in the same world.
    void Replay() {
        Reload();
        if (HasFatalFailure()) return;
        Begin();
    }
    /// Past the delayed steps of the level start.
    void PastLevelStart() { world_->Step(1.6); }
    /// Past her intro cutaway, which puts the HUD's buttons away until she hands them back
    /// (at most `seconds` of play).
    void PastIntroCutaway(double seconds = 30) {
        for (const double end = world_->time() + seconds; world_->time() < end && hub && hub->wayPointMovement &&
                                                          hub->wayPointMovement->isCameraEnlarged;)
            world_->RunFrame();
    }

    LevelData* level() { return spawner ? spawner->currentLevelObject.get() : nullptr; }
    /// The created template's object name, "" when none was built.
    std::string BuiltName() { return level() ? level()->name() : std::string(); }

    LevelSpawner* spawner = nullptr;

private:
    void BuildRequested(void (LevelScene::*build)(int, int, std::uint32_t), int episode, int level,
                        const std::string& variant) {
        LevelSpawner::requestedVariant = variant;
        (this->*build)(episode, level, 7);
        LevelSpawner::requestedVariant.clear();
        if (HasFatalFailure()) return;
        ASSERT_EQ(BuiltName(), variant + "(Clone)");
    }
    void TakeWoken() {
        TakeHub();
        spawner = hub ? hub->levelSpawner.get() : nullptr;
        ASSERT_NE(spawner, nullptr);
    }
};
