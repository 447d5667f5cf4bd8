/*
 * Runs the prize wheel through simulated time in a loaded scene and checks where it stops, what it
 * pays, which events it reports and which buttons show. Every test begins with Load, which builds
 * the world and fills the wheel with known prizes; tests then set the outcome lists to fix or
 * narrow the draw. A spin is started by a button press or a direct call, time is moved on with
 * Step, and the result is read from the wheel, the stored preferences and the event log. The
 * stored spin counter links these parts: it decides whether a spin is free and which outcome list
 * is drawn from.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/hud/Toast.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/rewards/GlobalInventory.h"
#include "menus/uianim/GiftBoxMoveTween.h"
#include "menus/wheel/FortuneWheel.h"
#include "menus/wheel/FortuneWheelAsGift.h"
#include "menus/wheel/FortuneWheelSlot.h"
#include "menus/wheel/NeedleFortuneWheel.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/MediationHandler.h"
#include "support/SimulatedAds.h"
#include "teaser/TeaserModeUIController.h"

namespace {

/// The prizes the tests put on the wheel, slot 1 first, and the text each one reads.
struct TestPrize {
    RewardItemNames name;
    int quantity;
    // Singular or plural to match the quantity. It doubles as the thumbnail name and as the tail
    // of the event ids, so a change here must also reach the ids spelled out in the tests.
    const char* text;
};
// Slot n is element n - 1. Coins sit on slots 1, 3, 6 and 8 with different quantities, so the
// amount paid still tells those slots apart.
const std::vector<TestPrize>& TestPrizes() {
    static const std::vector<TestPrize> prizes = {
        {RewardItemNames::Coin, 50, "50 Coins"},  {RewardItemNames::Egg, 1, "1 Egg"},
        {RewardItemNames::Coin, 100, "100 Coins"}, {RewardItemNames::Stungun, 2, "2 Stunguns"},
        {RewardItemNames::Cake, 3, "3 Cakes"},    {RewardItemNames::Coin, 1, "1 Coin"},
        {RewardItemNames::Rat, 1, "1 Rat"},       {RewardItemNames::Coin, 500, "500 Coins"},
    };
    return prizes;
}

/// The shipped menu reached the way a run reaches it: the first scene (its ad object is kept)
/// and then "Menu", which places the wheel. The wheel then carries the test prizes above, each
/// with a picture named after its text, and every outcome list names slot 1 unless a test sets
/// them.
class Wheel : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
    }
    /// Loads the first scene and starts its ad object, then `scene`, past the ad network's start.
    void Load(const std::string& scene = "Menu") {
        // A new world for each Load; the raw `wheel` and `ads` pointers belong to it and are
        // looked up again below.
        world = std::make_unique<platform::World>(content);
        ConsentAnsweredEarlier();
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        world->RunFrame();  // the ad object starts
        ASSERT_TRUE(world->LoadSceneNow(scene));
        // Lets 0.3 s pass so that the scene's objects have started before they are searched for
        // and changed.
        world->Step(0.3);
        wheel = world->FindObjectOfType<FortuneWheel>(true);
        ASSERT_NE(wheel, nullptr);
        ads = world->FindObjectOfType<MediationHandler>();
        ASSERT_NE(ads, nullptr) << "the first scene places the ad object";
        // The scene's own prizes have to go first, because the test prizes are appended and slot n
        // must read element n - 1.
        wheel->rewards.clear();
        for (const TestPrize& p : TestPrizes()) {
            RewardItem r;
            r.name = p.name;
            r.rewardQuantity = p.quantity;
            r.rewardThumbnail.name = p.text;  // a picture per prize, to tell them apart
            wheel->rewards.push_back(r);
        }
        // The slots show what this call copies from `rewards`, so it has to follow the loop; the
        // tests compare slot text and pictures with the test prizes.
        wheel->FillValuesInWheel();
        AllListsName({1});
    }
    void TearDown() override {
        // The world goes while the base fixture is still up, since its objects may use what the
        // base set up. `wheel` and `ads` dangle from here on.
        world.reset();
        GameCoreFixture::TearDown();
    }
    // Replaces all ten lists, positions 0 to 9, to match a counter that runs from 1 to 10. Any
    // list a test sets by itself must therefore be set after this call, or it is overwritten.
    void AllListsName(const std::vector<int>& slots) {
        wheel->wheelSpinProbability.assign(10, Probabilty{});
        for (Probabilty& p : wheel->wheelSpinProbability) p.indexesForResults = slots;
    }
    /// How much of a prize's kind the player holds.
    static int Held(RewardItemNames kind) {
        if (kind == RewardItemNames::Coin) return PreferenceManager::GetCurrentBalance();
        if (kind == RewardItemNames::Stungun) return PreferenceManager::GetStunCounter();
        auto stock = TeaserStockFromJson(PreferenceManager::GetTeaserPropsProgress());
        if (!stock) return -1;
        for (const ObjectInfo& o : *stock)
            if (o.Name == platform::EnumName(kind)) return o.quantity;
        return -1;
    }
    static platform::Button* ButtonOf(const Ref<GameObject>& object) {
        return object ? object->GetComponent<platform::Button>() : nullptr;
    }
    /// A press as the player makes it: nothing happens on a hidden or locked button.
    void Press(const Ref<GameObject>& object) {
        platform::Button* button = ButtonOf(object);
        ASSERT_NE(button, nullptr);
        button->Click();
    }
    bool Pressable(const Ref<GameObject>& object) {
        platform::Button* button = ButtonOf(object);
        return button && button->IsActive() && button->IsInteractable();
    }
    // Matches the whole id, so "FortuneWheel:rAdDisplay" does not also count
    // "FortuneWheel:rAdDisplayed".
    int Count(const std::string& eventId) {
        int n = 0;
        for (const auto& e : events()) n += e.eventId == eventId;
        return n;
    }
    // Finished spins whatever the prize. The id ends with the prize text, so only its start is
    // compared: rfind with position 0 can match nowhere but at the beginning.
    int SpinEnds() {
        int n = 0;
        for (const auto& e : events()) n += e.eventId.rfind("FortuneWheel:SpinEnd:Reward_", 0) == 0;
        return n;
    }
    float WheelAngle() { return wheel->fortuneWheel->transform().localEulerAngles().z; }
    void Step(double seconds) { world->Step(seconds); }

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
    FortuneWheel* wheel = nullptr;
    MediationHandler* ads = nullptr;
};

// --- where it lands ---------------------------------------------------------------------------

struct SegmentCase {
    int slot;
    // Degrees about z. Each slot spans 45, and slot n stops at 22.5 - 45 * (n - 1), brought into 0
    // to 360: slot 2 gives -22.5, which is 337.5, and slot 8 gives -292.5, which is 67.5.
    float stopAngle;
};

TEST_F(Wheel, EachSlotStopsAtItsAngleAndPaysItsOwnPrize) {
    Load();
    const std::vector<SegmentCase> table = {{1, 22.5f},  {2, 337.5f}, {3, 292.5f}, {4, 247.5f},
                                            {5, 202.5f}, {6, 157.5f}, {7, 112.5f}, {8, 67.5f}};
    PreferenceManager::UpdateSpinCount(2);  // past the free spin
    wheel->ShowFortuneWheel();
    for (const SegmentCase& c : table) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        EXPECT_FLOAT_EQ(FortuneWheel::SlotStopAngle(c.slot), c.stopAngle);
        const TestPrize& prize = TestPrizes()[static_cast<std::size_t>(c.slot - 1)];
        // All ten lists name the one slot, so the draw is certain although the counter moves on
        // with each of the eight spins.
        AllListsName({c.slot});
        // Read again on each round, because four of the slots pay coins and the balance keeps
        // growing.
        const int before = Held(prize.name);
        wheel->Spin();
        // The extra 0.1 s carries the clock past the end of the spin, so the stop has been handled
        // before anything is checked.
        Step(FortuneWheel::kSpinSeconds + 0.1);
        ASSERT_FALSE(wheel->isWheelSpinning);
        EXPECT_EQ(wheel->index, c.slot);
        EXPECT_NEAR(WheelAngle(), c.stopAngle, 0.01f);
        EXPECT_EQ(Held(prize.name), before + prize.quantity);
        EXPECT_EQ(wheel->PrizeText(), prize.text);
        EXPECT_EQ(wheel->rewardQuantity->text, prize.text);
        EXPECT_EQ(wheel->rewardThumbnail->sprite.name, prize.text) << "the prize under the needle as it stopped";
        FortuneWheelSlot* slot = wheel->fortuneWheelSlots[static_cast<std::size_t>(c.slot - 1)].get();
        EXPECT_EQ(slot->name, prize.name);
        EXPECT_EQ(slot->rewardQuantity->text, std::to_string(prize.quantity) + "x");
        EXPECT_EQ(slot->rewardThumbnail->sprite.name, prize.text);
        // Checks every slot and not just the winner, so a highlight left over from the previous
        // round fails too.
        for (std::size_t k = 0; k < wheel->fortuneWheelSlots.size(); ++k)
            EXPECT_EQ(wheel->fortuneWheelSlots[k]->selectedImage->activeSelf(), static_cast<int>(k) + 1 == c.slot)
                << "only the won slot is highlighted";
    }
}

TEST_F(Wheel, AnOutcomeListDrawsEachListedSlotAsOftenAsItIsListedAfterTenToNineteenTurns) {
    Load();
    PreferenceManager::UpdateSpinCount(2);  // the counter reads 3: the list at position 2
    // Slot 8 fills the other lists, so a draw from the wrong position would show up as a third
    // landing slot.
    AllListsName({8});
    wheel->wheelSpinProbability[2].indexesForResults = {3, 3, 5};
    std::map<int, int> landed;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        // Draws a slot into `index` and returns the angle to turn to, without starting a spin. The
        // counter stays at 3, so all the draws use the same list.
        const float angle = wheel->GetAngle();
        ++landed[wheel->index];
        // Takes the slot's own offset back out so that only full turns remain. Slot 3 after 12
        // turns is 4320 + 22.5 - 90 = 4252.5, and (4252.5 - 22.5 + 90) / 360 = 12.
        const float turns = (angle - 22.5f + static_cast<float>(wheel->index - 1) * 45.0f) / 360.0f;
        EXPECT_FLOAT_EQ(turns, std::round(turns));
        EXPECT_GE(turns, 10.0f);
        EXPECT_LE(turns, 19.0f);
    }
    EXPECT_EQ(landed.size(), 2u) << "only slots 3 and 5";
    // Slot 3 is listed twice out of three. Over 3000 draws the share has a standard deviation of
    // about 0.009, so 0.04 leaves room for more than four of them.
    EXPECT_NEAR(landed[3] / static_cast<double>(kDraws), 2.0 / 3.0, 0.04);
}

TEST_F(Wheel, AMissingOrWrongOutcomeListStillLandsOnAWheelSlotAndSaysSo) {
    Load();
    PreferenceManager::UpdateSpinCount(2);
    wheel->wheelSpinProbability.resize(2);  // the counter's list at position 2 is not there
    wheel->GetAngle();
    EXPECT_GE(wheel->index, 1);
    EXPECT_LE(wheel->index, 8);
    // Brings back all ten lists, so the second draw finds its list but gets slot 9, one past the
    // last slot.
    AllListsName({9});
    wheel->GetAngle();
    EXPECT_GE(wheel->index, 1);
    EXPECT_LE(wheel->index, 8);
    int errors = 0;
    for (const platform::LogLine& line : platform::Log::Lines())
        errors += line.level == platform::LogLevel::Error && line.text.find("FortuneWheel") != std::string::npos;
    // One error for the absent list and one for the slot out of range. The log is read as a whole,
    // so an error from the wheel during Load would also break this count.
    EXPECT_EQ(errors, 2);
}

// --- the free spin and the 15-s spin ----------------------------------------------------------

TEST_F(Wheel, AFreshInstallSpinsFreeForFifteenSecondsThenClaimingSwapsToTheVideoButton) {
    Load();
    AllListsName({1});
    // The other lists name slot 1, worth 50 coins, and this one names slot 6, worth 1 coin. A gain
    // of exactly 1 therefore shows which list was used.
    wheel->wheelSpinProbability[1].indexesForResults = {6};  // the free spin's list
    const int coins = Held(RewardItemNames::Coin);
    // -1 is the stored value before any spin, and it is what makes the first spin free.
    ASSERT_EQ(PreferenceManager::GetSpinCount(), -1);
    GameObject* button = world->Find("FortuneWheelButton/WheelButton");
    ASSERT_NE(button, nullptr) << "the menu's wheel button";
    button->GetComponent<platform::Button>()->Click();
    ASSERT_TRUE(wheel->fortuneWheelPopup->activeSelf());
    EXPECT_TRUE(wheel->freeSpinBtn->activeSelf());
    EXPECT_FALSE(wheel->watchVideoAndSpinBtn->activeSelf());
    EXPECT_EQ(Count("MainMenu:FortuneWheel:Tap"), 1);
    EXPECT_EQ(Count("FortuneWheel:Show"), 1);

    Press(wheel->freeSpinBtn);
    EXPECT_TRUE(wheel->isWheelSpinning);
    EXPECT_EQ(PreferenceManager::GetSpinCount(), 2) << "stored as the spin starts";
    EXPECT_EQ(Count("MainMenu:FortuneWheel:FreeSpin"), 1);
    EXPECT_FALSE(wheel->backBtn->activeSelf());
    EXPECT_FALSE(Pressable(wheel->freeSpinBtn));

    // It turns (the needle is pushed by the pins) and the banner comes up, for 15 s.
    float lowestNeedle = 360;
    std::vector<float> angles;
    auto* needle = world->FindObjectOfType<NeedleFortuneWheel>();
    ASSERT_NE(needle, nullptr);
    for (int i = 0; i < 14; ++i) {
        Step(1.0);
        angles.push_back(WheelAngle());
        const float z = needle->transform().eulerAngles().z;
        // Angles read from 0 to 360, so a push to the negative side shows as a value just under
        // 360. Readings up to 180 are rest or a swing the other way and are passed over.
        if (z > 180) lowestNeedle = std::min(lowestNeedle, z);
        ASSERT_TRUE(wheel->isWheelSpinning) << "after " << i + 1 << " s";
    }
    EXPECT_NE(angles.front(), angles.back());
    EXPECT_LT(lowestNeedle, 359.0f) << "a pin pushed the needle aside";
    EXPECT_TRUE(wheel->rewardRecievedPopup->activeSelf());
    // Stored as it starts, so a scene left meanwhile keeps it; the menu shows it as it stops.
    EXPECT_EQ(Held(RewardItemNames::Coin), coins + 1) << "the prize is the player's as the wheel turns";
    auto* menu = world->FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->CoinsValueInMenu.get(), nullptr);
    // The balance and its label differ on purpose during the spin: the prize is already stored,
    // but the label keeps the old number so the result is not given away early.
    EXPECT_EQ(menu->CoinsValueInMenu->text, std::to_string(coins)) << "not shown before the end";
    // 14 s have passed in the loop. This step reaches 14.9 s and the next 15.1 s, which pins the
    // end of the spin between them.
    Step(0.9);
    EXPECT_TRUE(wheel->isWheelSpinning) << "14.9 s";
    Step(0.2);
    EXPECT_FALSE(wheel->isWheelSpinning) << "15.1 s";

    EXPECT_TRUE(wheel->backBtn->activeSelf());
    EXPECT_EQ(wheel->index, 6) << "drawn from the list at position 1";
    EXPECT_EQ(PreferenceManager::GetSpinCount(), 3);
    EXPECT_EQ(Held(RewardItemNames::Coin), coins + 1);
    EXPECT_EQ(menu->CoinsValueInMenu->text, std::to_string(coins + 1));
    EXPECT_EQ(Count("FortuneWheel:SpinEnd:Reward_1 Coin"), 1);
    // The number is the counter as stored at the start of the spin, 2, and not the 3 it holds once
    // the spin has ended.
    EXPECT_EQ(Count("FortuneWheel:AttempCount:2:Reward_1 Coin"), 1);
    EXPECT_TRUE(wheel->rewardRecievedClaimBtn->activeSelf());
    EXPECT_TRUE(wheel->congratulationText->activeSelf());
    EXPECT_TRUE(wheel->visualBgEffect->activeSelf());
    Step(5.1);
    EXPECT_FALSE(wheel->visualBgEffect->activeSelf()) << "the effect goes after 5 s";

    // The free button still shows until the claim, but the free spin is spent.
    EXPECT_TRUE(wheel->freeSpinBtn->activeSelf());
    // The button is still visible, so it is the spent free spin that must stop this press.
    Press(wheel->freeSpinBtn);
    EXPECT_FALSE(wheel->isWheelSpinning);

    Press(wheel->rewardRecievedClaimBtn);
    EXPECT_EQ(Count("FortuneWheel:ClaimReward:1 Coin"), 1);
    Step(1.5);
    EXPECT_FALSE(wheel->rewardRecievedPopup->activeSelf());
    EXPECT_FALSE(wheel->freeSpinBtn->activeSelf());
    EXPECT_TRUE(wheel->watchVideoAndSpinBtn->activeSelf());
    EXPECT_EQ(Held(RewardItemNames::Coin), coins + 1) << "the claim only closes the banner";

    Press(wheel->backBtn);
    EXPECT_FALSE(wheel->fortuneWheelPopup->activeSelf());
    EXPECT_EQ(Count("FortuneWheel:Back:AgainSpinCount:0"), 1);
    // Opening the popup again must choose the button from the stored counter, not from what was
    // showing when it closed.
    wheel->ShowFortuneWheel();
    EXPECT_FALSE(wheel->freeSpinBtn->activeSelf());
    EXPECT_TRUE(wheel->watchVideoAndSpinBtn->activeSelf());
}

TEST_F(Wheel, ADoublePressOrALateRewardDuringASpinPaysOnce) {
    Load();
    AllListsName({2});  // one egg
    const int eggs = Held(RewardItemNames::Egg);
    wheel->ShowFortuneWheel();
    Press(wheel->freeSpinBtn);
    Press(wheel->freeSpinBtn);
    Step(5);
    Press(wheel->freeSpinBtn);
    // Spin() and the call after it go straight to the wheel, past any button lock, so the wheel
    // itself has to refuse while it turns.
    wheel->Spin();  // a reward reported while it turns
    wheel->WatchVideoForSpin();
    EXPECT_EQ(Count("FortuneWheel:WatchVideoForSpin"), 0) << "no video is offered while it turns";
    EXPECT_EQ(PreferenceManager::GetSpinCount(), 2);
    // Counts spins after the free one, so the refused calls must leave it at 0. The Back event
    // reports the same number.
    EXPECT_EQ(wheel->continuousSpin, 0);

    // The back key and the back button cannot close it meanwhile.
    platform::Input::system().PressKey(platform::KeyCode::Escape);
    Step(0.1);
    // Called directly as well, so the refusal is shown to lie in the wheel and not only in the
    // hidden back button.
    wheel->HideFortuneWheel();
    EXPECT_TRUE(wheel->fortuneWheelPopup->activeSelf());

    Step(FortuneWheel::kSpinSeconds);
    EXPECT_FALSE(wheel->isWheelSpinning);
    // A second full spin's worth of time: had one of the refused calls been queued, its end and
    // its payment would show up by now.
    Step(FortuneWheel::kSpinSeconds);
    EXPECT_EQ(SpinEnds(), 1);
    EXPECT_EQ(Held(RewardItemNames::Egg), eggs + 1);
    EXPECT_EQ(PreferenceManager::GetSpinCount(), 3);

    platform::Input::system().PressKey(platform::KeyCode::Escape);
    Step(0.1);
    EXPECT_FALSE(wheel->fortuneWheelPopup->activeSelf()) << "once it stands, the back key closes it";
    auto* menu = world->FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->gameClosePanel->activeSelf()) << "the press closed the wheel and nothing else";
    EXPECT_EQ(Count("FortuneWheel:Back:AgainSpinCount:0"), 1);
}

struct CounterStep {
    int before;    // "SpinCount" as the spin is asked for
    int position;  // the outcome list it draws from
    int after;     // "SpinCount" once it has ended
};

TEST_F(Wheel, TheAttemptCounterPicksTheListsInTurnAndWrapsFromTenToOne) {
    Load();
    // List i names slot (i mod 8) + 1, so the slot shows which list was drawn from.
    for (std::size_t i = 0; i < wheel->wheelSpinProbability.size(); ++i)
        wheel->wheelSpinProbability[i].indexesForResults = {static_cast<int>(i % 8) + 1};
    // Each row's `after` is the next row's `before`, so the order matters. The position is
    // `before` - 1, except for -1, which draws from position 1. The last row starts at 2 and uses
    // that same list, yet it is not free.
    const std::vector<CounterStep> table = {{-1, 1, 3}, {3, 2, 4}, {4, 3, 5}, {5, 4, 6},  {6, 5, 7},  {7, 6, 8},
                                            {8, 7, 9},  {9, 8, 10}, {10, 9, 1}, {1, 0, 2}, {2, 1, 3}};
    wheel->ShowFortuneWheel();
    for (const CounterStep& c : table) {
        SCOPED_TRACE("counter " + std::to_string(c.before));
        ASSERT_EQ(PreferenceManager::GetSpinCount(), c.before);
        wheel->Spin();
        Step(FortuneWheel::kSpinSeconds + 0.1);
        EXPECT_EQ(wheel->index, c.position % 8 + 1);
        EXPECT_EQ(PreferenceManager::GetSpinCount(), c.after);
    }
    EXPECT_EQ(Count("MainMenu:FortuneWheel:FreeSpin"), 1) << "only the first spin is free";
    EXPECT_EQ(Count("FortuneWheel:rAdDisplayed"), static_cast<int>(table.size()) - 1);
    wheel->HideFortuneWheel();
    // The eleven spins less the free one leave 10, the number reported on closing.
    EXPECT_EQ(Count("FortuneWheel:Back:AgainSpinCount:" + std::to_string(table.size() - 1)), 1);
}

// --- the video spin ---------------------------------------------------------------------------

/// Past the free spin, with the network scripted for the case before the wheel asks for a
/// video: the first load meets the case's fill, the first show plays out as the case says.
class WheelVideo : public Wheel, public ::testing::WithParamInterface<testsupport::RewardCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, WheelVideo, ::testing::ValuesIn(testsupport::RewardCases()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so any
                             // other character in the case name becomes an underscore.
                             std::string name;
                             for (char ch : std::string(info.param.name)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

TEST_P(WheelVideo, AVideoSpinPaysOncePerWatchedVideo) {
    // Has to come before Load, because the script applies to the first ad load and the first show,
    // and the ad object starts inside Load.
    testsupport::ScriptRewardCase(GetParam());
    Load();
    AllListsName({3});  // 100 coins
    PreferenceManager::UpdateSpinCount(2);
    ads->LoadRewardedVideo();
    Step(1.0);
    // Confirms that the script took effect before the press, so a later failure points at the
    // wheel and not at the ad set-up.
    ASSERT_EQ(ads->IsRewardedAdReady(), GetParam().fill);
    const int coins = Held(RewardItemNames::Coin);
    wheel->ShowFortuneWheel();
    ASSERT_TRUE(Pressable(wheel->watchVideoAndSpinBtn));
    int toasts = 0;
    const auto listener = Toast::shown.AddListener([&](const std::string& text) {
        toasts += text == "Rewarded video is not available";
    });
    Press(wheel->watchVideoAndSpinBtn);
    Step(3.0);  // the scripted video plays out
    // The spin can start only after the video has been watched, so its full time is added on top,
    // with a second to spare.
    Step(FortuneWheel::kSpinSeconds + 1);
    // The listener holds a reference to the local `toasts`, so it must be removed before the test
    // returns.
    Toast::shown.RemoveListener(listener);

    const int pays = GetParam().pays;
    EXPECT_EQ(SpinEnds(), pays);
    EXPECT_EQ(Held(RewardItemNames::Coin), coins + 100 * pays);
    // The counter starts at 3, so one payment leaves 4 and an unpaid case leaves 3: a video that
    // earns nothing must not use up a turn.
    EXPECT_EQ(PreferenceManager::GetSpinCount(), 3 + pays);
    EXPECT_EQ(Count("FortuneWheel:rAdDisplay"), GetParam().fill ? 1 : 0);
    EXPECT_EQ(Count("FortuneWheel:rAdNotLoaded"), GetParam().fill ? 0 : 1);
    EXPECT_EQ(Count("MainMenu:FortuneWheel:loadRAD"), GetParam().fill ? 0 : 1);
    // Without a fill the press gives three signs: the not-loaded event, a new request and this
    // toast. With a fill there is none of them.
    EXPECT_EQ(toasts, GetParam().fill ? 0 : 1);
}

// --- the teaser scene's gift box --------------------------------------------------------------

/// A stand-in teaser scene: the wheel, the reward merge, a toast and the gift box, which drops
/// 10 units (its move's offset) over 0.5 s once raised.
constexpr const char* kTeaserScene = R"({"objects": [
  {"template": "UI/FortuneWheel", "name": "FortuneWheel",
   "overrides": [{"component": "FortuneWheel", "fields": {"giftBoxInTeaserMode": {"ref": "GiftBox"}}}]},
  {"name": "GiftBox", "active": false, "transform": {"position": [1, 0, 5]},
   "components": [
     {"type": "GiftBoxMoveTween", "time": 0.5, "offsetPosition": [0, -10, 0]},
     {"type": "FortuneWheelAsGift", "fortuneWheel": {"ref": "FortuneWheel"}}]},
  {"name": "GlobalInventory", "components": [{"type": "GlobalInventory"}]},
  {"name": "Toast", "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0}, {"type": "Toast"}],
   "children": [{"name": "Text", "components": [{"type": "Text", "text": ""}]}]}
]})";

TEST_F(Wheel, TheTeaserGiftBoxDropsInWhenAVideoIsReadyAndATapOpensTheWheel) {
    // The scene must be added before Load, which opens it by name.
    content->AddScene("GamePlayTeaserMode", kTeaserScene);
    PreferenceManager::SetTeaserModeFirstEntry(0);
    Load("GamePlayTeaserMode");
    GameObject* box = wheel->giftBoxInTeaserMode.get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Count("TeaserMode:FortuneWheel:rAdNotAvailable"), 1) << "no video was ready as the wheel was made";
    EXPECT_EQ(Count("TeaserMode:FortuneWheel:loadRAD"), 1);
    Step(1.0);  // the wheel's request is filled and the service says so
    EXPECT_EQ(Count("TeaserMode:FortuneWheel:rAdLoaded:ShowGiftBox"), 1);
    ASSERT_TRUE(box->activeSelf());
    Step(1.0);
    // The box is placed at y = 0 and its move has an offset of -10, so it is first raised by 10
    // and ends where the scene put it.
    EXPECT_NEAR(box->transform().position().y, 0.0f, 1e-4f) << "dropped back into view";

    // The tutorial's end asks again while the box shows: it stays where it is.
    wheel->CheckFortuneWheelInTeaserMode();
    EXPECT_EQ(Count("TeaserMode:FortuneWheel:ShowGiftBox"), 1);
    // Far longer than the 0.5 s move, so a second raise or drop started by the call above would
    // have finished and left the box away from 0.
    Step(4.5);
    EXPECT_NEAR(box->transform().position().y, 0.0f, 1e-4f);

    platform::Input::system().Tap({0, 0}, box);
    Step(0.1);
    ASSERT_TRUE(wheel->fortuneWheelPopup->activeSelf());
    EXPECT_EQ(Count("TeaserMode:FortuneWheel:Tap"), 1);
    Press(wheel->freeSpinBtn);
    EXPECT_EQ(Count("TeaserMode:FortuneWheel:FreeSpin"), 1);
    EXPECT_FALSE(box->activeSelf()) << "the box goes with the free spin";
}

/// The teaser scene's gift box beside its controller's popups, which a tap must not open the
/// wheel over. The controller's object stays off: only its popups are read.
constexpr const char* kTeaserSceneWithPopups = R"({"objects": [
  {"template": "UI/FortuneWheel", "name": "FortuneWheel",
   "overrides": [{"component": "FortuneWheel", "fields": {"giftBoxInTeaserMode": {"ref": "GiftBox"}}}]},
  {"name": "GiftBox", "active": false, "transform": {"position": [1, 0, 5]},
   "components": [
     {"type": "GiftBoxMoveTween", "time": 0.5, "offsetPosition": [0, -10, 0]},
     {"type": "FortuneWheelAsGift", "fortuneWheel": {"ref": "FortuneWheel"}, "teaserModeUIController": {"ref": "Teaser"}}]},
  {"name": "Teaser", "active": false,
   "components": [{"type": "TeaserModeUIController", "StorePanel": {"ref": "StorePanel"},
                   "timeOverPopup": {"ref": "TimeOver"}, "goBackConfirmationpopup": {"ref": "GoBack"}}]},
  {"name": "StorePanel", "active": false},
  {"name": "TimeOver", "active": false},
  {"name": "GoBack", "active": false},
  {"name": "GlobalInventory", "components": [{"type": "GlobalInventory"}]},
  {"name": "Toast", "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0}, {"type": "Toast"}],
   "children": [{"name": "Text", "components": [{"type": "Text", "text": ""}]}]}
]})";

TEST_F(Wheel, TheTeaserGiftBoxOpensNoWheelOverTheStorePanelTheTimeOutOrTheExitConfirmation) {
    content->AddScene("GamePlayTeaserMode", kTeaserSceneWithPopups);
    PreferenceManager::SetTeaserModeFirstEntry(0);
    Load("GamePlayTeaserMode");
    // Covers both the filling of the video request and the 0.5 s drop.
    Step(2.0);  // a video is ready and the box has dropped in
    GameObject* box = wheel->giftBoxInTeaserMode.get();
    ASSERT_TRUE(box && box->activeSelf());
    auto* teaser = world->FindObjectOfType<TeaserModeUIController>(true);
    ASSERT_NE(teaser, nullptr);
    for (const Ref<GameObject>& popup : {teaser->StorePanel, teaser->timeOverPopup, teaser->goBackConfirmationpopup}) {
        ASSERT_TRUE(popup);
        // One popup at a time, closed again at the end of the round, so each must block the tap by
        // itself.
        popup->SetActive(true);
        platform::Input::system().Tap({0, 0}, box);
        Step(0.1);
        EXPECT_FALSE(wheel->fortuneWheelPopup->activeSelf()) << "opened over " << popup->name();
        popup->SetActive(false);
    }
    // A blocked tap is not reported either; the event belongs to taps that open the wheel.
    EXPECT_EQ(Count("TeaserMode:FortuneWheel:Tap"), 0);
    // The same tap with all three popups closed. It shows that the box was reachable all along and
    // that the popups were what held the wheel back.
    platform::Input::system().Tap({0, 0}, box);
    Step(0.1);
    EXPECT_TRUE(wheel->fortuneWheelPopup->activeSelf());
}

}  // namespace
