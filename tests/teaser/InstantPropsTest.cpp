/*
 * Runs the props that play out by themselves once selected, and checks what happens, and when,
 * until the tray is free again. A test selects a prop by stock index, then steps frames while it
 * samples the animator state, the current lip-sync clip, the played sounds and object visibility.
 * The props share one teacher, lip sync and tray within a test, so a wait for the free tray stands
 * between one selection and the next. The boom box and the revolving chair have tests of their
 * own, because a dance number or a swipe decides how they go on.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "teaser/TeaserPropsRig.h"
#include "teaser/props/BoomBoxAction.h"
#include "teaser/props/RevolvingChairAction.h"

namespace {

using teaser_test::TeaserPropsRig;

class InstantProps : public TeaserPropsRig {
protected:
    void SetUp() override {
        TeaserPropsRig::SetUp();
        BuildTray();
    }
    /// Runs until the tray is free again; the seconds it took, or -1.
    double UntilTrayFree(float seconds) {
        // The count starts at this call, so a caller that checks a total adds the time already
        // spent. Other callers ignore the result and use this only to wait before the next Select.
        return RunUntil([&] { return TrayFree(); }, seconds);
    }
    // Appended to the message of the selection assert, so that a prop which fails to come up
    // reports the log along with its type.
    static std::string DumpLog() {
        std::string out;
        for (const auto& l : platform::Log::Lines()) out += l.text + "\n";
        return out;
    }
};

TEST_F(InstantProps, SelectingAnInstantPropPlaysItsWholePrankAndFreesTheTrayWhenItEnds) {
    struct Case {
        int stockIndex;
        int holdOff;
        int reactionIndex;
        float reactionAt;
        float endAt;
        const char* firstLine;  // at once, or empty
    };
    // Authored times: the face paint ends after 3 + 3 s, the honey bees after 4 s.
    const Case cases[] = {
        {2, -30, 4, 0.0f, 2.0f, "BombActionBody"},
        {3, -20, 5, 2.0f, 4.5f, ""},
        {4, -20, 6, 0.0f, 2.0f, ""},
        {5, -30, 7, 0.0f, 2.0f, "IceBucketActionBody"},
        {7, -30, 11, 0.0f, 2.0f, "RatsActionBody"},
        {8, -20, 12, 4.0f, 6.0f, ""},
        {9, -30, 13, 0.0f, 2.0f, "PunchBoxActionBody"},
        {10, -30, 14, 2.5f, 4.0f, "HoneyBeeActionFace"},
    };
    // All cases run in one scene, so each starts from what the one before left behind.
    for (const Case& c : cases) {
        // The type table and the selected images run two entries ahead of the stock index: stock 2
        // reads entry 4.
        const char* type = teaser_test::kTeaserPropTypes[c.stockIndex + 2];
        // Clears the last case's reaction and line, which could otherwise satisfy the checks below
        // before this prop has done anything.
        animator->SetInteger("State", 0);
        lipSync->Stop();
        const int before = Count(c.stockIndex);
        Select(c.stockIndex);
        ASSERT_TRUE(Selected()) << type << DumpLog();
        EXPECT_TRUE(TeaserModeUIController::isItemApplying) << type;
        EXPECT_EQ(TeaserModeUIController::timeForCheckNoInput, c.holdOff) << type;
        EXPECT_EQ(Count(c.stockIndex), before - 1) << type;
        EXPECT_EQ(StoredCount(c.stockIndex), before - 1) << type;
        EXPECT_TRUE(Selected()->GetComponent<PropGenericReaction>()->IsObjectHit) << type;
        if (*c.firstLine) {
            EXPECT_EQ(lipSync->currentClip().name, c.firstLine) << type;
        }
        // The six seconds leave room beyond the latest reaction, the face paint's at 4 s. A
        // reaction that never comes gives -1 and fails the next check.
        const double reacted = RunUntil([&] { return State() == BodyReaction(c.reactionIndex); }, 6.0f);
        EXPECT_NEAR(reacted, c.reactionAt, 0.05) << type;
        // A tap meanwhile reaches neither her nor the prop.
        const int hits = touch->countOfHits;
        TapWorld(kFace);
        EXPECT_EQ(touch->countOfHits, hits) << type;
        const double freed = UntilTrayFree(8.0f);
        // Neither wait covers the two frames in between, so they are added at sixty frames a
        // second. For the face paint that is about 4.0 + 0.03 + 1.97 = 6.0 s.
        EXPECT_NEAR(reacted + 2.0 / 60 + freed, c.endAt, 0.1) << type;
        EXPECT_FALSE(ui->selectedImages[static_cast<std::size_t>(c.stockIndex + 2)]->activeSelf()) << type;
        EXPECT_FALSE(ui->enabledObject) << type;
    }
}

TEST_F(InstantProps, TheDelayedPropsSpeakTheirLinesAndShowTheirEffectsOnCue) {
    Select(3);  // defibrillator: its first line and charge at once, the body line with the reaction
    Ref<GameObject> defibrillator = Selected();
    EXPECT_EQ(Played("DefibrillatorActionHit"), 1u);
    // Just past the reaction at 2 s, so the body line has replaced the first one.
    Seconds(2.05f);
    EXPECT_EQ(lipSync->currentClip().name, "DefibrillatorActionBody");
    EXPECT_FALSE(defibrillator->transform().GetChild(0)->gameObject().activeSelf()) << "hidden after the body time";
    EXPECT_FALSE(defibrillator->transform().GetChild(1)->gameObject().activeSelf());
    UntilTrayFree(4);

    Select(5);  // ice bucket: the water pours 0.3 s in, with its sound
    Ref<GameObject> bucket = Selected();
    // Find may return null, so it is tested before the object is taken, and the assert ends the
    // test before water is used.
    GameObject* water = bucket->transform().Find("Water") ? &bucket->transform().Find("Water")->gameObject() : nullptr;
    ASSERT_NE(water, nullptr);
    // The samples at 0.25 s and 0.35 s bracket the moment the water appears.
    Seconds(0.25f);
    EXPECT_FALSE(water->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(water->activeSelf());
    EXPECT_EQ(Played("IceBucketActionHit"), 1u);
    Seconds(1.3f);
    // Minus 250 degrees is the same turn as 110, and a quaternion may read back as yet another
    // equivalent set of angles. The expected value therefore takes the same round trip before x is
    // compared.
    EXPECT_NEAR(bucket->transform().GetChild(0)->eulerAngles().x, Quat::EulerAngles(Quat::Euler({-250, 0, 0})).x, 1.0f);
    UntilTrayFree(3);

    Select(8);  // face paint: a face line 2 s in, the body line with the reaction at 4 s
    Seconds(2.05f);
    EXPECT_EQ(lipSync->currentClip().name, "FacePaintActionFace");
    Seconds(2.0f);
    EXPECT_EQ(lipSync->currentClip().name, "FacePaintActionBody");
    UntilTrayFree(3);

    Select(10);  // honey bees: the box's parts swing open 1 s after the reaction
    Ref<GameObject> bees = Selected();
    // The reaction comes at 2.5 s and the parts open at 3.5 s, so the sound must be absent at 3.45
    // s and present at 3.55 s.
    Seconds(3.45f);
    EXPECT_EQ(Played("HoneyBeeActionHit"), 0u);
    Seconds(0.1f);
    EXPECT_EQ(Played("HoneyBeeActionHit"), 1u);
    EXPECT_EQ(lipSync->currentClip().name, "HoneyBeeActionBody");
}

TEST_F(InstantProps, TheBombAndTheCockroachesHideTheirModelsAtOnce) {
    for (int stock : {2, 4}) {
        Select(stock);
        // It is the renderer that is switched off, so the check reads its enabled flag and not
        // whether the object is active.
        auto* mesh = Selected()->transform().GetChild(0)->gameObject().GetComponent<platform::MeshRenderer>();
        EXPECT_FALSE(mesh->enabled()) << stock;
        UntilTrayFree(3);
    }
}

TEST_F(InstantProps, TheFacePaintsEndPutsHerNormalFaceBack) {
    auto face = [&](const char* tag, bool on) {
        GameObject* o = (*w)->CreateGameObject(tag);
        EXPECT_TRUE(o->SetTag(tag));
        auto* r = o->AddComponent<platform::SkinnedMeshRenderer>();
        r->SetEnabled(on);
        return r;
    };
    // Both renderers start in the opposite of the expected end state, so the prop has to change
    // each of them to pass.
    auto* normal = face("NormalFace", false);
    auto* painted = face("FacePaint2", true);
    Select(8);
    UntilTrayFree(7);
    EXPECT_TRUE(normal->enabled());
    EXPECT_FALSE(painted->enabled());
}

// --- the boom box -------------------------------------------------------------------------------

TEST_F(InstantProps, TheBoomBoxDancesOneOfThreeDancesToItsMusicForTwelveSeconds) {
    Select(6);
    // The three dances use body reactions 8 to 10, so reaction 10 gives 10 - 8 + 1 = 3.
    const int dance = State() - BodyReaction(8) + 1;
    ASSERT_GE(dance, 1);
    ASSERT_LE(dance, 3);
    EXPECT_EQ(Played("Dance" + std::to_string(dance) + "Music"), 1u);
    EXPECT_EQ(Played("NoDance"), 0u);
    EXPECT_EQ(TeaserModeUIController::timeForCheckNoInput, -30);
    // The extra sixtieth stands for the frame already spent when the wait begins.
    EXPECT_NEAR(UntilTrayFree(13) + 1.0 / 60, 12.0, 0.1);
}

TEST_F(InstantProps, TheThirdDanceBringsTheCameraInAndTheEndTakesItBack) {
    camera->transform().SetLocalPosition({0, 1.5f, -1.62f});
    // Entry 8 belongs to stock index 6, so the template has to be swapped before Select(6).
    ui->ObjectsToTease[8] = {"TestProps/QuietBoomBox"};
    w->content->AddTemplate("TestProps/QuietBoomBox",
                            teaser_test::TeaserPropTemplate("BoomBoxAction",
                                                            R"(, "DanceMusics": ["NoDance", "D1", "D2", "D3"])", "",
                                                            "", false));
    Select(6);
    auto* box = SelectedProp<BoomBoxAction>();
    ASSERT_NE(box, nullptr);
    // Naming the dance takes chance out of the test; 3 also picks "D3", as "NoDance" fills place 0
    // of the music list.
    box->StartDance(3);
    EXPECT_EQ(State(), BodyReaction(10));
    EXPECT_EQ(Played("D3"), 1u);
    Seconds(0.6f);
    EXPECT_NEAR(camera->transform().localPosition().z, -3.02f, 1e-3f);
    EXPECT_NEAR(camera->transform().localPosition().y, 1.5f, 1e-3f);
    // 0.6 + 11.5 s passes the twelve-second end, and the further 0.6 s gives the camera time to
    // travel back.
    Seconds(11.5f);
    Seconds(0.6f);
    EXPECT_NEAR(camera->transform().localPosition().z, -1.62f, 1e-3f);
    EXPECT_TRUE(TrayFree());
}

// --- the revolving chair ------------------------------------------------------------------------

class RevolvingChair : public InstantProps {
protected:
    RevolvingChairAction* SelectChair() {
        Select(12);
        auto* chair = SelectedProp<RevolvingChairAction>();
        // The hint is handed over right after selection, well before the chair starts to wait for
        // a swipe at about 3 s. A missing chair is returned as null for the caller to assert on.
        if (chair) chair->chairSpinTutorial = hint;
        return chair;
    }
    // The whole distance is covered in a single move, so pixels is also the travel per frame; a
    // negative value swipes left. The pointer is held two more frames before release.
    void SwipeBy(float pixels) {
        input().PointerDown({20, 20});
        w->Frame();
        input().PointerMove({20 + pixels, 20});
        w->Frame(2);
        input().PointerUp();
        w->Frame();
    }
};

TEST_F(RevolvingChair, WithNoSwipeSheDozesTenSecondsThenStandsAndTheChairEndsASecondLater) {
    RevolvingChairAction* chair = SelectChair();
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(TeaserModeUIController::timeForCheckNoInput, -100);
    EXPECT_EQ(lipSync->currentClip().name, "RevolvingChairActionBody");
    EXPECT_EQ(Played("RevolvingChairActionHit"), 1u);
    Seconds(1.55f);
    EXPECT_EQ(State(), BodyReaction(16));
    Seconds(1.5f);
    EXPECT_TRUE(chair->checkForSwipeInput);
    EXPECT_EQ(lipSync->currentClip().name, "Doze");
    EXPECT_TRUE(lipSync->audioSource->loop);
    EXPECT_TRUE(hint->activeSelf()) << "the first chair shows the swipe hint";
    EXPECT_EQ(PreferenceManager::GetFunctionStatus("RevolvingChairTutorial"), 1);
    // She dozes from about 3 s, so ten seconds end at 13 s: no stand at 12.95 s, stand at 13.05 s.
    Seconds(9.9f);
    EXPECT_FALSE(animator->GetBool("Stand"));
    Seconds(0.1f);
    EXPECT_TRUE(animator->GetBool("Stand"));
    EXPECT_EQ(lipSync->currentClip().name, "StandUp");
    // 13.05 is the sum of the waits above: 1.55 + 1.5 + 9.9 + 0.1.
    EXPECT_NEAR(UntilTrayFree(2) + 13.05, 14.0, 0.1);

    // The hint and the trigger are cleared by hand, so a hint seen later could only come from the
    // second chair.
    hint->SetActive(false);
    animator->ResetTrigger("Stand");
    SelectChair();
    Seconds(3.1f);
    EXPECT_FALSE(hint->activeSelf()) << "later chairs show no hint";
}

TEST_F(RevolvingChair, ASwipeOfTwoAndAHalfToTheLeftSpinsHerUpToAboutThreeAndBackToOne) {
    RevolvingChairAction* chair = SelectChair();
    Seconds(3.1f);
    ASSERT_TRUE(chair->checkForSwipeInput);
    SwipeBy(-2.5f);
    EXPECT_TRUE(animator->GetBool("RotateLeft"));
    EXPECT_FALSE(animator->GetBool("RotateRight"));
    EXPECT_FALSE(chair->checkForSwipeInput);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(lipSync->currentClip().name, "Scream");
    EXPECT_EQ(chair->hitSource->clip.name, "ChairScream");
    // Collects each new speed as it appears. Seven steps of 0.3 lift 1.0 to 3.1, and fourteen
    // ticks up and down in 1.4 s make a tick 0.1 s.
    std::vector<float> speeds{animator->speed};
    const double spinStart = (*w)->time();
    double dizzyAt = -1;
    // Gives up after four seconds; dizzyAt then stays -1 and fails the check on 1.4.
    for (int frame = 0; frame < 4 * 60 && dizzyAt < 0; ++frame) {
        w->Frame();
        if (animator->speed != speeds.back()) speeds.push_back(animator->speed);
        if (animator->GetBool("Dizzy")) dizzyAt = (*w)->time() - spinStart;
    }
    ASSERT_GE(speeds.size(), 9u);
    float top = 0;
    for (float s : speeds) top = std::max(top, s);
    EXPECT_NEAR(top, 3.1f, 1e-3f);
    EXPECT_NEAR(speeds[1] - speeds[0], 0.3f, 1e-3f) << "steps of 0.3";
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    EXPECT_NEAR(dizzyAt, 1.4, 0.1) << "seven ticks up and seven down";
    EXPECT_EQ(lipSync->currentClip().name, "Dizzy");
    Seconds(5.05f);
    EXPECT_TRUE(animator->GetBool("Stand"));
    // Not negative means the tray did come free within the three seconds.
    EXPECT_GE(UntilTrayFree(3), 0.0);
}

TEST_F(RevolvingChair, ASlowSwipeOrOneBeforeSheDozesDoesNotSpinHer) {
    RevolvingChairAction* chair = SelectChair();
    // Five pixels would be enough once she dozes, as 2.5 is below, so only the timing can make
    // this swipe fail.
    SwipeBy(5.0f);  // she has not dozed off yet
    Seconds(3.1f);
    // Too short a move must leave the chair waiting, so that the longer one after it still spins
    // her.
    SwipeBy(1.5f);
    EXPECT_TRUE(chair->checkForSwipeInput);
    EXPECT_FALSE(animator->GetBool("RotateRight"));
    SwipeBy(2.5f);
    EXPECT_TRUE(animator->GetBool("RotateRight"));
}

}  // namespace
