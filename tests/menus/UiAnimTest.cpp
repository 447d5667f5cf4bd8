/*
 * Drives the menu animation components through enable, disable and re-enable in a simulated world
 * and checks the scale, position, sprite or visibility they leave behind. The fixture owns one
 * world per test; Make puts a component on an inactive object, the test fills in the fields, and
 * Show activates it so the first enable finds them set. Animation time moves on when a test runs
 * frames, so a check right after SetEnabled sees what the enable itself did. The count of live
 * tweens serves to find ones that were left behind or doubled.
 */
#include <gtest/gtest.h>

#include "menus/ScaleAnim.h"
#include "menus/uianim/AnimateScale.h"
#include "menus/uianim/CanvasSpriteSeq.h"
#include "menus/uianim/CoinsAnimation.h"
#include "menus/uianim/GiftBoxMoveTween.h"
#include "menus/uianim/ImageAnimation.h"
#include "menus/uianim/MoveTween.h"
#include "menus/uianim/PlayGIF.h"
#include "menus/uianim/RotateTween.h"
#include "menus/uianim/ScaleToFit.h"
#include "menus/uianim/ScaleTween.h"
#include "menus/uianim/StarsEffect.h"
#include "menus/uianim/StretchOnEnable.h"
#include "menus/uianim/TransitionScale1.h"
#include "platform/render/Display.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

struct UiAnim : ::testing::Test {
    testing_support::TestWorld w;
    // Counts the live tweens of the whole world, not those of one component, so a test expecting 1
    // must have nothing else animating. A tween still waiting out its delay is counted as well.
    std::size_t Tweens() { return w->GetOrAddSystem<platform::TweenSystem>().ActiveCount(); }
    /// Runs `seconds` of frames (60 a second).
    void Run(float seconds) { w.Frame(static_cast<int>(seconds * 60 + 0.5f)); }
    /// On an inactive object, so its fields are set before its first enable (`Show`).
    template <typename T>
    T* Make(const char* name) {
        GameObject* go = w->CreateGameObject(name);
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    void Show(Component* c) { c->gameObject().SetActive(true); }
};

// Disables and enables with no frame between, so a component has no chance to drop its old tween
// later: the cleanup must happen in the disable or the enable itself.
void Replay(Behaviour& c) {
    c.SetEnabled(false);
    c.SetEnabled(true);
}

TEST_F(UiAnim, RepeatedEnablesKeepOneTweenPerComponent) {
    auto* move = Make<MoveTween>("Move");
    move->EndPos = {0, 5, 0};
    move->time = 1;
    move->loopType = platform::LoopMode::PingPong;
    auto* turn = Make<RotateTween>("Turn");
    turn->endRotation = {0, 90, 0};
    turn->time = 1;
    turn->loopType = platform::LoopMode::Restart;
    auto* scale = Make<ScaleTween>("Scale");
    scale->endScale = Vector3{2};
    scale->time = 1;
    auto* pop = Make<AnimateScale>("Pop");
    pop->ScaleToAnimate = Vector3{2};
    auto* pulse = Make<ScaleAnim>("Pulse");
    auto* transition = Make<TransitionScale1>("Transition");
    transition->isIgnoreTimeScale = true;
    transition->Looptype = platform::LoopMode::None;
    auto* delayed = Make<MoveTween>("Delayed");
    delayed->waitForNextLoop = 3;
    delayed->time = 1;
    // Seven components with one tween apiece, so the expected count is 7 throughout. The last one
    // waits 3 seconds before it moves and covers the case of a tween replayed before it has
    // started.
    const std::vector<Behaviour*> all{move, turn, scale, pop, pulse, transition, delayed};
    for (Behaviour* c : all) Show(c);
    w.Frame();
    EXPECT_EQ(Tweens(), all.size());
    for (int i = 0; i < 5; ++i) {
        for (Behaviour* c : all) Replay(*c);
        // Seven frames are about 0.12 s, well inside the one-second times set above, so an old
        // tween could not have finished by itself and hidden a leak.
        w.Frame(7);
    }
    // Called directly, without a disable before it, so the method has to replace its own running
    // tween rather than rely on the disable to do so.
    scale->AdjustScale();
    scale->AdjustScale();
    w.Frame();
    EXPECT_EQ(Tweens(), all.size()) << "a replay drops its own earlier tween, even one still waiting out its delay";
}

TEST_F(UiAnim, ThePulseHoldsWhileDisabledAndGoesOnFromThereWhenEnabled) {
    auto* pulse = Make<ScaleAnim>("Pulse");
    pulse->transformScale = 2;
    Show(pulse);
    // 0.2 * 60 + 0.5 is cut to 12 frames, enough to bring the scale above 1.1 and leave room to
    // tell a resume from a restart.
    Run(0.2f);
    const Vector3 held = pulse->transform().localScale();
    EXPECT_GT(held.x, 1.1f);
    EXPECT_FLOAT_EQ(held.z, 1) << "z stays 1 whatever transformScale is";
    pulse->SetEnabled(false);
    Run(1);
    EXPECT_EQ(pulse->transform().localScale(), held);
    pulse->SetEnabled(true);
    w.Frame();
    // One frame after the enable the scale must lie just above the held value. A restart would put
    // it back near 1, under the 1.1 already passed, and a tween that had kept running unseen for
    // the second would have gone elsewhere.
    const float next = pulse->transform().localScale().x;
    EXPECT_GT(next, held.x) << "resumed, not restarted from 1";
    EXPECT_LT(next, held.x + 0.1f);
    EXPECT_EQ(Tweens(), 1u);
}

TEST_F(UiAnim, AMoveHoldsWhileDisabledAndReplaysWhenEnabled) {
    auto* move = Make<MoveTween>("Move");
    move->StartPos = {0, 0, 0};
    move->EndPos = {10, 0, 0};
    move->time = 1;
    move->EaseType = platform::Ease::Linear;
    move->EaseTypeReverse = platform::Ease::Linear;
    // Starts at x = 2 rather than at StartPos, so a move that wrongly began from StartPos would
    // show an x near 0 after the first frame.
    move->transform().SetLocalPosition({2, 0, 0});
    Show(move);
    w.Frame();
    EXPECT_GT(move->transform().localPosition().x, 2) << "without reverse or reset it moves from where it is";
    Run(0.5f);
    move->SetEnabled(false);
    const Vector3 held = move->transform().localPosition();
    Run(1);
    EXPECT_EQ(move->transform().localPosition(), held);

    // Changed while disabled, because the direction is taken up at the next enable. The position
    // is then checked before a frame runs: the jump to EndPos belongs to the enable, not to the
    // tween.
    move->reverse = true;
    move->SetEnabled(true);
    EXPECT_EQ(move->transform().localPosition(), (Vector3{10, 0, 0})) << "a reverse jumps to EndPos first";
    // With the time scale at 0, scaled time stands still, so reaching StartPos within the second
    // proves that the tween runs on unscaled time.
    w->SetTimeScale(0);
    Run(1);
    EXPECT_NEAR(move->transform().localPosition().x, 0, 1e-4) << "back at StartPos, on unscaled time";
}

// StartPos and EndPos are outputs here, rewritten at each enable from the current position plus
// the offset. The moves therefore add up: y goes 0 to 1, then towards 2, and the replay halfway
// through aims one above wherever the box was caught.
TEST_F(UiAnim, TheGiftBoxMovesByItsOffsetFromWhereverItIsAtEachEnable) {
    auto* box = Make<GiftBoxMoveTween>("Box");
    box->offsetPosition = {0, 1, 0};
    box->time = 0.5f;
    box->transform().SetLocalPosition({3, 0, 0});
    Show(box);
    Run(1);
    EXPECT_NEAR(box->transform().localPosition().y, 1, 1e-4);
    Replay(*box);
    Run(0.25f);
    Replay(*box);  // mid-move: the next move starts from here
    // Read after the replay, so it holds the start of the third move, somewhere above 1 since the
    // second move had run for 0.25 s of its 0.5 s.
    const float from = box->StartPos.y;
    EXPECT_GT(from, 1);
    Run(1);
    EXPECT_NEAR(box->transform().localPosition().y, from + 1, 1e-4);
    EXPECT_EQ(box->EndPos, (Vector3{3, from + 1, 0}));
}

TEST_F(UiAnim, TheStretchSettlesAtItsRestingWidthAndStopsWhenDisabled) {
    auto* stretch = Make<StretchOnEnable>("Stretch");
    Show(stretch);
    Run(2);
    EXPECT_NEAR(stretch->transform().localScale().x, 0.29f, 1e-4);
    EXPECT_FLOAT_EQ(stretch->transform().localScale().y, 1);
    // Two seconds in, the cycle may be between tweens with the next call pending, or inside a
    // tween; both are accepted. The method is looked up by its string, so the spelling must match
    // the component's.
    EXPECT_TRUE(stretch->IsInvoking("ReturnToOrignal") || Tweens() == 1u);
    stretch->SetEnabled(false);
    // The disable has to drop pending calls as well as the tween, since a call left over would
    // start a new tween on a disabled component.
    EXPECT_FALSE(stretch->IsInvoking());
    EXPECT_EQ(Tweens(), 0u);
}

TEST_F(UiAnim, ThePausedPulseSwapsFacesBetweenItsTwoStates) {
    auto* go = w->CreateGameObject("Button");
    go->SetActive(false);
    auto* image = go->AddComponent<platform::Image>();
    auto* pulse = go->AddComponent<TransitionScale1>();
    pulse->isIgnoreTimeScale = true;
    pulse->Looptype = platform::LoopMode::None;
    pulse->from = Vector3{1.5f};
    pulse->to = Vector3{1};
    pulse->duration = 0.5f;
    pulse->One = platform::Sprite{"UseButton"};
    pulse->two = platform::Sprite{"Other"};
    // Time is stopped before the object is activated, so the whole pulse runs under a pause and
    // depends on isIgnoreTimeScale.
    w->SetTimeScale(0);
    go->SetActive(true);
    w.Frame();
    EXPECT_EQ(image->sprite, pulse->One);
    EXPECT_NEAR(image->color.r, 0x43 / 255.0f, 1e-6);
    // With half-second legs, 0.6 s lands just inside the second leg, and the further 0.5 s brings
    // the total to about 1.1 s, just inside the third. The faces go on alternating although the
    // loop mode is None.
    Run(0.6f);
    EXPECT_EQ(image->sprite, pulse->two) << "at `from` it turns into ResetScale";
    EXPECT_FLOAT_EQ(image->color.r, 1);
    Run(0.5f);
    EXPECT_EQ(image->sprite, pulse->One);
    EXPECT_EQ(Tweens(), 1u);
}

TEST_F(UiAnim, AnImageSlidesAfterItsDelayAndADisableBeforeThenCancelsIt) {
    auto* go = w->CreateGameObject("Panel");
    go->SetActive(false);
    auto* rect = go->AddComponent<platform::RectTransform>();
    auto* slide = go->AddComponent<ImageAnimation>();
    slide->finalPosition = {100, 50};
    slide->time = 0.5f;
    slide->Delay = 0.5f;
    go->SetActive(true);
    Run(0.25f);
    // A quarter second in, the half-second delay is still running. The full second that follows
    // would be enough for the slide to start, so an unmoved rect shows that the wait was cancelled
    // and not just paused.
    slide->SetEnabled(false);
    Run(1);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(Tweens(), 0u);
    slide->SetEnabled(true);
    Replay(*slide);
    // Delay and slide take 0.5 + 0.5 = 1 s, so 1.2 s covers both with a margin.
    Run(1.2f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{100, 50}));
}

TEST_F(UiAnim, StarsFlyToTheEffectsTargetAndComeBackPutAway) {
    auto* effect = Make<StarsEffect>("Effect");
    GameObject* starObject = w->CreateGameObject("Star");
    starObject->transform().SetPosition({4, 5, 6});
    starObject->SetActive(false);
    auto* star = starObject->AddComponent<CoinsAnimation>();
    star->isStar = true;
    star->time = 0.5f;
    star->Delay = 0.25f;
    effect->stars = {star};
    effect->finalPosition = {-10, 20, 3};
    Show(effect);
    EXPECT_TRUE(starObject->activeSelf());
    // The effect hands its own target to the star when enabled, keeping x and y and dropping z.
    EXPECT_EQ(star->finalPosition, (Vector2{-10, 20}));
    // The star waits 0.25 s and flies for 0.5 s, so at 0.5 s it is halfway. The next 0.3 s brings
    // the clock to 0.8 s, past its landing at 0.75 s, and the last 0.75 s to 1.55 s, past the
    // effect's own end.
    Run(0.5f);
    const Vector3 midway = starObject->transform().position();
    EXPECT_LT(midway.x, 4);
    EXPECT_FLOAT_EQ(midway.z, 0) << "a star flies in the screen plane";
    Run(0.3f);
    EXPECT_FALSE(starObject->activeSelf()) << "put away at the end of its flight";
    EXPECT_EQ(starObject->transform().position(), (Vector3{4, 5, 6}));
    EXPECT_TRUE(effect->gameObject().activeSelf());
    Run(0.75f);
    EXPECT_FALSE(effect->gameObject().activeSelf()) << "1.5 s after it was enabled";
}

TEST_F(UiAnim, ASpriteSequenceWrapsAndAnEmptyOneShowsNothing) {
    auto* go = w->CreateGameObject("Seq");
    auto* image = go->AddComponent<platform::Image>();
    auto* seq = go->AddComponent<CanvasSpriteSeq>();
    seq->img = image;
    seq->duration = 100;
    seq->sequenceSprites = {platform::Sprite{"a"}, platform::Sprite{"b"}, platform::Sprite{"c"}};
    // The object was active when the component was added, so its first enable came before the
    // sprites were set; this replay starts it with the fields filled in.
    Replay(*seq);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        Run(0.1f);
        shown.push_back(image->sprite.name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
    // The position in the sequence survives a disable: after a, b, c, a the next sprite is b. Had
    // the two enables left two timers running, the image would already be on c.
    Replay(*seq);
    Replay(*seq);
    Run(0.1f);
    EXPECT_EQ(image->sprite.name, "b") << "one step per interval, however often it is enabled";
    seq->sequenceSprites.clear();
    // Stepping through an empty list must leave the image alone, so the last sprite stays up.
    seq->Animate();
    EXPECT_EQ(image->sprite.name, "b");
}

TEST_F(UiAnim, AGifOfOneFrameKeepsShowingIt) {
    auto* gif = Make<PlayGIF>("Gif");
    GameObject* frame = w->CreateGameObject("Frame", &gif->transform());
    gif->gifSprites = {frame};
    Replay(*gif);
    for (int i = 0; i < 3; ++i) {
        Run(0.05f);
        EXPECT_TRUE(frame->activeSelf());
    }
}

// The object's x scale is the screen's aspect over 4:3: 1920x1080 gives (16/9) / (4/3) = 4/3,
// while 1024x768 gives 1. The side bar and the character take the inverse in x, which keeps their
// proportions under the stretch, and the character's y is left at its base size.
TEST_F(UiAnim, ScaleToFitStretchesAFourByThreeLayoutToTheScreen) {
    struct Case {
        int width, height;
        float own, side;
    };
    // The resolution is static and outlives the test, so it is saved here and put back at the end
    // for the tests that follow.
    const int width = platform::Screen::width(), height = platform::Screen::height();
    for (const Case& c : {Case{1024, 768, 1, 1}, Case{1920, 1080, 4.0f / 3.0f, 0.75f}}) {
        platform::Screen::SetResolution(c.width, c.height);
        auto* fit = Make<ScaleToFit>("Fit");
        auto* side = w->CreateGameObject("Side");
        auto* character = w->CreateGameObject("Character");
        fit->sideBar = &side->transform();
        fit->characterTransform = &character->transform();
        fit->SetScale();
        EXPECT_NEAR(fit->transform().localScale().x, c.own, 1e-4) << c.width;
        EXPECT_NEAR(side->transform().localScale().x, c.side, 1e-4) << c.width;
        EXPECT_NEAR(character->transform().localScale().x, 205.2506f / c.own, 1e-3) << c.width;
        EXPECT_FLOAT_EQ(character->transform().localScale().y, 205.2506f);
    }
    platform::Screen::SetResolution(width, height);
}

}  // namespace
