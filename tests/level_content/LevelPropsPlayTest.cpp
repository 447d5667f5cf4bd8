#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game_core/level/LevelData.h"
#include "level_content/effects/FootprintsDisable.h"
#include "level_content/props/ObjectMovementStraight.h"
#include "menus/uianim/RotateTween.h"
#include "platform/Engine.h"
#include "platform/render/Display.h"
#include "support/LevelScene.h"

namespace {

/// Level 2 of episode 1 as shipped: the breakfast props, the trail to the key and the street.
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

}  // namespace
