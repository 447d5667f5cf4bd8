/*
 * Checks two menu screens by calling their handlers, running frames and reading back what the
 * scene then shows. The character choice is assembled object by object in code, and its tests
 * compare the visible model, dot and highlight with the stored character index. The story pages
 * are loaded from a JSON scene plus two templates, and their tests follow the current page, the
 * strip position, the dots and the typed caption. Frames have to run between an action and many of
 * the checks, because typing, auto play and key handling advance with the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/CharacterChoice.h"
#include "menus/PlayerSelection.h"
#include "menus/story/ButtonAction.h"
#include "menus/story/DragScrollRect.h"
#include "menus/story/Paging.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// Scans the events recorded so far in the test, so it tells that an event was sent at some point,
// not when or how often.
bool DesignEventSent(const std::string& id) {
    for (const auto& e : platform::sdk::Analytics::Current().Events())
        if (e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id) return true;
    return false;
}

// --- the character choice ---------------------------------------------------------------------

/// A character choice of two models, dots and highlights, built in code, with a menu canvas.
class CharacterChoiceScreen : public GameCoreFixture {
protected:
    // Builds the screen by hand: one model, one dot and one highlight per character, pushed in the
    // same order so that an index means the same character in all three lists. The references are
    // filled in before the first frame runs, so the screen's work in that frame finds them.
    void SetUp() override {
        GameCoreFixture::SetUp();
        menuCanvas = w->CreateGameObject("MenuCanvas");
        GameObject* canvas = w->CreateGameObject("PlayerSelectionCanvas");
        screen = canvas->AddComponent<PlayerSelection>();
        screen->mainCanvas = menuCanvas;
        screen->playerSelectionCanvas = canvas;
        screen->playerSelecionUpperStrip = w->CreateGameObject("UpperStrip", &canvas->transform());
        screen->leftBtn = w->CreateGameObject("Left", &canvas->transform())->AddComponent<platform::Button>();
        screen->rightBtn = w->CreateGameObject("Right", &canvas->transform())->AddComponent<platform::Button>();
        screen->selectedDot = platform::Sprite{"On"};
        screen->unSelectedDot = platform::Sprite{"Off"};
        for (const char* name : {"Boy", "Girl"}) {
            screen->characterModels.emplace_back(w->CreateGameObject(std::string("Model") + name, &canvas->transform()));
            screen->dotsImages.emplace_back(
                w->CreateGameObject(std::string("Dot") + name, &canvas->transform())->AddComponent<platform::Image>());
            screen->selectionImages.emplace_back(w->CreateGameObject(std::string("Chosen") + name, &canvas->transform()));
        }
        w.Frame();
    }
    /// The character the screen shows: model, dot and highlight agree, or -1.
    int Shown() const {
        // -1 covers both a disagreement and no character shown at all. If both characters are
        // fully shown, the first sets 0 and the second turns it into -2, so a double display
        // cannot pass for a valid choice.
        int shown = -1;
        for (int c = 0; c < 2; ++c) {
            const std::size_t at = static_cast<std::size_t>(c);
            const bool model = screen->characterModels[at]->activeSelf();
            const bool dot = screen->dotsImages[at]->sprite.name == "On";
            const bool chosen = screen->selectionImages[at]->activeSelf();
            if (model != dot || dot != chosen) return -1;
            if (model) shown = shown == -1 ? c : -2;
        }
        return shown;
    }
    TestWorld w;
    GameObject* menuCanvas = nullptr;
    PlayerSelection* screen = nullptr;
};

TEST_F(CharacterChoiceScreen, AFreshInstallShowsTheBoyAndAChoiceOfTheGirlIsKeptAndShownAgain) {
    EXPECT_EQ(Shown(), 0);
    // Picking a character stores it at once; the back button afterwards only closes the screen and
    // returns to the menu canvas. The two events checked below are told apart by PlayerTap and
    // PlayerSelected in their ids.
    screen->PlayerSelected(1);
    EXPECT_EQ(PreferenceManager::CurrentCharacterIndex(), 1);
    EXPECT_EQ(Shown(), 1);
    screen->PlayerSelectionBackPressed();
    EXPECT_TRUE(menuCanvas->activeSelf());
    EXPECT_FALSE(screen->playerSelectionCanvas->activeSelf());
    EXPECT_FALSE(screen->playerSelecionUpperStrip->activeSelf());
    EXPECT_TRUE(DesignEventSent("MainMenu:PlayerSelectionScreen:PlayerTap:Girl"));
    EXPECT_TRUE(DesignEventSent("MainMenu:PlayerSelectionScreen:PlayerSelected:Girl"));

    // Opens the screen again by hand and refreshes it with the two calls that show the stored
    // choice: one for the model, one for the highlight.
    screen->playerSelectionCanvas->SetActive(true);
    screen->ActivateSelectedCharacter();
    screen->ActivateSelectionImage();
    EXPECT_EQ(Shown(), 1) << "the stored choice, not the browse position";
}

TEST_F(CharacterChoiceScreen, AStoredIndexOtherThanTheBoyOrTheGirlReadsAsTheBoyWithALogLine) {
    // Valid indices are 0 and 1. 2 is the first value past the end, -1 lies below the start and 7
    // is well outside. The log is cleared on each round so that a line from an earlier value
    // cannot satisfy the check.
    for (int stored : {2, -1, 7}) {
        platform::Log::Clear();
        PreferenceManager::CurrentCharacterIndex(stored);
        EXPECT_EQ(CharacterChoice::Stored(), 0) << stored;
        EXPECT_TRUE(platform::Log::Contains("the stored character index " + std::to_string(stored))) << stored;
        screen->ActivateSelectedCharacter();
        screen->ActivateSelectionImage();
        EXPECT_EQ(Shown(), 0) << stored;
    }
}

TEST_F(CharacterChoiceScreen, AChoiceOfNoCharacterIsRefusedAndTheStoredOneStays) {
    screen->PlayerSelected(1);
    // 3 names no model. The earlier choice of 1 makes the refusal visible: a fallback to the
    // default would leave 0 in the store instead.
    screen->PlayerSelected(3);
    EXPECT_EQ(PreferenceManager::CurrentCharacterIndex(), 1);
    EXPECT_TRUE(platform::Log::Contains("there is no character 3"));
}

TEST_F(CharacterChoiceScreen, TheArrowsStepBetweenTheTwoModelsAndLockAtEachEnd) {
    screen->RightBtnPressed();
    EXPECT_EQ(screen->characterIndex, 1);
    EXPECT_FALSE(screen->rightBtn->interactable);
    EXPECT_TRUE(screen->leftBtn->interactable);
    // The handler is called directly, which goes round the button's interactable flag. The index
    // must therefore be held at 1 by the handler itself and not just by the locked button.
    screen->RightBtnPressed();
    EXPECT_EQ(screen->characterIndex, 1) << "not past the last model";
    screen->LeftBtnPressed();
    EXPECT_EQ(screen->characterIndex, 0);
    EXPECT_FALSE(screen->leftBtn->interactable);
    EXPECT_TRUE(screen->rightBtn->interactable);
    EXPECT_EQ(Shown(), 0) << "browsing shows the stored choice";
}

TEST_F(CharacterChoiceScreen, TheBackKeyClosesTheScreenWhileItIsShown) {
    // The key press is queued first and takes effect in the frame that follows, where the shown
    // screen reacts to it.
    w->GetOrAddSystem<platform::InputSystem>().PressKey(platform::KeyCode::Escape);
    w.Frame();
    EXPECT_FALSE(screen->playerSelectionCanvas->activeSelf());
    EXPECT_TRUE(menuCanvas->activeSelf());
    EXPECT_TRUE(DesignEventSent("MainMenu:PlayerSelectionScreen:Hide"));
}

// --- the story pages ----------------------------------------------------------------------------

/// A story board of five pages 100 wide (the strip's left edge on the frame's, anchored at x 0), dots and a caption, whose scroll view tells the pages
/// when the strip moved; no auto play unless a test asks.
const char* kStoryScene = R"({"objects": [
  {"name": "Story", "children": [
    {"name": "Frame", "components": [
      {"type": "RectTransform", "sizeDelta": [100, 50]},
      {"type": "Paging", "MoveTime": 1, "Pages": 5, "AutoPlayDelay": 3,
       "dialogue": ["one", "two two", "three three", "four", "five"],
       "refObj": {"ref": "Story/Caption"}, "story": {"ref": "Story"},
       "nextPageBtn": {"ref": "Story/Next"}, "continueBtn": {"ref": "Story/Continue"},
       "PageWith": {"ref": "Story/Frame"}, "Scroll_Rect": {"ref": "Story/Frame/Strip"},
       "Button_Rect": {"ref": "Story/Dots"}, "DummyImage": "Page", "DummyToggleButton": "Dot"},
      {"type": "DragScrollRect", "_paing": {"ref": "Story/Frame"}},
      {"type": "ScrollRect", "content": {"ref": "Story/Frame/Strip"}, "vertical": false,
       "onValueChanged": [{"target": {"ref": "Story/Frame"}, "method": "OnScroll"}]}
    ], "children": [
      {"name": "Strip", "transform": {"position": [-50, 0, 0]}, "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                         "pivot": [0, 0.5], "sizeDelta": [100, 50]}]}
    ]},
    {"name": "Caption", "components": [{"type": "Text"}]},
    {"name": "Dots", "components": [{"type": "RectTransform"}]},
    {"name": "Next"},
    {"name": "Continue", "active": false}
  ]}
]})";

// Loads the story scene and gives the tests short ways to read it. The two templates carry the
// names that the scene sets as DummyImage and DummyToggleButton, so Paging can make its pages and
// dots from them. Each dot calls CallParentFunction on itself when clicked, which is how a click
// ends up turning the page.
class StoryPages : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        w.content->AddTemplate("Page", R"({"object": {"name": "Page", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 50]}, {"type": "Image"}]}})");
        w.content->AddTemplate("Dot", R"({"object": {"name": "Dot", "components": [
            {"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": {"ref": "Dot"}, "method": "CallParentFunction"}]},
            {"type": "ButtonAction"}]}})");
        w.content->AddScene("Story", kStoryScene);
    }
    // Auto play is switched on by editing the scene text before loading. The 13 replaced
    // characters are exactly the MoveTime entry with its value, so a change to that entry in the
    // scene must be matched here. The edited scene is added under the same name and is the one
    // loaded. The result may be null, which is why the tests assert on it first.
    Paging* Load(bool autoPlay = false) {
        if (autoPlay) {
            std::string scene = kStoryScene;
            scene.replace(scene.find("\"MoveTime\": 1"), 13, "\"MoveTime\": 1, \"Auto_Play\": true");
            w.content->AddScene("Story", scene);
        }
        EXPECT_TRUE(w->LoadSceneNow("Story"));
        w.Frame();
        paging = w->FindObjectOfType<Paging>();
        return paging;
    }
    // Pages are 100 wide and the strip moves left, so the page with index n is in view at x = -100
    // * n.
    float StripX() { return paging->Scroll_Rect->anchoredPosition().x; }
    std::string Caption() { return w->Find("Story/Caption")->GetComponent<platform::Text>()->text; }
    /// The dot named `k` and whether it is the white one.
    bool DotWhite(int k) {
        GameObject* dot = w->Find("Story/Dots/" + std::to_string(k));
        return dot && dot->GetComponent<platform::Image>()->color == Color{1, 1, 1, 1};
    }
    /// Runs frames until the caption stops growing.
    void TypeOut() { w->Step(3.5); }

    TestWorld w;
    Paging* paging = nullptr;
};

TEST_F(StoryPages, TheDotsAreNamedFromTheLastPageDownAndDotThreeShowsPageThreeAndTypesItsLine) {
    ASSERT_NE(Load(), nullptr);
    ASSERT_EQ(paging->Buttons.size(), 5u);
    // The list runs against the names: Buttons[0] is named 5 and Buttons[4] is named 1. Code that
    // looks up a dot by page has to allow for this order.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(paging->Buttons[static_cast<std::size_t>(i)]->gameObject().name(), std::to_string(5 - i));
    for (int i = 1; i <= 5; ++i) EXPECT_NE(w->Find("Story/Frame/Strip/Page" + std::to_string(i)), nullptr) << i;
    EXPECT_TRUE(DotWhite(1));

    // The click on dot 3 selects index 2, and one frame later the strip stands at -2 * 100 = -200.
    // The caption needs longer, since its line is typed out over time.
    w->Find("Story/Dots/3")->GetComponent<platform::Button>()->Click();
    w.Frame();
    EXPECT_EQ(paging->CurrentPage, 2);
    EXPECT_FLOAT_EQ(StripX(), -200);
    EXPECT_TRUE(DotWhite(3));
    EXPECT_FALSE(DotWhite(1));
    TypeOut();
    EXPECT_EQ(Caption(), "three three");
}

TEST_F(StoryPages, NextWrapsFromTheLastPagePreviousStopsAtTheFirstAndTheLastPageShowsContinue) {
    ASSERT_NE(Load(), nullptr);
    paging->JumpToPreviousPage();
    EXPECT_EQ(paging->CurrentPage, 0);
    // Four steps lead from index 0 to 4, the last page. A fifth step further down wraps to 0.
    for (int i = 0; i < 4; ++i) paging->JumpToNextPage();
    w.Frame();
    EXPECT_EQ(paging->CurrentPage, 4);
    // These checks count on Find passing over inactive objects. Continue is authored inactive and
    // is found only once the last page has shown it, while Next is hidden there and comes back
    // after the wrap.
    EXPECT_FALSE(w->Find("Story/Next"));
    EXPECT_TRUE(w->Find("Story/Continue"));
    paging->JumpToNextPage();
    w.Frame();
    EXPECT_EQ(paging->CurrentPage, 0);
    EXPECT_FLOAT_EQ(StripX(), 0);
    EXPECT_TRUE(w->Find("Story/Next"));
}

TEST_F(StoryPages, ASwipeTurnsThePageItsWayAndAPressWithoutMovementTurnsNothing) {
    ASSERT_NE(Load(), nullptr);
    auto* drag = w->Find("Story/Frame")->GetComponent<DragScrollRect>();
    platform::PointerEventData swipe;
    // The direction comes from the release point relative to the press point: 300 to 200 is a move
    // to the left and turns forward, 300 to 400 turns back. The same event object is reused, so
    // the press point stays at 300 throughout.
    swipe.pressPosition = {300, 10};
    swipe.position = {200, 10};
    drag->OnBeginDrag(swipe);
    drag->OnEndDrag(swipe);
    EXPECT_EQ(paging->CurrentPage, 1) << "to the left: the next page";
    swipe.position = {400, 10};
    drag->OnBeginDrag(swipe);
    drag->OnEndDrag(swipe);
    EXPECT_EQ(paging->CurrentPage, 0) << "to the right: the previous page";
    // Equal points give a movement of zero, which must count as neither direction.
    swipe.position = swipe.pressPosition;
    drag->OnBeginDrag(swipe);
    drag->OnEndDrag(swipe);
    EXPECT_EQ(paging->CurrentPage, 0);
}

TEST_F(StoryPages, TurningThePageWhileALineIsTypingStartsTheNewLineFromEmpty) {
    ASSERT_NE(Load(), nullptr);
    // One second is enough to type some of the first line but not all of it, so the page turns
    // while the typing routine is still at work.
    w->Step(1.0);
    EXPECT_FALSE(Caption().empty());
    EXPECT_NE(Caption(), "one");
    paging->JumpToNextPage();
    w.Frame(2);
    const std::string typing = Caption();
    // Searching backwards from position 0 is a prefix test. It accepts any beginning of the new
    // line, including an empty caption, and fails if letters of the old line are mixed in.
    EXPECT_EQ(std::string("two two").rfind(typing, 0), 0u) << "the new line from its start: " << typing;
    TypeOut();
    EXPECT_EQ(Caption(), "two two") << "the first line's typing left nothing behind";
}

TEST_F(StoryPages, AutoPlayKeepsEachPageForItsDelayAndEndsOnTheLastPage) {
    ASSERT_NE(Load(true), nullptr);
    // 2.9 s is just short of the 3 s delay, and the next 0.5 s brings the total to 3.4 s, which is
    // past the first turn.
    w->Step(2.9);
    EXPECT_FLOAT_EQ(StripX(), 0) << "page 1 for 3 s";
    w->Step(0.5);
    EXPECT_FLOAT_EQ(StripX(), -100) << "then page 2";
    // The total is now 15.4 s, just over the 15 s that five pages of 3 s need. CurrentPage ends at
    // 5, one past the last index, while the strip stays at -400, the place of index 4. Code that
    // indexes by CurrentPage after auto play must expect that value.
    w->Step(12);
    EXPECT_EQ(paging->CurrentPage, 5) << "the routine ends past the last page";
    EXPECT_FALSE(paging->Auto_Play);
    EXPECT_FLOAT_EQ(StripX(), -400) << "the last page stays shown";
    // Another full delay passes without a move, which shows that the routine has ended.
    w->Step(3);
    EXPECT_FLOAT_EQ(StripX(), -400);
    paging->JumpToFirstPage();
    EXPECT_FLOAT_EQ(StripX(), -400) << "the strip never moves past its last page";
}

TEST_F(StoryPages, ADotNamingNoPageIsRefusedAndTheStoryIsKeptAcrossLoadsUntilCancelled) {
    ASSERT_NE(Load(), nullptr);
    // 9 is a number beyond the five pages and x is no number at all. Both go through the text
    // parameter that dots use, and both must leave the page at 0.
    paging->SetButtons("9");
    paging->SetButtons("x");
    EXPECT_EQ(paging->CurrentPage, 0);
    EXPECT_TRUE(platform::Log::Contains("names no page"));

    w.content->AddScene("Other", R"({"objects": [{"name": "Else"}]})");
    ASSERT_TRUE(w->LoadSceneNow("Other"));
    ASSERT_NE(w->Find("Story"), nullptr) << "kept across the load";
    // The story outlives a scene load, so cancelling is what removes it. The frame afterwards lets
    // the removal take effect before the lookup.
    w->FindObjectOfType<Paging>()->OnCancelBtn();
    w.Frame();
    EXPECT_EQ(w->Find("Story"), nullptr);
}

TEST_F(StoryPages, ResetAllBuildsThePagesAgainFromTheFirst) {
    ASSERT_NE(Load(), nullptr);
    paging->JumpToNextPage();
    paging->JumpToNextPage();
    paging->ResetAll();
    w.Frame();
    EXPECT_EQ(paging->CurrentPage, 0);
    EXPECT_FLOAT_EQ(StripX(), 0);
    EXPECT_EQ(paging->Buttons.size(), 5u);
    // Exactly five children are expected under both parents. If the old dots or pages were left
    // behind when new ones are built, the counts would be 10.
    EXPECT_EQ(w->Find("Story/Dots")->transform().childCount(), 5u);
    EXPECT_EQ(w->Find("Story/Frame/Strip")->transform().childCount(), 5u);
}

}  // namespace
