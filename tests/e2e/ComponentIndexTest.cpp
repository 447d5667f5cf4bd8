// The world's index of components by type gives the answers a walk over every object gives,
// in the shipped scenes as they load, play and unload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game_core/GameCoreFixture.h"
#include "game_core/level/LevelEntry.h"
#include "platform/Engine.h"
#include "platform/core/Reflection.h"

namespace {

// Checks the world's type lookup against a full scan, using real content instead of made-up
// objects. SetUp opens the content and makes a world on it. The tests drive that world through
// scene loads, stepped time and scene changes, and call ExpectIndexAgrees at each stage. A
// mismatch there is a non-fatal failure, so one run reports each type and stage that disagrees.
class ShippedComponentIndex : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
    }
    void TearDown() override {
        // The world goes before the base fixture's teardown; left to the member's destructor, it
        // would outlive that teardown.
        world.reset();
        GameCoreFixture::TearDown();
    }

    static std::string Names(const std::vector<platform::Component*>& list) {
        std::string out;
        for (const platform::Component* c : list) out += c->gameObject().name() + ":" + c->GetType().name + " ";
        return out;
    }

    /// Every registered type, active objects only and all: index and walk agree, in order.
    void ExpectIndexAgrees(const std::string& when) {
        // Two empty answers also count as agreement, so this total guards against a pass on an
        // empty scene. It is no count of components: an active one found in both passes adds 2.
        int found = 0;
        for (const platform::TypeInfo* type : platform::TypeRegistry::Get().All())
            for (const bool includeInactive : {false, true}) {
                const auto indexed = world->FindComponentsOfType(*type, includeInactive);
                const auto scanned = world->ScanComponentsOfType(*type, includeInactive);
                found += static_cast<int>(indexed.size());
                // Compares pointers position by position, so the same components in another order,
                // A B against B A, fail too.
                if (indexed != scanned)
                    ADD_FAILURE() << when << ": " << type->name << (includeInactive ? " (inactive too)" : "")
                                  << "\n  index: " << Names(indexed) << "\n  walk:  " << Names(scanned);
            }
        EXPECT_GT(found, 0) << when << ": the scene holds components";
    }

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
};

TEST_F(ShippedComponentIndex, EveryShippedSceneAnswersAsTheWalkAsItLoadsAndPlays) {
    const std::vector<std::string> scenes = content->project().scenes;
    ASSERT_FALSE(scenes.empty());
    // One world serves all the scenes, so entries left over from the previous scene would show up
    // as a mismatch in the next.
    for (const std::string& scene : scenes) {
        if (scene == "GamePlay") LevelEntry::ChooseLevel(1, 1);
        ASSERT_TRUE(LevelEntry::LoadThroughFirstScene(*world, scene)) << scene;
        ExpectIndexAgrees(scene + " as loaded");
        world->Step(3.0);  // starts, delayed calls, objects made and destroyed
        ExpectIndexAgrees(scene + " after 3 s");
    }
}

TEST_F(ShippedComponentIndex, BuiltLevelsAnswerAsTheWalkAfterTheirTimersAndAfterTheNextScene) {
    for (const int level : {1, 5, 9, 12}) {
        // The old world is destroyed before the statics are reset, and the new one is made after,
        // so each level starts from reset statics.
        world.reset();
        ResetGameStatics();
        world = std::make_unique<platform::World>(content);
        LevelEntry::ChooseLevel(1, level);
        ASSERT_TRUE(LevelEntry::LoadThroughFirstScene(*world, "GamePlay"));
        LevelEntry::RunFirstFrameAndContinue(*world);
        const std::string name = "level " + std::to_string(level);
        ExpectIndexAgrees(name + " built");
        world->Step(5.0);  // the level's timers switch objects on and off, the locks go on
        ExpectIndexAgrees(name + " after 5 s");
        ASSERT_TRUE(world->LoadSceneNow("Menu"));
        ExpectIndexAgrees(name + ", then the menu");
    }
}

}  // namespace
