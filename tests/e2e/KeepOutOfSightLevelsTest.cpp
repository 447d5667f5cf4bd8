// The levels whose instructions tell the pupil to keep out of her sight: on her way to the point
// that wins the level she can still see him, so standing in her way loses it.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "game_core/level/LevelData.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

// One shipped level to play; the name also becomes the test's suffix, so it must be unique and
// hold only letters, digits and underscores.
struct SightCase {
    const char* name;
    int episode, level;
};
// GoogleTest finds this by argument-dependent lookup and prints the level's name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class KeepOutOfSight : public LevelScene, public ::testing::WithParamInterface<SightCase> {
public:
    KeepOutOfSight() { shippedHouse = true; }
};

// Both phrases must stand in the same instruction line, in either order and any case, so "Keep out
// of her sight" matches though a word parts them.
bool SaysKeepOutOfSight(const LevelData& level) {
    for (std::string line : level.Instructions) {
        // The cast to unsigned char matters: tolower is undefined for a negative char, which a
        // non-ASCII letter can be.
        for (char& ch : line) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (line.find("out of") != std::string::npos && line.find("sight") != std::string::npos) return true;
    }
    return false;
}

TEST_P(KeepOutOfSight, OnHerWayToTheWinningPointSheSeesThePupilStandingInHerWay) {
    const SightCase& c = GetParam();
    Build(c.episode, c.level);
    ASSERT_NE(level(), nullptr);
    const LevelData* data = level()->GetComponent<LevelData>();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(SaysKeepOutOfSight(*data)) << "its instructions tell him to keep out of her sight";
    // He waits far off while the level starts, so that she is not already alert when he is put in
    // her way.
    hub->player->transform().SetPosition({-25, 0, -25});
    PastLevelStart();
    RedirectToMe* winning = nullptr;
    // The true takes in inactive objects too, as the point is only switched on below.
    for (RedirectToMe* point : level()->GetComponentsInChildren<RedirectToMe>(true))
        if (point->shouldLevelComplete) winning = point;
    ASSERT_NE(winning, nullptr);
    EXPECT_TRUE(winning->shouldDetectOnStartNavigation);

    // The prank done: its point comes on and draws her.
    NeighbourController& teacher = *hub->neighbourController;
    WayPointMovement& navigator = *hub->wayPointMovement;
    platform::NavMeshAgent& agent = *navigator.navAgent;
    winning->gameObject().SetActive(true);
    for (int i = 0; i < 60 * 8 && navigator.distractPoint.get() != winning; ++i) Frames(1);
    ASSERT_EQ(navigator.distractPoint.get(), winning) << "she sets off for it";
    // The bound is a squared speed: 0.25 means 0.5 units a second. Without this wait the heading
    // could be taken from an agent still at rest.
    for (int i = 0; i < 60 * 3 && platform::SqrMagnitude(agent.velocity()) < 0.25f; ++i) Frames(1);
    const Vector3 heading = platform::Normalized(Vector3{agent.velocity().x, 0, agent.velocity().z});
    ASSERT_GT(platform::SqrMagnitude(heading), 0.5f) << "she walks";
    ASSERT_FALSE(teacher.isAlert);

    // With her at (3, 0, 4) heading (1, 0, 0), he lands at (5.5, 0, 4).
    hub->player->transform().SetPosition(teacher.transform().position() + heading * 2.5f);
    for (int i = 0; i < 60 && !teacher.isAlert; ++i) Frames(1);
    EXPECT_TRUE(teacher.isAlert) << "she sees him in her way and runs after him";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, KeepOutOfSight,
                         ::testing::Values(SightCase{"Ep1Level2", 1, 2}, SightCase{"Ep1Level10", 1, 10},
                                           SightCase{"Ep1Level13", 1, 13}, SightCase{"Ep1Level14", 1, 14},
                                           SightCase{"Ep3Level1", 3, 1}),
                         [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

}  // namespace
