/*
 * Plays thrown props from the tray button to their removal, in simulated time. A test selects a
 * prop, taps a point in the world, then steps the clock and checks her reaction state, the voice
 * clip, the sounds played, the stock count and whether the tray is free again. Selection has to
 * come before the tap, because a tap with an empty tray counts as a bare-hand hit. Objects that
 * are expected to vanish are held through a Ref, which tests false once they are gone.
 */
#include <gtest/gtest.h>

#include "level_content/effects/FloatingEffect.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "teaser/TeaserPropsRig.h"
#include "teaser/props/CakeAction.h"
#include "teaser/props/ChalkAction.h"
#include "teaser/props/EggAction.h"
#include "teaser/props/PaperBallAction.h"
#include "teaser/props/SlingShotAction.h"
#include "teaser/props/ThrowItemFromSling.h"

namespace {

using teaser_test::TeaserPropsRig;

class ThrownProps : public TeaserPropsRig {
protected:
    void SetUp() override {
        TeaserPropsRig::SetUp();
        BuildTray();
    }
    // These are tray button numbers, and for these three props the stock counts use the same
    // numbers. Reaction numbers differ: the egg is button 0 but reaction 2, the cake 1 but 3, the
    // sling 11 but 15.
    static constexpr int kTrayEgg = 0, kTrayCake = 1, kTraySling = 11;
};

// --- chalk and paper ----------------------------------------------------------------------------

TEST_F(ThrownProps, TheChalkThrownAtHerFacePlaysItsFaceReactionAndIsGoneTwoSecondsAfterTheTap) {
    Select(kTrayChalk);
    ASSERT_NE(SelectedProp<ChalkAction>(), nullptr);
    EXPECT_TRUE(ui->selectedImages[0]->activeSelf());
    // Taken before the tap, since the tray lets go of the prop when it ends and Selected() could
    // no longer supply it.
    Ref<GameObject> chalk = Selected();
    const double tapped = (*w)->time();
    TapWorld(kFace);
    EXPECT_TRUE(TeaserModeUIController::isItemApplying) << "input is locked while it flies";
    EXPECT_EQ(Played("ChalkActionThrow"), 1u);
    // RunUntil gives the seconds waited, or a negative value if the limit passes first, so "at
    // least 0.0" means the state was reached.
    EXPECT_GE(RunUntil([&] { return State() == FaceReaction(0); }, 1.0f), 0.0) << "it reaches her face";
    EXPECT_EQ(lipSync->currentClip().name, "ChalkActionFace");
    EXPECT_EQ(Played("ChalkActionHit"), 1u);
    EXPECT_EQ(TeaserModeHealth::health, 40) << "a prop does no damage";
    RunUntil([&] { return !chalk; }, 3.0f);
    // Measured on the world clock from before the tap, so the flight and the earlier wait for the
    // face reaction are both included.
    EXPECT_NEAR((*w)->time() - tapped, 2.0, 0.1);
    EXPECT_TRUE(TrayFree());
    EXPECT_FALSE(ui->selectedImages[0]->activeSelf());
}

TEST_F(ThrownProps, ThePaperIsRemovedByTheTrayTwoSecondsAfterAFaceTapBeforeItsOwnEnd) {
    Select(kTrayPaper);
    Ref<GameObject> paper = Selected();
    const double tapped = (*w)->time();
    TapWorld(kFace);
    EXPECT_GE(RunUntil([&] { return State() == FaceReaction(1); }, 1.0f), 0.0);
    EXPECT_EQ(lipSync->currentClip().name, "PaperActionFace");
    // The limit is longer than the paper's own 6 second end, so a paper the tray failed to remove
    // would still vanish within the wait and show up as a wrong time.
    RunUntil([&] { return !paper; }, 7.0f);
    EXPECT_NEAR((*w)->time() - tapped, 2.0, 0.1);
    EXPECT_TRUE(TrayFree());
}

// A throw at a leg is removed by nothing but the prop's own end; the tray must not keep a removed
// prop selected, nor input locked.
TEST_F(ThrownProps, AChalkPaperOrPaperBallThrownAtALegFreesTheTrayWhenItEnds) {
    struct Case {
        const char* what;
        int button;
        // Null means the tray's usual prop for slot 1.
        const char* path;
        // Seconds from the tap to the prop's own end.
        float end;
    };
    const Case cases[] = {
        {"chalk", kTrayChalk, nullptr, 2.0f},
        {"paper", kTrayPaper, nullptr, 6.0f},
        {"paper ball", kTrayPaper, "TestProps/PaperBallAction", 2.0f},
    };
    for (const Case& c : cases) {
        // Set on every pass and before Select, which creates the prop from this list; only the
        // last case swaps in the paper ball.
        ui->ObjectsToTease[1] = {c.path ? c.path : PropPath(1)};
        Select(c.button);
        Ref<GameObject> prop = Selected();
        ASSERT_TRUE(prop) << c.what;
        TapWorld(kLeftLeg);
        const double gone = RunUntil([&] { return !prop; }, 8.0f);
        // The wait starts after TapWorld returns, so two frames at 60 per second are added to
        // count from the tap. For a 2.0 second end, a measured wait of about 1.87 to 2.07 passes.
        EXPECT_NEAR(gone + 2.0 / 60, c.end, 0.1) << c.what;
        EXPECT_TRUE(TrayFree()) << c.what;
        const int hits = touch->countOfHits;
        TapWorld(kFace);
        EXPECT_EQ(touch->countOfHits, hits + 1) << c.what << ": the next tap is a bare-hand hit";
        Seconds(1);
    }
}

TEST_F(ThrownProps, APaperBallPlaysThePaperReactionWithoutALineOrASound) {
    ui->ObjectsToTease[1] = {"TestProps/PaperBallAction"};
    Select(kTrayPaper);
    ASSERT_NE(SelectedProp<PaperBallAction>(), nullptr);
    TapWorld(kBody);
    EXPECT_GE(RunUntil([&] { return State() == BodyReaction(1); }, 1.0f), 0.0);
    EXPECT_EQ(Played("PaperBallActionHit"), 0u);
    EXPECT_EQ(Played("PaperBallActionBody"), 0u);
}

// --- egg and cake -------------------------------------------------------------------------------

TEST_F(ThrownProps, AnEggAtNoneLeftIsStillThrownAndStoresMinusOne) {
    // The case depends on starting with an empty stock: the throw takes the count from 0 to -1,
    // with no clamp at zero.
    ASSERT_EQ(Count(0), 0);
    Select(kTrayEgg);
    TapWorld(kFace);
    EXPECT_EQ(Count(0), -1);
    EXPECT_EQ(StoredCount(0), -1);
    EXPECT_GE(RunUntil([&] { return State() == FaceReaction(2); }, 1.0f), 0.0);
}

TEST_F(ThrownProps, AnEggTappedOnHerBodyFliesToTheNearestEggSpotAndSpeaksHalfASecondAfterTheHit) {
    Select(kTrayEgg);
    Ref<GameObject> egg = Selected();
    // A tap right of her body's centre: spot 1 (0.1, 1.05) is the nearer one.
    TapWorld({0.08f, 1.05f, 5});
    EXPECT_EQ(events->indexForBodyEgg, 1);
    EXPECT_FALSE(egg->GetComponent<FloatingEffect>()->enabled());
    const double hit = RunUntil([&] { return State() == BodyReaction(2); }, 1.0f);
    // Stops the test here on a miss, because the delays below are counted from the moment of the
    // hit.
    ASSERT_GE(hit, 0.0);
    EXPECT_EQ(Played("EggActionHit"), 1u);
    EXPECT_FALSE(egg->transform().GetChild(0)->gameObject().activeSelf()) << "the egg model breaks";
    EXPECT_TRUE(egg->GetComponent<platform::Rigidbody>()->useGravity());
    EXPECT_NE(lipSync->currentClip().name, "EggActionBody");
    // Together the two waits bracket the half second: at 0.4 s the line has not started, at 0.55 s
    // it has.
    Seconds(0.4f);
    EXPECT_NE(lipSync->currentClip().name, "EggActionBody");
    Seconds(0.15f);
    EXPECT_EQ(lipSync->currentClip().name, "EggActionBody");
}

TEST_F(ThrownProps, AnEggOrCakeOrSlingTappedOnALegIsRefusedAndStaysSelected) {
    struct Case {
        const char* what;
        int button;
        int stockIndex;
    };
    for (const Case& c : {Case{"egg", kTrayEgg, 0}, Case{"cake", kTrayCake, 1}, Case{"sling", kTraySling, 11}}) {
        Select(c.button);
        Ref<GameObject> prop = Selected();
        const int before = Count(c.stockIndex);
        TapWorld(kLeftLeg);
        EXPECT_FALSE(TeaserModeUIController::isItemApplying) << c.what << ": input is free at once";
        EXPECT_EQ(Count(c.stockIndex), before) << c.what << ": nothing spent";
        // Longer than the 2 seconds after which a face tap removes chalk or paper, so a removal
        // wrongly scheduled by the refused tap would show.
        Seconds(3);
        EXPECT_TRUE(prop) << c.what;
        EXPECT_EQ(Selected(), prop.get()) << c.what;
        EXPECT_FALSE(prop->GetComponent<PropGenericReaction>()->IsObjectHit) << c.what;
        if (c.stockIndex == 0) {
            EXPECT_TRUE(prop->GetComponent<FloatingEffect>()->enabled()) << "it still floats";
        }
        Select(c.button);  // deselects it
        EXPECT_TRUE(TrayFree()) << c.what;
    }
}

TEST_F(ThrownProps, ACakeThrownAtHerFaceTurnsFaceFirstSpendsOneAndHidesItsModelJustAfterTheHit) {
    Select(kTrayCake);
    Ref<GameObject> cake = Selected();
    TapWorld(kFace);
    // The cake is spent at the tap, before it reaches her.
    EXPECT_EQ(Count(1), 4);
    Seconds(0.15f);
    EXPECT_NEAR(cake->transform().GetChild(0)->eulerAngles().x, 90.0f, 1.0f);
    ASSERT_GE(RunUntil([&] { return State() == FaceReaction(3); }, 1.0f), 0.0);
    EXPECT_EQ(lipSync->currentClip().name, "CakeActionFace");
    // The model is still shown at the moment of the hit and must be hidden within the next quarter
    // second.
    EXPECT_TRUE(cake->transform().GetChild(0)->gameObject().activeSelf());
    Seconds(0.25f);
    EXPECT_FALSE(cake->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(ThrownProps, ACakeTappedOnHerBodyAimsAtTheNearestCakeSpot) {
    Select(kTrayCake);
    TapWorld({-0.08f, 1.05f, 5});
    EXPECT_EQ(events->indexForBodyCake, 0);
    EXPECT_GE(RunUntil([&] { return State() == BodyReaction(3); }, 1.0f), 0.0);
}

// --- sling shot ---------------------------------------------------------------------------------

TEST_F(ThrownProps, TheSlingShootsItsOneAmmoAtHerFaceAndReactsAFifthOfASecondLater) {
    Select(kTraySling);
    auto* sling = SelectedProp<SlingShotAction>();
    ASSERT_NE(sling, nullptr);
    auto* holder = Selected()->GetComponent<ThrowItemFromSling>();
    int shown = 0;
    // Each active kind adds 1, so the sum is the number of ammo kinds on show.
    for (const Ref<GameObject>& kind : holder->items) shown += kind->activeSelf();
    EXPECT_EQ(shown, 1) << "one ammo kind, drawn when the sling is made";
    ASSERT_EQ(sling->EnableBerry.get(), holder->PickedItem());
    // Both the Ref and the start position are kept before the tap, because the shot detaches the
    // ammo, moves it and finally destroys it.
    Ref<GameObject> ammo = sling->EnableBerry;
    const Vector3 ammoStart = ammo->transform().position();
    TapWorld(kFace);
    EXPECT_EQ(Count(11), 4);
    EXPECT_EQ(TeaserModeUIController::timeForCheckNoInput, -20);
    EXPECT_TRUE(TeaserModeUIController::isItemApplying);
    EXPECT_EQ(lipSync->currentClip().name, "SlingShotActionFace");
    EXPECT_EQ(events->ThrownBerryIndex, holder->itemIndex);
    EXPECT_EQ(Played("SlingShotActionHit"), 1u);
    // The voice line and hit sound come with the tap itself, while her reaction state must still
    // be waiting.
    EXPECT_NE(State(), FaceReaction(15));
    Seconds(0.25f);
    EXPECT_EQ(State(), FaceReaction(15));
    ASSERT_TRUE(ammo);
    EXPECT_EQ(ammo->transform().parent(), nullptr) << "the shot animation let it go";
    EXPECT_GT(ammo->transform().position().z, ammoStart.z) << "toward her";
    // Brings the time since the tap to 0.75 s, just past the ammo's 0.7 s life.
    Seconds(0.5f);
    EXPECT_FALSE(ammo) << "the ammo is gone 0.7 s after the tap";
}

}  // namespace
