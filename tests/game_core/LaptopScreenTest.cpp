/*
 * Takes the laptop overlay through its whole life in a built level: opening, the shuffled keypad,
 * the lock after a wrong key, the shopping path after the right one, and closing. Tests act by
 * activating the object and clicking its buttons, then advance world time to just before and just
 * after a deadline. The overlay shares the HUD, the pupil's controls and the hub's current overlay
 * with the game, so several tests also check that closing gives those back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/screens/LaptopUIController.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

/// Level 2 of the fixture list (two instruction steps) past its start and the teacher's intro,
/// with the shipped laptop template placed under the HUD, hidden as a level places it. Its pad is three by three, keys
/// 60 apart around the centre, and key 7 is the right entry; it hides itself 6 s after a
/// payment and shows its success point after 5 s.
class Laptop : public LevelScene {
public:
    void SetUp() override {
        LevelScene::SetUp();
        Build(1, 2);
        ASSERT_NE(level(), nullptr);
        PastLevelStart();
        // Waits for the intro camera to finish, but for at most 400 steps of 0.1 s, so a flag that
        // stays set ends the wait after 40 s and cannot hang the test.
        for (int i = 0; i < 400 && hub->wayPointMovement->isCameraEnlarged; ++i) world().Step(0.1);
        // Out of her sight through the open main door, wherever her routine takes her meanwhile.
        hub->playerController->transform().SetPosition({8, 0, -14});
        GameObject* object = world().Instantiate("UI/LaptopScreen", &Object("HUD")->transform());
        ASSERT_NE(object, nullptr);
        ASSERT_FALSE(object->activeSelf());
        laptop = object->GetComponent<LaptopUIController>();
        ASSERT_NE(laptop, nullptr);
        // A plain hidden object takes the place of the success point, so a test can see exactly
        // when the laptop activates it.
        point = world().CreateGameObject("SuccessPoint");
        point->SetActive(false);
        laptop->sucessPoint = point;
        ASSERT_EQ(laptop->buttons.size(), 9u);
    }

    // Activating the object is all that opening takes; the laptop reacts to it by putting the HUD
    // away and shuffling its pad.
    void Open() { laptop->gameObject().SetActive(true); }
    bool IsOpen() { return laptop->gameObject().activeSelf(); }
    // Digits run from 1 to 9 and buttons from 0 to 8, so Key(7) clicks buttons[6]. There is no
    // range check; any other digit would index outside the list.
    void Key(int digit) { laptop->buttons[static_cast<std::size_t>(digit - 1)]->Click(); }
    // Positions come in button order, so element 0 is where key 1 sits. Comparing the vectors
    // compares arrangements; putting them in a multiset compares only which spots are taken.
    std::vector<std::pair<float, float>> Places() {
        std::vector<std::pair<float, float>> out;
        for (const Ref<platform::Button>& key : laptop->buttons)
            out.emplace_back(key->transform().localPosition().x, key->transform().localPosition().y);
        return out;
    }
    /// What the HUD and the pupil show: items, tray, joystick, walking and looking.
    std::vector<bool> HudAndPupil() {
        PlayerController& pupil = *hub->playerController;
        return {Shown("HUD/HUDItems"), hud->InventoryTrayCanvas->GetComponent<platform::Canvas>()->enabled(),
                pupil.joyStick->activeSelf(), pupil.controller3DExample->isActive, hub->IsInputAllowed};
    }
    std::string LockText() { return laptop->lockScreenText->text; }

    LaptopUIController* laptop = nullptr;
    GameObject* point = nullptr;
};

TEST_F(Laptop, ShowingItPutsTheHudAwayAndHoldsThePupilAndHidingItGivesBothBackEvenAfterAnEarlierFreeze) {
    const std::vector<bool> playing = {true, true, true, true, true};
    ASSERT_EQ(HudAndPupil(), playing);
    Open();
    EXPECT_EQ(HudAndPupil(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(hub->currentLevelBasedUI.get(), laptop);
    laptop->HideLaptop();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(HudAndPupil(), playing);
    EXPECT_EQ(hub->currentLevelBasedUI.get(), laptop) << "the hub keeps the overlay shown last";
    laptop->HideLaptop();  // already hidden: nothing happens
    EXPECT_EQ(HudAndPupil(), playing);

    // The pupil is now held twice, by this call and by the opening, and released once by hiding.
    // If holds were counted, one would remain and the flags below would stay false.
    hub->playerController->StopPlayerMovementRotation();
    Open();
    laptop->HideLaptop();
    EXPECT_EQ(HudAndPupil(), playing) << "the last stop or resume wins";
}

TEST_F(Laptop, EveryShowOfThePadPlacesTheKeysAnewAndAnyArrangementCanComeOut) {
    const std::vector<std::pair<float, float>> before = Places();
    const std::multiset<std::pair<float, float>> spots(before.begin(), before.end());
    // Holds whole arrangements, not single spots. With 300 draws from 362880 a repeat is rare, so
    // the bound of 250 leaves plenty of room for an even shuffle.
    std::set<std::vector<std::pair<float, float>>> seen;
    for (int i = 0; i < 300; ++i) {
        laptop->TogglePasswordScreen(true);
        const std::vector<std::pair<float, float>> now = Places();
        const std::multiset<std::pair<float, float>> taken(now.begin(), now.end());
        ASSERT_EQ(taken, spots) << "the same spots, each once";
        for (const Ref<platform::Button>& key : laptop->buttons) EXPECT_EQ(key->transform().localPosition().z, 0);
        seen.insert(now);
    }
    EXPECT_GT(seen.size(), 250u) << "nearly every show is a new arrangement of 9! = 362880";
    // Where key 1 lands: every spot, about as often.
    std::multiset<std::pair<float, float>> firstKey;
    // An even shuffle puts key 1 on each of the nine spots about 900 / 9 = 100 times, with a
    // spread near 9.4. The limits of 60 and 140 lie about four spreads away, so chance alone
    // rarely breaks them.
    for (int i = 0; i < 900; ++i) {
        laptop->RandomizeButtons();
        firstKey.insert(Places()[0]);
    }
    for (const auto& spot : spots) {
        EXPECT_GT(firstKey.count(spot), 60u);
        EXPECT_LT(firstKey.count(spot), 140u);
    }

    const std::vector<std::pair<float, float>> shown = Places();
    Open();
    EXPECT_NE(Places(), shown) << "opening the laptop on its pad shuffles it";
}

TEST_F(Laptop, AWrongEntryLocksThePadForThirtySecondsAndALaptopOpenedMeanwhileClosesItself) {
    Open();
    // Any digit but 7 is wrong. The times in the rest of this test count from this click.
    Key(3);
    EXPECT_FALSE(laptop->passwordScreen->activeSelf());
    EXPECT_TRUE(laptop->lockScreen->activeSelf());
    EXPECT_TRUE(laptop->isScreenLocked);
    world().Step(1.6);
    EXPECT_EQ(LockText(), "Wrong Password");
    world().Step(0.5);
    // At 2.1 s the "Wrong Password" message has had its 2 s and the countdown has just begun at
    // 30, which is why the pad returns after 32 s rather than 30.
    EXPECT_EQ(LockText(), "Password Screen will be Shown in 30 seconds");
    EXPECT_TRUE(IsOpen());
    world().Step(2.0);
    EXPECT_FALSE(IsOpen()) << "closed 4 s after the entry";
    EXPECT_EQ(HudAndPupil(), (std::vector<bool>{true, true, true, true, true}));

    world().Step(5.0);  // 9.1 s in
    Open();
    EXPECT_TRUE(IsOpen());
    world().Step(2.1);
    EXPECT_FALSE(IsOpen()) << "opened during the lock, it closes 2 s later";
    // 11.2 s after the entry the countdown has run for 9.2 s, and 30 - 9 leaves 21. Had it paused
    // while the laptop was closed, the number would be higher.
    EXPECT_EQ(LockText(), "Password Screen will be Shown in 21 seconds") << "the lock ran on while it was closed";

    world().Step(20.6);  // 31.8 s in
    EXPECT_TRUE(laptop->isScreenLocked);
    world().Step(0.4);
    EXPECT_EQ(LockText(), "Password Screen will be Shown in 0 seconds");
    EXPECT_FALSE(laptop->isScreenLocked) << "the pad is back 32 s after the entry";
    EXPECT_FALSE(laptop->lockScreen->activeSelf());
    EXPECT_TRUE(laptop->passwordScreen->activeSelf());
    // Three more seconds would carry a countdown that still ran past zero and change the text.
    world().Step(3.0);
    EXPECT_EQ(LockText(), "Password Screen will be Shown in 0 seconds") << "the countdown has stopped";
    Open();
    // Longer than the 2 s after which a locked laptop closes itself.
    world().Step(2.5);
    EXPECT_TRUE(IsOpen()) << "no lock, no closing";
}

TEST_F(Laptop, TheRightEntryWelcomesThenShopsAndAPaymentShowsTheSuccessPointAndClosesTheLaptop) {
    int correct = 0, paid = 0;
    laptop->onCorrectPassword.AddListener([&] { ++correct; });
    laptop->onPaymentSuccessful.AddListener([&] { ++paid; });
    // Taken before the purchase, to compare with the balance once the laptop has closed.
    const int coins = PreferenceManager::currentBalance;
    Open();
    Key(7);
    EXPECT_EQ(correct, 1);
    EXPECT_FALSE(laptop->passwordScreen->activeSelf());
    EXPECT_TRUE(laptop->welcomeScreen->activeSelf());
    world().Step(1.1);
    EXPECT_EQ(laptop->welcomeScreenText->text, "Welcome...");
    EXPECT_FALSE(laptop->shoppingScreen->activeSelf());
    world().Step(1.0);
    EXPECT_FALSE(laptop->welcomeScreen->activeSelf());
    ASSERT_TRUE(laptop->shoppingScreen->activeSelf());

    const std::vector<platform::Button*> shop = laptop->shoppingScreen->GetComponentsInChildren<platform::Button>();
    // The pay button is found as the only button under the shopping screen, so a second one there
    // would make shop[0] ambiguous and stops the test here.
    ASSERT_EQ(shop.size(), 1u);
    shop[0]->Click();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(laptop->successfulPayment->activeSelf());
    EXPECT_FALSE(laptop->shoppingScreen->activeSelf());
    // The steps after the payment add up to 4.9, 5.1, 5.9 and 6.1 s, one on each side of the 5 s
    // and 6 s deadlines.
    world().Step(4.9);
    EXPECT_EQ(laptop->successfulPaymentText->text, laptop->sucessfulPaymentTxt) << "typed over about 4 s";
    EXPECT_FALSE(point->activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(point->activeSelf()) << "5 s after the payment";
    EXPECT_TRUE(IsOpen());
    world().Step(0.8);
    EXPECT_TRUE(IsOpen());
    world().Step(0.2);
    EXPECT_FALSE(IsOpen()) << "6 s after the payment";
    EXPECT_EQ(PreferenceManager::currentBalance, coins) << "the story's shopping moves no coins";
}

TEST_F(Laptop, TheInstructionUpdateMovesToItsStepAfterItsWaitAndSetsTheContextFreeze) {
    struct Case {
        const char* what;
        int step;
        bool freeze;
    };
    for (const Case& c : {Case{"no step", -100, true}, Case{"step 1, frozen", 1, true}, Case{"step 1", 1, false}}) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh scene, because the step count and the freeze would carry over.
        // The test framework has already run SetUp once, so the teardown comes first, and its own
        // TearDown ends the last round.
        TearDown();
        SetUp();
        const int before = Constant::InstructionsCount;
        laptop->hintIndexToUpdate = c.step;
        laptop->alterContextUpdation = c.freeze;
        laptop->InstructionsChangeOnEvent();
        // The checks at 2.9 s and 3.1 s bracket a 3 s wait; before it ends neither the step nor
        // the freeze may change.
        world().Step(2.9);
        EXPECT_EQ(Constant::InstructionsCount, before);
        EXPECT_TRUE(hub->canUpdateContext);
        world().Step(0.2);
        // The negative index leaves the step alone while the freeze still applies, so the two
        // settings work independently.
        EXPECT_EQ(Constant::InstructionsCount, c.step > 0 ? c.step : before);
        EXPECT_EQ(hub->canUpdateContext, !c.freeze);
    }
}

TEST_F(Laptop, TheTeachersCatchClosesAnOpenLaptop) {
    Open();
    // Raising the failure event directly tests the laptop's reaction without playing out a chase.
    hub->neighbourController->onLevelFailed();
    EXPECT_FALSE(IsOpen());
}

}  // namespace
