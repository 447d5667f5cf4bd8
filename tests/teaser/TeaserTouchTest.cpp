/*
 * Sends pointer presses, moves and releases at points on and around the teacher and checks which
 * count as hits, which as slaps and which are ignored. A tap works on a body part at once, whereas
 * a slap is armed by a press on an area beside the face, triggered by a fast move and disarmed by
 * the release. Results are read from the static health and idle counter, the animation state and
 * the hit count. The input lock, a selected prop, the tutorial and the user interface can each
 * hold touches back.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "teaser/TeaserModeAnimations.h"
#include "teaser/TeaserRig.h"

namespace {

using teaser_test::TeaserRig;

// Builds the plain rig for every test, so each one starts with a ready scene and has only to set
// the values it cares about.
class TeaserTouch : public TeaserRig {
protected:
    void SetUp() override {
        TeaserRig::SetUp();
        Build();
    }
    static int Value(TeaserModeAnimations a) { return static_cast<int>(a); }
    /// A press at the point, the whole movement in the next frame, the release in the one after.
    void Swipe(Vector3 from, float dx) {
        // The start is a point in the world, but dx is in screen units. The whole of dx falls into
        // one frame, so it is exactly the movement that is compared with the threshold.
        const Vector2 at = ScreenOf(from);
        input().PointerDown(at);
        w->Frame();
        input().PointerMove(at + Vector2{dx, 0});
        w->Frame();
        input().PointerUp();
        w->Frame();
    }
};

// From 40, the face costs 5, the belly 3 and either leg 1.
TEST_F(TeaserTouch, ATapOnABodyPartIsABareHandHitAndResetsTheIdleCounter) {
    struct Case {
        Vector3 at;
        int healthAfter;
        TeaserModeAnimations state;
    };
    const Case cases[] = {{kFace, 35, TeaserModeAnimations::PunchOnFace},
                          {kBody, 37, TeaserModeAnimations::PunchOnBelly},
                          {kLeftLeg, 39, TeaserModeAnimations::LeftFootLowHit},
                          {kRightLeg, 39, TeaserModeAnimations::RightFootLowHit}};
    for (const Case& c : cases) {
        TeaserModeHealth::health = 40;
        // Any value other than 0 would do: it shows that the tap did the resetting.
        TeaserModeUIController::timeForCheckNoInput = 7;
        TapWorld(c.at);
        EXPECT_EQ(TeaserModeHealth::health, c.healthAfter) << c.at.x << "," << c.at.y;
        EXPECT_EQ(State(), Value(c.state));
        EXPECT_EQ(TeaserModeUIController::timeForCheckNoInput, 0);
        EXPECT_EQ(touch->hit.collider->tag(), touch->hit.collider->gameObject().name());
    }
    // Unlike the health, the hit count is not reset between cases, so four taps add up to 4.
    EXPECT_EQ(touch->countOfHits, 4);
}

// A tap has no movement, so even on a slap area it cannot become a slap.
TEST_F(TeaserTouch, ATapOnNothingOrOnASlapAreaDoesNoHarm) {
    TeaserModeUIController::timeForCheckNoInput = 7;
    for (Vector3 at : {kNothing, kLeftSlap, kRightSlap}) TapWorld(at);
    EXPECT_EQ(TeaserModeHealth::health, 40);
    EXPECT_EQ(touch->countOfHits, 0);
    EXPECT_EQ(TeaserModeUIController::timeForCheckNoInput, 7) << "only the body parts count as input";
}

TEST_F(TeaserTouch, APressThatBeginsOverTheUserInterfaceReachesNeitherTheTeacherNorTheSlapAreas) {
    GameObject* button = (*w)->CreateGameObject("TrayButton");
    button->AddComponent<platform::Button>();
    // The tray lies over her face on the screen: the press lands on the button.
    input().Tap(ScreenOf(kFace), button);
    w->Frame(2);
    EXPECT_EQ(TeaserModeHealth::health, 40);
    // The arming flag is checked while the pointer is still down, since a release would clear it
    // and hide a wrong arming.
    input().PointerDown(ScreenOf(kLeftSlap), button);
    w->Frame();
    EXPECT_FALSE(touch->checkForLeftSlap);
    input().PointerUp();
    w->Frame();
}

TEST_F(TeaserTouch, TapsAreRefusedWhileInputIsLocked) {
    TeaserModeUIController::isItemApplying = true;
    TapWorld(kFace);
    TapWorld(kLeftLeg);
    EXPECT_EQ(TeaserModeHealth::health, 40);
    EXPECT_EQ(touch->countOfHits, 0);
}

// The swipe must exceed 2 in the right direction: 2 does nothing and 2.5 slaps. From the left area
// it goes towards positive x, from the right towards negative. A slap costs 3, taking 40 to 37.
TEST_F(TeaserTouch, ASlapWantsAFastSwipeAwayFromItsSideOfTheFace) {
    struct Case {
        Vector3 area;
        float dx;
        bool slaps;
        TeaserModeAnimations state;
    };
    const Case cases[] = {
        {kLeftSlap, 40, true, TeaserModeAnimations::SlapFromLeft},
        {kLeftSlap, -40, false, TeaserModeAnimations::IDLE},
        {kLeftSlap, 2, false, TeaserModeAnimations::IDLE},  // more than the threshold, strictly
        {kLeftSlap, 2.5f, true, TeaserModeAnimations::SlapFromLeft},
        {kRightSlap, -40, true, TeaserModeAnimations::SlapFromRight},
        {kRightSlap, 40, false, TeaserModeAnimations::IDLE},
        {kRightSlap, -2, false, TeaserModeAnimations::IDLE},
    };
    for (const Case& c : cases) {
        TeaserModeHealth::health = 40;
        // Returns her to a neutral state, so a refused swipe can be told from the slap of the case
        // before.
        reactions->PlaySpecificAnimation(TeaserModeAnimations::IDLE);
        // Played sounds add up over the cases, so only the difference is compared.
        const std::size_t slaps = Played("SlapSound");
        Swipe(c.area, c.dx);
        EXPECT_EQ(TeaserModeHealth::health, c.slaps ? 37 : 40) << c.area.x << " by " << c.dx;
        EXPECT_EQ(State(), Value(c.state)) << c.area.x << " by " << c.dx;
        EXPECT_EQ(Played("SlapSound"), slaps + (c.slaps ? 1 : 0));
        if (c.slaps) {
            EXPECT_EQ(lipSync->currentClip().name, "SlapLine");
            ASSERT_NE(LastEffect(), nullptr);
            EXPECT_FLOAT_EQ(LastEffect()->volume, 1.0f);
        }
        EXPECT_FALSE(touch->checkForLeftSlap || touch->checkForRightSlap) << "disarmed on release";
    }
    EXPECT_EQ(touch->countOfHits, 0) << "slaps are not counted";
}

// A slap costs 3, so at 3 nothing would be left. She falls instead, her health is back at 40 at
// once, and the lock stays on until the fall is over.
TEST_F(TeaserTouch, ASlapAtThreeHealthOrLessFallsAndLocksInputForFiveSeconds) {
    TeaserModeHealth::health = 3;
    const std::size_t slaps = Played("SlapSound");
    Swipe(kLeftSlap, 40);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::Fall));
    EXPECT_EQ(TeaserModeHealth::health, 40);
    EXPECT_EQ(Played("SlapSound"), slaps) << "no sound on the fall";
    EXPECT_TRUE(TeaserModeUIController::isItemApplying);
    TapWorld(kFace);
    EXPECT_EQ(TeaserModeHealth::health, 40) << "taps are refused while she falls";
    Seconds(5.0f);
    EXPECT_FALSE(TeaserModeUIController::isItemApplying);
}

TEST_F(TeaserTouch, NoSlapWhileAPropIsSelected) {
    // Set by hand with no real prop, so the flag alone must be enough to stop the slap.
    ui->IsAnyObjectEnabled = true;
    touch->checkForLeftSlap = true;  // armed before the prop was chosen
    Swipe(kLeftSlap, 40);
    EXPECT_EQ(TeaserModeHealth::health, 40);
    EXPECT_NE(State(), Value(TeaserModeAnimations::SlapFromLeft));
}

TEST_F(TeaserTouch, WhileTheTutorialShowsHoldsNeverSlapAndReleasesLeaveTheSlapArmed) {
    ui->Tutorial->SetActive(true);
    Swipe(kLeftSlap, 40);
    EXPECT_EQ(TeaserModeHealth::health, 40);
    EXPECT_TRUE(touch->checkForLeftSlap);
    ui->Tutorial->SetActive(false);
    // Still armed: a hold after the tutorial slaps without a new press on the area.
    const Vector2 at = ScreenOf(kNothing);
    input().PointerDown(at);
    w->Frame();
    input().PointerMove(at + Vector2{40, 0});
    w->Frame();
    // Checked before the release: the slap happens during the hold.
    EXPECT_EQ(TeaserModeHealth::health, 37);
    input().PointerUp();
    w->Frame();
}

}  // namespace
