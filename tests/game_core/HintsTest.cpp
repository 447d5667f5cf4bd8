/*
 * Drives the hint panel of a built level through its real buttons and checks slots, balances,
 * toasts and analytics events. The Hints fixture builds the level and finds objects by scene path;
 * a test typically sets up contexts, opens the panel, reveals and closes. Three counters tie it
 * together: Constant::InstructionsCount is the step the level has reached, Constant::HintCount the
 * context the panel shows, and hintIndex the number of hints revealed in it. Reveals, blinking and
 * step updates run on scene time, so the world must be stepped before their results can be read.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game_core/hints/HintBlinking.h"
#include "game_core/hints/HintManager.h"
#include "game_core/hints/HintUpdateUtility.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/hud/Toast.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/StoreMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "player/inventory/InventoryList.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "services/MediationHandler.h"
#include "support/LevelScene.h"

/// An ad interface whose rewarded video is ready when told; it keeps the reward callback.
class HintAds : public MediationHandler {
    PL_COMPONENT(HintAds, MediationHandler)

    bool ready = false;
    // Counts load requests, which lets a test see that a new video was asked for.
    int loads = 0;
    // Kept instead of run, so a test decides when the video ends by calling it. It stays empty
    // until ShowRewardedVideo is called.
    RewardUserDelegate pending;
    // Interstitials and plain videos are never ready and their calls do nothing, which leaves the
    // rewarded video as the one path under test.
    bool IsInterstitialAdReady() override { return false; }
    bool IsVideoAdReady() override { return false; }
    bool IsRewardedAdReady() override { return ready; }
    void LoadInterstitial() override {}
    void LoadVideo() override {}
    void LoadRewardedVideo() override { ++loads; }
    void ShowInterstitial() override {}
    void ShowVideo() override {}
    void ShowRewardedVideo(RewardUserDelegate callback) override { pending = std::move(callback); }
};
PL_REGISTER(HintAds)

namespace {

// The item is the trap whether or not buy is set; hasBuyOption is what turns the hint into an
// offer. With a contextIndex of 1, buying the item is expected to move the instruction step to 1.
Hint MakeHint(std::string text, bool buy = false, int contextIndex = -100) {
    Hint h;
    h.hint = std::move(text);
    h.hasBuyOption = buy;
    h.itemToPurchase = ItemName::MOUSETRAP;
    h.contextIndex = contextIndex;
    return h;
}
ContextualHints Context(std::vector<Hint> hints) {
    ContextualHints c;
    c.hints = std::move(hints);
    return c;
}

/// Level 1 of episode 1 built and past its start, with a small catalog and a toast. The level is
/// the fixture TestLevel1: two hint contexts, the first with the two hints the tests reveal.
class Hints : public LevelScene {
public:
    // The order matters: the level has to be built and past its start and cutaway before the hint
    // button can be pressed. An ASSERT leaves only the function it stands in, so HasFatalFailure
    // is asked after the base SetUp and after Build, to stop before using a scene that was not
    // made.
    void SetUp() override {
        LevelScene::SetUp();
        if (HasFatalFailure()) return;
        Build(1, 1);
        if (HasFatalFailure()) return;
        PastLevelStart();
        PastIntroCutaway();  // the hint button is away while it runs
        hints = hub->hintManager.get();
        ASSERT_NE(hints, nullptr);
        ASSERT_EQ(hints->contexualHints.size(), 2u) << "the level builder handed the template's contexts over";
        // The catalog entry supplies what the purchase tests rely on: the price of 100, the
        // thumbnail and the template name from which the item is made.
        InventoryItem trap;
        trap.itemName = ItemName::MOUSETRAP;
        trap.price = 100;
        trap.itemTrayImage = platform::Sprite{"MouseTrap"};
        trap.itemNameInResources = "MouseTrap";
        world().CreateGameObject("Catalog")->AddComponent<InventoryList>()->inventoryItems = {trap};
        world().CreateGameObject("Toast")->AddComponent<Toast>();
        toasts.clear();
        // The listener captures this fixture, while Toast::shown is static and outlives it, so
        // TearDown has to remove the listener.
        Toast::shown.AddListener([this](const std::string& text) { toasts.push_back(text); });
        store = StoreMenu::Instance.get();
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override {
        Toast::shown.RemoveAllListeners();
        LevelScene::TearDown();
    }

    // A failed ASSERT here returns from Press only and the test carries on. The path must name an
    // object that has a Button, because the component is used unchecked.
    void Press(const std::string& path) {
        GameObject* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<platform::Button>()->Click();
    }
    void Open() { Press("HUD/HUDItems/HintsButton"); }
    // Steps a full second because a reveal takes time: after 0.5 s the stars animation is still
    // showing and no slot is filled. Tests that look at the middle of a reveal press the button
    // themselves.
    void Reveal() {
        Press("HUD/HintPanel/RevealHintButton");
        world().Step(1.0);
    }
    void Close() { Press("HUD/HintPanel/CloseButton"); }
    void ToStep(int step) { hud->instructionManager->ShowNextInstruction(step); }

    // The name must be that of an existing child of the panel, since the lookup result is used
    // directly.
    platform::Button* Button(const std::string& name) {
        return Object("HUD/HintPanel/" + name)->GetComponent<platform::Button>();
    }
    bool ButtonShown(const std::string& name) { return Shown("HUD/HintPanel/" + name); }
    std::string Slot(int i) {
        return Object("HUD/HintPanel/HintScroll/Content/HintSlot_" + std::to_string(i) + "/Text")
            ->GetComponent<platform::Text>()
            ->text;
    }
    bool SlotShown(int i) { return Shown("HUD/HintPanel/HintScroll/Content/HintSlot_" + std::to_string(i)); }
    // Indices come out in ascending order, not in order of reveal: slot 7 fills first and 6
    // second, yet the result is {6, 7}.
    std::vector<int> ShownSlots() {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (SlotShown(i)) out.push_back(i);
        return out;
    }
    std::string Label() { return Object("HUD/InstructionText")->GetComponent<platform::Text>()->text; }
    std::vector<std::string> Design() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design) out.push_back(e.eventId);
        return out;
    }
    // Events pile up during a test, so this is true if the id was sent at any earlier moment. A
    // check that something was not sent therefore covers the whole test so far.
    bool Has(const std::string& id) {
        const auto d = Design();
        return std::find(d.begin(), d.end(), id) != d.end();
    }
    /// The trap offered by the only hint of step 0.
    void OfferTrap(int contextIndex = -100) {
        // The second context gives step 1 hints of its own, for the case where the purchase moves
        // the level there.
        hints->ReplaceContextualHints({Context({MakeHint("Buy a trap", true, contextIndex)}), Context({MakeHint("Out")})});
    }
    int FilledSlots() {
        int n = 0;
        for (const auto& slot : hub->inventoryManager->inventoryItems) n += slot ? 1 : 0;
        return n;
    }

    HintManager* hints = nullptr;
    StoreMenu* store = nullptr;
    std::vector<std::string> toasts;
};

// --- the panel and the reveals ----------------------------------------------------------------

TEST_F(Hints, TheHintButtonOpensThePanelAndStopsThePlayer) {
    Open();
    EXPECT_TRUE(Shown("HUD/HintPanel"));
    // The stick is hidden and input is blocked together, and closing has to undo both or the
    // player could not move on.
    EXPECT_FALSE(Shown("HUD/JoyStick/Stick"));
    EXPECT_FALSE(hub->IsInputAllowed);
    EXPECT_TRUE(Has("Gameplay:Tap:HintButton:Level1_Hint0"));
    EXPECT_TRUE(Button("RevealHintButton")->interactable);
    EXPECT_FALSE(Shown("HUD/HintPanel/RevealHintButton/PriceBadge"));
    EXPECT_TRUE(ButtonShown("FreeStarsButton"));
    EXPECT_TRUE(ButtonShown("BuyStarsButton"));
    EXPECT_FALSE(ButtonShown("InstantBuyButton"));
    EXPECT_FALSE(ButtonShown("InstantUseButton"));

    Close();
    EXPECT_FALSE(Shown("HUD/HintPanel"));
    EXPECT_TRUE(Shown("HUD/JoyStick/Stick"));
    EXPECT_TRUE(hub->IsInputAllowed);
}

TEST_F(Hints, RevealsFillTheSlotsFromTheBottomInListOrderAndCostNothing) {
    PreferenceManager::CurrentStarsBalance(3);
    Open();
    Press("HUD/HintPanel/RevealHintButton");
    // Half a second lands inside the reveal, before the hint is placed.
    world().Step(0.5);
    EXPECT_TRUE(Shown("HUD/HintPanel/StarsAnimation")) << "shown while the reveal runs";
    EXPECT_TRUE(ShownSlots().empty());
    world().Step(0.5);
    EXPECT_FALSE(Shown("HUD/HintPanel/StarsAnimation"));
    EXPECT_EQ(ShownSlots(), std::vector<int>{7});
    EXPECT_EQ(Slot(7), "The trap lies by the garden path.");
    auto* scroll = Object("HUD/HintPanel/HintScroll")->GetComponent<platform::ScrollRect>();
    EXPECT_FALSE(scroll->vertical) << "the slot at index 7 fills with scrolling off";

    Reveal();
    EXPECT_EQ(ShownSlots(), (std::vector<int>{6, 7}));
    EXPECT_EQ(Slot(6), "Set the trap down while she is away.");
    EXPECT_TRUE(scroll->vertical);
    EXPECT_TRUE(Object("HUD/HintPanel/HintScroll/Content")->GetComponent<platform::ContentSizeFitter>()->enabled());
    EXPECT_EQ(hints->hintIndex, 2);

    // The context has two hints: a third reveal is impossible.
    EXPECT_FALSE(Button("RevealHintButton")->interactable);
    // Calls the manager directly, past the disabled button, so the limit has to hold in RevealHint
    // itself.
    hints->RevealHint();
    world().Step(1.0);
    EXPECT_EQ(hints->hintIndex, 2);
    EXPECT_EQ(ShownSlots(), (std::vector<int>{6, 7}));
    EXPECT_FALSE(SlotShown(0)) << "the first slot is never used";

    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 3);
    // The number at the end counts the hints revealed before the press, so the first reveal
    // reports Hint0 and the second Hint1.
    for (const char* id : {"HintPopup:HintReveal:Tap:Level1_Hint0", "HintPopup:HintReveal:Success_Free:Level1_Hint0",
                           "HintPopup:HintReveal:Tap:Level1_Hint1", "HintPopup:HintReveal:Success_Free:Level1_Hint1"})
        EXPECT_TRUE(Has(id)) << id;
    EXPECT_FALSE(Has("HintPopup:HintReveal:Tap:Level1_Hint2"));
}

// Both presses arrive before any time passes. The second must be dropped and not queued, or
// hintIndex would reach 2 and the context would be used up.
TEST_F(Hints, ADoublePressDuringTheRevealRevealsOneHint) {
    Open();
    Press("HUD/HintPanel/RevealHintButton");
    Press("HUD/HintPanel/RevealHintButton");
    world().Step(1.0);
    EXPECT_EQ(hints->hintIndex, 1);
    EXPECT_EQ(ShownSlots(), std::vector<int>{7});
    EXPECT_TRUE(Button("RevealHintButton")->interactable) << "the second hint is still to come";
}

TEST_F(Hints, ThePanelFollowsTheInstructionStepForwardOnly) {
    // One context for each of three steps. Going from step 0 straight to 2 skips "b0", which shows
    // that the panel jumps to the current step's context instead of advancing by one.
    hints->ReplaceContextualHints({Context({MakeHint("a0"), MakeHint("a1")}), Context({MakeHint("b0")}),
                                   Context({MakeHint("c0"), MakeHint("c1")})});
    hud->instructionManager->instructions = {"zero", "one", "two"};
    Open();
    Reveal();
    Reveal();
    Close();

    // Again at the same step: the revealed hints and the count stay.
    Open();
    EXPECT_EQ(ShownSlots(), (std::vector<int>{6, 7}));
    EXPECT_EQ(hints->hintIndex, 2);
    Close();

    // The step changes while the panel is closed; the checks after the next Open expect the new
    // context, a hintIndex of 0 and empty slots.
    ToStep(2);
    Open();
    EXPECT_EQ(Constant::HintCount, 2);
    EXPECT_EQ(hints->hintIndex, 0);
    EXPECT_TRUE(ShownSlots().empty());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Shown("HUD/HintPanel/HintScroll/Content/HintSlot_" + std::to_string(i) + "/NewMarker")) << i;
    EXPECT_FALSE(Object("HUD/HintPanel/HintScroll/Content")->GetComponent<platform::ContentSizeFitter>()->enabled());
    Reveal();
    EXPECT_EQ(Slot(7), "c0");
    Close();

    // A step back leaves the context where it is.
    Constant::InstructionsCount = 1;
    Open();
    // With the step back at 1 the context stays at 2, and hintIndex stays 1 because "c0" was
    // already revealed.
    EXPECT_EQ(Constant::HintCount, 2);
    EXPECT_EQ(hints->hintIndex, 1);
}

TEST_F(Hints, ClosingShowsTheLastRevealedHintInTheInstructionLabel) {
    Open();
    Close();
    const std::string before = Label();
    EXPECT_EQ(before, "Set the mouse trap down in the hall")
        << "no reveal in the context leaves the label";
    // Still the same context with nothing revealed, so this reveal brings its first hint, which
    // closing then copies to the label.
    Open();
    Reveal();
    Close();
    EXPECT_EQ(Label(), "The trap lies by the garden path.");
}

TEST_F(Hints, NothingToRevealLeavesTheRevealButtonDead) {
    struct Case {
        const char* name;
        std::vector<ContextualHints> contexts;
        int step;
    };
    // In the middle case the step is 1 but the only context has index 0; in the last one the
    // context exists and its list is empty. Both must count as no hint.
    const std::vector<Case> cases = {
        {"no contexts", {}, 0},
        {"step past the contexts", {Context({MakeHint("a")})}, 1},
        {"empty context", {Context({})}, 0},
    };
    for (const Case& c : cases) {
        hints->ReplaceContextualHints(c.contexts);
        // The cases share one level, so the counters are set by hand. Giving both step counters
        // the same value leaves Open no step forward to follow.
        hints->hintIndex = 0;
        Constant::HintCount = c.step;
        Constant::InstructionsCount = c.step;
        EXPECT_FALSE(hints->IsHintAvailable()) << c.name;
        Open();
        EXPECT_FALSE(Button("RevealHintButton")->interactable) << c.name;
        // Again bypasses the button, to show that a reveal with nothing behind it leaves hintIndex
        // at 0.
        hints->RevealHint();
        world().Step(1.0);
        EXPECT_EQ(hints->hintIndex, 0) << c.name;
        EXPECT_TRUE(ShownSlots().empty()) << c.name;
        Close();
    }
}

// The panel has to use up the key press. If the pause handling saw it too, closing the hints would
// leave the pause screen open.
TEST_F(Hints, TheBackKeyClosesThePanelWithoutPausing) {
    Constant::isCinematicEnd = true;
    Open();
    PressBack();
    // The second frame would also catch a pause that came one frame late.
    Frames(2);
    EXPECT_FALSE(Shown("HUD/HintPanel"));
    EXPECT_FALSE(Shown("HUD/PauseScreen"));
}

// Failure arrives through the HUD without a press of the close button, so that path must hide the
// panel by itself.
TEST_F(Hints, AFailedLevelClosesThePanel) {
    Open();
    hud->LevelFailed(0, LevelFailCase::PrankFailed);
    EXPECT_FALSE(Shown("HUD/HintPanel"));
}

// --- instant items ----------------------------------------------------------------------------

TEST_F(Hints, AnInstantPurchaseAtExactlyThePriceLeavesNoCoins) {
    // The context index of 1 is what makes the purchase move the step from 0 to 1.
    OfferTrap(1);
    // Exactly the price, so 100 - 100 = 0 must be accepted. The next test uses 99 for the other
    // side of the limit.
    PreferenceManager::SetCurrentBalance(100);
    Open();
    EXPECT_FALSE(ButtonShown("InstantBuyButton")) << "nothing is offered before the hint is revealed";
    Reveal();
    ASSERT_TRUE(ButtonShown("InstantBuyButton"));
    EXPECT_FALSE(ButtonShown("InstantUseButton"));
    EXPECT_EQ(Object("HUD/HintPanel/InstantBuyButton/Cost")->GetComponent<platform::Text>()->text, "100");
    EXPECT_EQ(Object("HUD/HintPanel/InstantBuyButton/ItemThumbnail")->GetComponent<platform::Image>()->sprite.name,
              "MouseTrap");

    Press("HUD/HintPanel/InstantBuyButton");
    // Field and getter are both read, so a purchase that updated only one of them would fail.
    EXPECT_EQ(PreferenceManager::currentBalance, 0);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 0);
    EXPECT_EQ(FilledSlots(), 1);
    EXPECT_EQ(Constant::InstructionsCount, 1) << "the hint's step follows the purchase";
    EXPECT_FALSE(Shown("HUD/HintPanel"));
    EXPECT_TRUE(hub->IsInputAllowed);
    EXPECT_TRUE(Has("HintPopup:HintReveal:ItemPurchased:MOUSETRAP:Level1_Hint1"));
    // Searched by item type because the list also holds the design events sent by the presses. The
    // iterator has to be compared with the end before it is used.
    const auto sink = std::find_if(events().begin(), events().end(), [](const auto& e) {
        return e.kind == platform::sdk::AnalyticsEventKind::Resource && e.itemType == "InventoryItem";
    });
    ASSERT_NE(sink, events().end());
    EXPECT_EQ(sink->flow, platform::sdk::ResourceFlow::Sink);
    EXPECT_EQ(sink->currency, "金币");
    EXPECT_EQ(sink->amount, 100);
    EXPECT_EQ(sink->itemId, "MOUSETRAP");
}

TEST_F(Hints, APurchaseIsRefusedWhenCoinsAreShortOrTheHandsAreFull) {
    OfferTrap();
    PreferenceManager::SetCurrentBalance(99);
    Open();
    Reveal();
    Press("HUD/HintPanel/InstantBuyButton");
    EXPECT_TRUE(Shown("StoreMenu/StoreTabsMenu/NotEnoughCoinsPopup"));
    EXPECT_EQ(PreferenceManager::currentBalance, 99);
    EXPECT_EQ(FilledSlots(), 0);
    EXPECT_TRUE(Shown("HUD/HintPanel"));
    // The store opened by the first refusal is closed again, so the second attempt starts from the
    // hint panel.
    store->HideStoreMenu();

    // 500 covers the price, so the second refusal can only come from the four occupied slots
    // filled below.
    PreferenceManager::SetCurrentBalance(500);
    for (int i = 0; i < 4; ++i) {
        auto* item = world().CreateGameObject("Carried" + std::to_string(i))->AddComponent<Pranklore_5::ItemCollection>();
        hub->inventoryManager->inventoryItems[static_cast<std::size_t>(i)] = item;
    }
    Press("HUD/HintPanel/InstantBuyButton");
    EXPECT_EQ(PreferenceManager::currentBalance, 500);
    EXPECT_TRUE(Shown("HUD/HintPanel"));
    // Covers both attempts, since events from the first one would still be in the list.
    EXPECT_FALSE(Has("HintPopup:HintReveal:ItemPurchased:MOUSETRAP:Level1_Hint1"));
}

// The item has to be made before coins are taken. Both sources are cut off here, the named
// template and the level's own objects, so that no copy can be produced.
TEST_F(Hints, APurchaseWhoseItemCannotBeMadeKeepsTheCoins) {
    OfferTrap();
    ASSERT_NE(InventoryList::instance.get(), nullptr);
    // Iterates by reference, as the change must reach the catalog itself and not a copy of the
    // entry.
    for (InventoryItem& entry : InventoryList::instance->inventoryItems)
        if (entry.itemName == ItemName::MOUSETRAP) entry.itemNameInResources = "NoSuchTemplate";
    ASSERT_NE(level(), nullptr);
    level()->levelItems.clear();  // nor a level object of the kind to copy
    PreferenceManager::SetCurrentBalance(500);
    Open();
    Reveal();
    Press("HUD/HintPanel/InstantBuyButton");
    EXPECT_EQ(PreferenceManager::currentBalance, 500);
    EXPECT_EQ(FilledSlots(), 0);
    EXPECT_FALSE(Has("HintPopup:HintReveal:ItemPurchased:MOUSETRAP:Level1_Hint1"));
}

TEST_F(Hints, AnItemInStockIsUsedInsteadOfBought) {
    OfferTrap();
    // Two in stock and plenty of coins: the use button must win because of the stock, not because
    // buying is impossible. One item is then used, leaving 1, and the balance stays at 500.
    PreferenceManager::SetItemCountInStock(ItemName::MOUSETRAP, 2);
    PreferenceManager::SetCurrentBalance(500);
    Open();
    Reveal();
    EXPECT_FALSE(ButtonShown("InstantBuyButton"));
    ASSERT_TRUE(ButtonShown("InstantUseButton"));
    Press("HUD/HintPanel/InstantUseButton");
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::MOUSETRAP), 1);
    EXPECT_EQ(FilledSlots(), 1);
    EXPECT_EQ(PreferenceManager::currentBalance, 500);
    EXPECT_FALSE(Shown("HUD/HintPanel"));
    EXPECT_FALSE(ButtonShown("InstantUseButton"));
}

// --- stars ------------------------------------------------------------------------------------

TEST_F(Hints, AFreeStarWithoutAVideoAsksForOneAndShowsTheToast) {
    // With an argument CurrentStarsBalance sets the balance, without one it reads it.
    PreferenceManager::CurrentStarsBalance(2);
    Open();
    Press("HUD/HintPanel/FreeStarsButton");  // no ad interface at all
    EXPECT_EQ(toasts, std::vector<std::string>{"Rewarded video is not loaded."});
    for (const char* id : {"HintPopup:FreeStar:Tap", "HintPopup:FreeStar:rAdNotLoaded", "HintPopup:FreeStar:rAdLoad"})
        EXPECT_TRUE(Has(id)) << id;

    auto* ads = world().CreateGameObject("Ads")->AddComponent<HintAds>();
    // Now an interface exists but its video is not ready, so the press leads to one load request
    // and no star.
    Press("HUD/HintPanel/FreeStarsButton");
    EXPECT_EQ(ads->loads, 1);
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 2);
}

TEST_F(Hints, AWatchedVideoGivesOneStar) {
    auto* ads = world().CreateGameObject("Ads")->AddComponent<HintAds>();
    ads->ready = true;
    PreferenceManager::CurrentStarsBalance(2);
    Open();
    Press("HUD/HintPanel/FreeStarsButton");
    EXPECT_TRUE(Has("HintPopup:FreeStar:DisplayRad"));
    ASSERT_TRUE(ads->pending);
    // Lowered before the callback runs, as the shown video is spent. The reward path then finds
    // none ready and has to request the next one.
    ads->ready = false;
    ads->pending();
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 3);
    EXPECT_EQ(ads->loads, 1) << "the next video is requested";
    EXPECT_EQ(Object("HUD/HintPanel/TotalStarsCount")->GetComponent<platform::Text>()->text, "3");
    EXPECT_EQ(toasts, std::vector<std::string>{"1 星星已经奖励给你了."});
    for (const char* id : {"HintPopup:FreeStar:rAdDisplayed", "HintPopup:FreeStar:1StarRecieved"})
        EXPECT_TRUE(Has(id)) << id;
    const auto source = std::find_if(events().begin(), events().end(), [](const auto& e) {
        return e.kind == platform::sdk::AnalyticsEventKind::Resource && e.currency == "Stars";
    });
    ASSERT_NE(source, events().end());
    EXPECT_EQ(source->flow, platform::sdk::ResourceFlow::Source);
    EXPECT_EQ(source->itemType, "RewardedVid");
}

TEST_F(Hints, BuyStarsOpensTheStarsTab) {
    Open();
    Press("HUD/HintPanel/BuyStarsButton");
    EXPECT_TRUE(Has("HintPopup:Tap:BuyStars"));
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::STARS_MENU);
}

// --- the blinking button ------------------------------------------------------------------------

class HintsBlinking : public Hints {
public:
    /// The scaled times, from now, at which the button turns red, over `seconds`.
    std::vector<double> RedTimes(double seconds) {
        // Samples the image once per frame at 60 frames a second and returns times counted from
        // this call, so a second call starts again at zero.
        auto* image = Object("HUD/HUDItems/HintsButton")->GetComponent<platform::Image>();
        std::vector<double> out;
        bool red = false;
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            // No green in the colour counts as red.
            const bool now = image->color.g == 0;
            // Records only the change to red. A red phase of 0.2 s lasts about 12 frames but
            // yields a single entry.
            if (now && !red) out.push_back(f / 60.0);
            red = now;
        }
        return out;
    }
    HintBlinking* blinking() { return Object("HUD/HUDItems/HintsButton")->GetComponent<HintBlinking>(); }
};

TEST_F(HintsBlinking, SixBlinksThenThirtySecondsOfRest) {
    blinking()->ResetHintBlinking();
    const double start = 5;  // the check, then the blink routine
    // The reds are expected at 5.4, 5.8 and so on up to 7.4 s, so a window of 8 s holds the whole
    // series and ends during the rest.
    const std::vector<double> series = RedTimes(start + 3);
    ASSERT_EQ(series.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(series[static_cast<std::size_t>(k)], start + 0.4 * (k + 1), 0.05) << k;
    EXPECT_EQ(Object("HUD/HUDItems/HintsButton")->transform().localScale(), Vector3{1.0f}) << "at rest";
    EXPECT_EQ(Object("HUD/HUDItems/HintsButton")->GetComponent<platform::Image>()->sprite.name, "HintsButton");

    // The sixth red holds for 0.2 s, then the button rests 30 s before the next series.
    const std::vector<double> next = RedTimes(31);
    ASSERT_FALSE(next.empty());
    // The second window opens at 8 s. The next series is due at 5 + 2.4 + 0.2 + 30 + 0.4 = 38 s,
    // which is about 30 s into this window of 31.
    EXPECT_NEAR(next[0] + start + 3, start + 2.4 + 0.2 + 30 + 0.4, 0.25);
}

TEST_F(HintsBlinking, NoHintNoBlinkAndARevealRestartsTheCheck) {
    Constant::HintCount = 5;  // a step past the level's contexts
    blinking()->ResetHintBlinking();
    // Twelve seconds go well past the 5.4 s at which a first red would come if a hint were
    // available.
    EXPECT_TRUE(RedTimes(12).empty());
    EXPECT_FALSE(blinking()->isHintAvailable);

    // Back to the first context, whose two hints leave one waiting after the reveal.
    Constant::HintCount = 0;
    Constant::InstructionsCount = 0;
    Open();
    Reveal();  // calls ResetHintBlinking
    Close();
    const std::vector<double> reds = RedTimes(6);
    ASSERT_FALSE(reds.empty()) << "the second hint is waiting";
    // The check restarts inside the one-second step of Reveal, so about 0.2 s of the 5 s wait has
    // already passed: 5 - 0.2 + 0.4 gives 5.2 s.
    EXPECT_NEAR(reds[0], 5 - 0.2 + 0.4, 0.1);
}

// --- step updates -------------------------------------------------------------------------------

TEST_F(Hints, AnUpdateUtilityMovesTheStepAfterItsWait) {
    GameObject* o = world().CreateGameObject("StepUpdate");
    // Kept inactive while the fields are set, so that the wait begins with these values when the
    // object is activated.
    o->SetActive(false);
    auto* update = o->AddComponent<HintUpdateUtility>();
    update->hintToUpdate = 1;
    update->waitBeforeHintUpdation = 2;
    update->alterContextUpdation = true;
    o->SetActive(true);
    // 1.5 s is short of the 2 s wait and the step must not move yet; one more second makes 2.5 s
    // and passes it.
    world().Step(1.5);
    EXPECT_EQ(Constant::InstructionsCount, 0);
    world().Step(1.0);
    EXPECT_EQ(Constant::InstructionsCount, 1);
    // Follows from alterContextUpdation, which was set above.
    EXPECT_FALSE(hub->canUpdateContext);

    hints->UpdateHint();  // the panel's own does nothing
    EXPECT_EQ(Constant::InstructionsCount, 1);
}

}  // namespace
