#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game_core/level/LevelData.h"
#include "level_content/effects/FootprintsDisable.h"
#include "level_content/props/ObjectMovementStraight.h"
#include "player/items/ItemCollection.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "teacher/chase/NeighbourController.h"
#include "menus/uianim/RotateTween.h"
#include "platform/Engine.h"
#include "platform/render/Display.h"
#include "support/LevelScene.h"

namespace {

/// Levels of episode 1 as shipped: level 2's breakfast props, trail to the key and street; level
/// 12's jelly bath.
class LevelProps : public LevelScene {
public:
    LevelProps() { shippedHouse = true; }

    GameObject& Part(const std::string& path) {
        Transform* t = level()->transform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the level");
        return t->gameObject();
    }
};

TEST_F(LevelProps, BreakfastBurnsTheTrailLeadsOnAndTheVanHaltsInPlay) {
    Build(1, 2);
    ASSERT_NE(level(), nullptr);
    ASSERT_EQ(BuiltName().rfind("Ep1Level2", 0), 0u) << BuiltName();
    PastLevelStart();

    // The trail to the key walks from the start.
    EXPECT_TRUE(Part("BreakfastProps/KeyTrail/Highlight").activeSelf());
    EXPECT_FALSE(Part("BreakfastProps/KitchenTrail").activeSelf());

    // The van drives, halts at the first stop point and drives on; its tyres spin only while it drives.
    auto& van = *Part("Street/DeliveryVan").GetComponent<ObjectMovementStraight>();
    ASSERT_EQ(van.tyres.size(), 2u);
    EXPECT_FALSE(van.tyres[0]->enabled()) << "still before it sets off";
    const float start = van.transform().position().x;
    world().Step(4.0);
    EXPECT_FALSE(van.canMove) << "halted at the first stop point";
    EXPECT_FALSE(van.tyres[0]->enabled());
    EXPECT_FALSE(van.tyres[1]->enabled());
    world().Step(4.0);
    EXPECT_TRUE(van.canMove);
    EXPECT_TRUE(van.tyres[0]->enabled());
    EXPECT_TRUE(van.tyres[1]->enabled());
    EXPECT_GT(van.transform().position().x, start + 12);

    // The pizza is switched on with the level's delayed objects and burns a second later.
    EXPECT_TRUE(Part("BreakfastProps/Stove/FinePizza").activeSelf());
    GameObject& trap = Part("BreakfastProps/Stove/PizzaBurner/MouseTrap");
    world().Step(40.0);
    EXPECT_FALSE(Part("BreakfastProps/Stove/FinePizza").activeSelf());
    EXPECT_TRUE(Part("BreakfastProps/Stove/BurnedPizza").activeSelf());
    // The mouse trap beside the stove is flung off the counter.
    world().Step(2.0);
    EXPECT_EQ(trap.transform().parent(), nullptr);

    // Once the key is taken the trail hands on to the kitchen.
    GameObject* key = Part("BreakfastProps/KeyTrail").GetComponent<FootprintsDisable>()->relatedObject.get();
    ASSERT_NE(key, nullptr);
    key->SetActive(false);
    world().Step(0.1);
    EXPECT_FALSE(Part("BreakfastProps/KeyTrail").activeSelf());
    EXPECT_TRUE(Part("BreakfastProps/KitchenTrail").activeSelf());
    EXPECT_EQ(platform::RenderSettings::skybox().name(), "EveningSky");
}

// The jelly in the tub draws her to it; her arrival there starts the bath cinematic, which swaps
// her for the bath model, runs sped up, puts the model in the tub and wins, and the time scale
// is back once the level is won.
TEST_F(LevelProps, JellyInHerBathEndsInTheBathCinematicsWin) {
    Build(1, 12);
    ASSERT_NE(level(), nullptr);
    ASSERT_EQ(BuiltName().rfind("Ep1Level12", 0), 0u) << BuiltName();
    PastLevelStart();

    auto& tub = *Part("BathTub").GetComponent<Pranklore_5::LevelBasedItemPlacer>();
    auto& jelly = *Part("Jelly").GetComponent<Pranklore_5::ItemCollection>();
    ASSERT_FALSE(tub.placementPoints.empty());
    EXPECT_FALSE(Part("JellySuccessPoint").activeSelf());
    tub.ApplyItem(&jelly, &tub.placementPoints[0], false);
    EXPECT_TRUE(Part("JellySuccessPoint").activeSelf());
    world().Step(0.6);
    EXPECT_TRUE(Part("BathTub/JellyInTub").activeSelf());

    GameObject& teacher = hub->neighbourController->gameObject();
    auto until = [&](auto done, double seconds) {
        for (const double end = world().time() + seconds; world().time() < end && !done();) world().Step(1.0 / 60);
        return done();
    };
    ASSERT_TRUE(until([&] { return Part("BathDirector").activeSelf(); }, 60)) << "she never reached the tub";
    EXPECT_FALSE(hud->isLevelCompleted) << "her arrival alone wins nothing";
    EXPECT_FLOAT_EQ(world().timeScale(), 2.0f);
    ASSERT_TRUE(until([&] { return !teacher.activeSelf(); }, 5)) << "the fade swaps her for the bath model";
    ASSERT_TRUE(until([&] { return Part("BathTeacher/Steam").activeSelf(); }, 30)) << "the model never got into the tub";
    EXPECT_LT(platform::Distance(Part("BathTeacher").transform().position(), Part("BathChain/TubSpot").transform().position()),
              0.01f);
    ASSERT_TRUE(until([&] { return hud->isLevelCompleted; }, 10));
    world().Step(1.0 / 60);
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
    EXPECT_FALSE(teacher.activeSelf()) << "she stays hidden for the rest of the level";
}

}  // namespace
