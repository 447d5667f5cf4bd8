// What episode 2's pranks set going beside the win, which the level scripts cannot see: the
// mice that run about the living room and the date who is frightened by the worms.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "support/LevelScene.h"

namespace {

class EpisodeTwoPrank : public LevelScene {
public:
    EpisodeTwoPrank() { shippedHouse = true; }

protected:
    /// The level's object at `path` below its root.
    GameObject* LevelObject(const std::string& path) {
        Transform* found = level() ? level()->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    /// The success point switched on, as the level's placer does once the item is in.
    void PrankDone(const std::string& point) {
        GameObject* success = LevelObject(point);
        ASSERT_NE(success, nullptr) << point;
        success->SetActive(true);
    }
};

TEST_F(EpisodeTwoPrank, TheMiceComeOutAsSheSetsOffAndRunAboutTheLivingRoom) {
    Build(2, 1);
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    GameObject* rats = LevelObject("Rats");
    GameObject* rat = LevelObject("Rats/Rat0");
    ASSERT_NE(rats, nullptr);
    ASSERT_NE(rat, nullptr);
    EXPECT_FALSE(rats->activeInHierarchy()) << "no mice before the cage is opened";
    PrankDone("RatsSuccessPoint");
    world().Step(4.0);  // the point's wait, then she sets off
    ASSERT_TRUE(rats->activeInHierarchy());
    const Vector3 before = rat->transform().position();
    world().Step(2.0);
    const Vector3 after = rat->transform().position();
    EXPECT_GT(glm::length(after - before), 0.1f) << "a mouse runs";
    EXPECT_LT(after.x, -3.0f) << "and stays in the living room";
    EXPECT_GT(after.z, 1.0f);
}

TEST_F(EpisodeTwoPrank, HerDateIsFrightenedOnceSheFindsTheWormsInTheDish) {
    Build(2, 5);
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    GameObject* date = LevelObject("Boyfriend");
    ASSERT_NE(date, nullptr);
    auto* animator = date->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger("BantaState"), 0) << "he sits and waits";
    PrankDone("WormsSuccessPoint");
    world().Step(40.0);
    EXPECT_EQ(animator->GetInteger("BantaState"), 2) << "scared of the worms";
}

}  // namespace
