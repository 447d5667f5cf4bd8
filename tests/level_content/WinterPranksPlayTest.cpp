/*
 * Builds a whole level, puts the prank's item on its placer and lets the simulation run until the
 * teacher walks into it and the HUD reports the win. PlayPrank comes first in each test, because
 * it builds the level that Part and State search. Until then steps the world to the win, and the
 * animator states, face material and positions left behind are compared by name or distance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/LevelData.h"
#include "player/items/ItemCollection.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/LevelScene.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/chase/NeighbourController.h"

namespace {

/// Levels of episodes 3 and 0 as shipped: what each prank leaves behind once she has fallen for it.
class WinterPranks : public LevelScene {
public:
    // Set in the constructor because the test framework runs it before SetUp, so the flag is in
    // force before a level is built.
    WinterPranks() { shippedHouse = true; }

    // The path starts below the level's root, and inactive objects are found too. A wrong path
    // throws with its name, which fails the test instead of dereferencing null.
    GameObject& Part(const std::string& path) {
        Transform* t = level()->transform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the level");
        return t->gameObject();
    }
    std::string State(const std::string& path) {
        return Part(path).GetComponent<platform::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
    // The limit is in simulated seconds, so 90 means at most about 5400 steps. The condition is
    // tested before each step and once more at the end, so one met by the last step still counts.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (const double end = world().time() + seconds; world().time() < end && !done();) world().Step(1.0 / 60);
        return done();
    }
    /// Plays the level's prank as the pupil would, its item on its placer, and waits for the win.
    void PlayPrank(int episode, int levelNumber, const std::string& placer, const std::string& item) {
        Build(episode, levelNumber);
        ASSERT_NE(level(), nullptr);
        PastLevelStart();
        auto& target = *Part(placer).GetComponent<Pranklore_5::LevelBasedItemPlacer>();
        auto& collectable = *Part(item).GetComponent<Pranklore_5::ItemCollection>();
        ASSERT_FALSE(target.placementPoints.empty());
        ASSERT_FALSE(Part("SuccessPoint").activeSelf()) << "nothing draws her before the prank";
        target.ApplyItem(&collectable, &target.placementPoints[0], false);
        EXPECT_TRUE(Part("SuccessPoint").activeSelf());
        world().Step(0.2);
        EXPECT_FALSE(collectable.gameObject().activeSelf()) << "the item is used up";
    }
    /// Her face's look: her face renderer's material.
    std::string FaceLook() {
        // A missing component or face gives an empty name, so the comparison fails instead of
        // crashing.
        auto* events = hub->neighbourController->gameObject().GetComponent<AnimationEvents>();
        return events && events->face ? events->face->material().name() : std::string();
    }
};

TEST_F(WinterPranks, TheHammerCracksThePondsIceAndItBreaksUnderHer) {
    PlayPrank(3, 1, "PondPrank", "Hammer");
    EXPECT_TRUE(Part("IcedPool/StrikingHammer").activeSelf());
    world().Step(1.5);
    EXPECT_EQ(State("IcedPool"), "Cracked");
    ASSERT_TRUE(Until([&] { return hud->isLevelCompleted; }, 90)) << "she never skated out";
    EXPECT_EQ(State("IcedPool"), "Broken");
}

TEST_F(WinterPranks, TheTanColourDarkensHerFaceAndHerDateRunsOff) {
    PlayPrank(0, 1, "FoundationBottle", "TanColour");
    GameObject& date = Part("Banta");
    // Measured before she reacts, so that the walk towards the exit can be proved by a distance at
    // least 1 shorter.
    const float before = platform::Distance(date.transform().position(), Part("BantaExit").transform().position());
    EXPECT_EQ(State("Banta"), "Sit");
    ASSERT_TRUE(Until([&] { return hud->isLevelCompleted; }, 90)) << "she never made herself up";
    EXPECT_EQ(FaceLook(), "TannicFace");
    EXPECT_EQ(State("Banta"), "ScaredOfTeacher");
    world().Step(3.0);
    EXPECT_LT(platform::Distance(date.transform().position(), Part("BantaExit").transform().position()), before - 1)
        << "he heads for the main door";
}

TEST_F(WinterPranks, TheBareWireOnTheTreesLightsBlackensHer) {
    PlayPrank(0, 3, "TreePlug", "BareWire");
    ASSERT_TRUE(Until([&] { return hud->isLevelCompleted; }, 90)) << "she never came back to the tree";
    EXPECT_EQ(FaceLook(), "FaceBomb");
    EXPECT_TRUE(Part("ChristmasTree/Sparks").activeSelf());
}

}  // namespace
