#pragma once

// The real "GamePlay" scene from content/, loaded over a fresh install. Its hub, HUD, pupil and
// teacher are the shipped ones; its house and its level list come from tests/data/ unless a test
// whose point is the shipped content asks for those (tests/README.md).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game_core/GameCoreFixture.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/CentralVariables.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "support/FixtureData.h"

/// The gameplay scene as it stands before a level is built: its level spawner is switched off
/// right after loading, before anything starts, so no template is created. LevelScene builds one.
class GamePlayScene : public GameCoreFixture {
public:
    void SetUp() override {
        Prepare();
        if (HasFatalFailure()) return;
        LoadGamePlay();
        if (HasFatalFailure()) return;
        if (GameObject* spawner = SpawnerObject()) spawner->SetActive(false);
        world_->RunFrame();  // the hub and the HUD start
        TakeHub();
    }

protected:
    /// A fresh install with the play type the menu sets, and the shipped content with the fixture
    /// house and level list in its gameplay scene unless `shippedHouse` is set.
    void Prepare() {
        GameCoreFixture::SetUp();
        // The menu sets the play type before it loads a level.
        CentralVariables::GAME_TYPE = CentralVariables::gType::single;
        std::vector<platform::LoadError> errors;
        content_ = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content_, nullptr);
        if (!shippedHouse) UseFixtureHouse();
    }
    /// The fixture house (the template GamePlay/House the scene places) and the gameplay scene's
    /// "LevelSpawner" from tests/data/scenes/LevelList.json, with the other fixture
    /// templates (the levels they list, the padlocks, planks and trap the house places).
    void UseFixtureHouse() {
        std::vector<platform::LoadError> errors;
        std::optional<platform::Json> scene = content_->SceneData("GamePlay", errors);
        ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front().ToString());
        for (const std::string& problem : testsupport::ReplaceRoot(*scene, testsupport::ReadTestData("scenes/LevelList.json")))
            ADD_FAILURE() << "scenes/LevelList.json: " << problem;
        ASSERT_FALSE(HasFailure());
        content_->AddScene("GamePlay", scene->dump());
        testsupport::AddTestTemplates(*content_);
    }
    /// A new world with the scene created and woken; nothing has started yet.
    void LoadGamePlay(std::uint32_t seed = 1) {
        platform::WorldSettings settings;
        settings.seed = seed;
        world_.reset();
        world_ = std::make_unique<platform::World>(content_, settings);
        ASSERT_TRUE(world_->LoadSceneNow("GamePlay")) << LoadErrors();
    }
    GameObject* SpawnerObject() {
        for (const auto& o : world_->objects())
            if (!o->IsDestroyed() && o->GetComponent<LevelSpawner>()) return o.get();
        return nullptr;
    }
    /// The error lines a failed load left, for the failure message.
    static std::string LoadErrors() {
        std::string out;
        for (const platform::LogLine& line : platform::Log::Lines())
            if (line.level == platform::LogLevel::Error) out += line.text + "\n";
        return out;
    }
    void TakeHub() {
        hub = GameManager::Instance.get();
        ASSERT_NE(hub, nullptr);
        hud = hub->mhud.get();
        ASSERT_NE(hud, nullptr);
    }

public:
    void TearDown() override {
        world_.reset();
        GameCoreFixture::TearDown();
    }

    platform::World& world() { return *world_; }
    /// An object of the scene by path, active or not.
    GameObject* Object(const std::string& path) {
        GameObject* found = nullptr;
        for (const auto& o : world_->objects()) {
            std::string full = o->name();
            for (Transform* p = o->transform().parent(); p; p = p->parent()) full = p->gameObject().name() + "/" + full;
            if (full == path && !o->IsDestroyed()) found = o.get();
        }
        return found;
    }
    bool Shown(const std::string& path) {
        GameObject* o = Object(path);
        return o && o->activeSelf();
    }
    void PressBack() { platform::Input::system().PressKey(platform::KeyCode::Escape); }
    void Frames(int n = 1) { world_->StepFrames(n); }

    /// Set in a test's constructor when its point is the shipped house or level list itself.
    bool shippedHouse = false;
    std::shared_ptr<platform::Content> content_;
    std::unique_ptr<platform::World> world_;
    GameManager* hub = nullptr;
    HUD* hud = nullptr;
};
