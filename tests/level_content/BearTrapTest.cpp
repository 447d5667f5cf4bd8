/*
 * Follows a bear trap through being picked up, set down or dropped, armed, stepped on and removed,
 * mostly by stepping game time to just before and just after each deadline. Setting down starts
 * two clocks: the trap arms 1.0 s later, and its detection of the teacher comes on at 1.1 s, which
 * is 0.5 s after the 0.6 s move. Picking it up disarms it and cancels an arming still under way.
 * The fixture starts each test with the trap beside the pupil as the level lays it, already armed.
 */
#include <gtest/gtest.h>

#include <string>

#include "level_content/TrapPlacement.h"
#include "level_content/reactions/VexaDetection.h"
#include "platform/input/Joystick.h"
#include "player/HandsScene.h"

namespace {

using Pranklore_5::TrapPlacement;

/// The pupil on the wide floor facing +Z beside the shipped bear trap.
class BearTrap : public HandsScene {
protected:
    void SetUp() override {
        HandsScene::SetUp();
        scanner->Toggle_CheckingWith_View(false);
        joystick = hud->joystickControl.get();
        // Two metres to the side, so the trap is off the pupil's straight path along +Z until a
        // test places it there.
        trapObject = world().Instantiate("Traps/BearTrap", PlayerPosition() + Vector3{2, 0, 0}, Quat::identity);
        ASSERT_NE(trapObject, nullptr);
        trap = trapObject->GetComponent<TrapPlacement>();
        ASSERT_NE(trap, nullptr);
        ASSERT_TRUE(trap->VexaDetection && trap->bearTrapRightSaw && trap->bearTrapLeftSaw);
        ASSERT_FALSE(trap->VexaDetection->activeSelf());
        // The hands need an entry for the trap to carry it; one with a plain switched-off model is
        // added when the scene's hands have none.
        if (!hands->GetItemByItemName(ItemName::BEAR_TRAP)) {
            GameObject* model = world().CreateGameObject("Hand BEAR_TRAP", &look->transform());
            model->SetActive(false);
            DummyItem dummy;
            dummy.itemName = ItemName::BEAR_TRAP;
            dummy.itemObjects = {model};
            hands->handItems.push_back(dummy);
        }
        Frames(1);
        // Cleared last, so that HurtSounds counts nothing played while the scene was set up.
        audio->log().Clear();
    }

    // Uses up 1.05 s of game time itself, which is longer than the arming delay; count it in when
    // timing what follows.
    void PickUp() {
        trap->OnInteraction();
        world().Step(1.05);
    }
    /// Sets the carried trap down the way a placement point does, on the floor `ahead` metres in
    /// front of the pupil; the move takes 0.6 s.
    void PlaceAhead(float ahead) {
        hands->PlaceCurrentItem(trap, PlayerPosition() + Vector3{0, 0.1f, ahead}, Vector3{0.0f}, false);
    }
    void Walk(float seconds) {
        joystick->SetAxes(0, 1);
        world().Step(seconds);
        joystick->Release();
    }
    std::size_t HurtSounds() { return audio->log().Count(platform::AudioOperation::PlayOneShot, "BoyHurt"); }
    bool Detecting() { return trap->VexaDetection->activeSelf(); }
    /// The child the teacher notices the trap by.
    bool Noticeable() {
        Transform* notice = trapObject->transform().Find("TrapNotice");
        return notice && notice->gameObject().activeSelf();
    }

    platform::Joystick* joystick = nullptr;
    GameObject* trapObject = nullptr;
    TrapPlacement* trap = nullptr;
};

TEST_F(BearTrap, SetDownItStandsUprightNoticesTheTeacherThenArms) {
    ASSERT_TRUE(Noticeable()) << "laid by the level, she notices it";
    PickUp();
    EXPECT_FALSE(trap->CanDamage) << "a carried trap is never armed";
    EXPECT_FALSE(Noticeable());
    PlaceAhead(3);
    world().Step(0.05);
    EXPECT_NEAR(Quat::Angle(trapObject->transform().rotation(), Quat::Euler(trap->desiredEulerAngle)), 0, 0.5f);
    world().Step(0.9);  // 0.95 s: arming at 1.0, detection 0.5 s after the 0.6 s move
    EXPECT_FALSE(Detecting());
    EXPECT_FALSE(trap->CanDamage);
    world().Step(0.1);
    EXPECT_TRUE(trap->CanDamage);
    EXPECT_FALSE(Detecting());
    EXPECT_FALSE(Noticeable());
    world().Step(0.1);
    EXPECT_TRUE(Detecting());
    EXPECT_TRUE(Noticeable()) << "set down again, she notices it as one the level laid";

    // An object with the teacher's tag is passed straight to the trigger handler, so no physics
    // contact or walking teacher is needed. The switch-off then falls between 4.9 and 5.1 s later.
    GameObject* teacherProbe = world().CreateGameObject("TeacherProbe");
    teacherProbe->SetTag("Enemy");
    auto* feet = teacherProbe->AddComponent<platform::BoxCollider>();
    trap->VexaDetection->GetComponent<Pranklore_5::VexaDetection>()->OnTriggerEnter(*feet);
    world().Step(4.9);
    EXPECT_TRUE(trapObject->activeSelf());
    world().Step(0.2);
    EXPECT_FALSE(trapObject->activeSelf()) << "her walk-in switches the trap off after its authored time";
}

TEST_F(BearTrap, SteppedOnInItsFirstSecondItDoesNotHurt) {
    PickUp();
    PlaceAhead(1.2f);
    // 0.5 s of waiting and 0.45 s of walking end at 0.95 s, just short of the arming at 1.0 s. The
    // position check proves that the pupil really got there, as otherwise the missing hurt sound
    // would mean nothing.
    world().Step(0.5);
    Walk(0.45f);
    EXPECT_GT(PlayerPosition().z, trapObject->transform().position().z - 0.5f) << "the pupil reached the trap";
    EXPECT_EQ(HurtSounds(), 0u);
    EXPECT_TRUE(trap->isInteractable);
    world().Step(1.0);
    EXPECT_TRUE(trap->CanDamage);
    EXPECT_GT(trapObject->transform().position().y, -0.1f) << "it rests on the floor";
}

TEST_F(BearTrap, ArmedItHurtsOnceClosesItsJawsAndIsGoneTwoSecondsLater) {
    PickUp();
    PlaceAhead(1.5f);
    world().Step(1.2);
    ASSERT_TRUE(trap->CanDamage);
    // The trap is destroyed during the test, so the handle is asked whether it still exists
    // instead of the raw pointer being used.
    Ref<GameObject> handle(trapObject);
    joystick->SetAxes(0, 1);
    // Stops in the frame of the first hurt sound, so the 1.9 s and 2.05 s below are measured from
    // the bite. The limit of 120 frames ends the loop if no bite comes.
    for (int i = 0; i < 120 && HurtSounds() == 0; ++i) Frames(1);
    joystick->Release();
    EXPECT_EQ(HurtSounds(), 1u);
    EXPECT_FALSE(trap->CanDamage);
    EXPECT_FALSE(trap->isInteractable);
    EXPECT_NEAR(Quat::Angle(trap->bearTrapRightSaw->transform().localRotation(), Quat::Euler(0, -90, 0)), 0, 0.5f);
    EXPECT_NEAR(Quat::Angle(trap->bearTrapLeftSaw->transform().localRotation(), Quat::Euler(0, 90, 0)), 0, 0.5f);
    world().Step(1.9);
    EXPECT_TRUE(handle);
    world().Step(0.15);
    EXPECT_FALSE(handle);
    EXPECT_EQ(HurtSounds(), 1u);
}

TEST_F(BearTrap, PickedUpItDisarmsAndDroppedItArmsAgainASecondLater) {
    ASSERT_TRUE(trap->CanDamage) << "placed by the level, armed";
    PickUp();
    EXPECT_FALSE(trap->CanDamage);
    trap->DropItem(true);
    // Dropping has the same arming delay as placing: still harmless at 0.9 s, armed by 1.1 s.
    world().Step(0.9);
    EXPECT_FALSE(trap->CanDamage);
    EXPECT_NEAR(Quat::Angle(trapObject->transform().rotation(), Quat::Euler(trap->desiredEulerAngle)), 0, 0.5f);
    world().Step(0.2);
    EXPECT_TRUE(trap->CanDamage);
}

TEST_F(BearTrap, PickedUpAgainBeforeItArmsItStaysDisarmed) {
    PickUp();
    PlaceAhead(3);
    world().Step(0.3);
    // The set-down's arming would be due 0.7 s into this pickup, which lasts 1.05 s, so a pending
    // arming that was not cancelled would show up below.
    PickUp();
    world().Step(1.0);
    EXPECT_FALSE(trap->CanDamage) << "the arming of the earlier set-down is dropped";
}

TEST_F(BearTrap, PlacedWithTheExplicitScaleItTakesIt) {
    trap->UseExpliScale = true;
    trap->explicitScale = Vector3{0.5f, 0.5f, 0.5f};
    PickUp();
    PlaceAhead(3);
    // The scale is already taken 0.1 s in, well before the 0.6 s move is over.
    world().Step(0.1);
    EXPECT_NEAR(trapObject->transform().localScale().x, 0.5f, 1e-4f);
}

}  // namespace
