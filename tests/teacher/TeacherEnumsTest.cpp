#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Enum.h"
#include "teacher/TeacherEnums.h"

namespace {

/// One named value of an enumeration, and how the data and the animator see it.
struct Named {
    int value;
    std::string name;
};

template <typename E>
void ExpectNamed(const std::vector<Named>& table, std::size_t count) {
    EXPECT_EQ(platform::EnumValues<E>().size(), count);
    for (const Named& n : table) {
        SCOPED_TRACE(n.name);
        EXPECT_TRUE(platform::EnumDefined<E>(n.value));
        EXPECT_EQ(platform::EnumName(static_cast<E>(n.value)), n.name);
        const auto parsed = platform::EnumParse<E>(n.name);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(static_cast<int>(*parsed), n.value);
    }
}

TEST(TeacherEnums, ValuesAndNamesAsTheAnimatorAndTheDataUseThem) {
    // The body states run 0 to 120, skip 121 to 129, and go on at 130.
    ExpectNamed<Enemy_States>({{0, "Idle"},
                               {1, "Walk"},
                               {2, "Run"},
                               {4, "Attack"},
                               {6, "LookAround"},
                               {120, "SeeFireWorks"},
                               {130, "LitRocket"},
                               {136, "ItchingWalk"}},
                              128);
    for (int gap = 121; gap < 130; ++gap) EXPECT_FALSE(platform::EnumDefined<Enemy_States>(gap)) << gap;
    ExpectNamed<Enemy_Face_States>({{0, "IdleFace"}, {5, "PainFace"}, {7, "Sleep"}}, 8);
    ExpectNamed<Enemy_Hold_Item_WithTwoHands>({{0, "OneItem"}, {1, "TwoItems"}}, 2);
    ExpectNamed<AnimationLayerNames>({{0, "MainLayer"}, {1, "OneArmLayer"}, {3, "FaceLayer"}, {4, "LeftArmLayer"}}, 5);
    ExpectNamed<EnemyHoldingItems>({{0, "newsPaper"}, {23, "CupInHand"}, {87, "JacketWeared"}}, 88);
    // Task names are template names; None sits between the two runs of tasks.
    ExpectNamed<TaskName>({{0, "HappyToWatchTv"},
                           {10, "yawn"},
                           {98, "MakeBlenderShakeInStart2"},
                           {99, "None"},
                           {100, "SeeFireworks1"},
                           {104, "OpenShower2"}},
                          105);
}

}  // namespace
