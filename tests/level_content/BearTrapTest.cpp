#include <gtest/gtest.h>

#include <cmath>

#include "level_content/TrapPlacement.h"
#include "level_content/reactions/VexaDetection.h"
#include "player/HandsScene.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemsHolder.h"

namespace {

using Pranklore_5::TrapPlacement;

float LocalYaw(const GameObject& o) { return std::fmod(o.transform().localEulerAngles().y + 360.0f, 360.0f); }

/// The shipped bear trap on the floor beside the pupil, with a hand model to carry it in.
class BearTrap : public HandsScene {
protected:
    void SetUp() override {
        HandsScene::SetUp();
        GameObject* o = world().Instantiate("Traps/BearTrap", Eye() + Vector3{1.0f, -1.5f, 1.5f}, Quaternion{});
        ASSERT_NE(o, nullptr);
        trap = o->GetComponent<TrapPlacement>();
        ASSERT_NE(trap, nullptr);
        ASSERT_TRUE(trap->VexaDetection && trap->bearTrapRightSaw && trap->bearTrapLeftSaw);
        GameObject* model = world().CreateGameObject("Hand trap", &look->transform());
        model->SetActive(false);
        DummyItem dummy;
        dummy.itemName = ItemName::BEAR_TRAP;
        dummy.itemObjects = {model};
        hands->handItems.push_back(dummy);
        handle = o;
        Frames(1);
    }
    void PickUp() {
        trap->OnInteraction();
        world().Step(1.05);
    }

    TrapPlacement* trap = nullptr;
    Ref<GameObject> handle;
};

TEST_F(BearTrap, ATrapSetDownStandsUprightSeesHerAfterHalfASecondAndArmsAfterOne) {
    ASSERT_TRUE(trap->CanDamage) << "armed as made";
    PickUp();
    ASSERT_EQ(inventory->currentItem.get(), trap);
    EXPECT_FALSE(trap->CanDamage) << "a carried trap is never armed";

    trap->desiredEulerAngle = {0, 45, 0};
    hands->DropCurrentItem(false, 0);
    EXPECT_NEAR(trap->transform().eulerAngles().y, 45, 1e-3f);
    world().Step(0.4);
    EXPECT_FALSE(trap->VexaDetection->activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(trap->VexaDetection->activeSelf());
    auto* detection = trap->VexaDetection->GetComponent<Pranklore_5::VexaDetection>();
    ASSERT_NE(detection, nullptr);
    EXPECT_EQ(detection->Trap.get(), &trap->gameObject()) << "her arrival switches this trap off";
    EXPECT_FALSE(trap->CanDamage) << "still arming";
    world().Step(0.5);
    EXPECT_TRUE(trap->CanDamage);
}

TEST_F(BearTrap, ATrapPickedUpAgainWhileArmingStaysDisarmedAndAPlacementArmsItAfterOneSecond) {
    PickUp();
    hands->DropCurrentItem(false, 0);
    world().Step(0.5);
    PickUp();
    EXPECT_FALSE(trap->CanDamage) << "the drop's arming never reaches the hands";

    trap->UseExpliScale = true;
    trap->explicitScale = {2, 2, 2};
    trap->VexaDetection->SetActive(false);
    trap->gameObject().SetActive(true);
    trap->transform().SetParent(nullptr, true);
    trap->ApplyObjectOnPoint(PlayerPosition() + Vector3{0, 0, 2}, 0.6f, Vector3{0.0f}, false);
    EXPECT_EQ(trap->transform().localScale(), (Vector3{2, 2, 2}));
    world().Step(0.9);
    EXPECT_FALSE(trap->CanDamage);
    EXPECT_FALSE(trap->VexaDetection->activeSelf()) << "not before it has arrived and half a second more";
    world().Step(0.2);
    EXPECT_TRUE(trap->CanDamage);
    EXPECT_TRUE(trap->VexaDetection->activeSelf());
}

TEST_F(BearTrap, ASprungTrapClosesItsJawsAndIsGoneTwoSecondsLater) {
    trap->MarkBearTrapUsed();
    EXPECT_NEAR(LocalYaw(*trap->bearTrapRightSaw), 270, 1e-3f);
    EXPECT_NEAR(LocalYaw(*trap->bearTrapLeftSaw), 90, 1e-3f);
    EXPECT_FALSE(trap->CanDamage);
    EXPECT_FALSE(trap->isInteractable);
    world().Step(1.9);
    EXPECT_TRUE(handle);
    world().Step(0.2);
    EXPECT_FALSE(handle);
}

}  // namespace
