// The shipped levels' navigation: baked once per level load; the house baked as one fine tile
// with the open garden in coarse tiles round it leads her the ways one fine bake does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game_core/GameCoreFixture.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelEntry.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "player/pupil/PlayerController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"

namespace {

using platform::NavMeshSystem;
using platform::Vector3;

class ShippedLevelNavigation : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
    }
    void TearDown() override {
        world.reset();
        GameCoreFixture::TearDown();
    }
    void Build(int level, int episode = 1) {
        ConsentAnsweredEarlier();  // the level plays, not held under the splash's privacy panel
        world.reset();
        ResetGameStatics();
        world = std::make_unique<platform::World>(content);
        LevelEntry::ChooseLevel(episode, level);
        ASSERT_TRUE(LevelEntry::LoadThroughFirstScene(*world, "GamePlay"));
        LevelEntry::RunFirstFrameAndContinue(*world);
        world->StepFrames(2);
    }
    NavMeshSystem& nav() { return world->GetOrAddSystem<NavMeshSystem>(); }
    platform::NavMeshAgent* Teacher() {
        GameManager* hub = GameManager::Instance.get();
        return hub && hub->neighbourController ? hub->neighbourController->NavAgent.get() : nullptr;
    }

    /// Where a way from `from` to `to` ends, and whether it gets there.
    struct Way {
        bool found = false, partial = false;
        Vector3 end{0.0f};
        float length = 0;
    };
    Way WayBetween(const Vector3& from, const Vector3& to) {
        Way w;
        std::vector<Vector3> corners;
        w.found = nav().CalculatePath(from, to, corners, &w.partial);
        if (w.found && !corners.empty()) {
            w.end = corners.back();
            for (std::size_t i = 1; i < corners.size(); ++i) w.length += glm::length(corners[i] - corners[i - 1]);
        }
        return w;
    }

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
};

TEST_F(ShippedLevelNavigation, HouseTileInACoarseGardenLeadsHerToTheSameTaskPointsAndToThePupilAsOneFineBake) {
    // Every shipped level: (episode, levels).
    const std::vector<std::pair<int, int>> episodes = {{1, 14}, {2, 5}, {3, 5}, {0, 3}};
    for (const auto& [episode, levels] : episodes)
    for (int level = 1; level <= levels; ++level) {
        Build(level, episode);
        platform::NavMeshAgent* teacher = Teacher();
        ASSERT_NE(teacher, nullptr) << "episode " << episode << " level " << level;
        auto* pupil = world->FindObjectOfType<PlayerController>();
        ASSERT_NE(pupil, nullptr);
        const Vector3 start = teacher->transform().position();
        std::vector<Vector3> goals;
        for (const WayPoint* p : world->FindObjectsOfType<WayPoint>(true)) goals.push_back(p->transform().position());
        goals.push_back(pupil->transform().position());  // her walk to the pupil, last

        platform::NavMeshBuildSettings split = nav().settings();
        split.tileSize = 8;
        nav().SetSettings(split);
        ASSERT_TRUE(nav().EnsureMesh());
        std::vector<Way> tiled;
        for (const Vector3& g : goals) tiled.push_back(WayBetween(start, g));
        platform::NavMeshBuildSettings fine = nav().settings();
        fine.tileSize = 0;
        nav().SetSettings(fine);
        ASSERT_TRUE(nav().EnsureMesh());
        for (std::size_t i = 0; i < goals.size(); ++i) {
            const Way one = WayBetween(start, goals[i]);
            const std::string what = "episode " + std::to_string(episode) + " level " + std::to_string(level) +
                                     ", goal " + std::to_string(i) + " at (" +
                                     std::to_string(goals[i].x) + ", " + std::to_string(goals[i].z) + ")";
            ASSERT_EQ(tiled[i].found, one.found) << what;
            if (!one.found) continue;
            EXPECT_EQ(tiled[i].partial, one.partial) << what;
            // Behind a shut door a path ends where the search came nearest, which depends on
            // how the floor is cut into polygons; the agent waits before the door instead.
            if (one.partial) continue;
            EXPECT_LT(std::hypot(tiled[i].end.x - one.end.x, tiled[i].end.z - one.end.z), 0.3f) << what;
            EXPECT_NEAR(tiled[i].length, one.length, 0.1f * one.length + 0.5f) << what;
        }
    }
}

TEST_F(ShippedLevelNavigation, ALevelLoadBakesOnceAndAnItemTakenAndPutDownIsBakedIntoTheMeshInUse) {
    Build(1);
    world->Step(2.0);
    EXPECT_EQ(nav().bakeCount(), 1) << "the house and the level, once";
    platform::GameObject* trap = world->Find("MouseTrap");
    ASSERT_NE(trap, nullptr);
    const Vector3 spot = trap->transform().position();
    trap->SetActive(false);  // taken
    world->Step(1.0);
    trap->transform().SetPosition({spot.x, 0.07f, spot.z + 2});  // put down elsewhere
    trap->SetActive(true);
    world->Step(1.0);
    EXPECT_EQ(nav().bakeCount(), 1) << "no whole bake: the grid stays";
    EXPECT_EQ(nav().tileRebakes(), 2) << "the house's tile, once taken and once put down";
    platform::NavMeshAgent* teacher = Teacher();
    ASSERT_NE(teacher, nullptr);
    EXPECT_TRUE(teacher->isOnNavMesh());

    // The next load of the same level finds its bake again.
    Build(1);
    EXPECT_LE(nav().bakeCount(), 1);
}

// In tiles, the grid in use stays while its tiles still fit the geometry: the trap, taken from
// the sill by the front wall (the yard's edge) and put down inside, is baked into the house's
// tile alone, and the garden's tiles are left as they are.
TEST_F(ShippedLevelNavigation, InTilesAnItemTakenAndPutDownRebakesOnlyTheHousesTile) {
    Build(1);
    platform::NavMeshBuildSettings split = nav().settings();
    split.tileSize = 8;
    nav().SetSettings(split);
    ASSERT_TRUE(nav().EnsureMesh());
    const int bakes = nav().bakeCount(), rebakes = nav().tileRebakes();
    platform::GameObject* trap = world->Find("MouseTrap");
    ASSERT_NE(trap, nullptr);
    const Vector3 spot = trap->transform().position();
    trap->SetActive(false);
    ASSERT_TRUE(nav().EnsureMesh());
    trap->transform().SetPosition({spot.x, 0.07f, spot.z + 2});
    trap->SetActive(true);
    ASSERT_TRUE(nav().EnsureMesh());
    EXPECT_EQ(nav().bakeCount(), bakes) << "no whole bake: the grid stays";
    EXPECT_EQ(nav().tileRebakes() - rebakes, 2) << "the house's tile, once taken and once put down";
    EXPECT_TRUE(Teacher()->isOnNavMesh());
}

}  // namespace
