/*
 * Checks the toast message that fades by frames, and the ways of typing a text out letter by
 * letter: a coroutine started directly, a component that types and then switches its object off,
 * and one that retypes its own text. The test world is stepped by hand at 60 frames a second, so
 * delays appear as frame counts, 30 frames being 0.5 s. The fixture builds the toast and its
 * label; the typing tests except the last borrow that label as their target.
 */
#include <gtest/gtest.h>

#include "game_core/hud/TextTyper.h"
#include "game_core/hud/Toast.h"
#include "game_core/hud/ToastText.h"
#include "game_core/hud/TypeWriterText.h"
#include "game_core/state/UtilityMethods.h"
#include "platform/audio/AudioSource.h"
#include "platform/sdk/NativeToast.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"

using Pranklore_5::UtilityMethods;
using platform::CanvasGroup;
using platform::Text;

namespace {

struct ToastAndTyping : ::testing::Test {
    testing_support::TestWorld w;
    Toast* toast = nullptr;
    Text* label = nullptr;
    void SetUp() override {
        GameObject* go = w->CreateGameObject("Toast");
        go->AddComponent<CanvasGroup>()->SetAlpha(0);
        // The label is already a child when Toast is added, so the toast can find it by itself;
        // nothing here assigns toast_Text.
        label = w->CreateGameObject("Label", &go->transform())->AddComponent<Text>();
        toast = go->AddComponent<Toast>();
        w.Frame();
    }
    float alpha() const { return toast->_canvasGroup->alpha(); }
    /// Frames until the toast is no longer active.
    int FramesToFade() {
        // The cap keeps a toast that does not fade from hanging the run. The -1 it leads to
        // becomes 0 in the caller, far from the expected count.
        for (int i = 1; i < 10000; ++i) {
            w.Frame();
            if (!toast->isActive()) return i;
        }
        return -1;
    }
};

TEST_F(ToastAndTyping, ToastIsCurrentAndFindsItsTextAndGroup) {
    EXPECT_EQ(Toast::current.get(), toast);
    EXPECT_EQ(toast->toast_Text.get(), label);
    EXPECT_FALSE(toast->isActive());
}

TEST_F(ToastAndTyping, ToastFadesByFramesWhateverTheTimeScale) {
    struct Case {
        float hideDelay;
        float timeScale;
        int framesAbout;
    };
    // Each frame takes 0.01 / hideDelay off the alpha: 1.5 gives 1/150 and so 150 frames, 2 gives
    // 0.005 and 200. The third case repeats the first at time scale 0, where a fade driven by
    // scaled time would not move.
    for (const Case& c : {Case{1.5f, 1, 150}, Case{2, 1, 200}, Case{1.5f, 0, 150}}) {
        w->SetTimeScale(c.timeScale);
        toast->Show("hello", c.hideDelay);
        EXPECT_EQ(label->text, "hello");
        EXPECT_FLOAT_EQ(alpha(), 1);
        w.Frame();
        EXPECT_NEAR(alpha(), 1 - 1 / (100 * c.hideDelay), 1e-5) << "it starts fading in the first frame";
        // The added 1 is the frame already stepped for the alpha check above.
        const int frames = FramesToFade() + 1;
        EXPECT_NEAR(frames, c.framesAbout, 1) << "delay " << c.hideDelay << " at scale " << c.timeScale;
    }
}

TEST_F(ToastAndTyping, ASecondShowReplacesTheTextAndRestartsTheFade) {
    toast->Show("first", 1.5f);
    w.Frame(50);
    toast->Show("second", 2);
    EXPECT_EQ(label->text, "second");
    EXPECT_FLOAT_EQ(alpha(), 1);
    // 1 / 2 = 0.5, so the rate comes from the new delay; the first Show's 1.5 would leave about
    // 0.667.
    EXPECT_FLOAT_EQ(toast->alphachange, 0.5f);
    toast->Hide();
    EXPECT_FALSE(toast->isActive());
}

TEST_F(ToastAndTyping, NativeToastIsShownWithItsDebugLine) {
    // The list of shown messages is static and is compared whole below, so it has to start empty.
    platform::sdk::NativeToast::Clear();
    auto* native = w->CreateGameObject("Native")->AddComponent<ToastText>();
    native->showToastOnUiThread("Not enough coins");
    EXPECT_EQ(platform::sdk::NativeToast::Shown(), std::vector<std::string>{"Not enough coins"});
    EXPECT_TRUE(platform::Log::Contains("Native (ToastText): Running on UI thread"));
}

TEST_F(ToastAndTyping, ProceduralTypingWaitsBetweenLettersThenShowsTheWholeText) {
    auto* runner = w->CreateGameObject("Runner")->AddComponent<TextTyper>();
    label->text = "";
    // 2 s over four letters is 0.5 s each. The first letter is set inside StartCoroutine; the
    // others are due at frames 30, 60 and 90.
    RoutineHandle h = runner->StartCoroutine(UtilityMethods::TypeProceduralText(label, "abcd", 2));
    EXPECT_EQ(label->text, "a");
    w.Frame(30);
    EXPECT_EQ(label->text, "ab") << "0.5 s after each of the first three letters";
    w.Frame(60);
    EXPECT_EQ(label->text, "abcd");
    EXPECT_TRUE(h.IsRunning()) << "it ends one frame after the whole text is set";
    w.Frame();
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(ToastAndTyping, ProceduralTypingOfAnEmptyTextSetsItAndEndsNextFrame) {
    auto* runner = w->CreateGameObject("Runner")->AddComponent<TextTyper>();
    label->text = "old";
    RoutineHandle h = runner->StartCoroutine(UtilityMethods::TypeProceduralText(label, "", 2));
    EXPECT_EQ(label->text, "");
    // Without letters there is nothing to wait between, yet the routine still lasts one frame
    // after setting the text, as it does for "abcd".
    EXPECT_TRUE(h.IsRunning());
    w.Frame();
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(ToastAndTyping, ProceduralTypingKeepsMultiByteLettersWhole) {
    auto* runner = w->CreateGameObject("Runner")->AddComponent<TextTyper>();
    label->text = "";
    // Five letters over 1 s make 0.2 s each, hence the 12 frames below.
    runner->StartCoroutine(UtilityMethods::TypeProceduralText(label, "找到捕鼠器", 1));
    EXPECT_EQ(label->text, "找");
    // Three letters, though the string is five bytes long in UTF-8.
    EXPECT_EQ(UtilityMethods::Letters("a找b").size(), 3u);
    w.Frame(12);
    EXPECT_EQ(label->text, "找到");
}

TEST_F(ToastAndTyping, TextTyperTypesThenSwitchesItsObjectOff) {
    GameObject* go = w->CreateGameObject("Typer");
    auto* typer = go->AddComponent<TextTyper>();
    typer->te = label;
    typer->TextToType = "hey";
    typer->typeWait = 0.5f;
    // Counted from the start of the typing, not its end: the last letter comes at 1 s and the
    // object is off one second after that.
    typer->disableTime = 2;
    label->text = "";
    w.Frame();
    EXPECT_EQ(label->text, "h");
    w.Frame(30);
    EXPECT_EQ(label->text, "he");
    w.Frame(30);
    EXPECT_EQ(label->text, "hey");
    EXPECT_TRUE(go->activeSelf());
    w.Frame(60);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ToastAndTyping, TypeWriterRetypesItsOwnTextOnEachEnableAndSilencesItsSound) {
    GameObject* go = w->CreateGameObject("Objective");
    // The object stays off while it is built, so the typer is first enabled with its text and
    // sound in place. Switching it on types the first letter at once, without a frame.
    go->SetActive(false);
    auto* own = go->AddComponent<Text>();
    own->text = "go!";
    auto* sound = go->AddComponent<platform::AudioSource>();
    go->AddComponent<TypeWriterText>();
    go->SetActive(true);
    EXPECT_EQ(own->text, "g");
    w.Frame(3);
    EXPECT_EQ(own->text, "go");
    EXPECT_TRUE(sound->enabled());
    w.Frame(6);
    EXPECT_EQ(own->text, "go!");
    EXPECT_FALSE(sound->enabled()) << "the typing sound ends with the typing";
}

}  // namespace
