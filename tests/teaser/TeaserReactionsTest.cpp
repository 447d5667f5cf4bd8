/*
 * Checks what a tap or a prop hit does to the teacher: the health lost, the animation state asked
 * for, the line spoken, the sound played and how long input stays locked. Most tests call
 * PlayRelatedAnimations directly with a tag and a prop index, where -1 stands for a bare hand, and
 * read the result through the rig. Health, the foot counters and the input lock are static, so
 * loops set them again where a case needs a known start. Lock times are checked just before and
 * just after the expected release.
 */
#include <gtest/gtest.h>

#include "teaser/TeaserModeAnimations.h"
#include "teaser/TeaserRig.h"

namespace {

using teaser_test::TeaserRig;

// Builds the plain rig for each test, so a test body starts in an awake scene that has already run
// one frame.
class TeaserReactions : public TeaserRig {
protected:
    void SetUp() override {
        TeaserRig::SetUp();
        Build();
    }
    static int Value(TeaserModeAnimations a) { return static_cast<int>(a); }
};

// From 40, a face tap costs 5, a body tap 3 and a foot tap 1. The rig's reaction and line pools
// for these parts hold one entry each, so the expected state and line are certain however an entry
// is picked.
TEST_F(TeaserReactions, ABareHandTapCostsItsPartsDamageWithItsReactionLineAndSound) {
    struct Case {
        const char* tag;
        int healthAfter;
        TeaserModeAnimations state;
        const char* line;
        const char* sound;
    };
    const Case cases[] = {
        {"Face", 35, TeaserModeAnimations::PunchOnFace, "FaceLine", "FacePunch"},
        {"Body", 37, TeaserModeAnimations::PunchOnBelly, "BodyLine", "BellyPunch"},
        {"LeftLeg", 39, TeaserModeAnimations::LeftFootLowHit, "FootLine", "FootSound"},
        {"RightLeg", 39, TeaserModeAnimations::RightFootLowHit, "FootLine", "FootSound"},
    };
    for (const Case& c : cases) {
        // Refilled so that damage does not add up from case to case. The four taps also stay short
        // of the fifth, which would bring in the continuous-hit line.
        TeaserModeHealth::health = 40;
        const int hitsBefore = touch->countOfHits;
        reactions->PlayRelatedAnimations(c.tag, -1);
        EXPECT_EQ(TeaserModeHealth::health, c.healthAfter) << c.tag;
        EXPECT_EQ(State(), Value(c.state)) << c.tag;
        EXPECT_EQ(touch->countOfHits, hitsBefore + 1) << c.tag;
        EXPECT_EQ(lipSync->currentClip().name, c.line) << c.tag;
        const platform::AudioRecord* sound = LastEffect();
        ASSERT_NE(sound, nullptr) << c.tag;
        EXPECT_EQ(sound->clip, c.sound) << c.tag;
        EXPECT_FLOAT_EQ(sound->volume, 0.7f) << c.tag;
        EXPECT_FALSE(TeaserModeUIController::isItemApplying) << c.tag;
    }
}

// A face tap costs 5, so a start of 5 lands exactly on zero and a start of 2 would go below it.
// Both must fall and end at full health.
TEST_F(TeaserReactions, AFaceTapAtFiveHealthOrLessFallsRestoresHealthAndLocksInputForFiveSeconds) {
    for (int start : {5, 2}) {
        TeaserModeUIController::isItemApplying = false;
        TeaserModeHealth::health = start;
        w->Frame();
        // The audio log still holds the plays of earlier rounds, so only the difference from this
        // count says anything about the coming tap.
        const std::size_t punches = Played("FacePunch");
        reactions->PlayRelatedAnimations("Face", -1);
        EXPECT_EQ(TeaserModeHealth::health, 40) << start;
        EXPECT_EQ(State(), Value(TeaserModeAnimations::Fall)) << start;
        EXPECT_EQ(lipSync->currentClip().name, "FaceLine") << start;
        EXPECT_EQ(Played("FacePunch"), punches) << "a fall plays no hit sound";
        EXPECT_TRUE(TeaserModeUIController::isItemApplying);
        // The checks fall at 4.9 s and 5.1 s, on either side of the release at five seconds.
        Seconds(4.9f);
        EXPECT_TRUE(TeaserModeUIController::isItemApplying) << "still falling";
        Seconds(0.2f);
        EXPECT_FALSE(TeaserModeUIController::isItemApplying) << "the scene controller released it";
    }
}

TEST_F(TeaserReactions, HealthComesBackOnePointASecondUpToFull) {
    // Two points below full: one second gives 39 and the next 40, and the last three seconds would
    // reach 43 without the cap.
    TeaserModeHealth::health = 38;
    Seconds(1.0f);
    EXPECT_EQ(TeaserModeHealth::health, 39);
    Seconds(1.0f);
    EXPECT_EQ(TeaserModeHealth::health, 40);
    Seconds(3.0f);
    EXPECT_EQ(TeaserModeHealth::health, 40) << "never above full";
}

TEST_F(TeaserReactions, FiveTapsOnOneFootInOneWindowGiveTheHighHitAndAThreeSecondLock) {
    struct Case {
        const char* tag;
        TeaserModeAnimations high;
        int* counter;
    };
    // Each case points at its foot's static counter, so the loop can check that the high hit
    // cleared the right one.
    const Case cases[] = {{"LeftLeg", TeaserModeAnimations::LeftFootHighHit, &TeaserModeHealth::leftFootHitCount},
                          {"RightLeg", TeaserModeAnimations::RightFootHighHit, &TeaserModeHealth::rightFootHitCount}};
    for (const Case& c : cases) {
        TeaserModeUIController::isItemApplying = false;
        Seconds(2.0f);  // a fresh window
        const std::size_t sounds = Played("FootSound");
        // No frame runs between the taps, so the timed clearing of the counter cannot fall among
        // them. At one point a tap, health stays far from zero, which keeps the fall out of this
        // test.
        for (int i = 0; i < 5; ++i) reactions->PlayRelatedAnimations(c.tag, -1);
        EXPECT_EQ(State(), Value(c.high)) << c.tag;
        EXPECT_EQ(*c.counter, 0) << c.tag;
        EXPECT_EQ(lipSync->currentClip().name, "HighFootLine") << c.tag;
        EXPECT_EQ(Played("FootSound"), sounds + 4) << "the fifth tap plays no foot sound";
        EXPECT_TRUE(TeaserModeUIController::isItemApplying);
        Seconds(2.9f);
        EXPECT_TRUE(TeaserModeUIController::isItemApplying);
        Seconds(0.2f);
        EXPECT_FALSE(TeaserModeUIController::isItemApplying);
    }
}

// Two seconds clear the count of 4, so the next tap makes it 1 and not 5, and input stays
// unlocked.
TEST_F(TeaserReactions, FourFootTapsThenTheCounterClearingLeaveTheFifthAnOrdinaryTap) {
    for (int i = 0; i < 4; ++i) reactions->PlayRelatedAnimations("LeftLeg", -1);
    EXPECT_EQ(TeaserModeHealth::leftFootHitCount, 4);
    Seconds(2.0f);
    EXPECT_EQ(TeaserModeHealth::leftFootHitCount, 0);
    reactions->PlayRelatedAnimations("LeftLeg", -1);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::LeftFootLowHit));
    EXPECT_EQ(TeaserModeHealth::leftFootHitCount, 1);
    EXPECT_FALSE(TeaserModeUIController::isItemApplying);
}

TEST_F(TeaserReactions, AFifthFootTapThatEmptiesHealthFallsInsteadOfTheHighHit) {
    for (int i = 0; i < 4; ++i) reactions->PlayRelatedAnimations("RightLeg", -1);
    // Lowered only after the first four taps, so that the next one is both the fifth on this foot
    // and the one that empties health. The fall has to win.
    TeaserModeHealth::health = 1;
    reactions->PlayRelatedAnimations("RightLeg", -1);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::Fall));
    EXPECT_EQ(TeaserModeHealth::health, 40);
    EXPECT_EQ(lipSync->currentClip().name, "FootLine") << "the fall speaks from the small-hit pool";
}

TEST_F(TeaserReactions, EveryFifthDamagingTapAddsTheContinuousHitLine) {
    // The parts are mixed to show that the count runs over all of them. The left leg comes up once
    // and the right leg twice, so neither foot gets near its own five-tap high hit.
    const char* taps[] = {"Face", "Body", "LeftLeg", "RightLeg", "Body", "Body", "Face", "Body", "RightLeg", "Face"};
    for (int i = 0; i < 10; ++i) {
        TeaserModeHealth::health = 40;
        reactions->PlayRelatedAnimations(taps[i], -1);
        // Tap numbers start at 1, so i = 4 and i = 9 are the fifth and tenth taps, which makes the
        // two plays expected at the end.
        const bool fifth = (i + 1) % 5 == 0;
        EXPECT_EQ(lipSync->currentClip().name == "KeepHittingLine", fifth) << "tap " << i + 1;
    }
    EXPECT_EQ(Played("KeepHittingLine"), 2u);
}

TEST_F(TeaserReactions, APropPlaysItsReactionWithoutDamageAndTheLegsShareTheBodysReactions) {
    struct Case {
        const char* tag;
        int prop;
        TeaserModeAnimations state;
    };
    // Body index 1 is ChalkOnBody + 1, which the enum names PaperOnFace; the number is what counts
    // here, not the name. Index 16 is the last of the 17 reactions, and both legs look theirs up
    // in the body list.
    const Case cases[] = {
        {"Face", 0, TeaserModeAnimations::ChalkOnFace},
        {"Face", 2, static_cast<TeaserModeAnimations>(static_cast<int>(TeaserModeAnimations::ChalkOnFace) + 2)},
        {"Body", 1, TeaserModeAnimations::PaperOnFace},  // the body list starts at ChalkOnBody
        {"LeftLeg", 16, static_cast<TeaserModeAnimations>(static_cast<int>(TeaserModeAnimations::ChalkOnBody) + 16)},
        {"RightLeg", 3, static_cast<TeaserModeAnimations>(static_cast<int>(TeaserModeAnimations::ChalkOnBody) + 3)},
    };
    for (const Case& c : cases) {
        // The hit count and the current line are noted before each hit, so equality afterwards
        // shows that the prop left them alone.
        const int hits = touch->countOfHits;
        const std::string line = lipSync->currentClip().name;
        reactions->PlayRelatedAnimations(c.tag, c.prop);
        EXPECT_EQ(State(), Value(c.state)) << c.tag << " " << c.prop;
        EXPECT_EQ(TeaserModeHealth::health, 40) << c.tag;
        EXPECT_EQ(TeaserModeHealth::leftFootHitCount, 0) << c.tag;
        EXPECT_EQ(touch->countOfHits, hits) << "props are not counted";
        EXPECT_EQ(lipSync->currentClip().name, line) << "the prop plays its own line";
    }
}

TEST_F(TeaserReactions, APropWithNoAuthoredReactionChangesNothing) {
    reactions->PlaySpecificAnimation(TeaserModeAnimations::Yawn);
    // Valid indices end one below the count, so this is the first index past the end. The Yawn set
    // beforehand shows that the state was left as it was.
    reactions->PlayRelatedAnimations("Face", TeaserAnimationController::kPropReactionCount);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::Yawn));
    EXPECT_EQ(TeaserModeHealth::health, 40);
}

TEST_F(TeaserReactions, AnyOtherTagAsksForIdle) {
    // Tags match by exact case, so "face" is as unknown as an empty tag. "LeftSlap" is a real
    // collider tag in the rig, yet this method treats it like the rest.
    for (const char* tag : {"LeftSlap", "Untagged", "", "face"}) {
        reactions->PlaySpecificAnimation(TeaserModeAnimations::Yawn);
        reactions->PlayRelatedAnimations(tag, -1);
        EXPECT_EQ(State(), Value(TeaserModeAnimations::IDLE)) << "\"" << tag << "\"";
        EXPECT_EQ(TeaserModeHealth::health, 40);
    }
}

TEST_F(TeaserReactions, AVoiceLineSetsLoopingAndANewLineReplacesIt) {
    voices->PlayDialogue({"FirstLine"}, true);
    EXPECT_TRUE(lipSync->audioSource->loop);
    EXPECT_EQ(lipSync->currentClip().name, "FirstLine");
    // Both lines use the same audio source, so the second call must clear the loop flag or its
    // line would repeat for ever.
    voices->PlayDialogue({"SecondLine"}, false);
    EXPECT_FALSE(lipSync->audioSource->loop);
    EXPECT_EQ(lipSync->currentClip().name, "SecondLine");
    EXPECT_EQ(TeaserDialoguePlayer::Instance(), voices) << "the scene's player serves everyone";
}

TEST_F(TeaserReactions, TheFallsAnimationEventsSpeakItsLines) {
    for (auto [method, line] : {std::pair{"PlayFallDialogue", "FallLine"}, std::pair{"PlayStandUpDialogue", "StandUpLine"}}) {
        // The methods are called by name, as an animation event does it, so renaming one breaks
        // this test when it runs and not when it compiles.
        reactions->gameObject().SendMessage(method);
        EXPECT_EQ(lipSync->currentClip().name, line);
    }
}

}  // namespace
