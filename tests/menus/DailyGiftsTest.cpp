/*
 * Loads a small menu scene again and again at scripted clock times and checks what the gift
 * calendar and the daily bonus show, pay and store. What lasts between visits is the preference
 * store and the ad object; the scene and the component pointers are new after each Visit. A test
 * therefore writes the stored values and the clock first, then calls Visit, presses buttons by
 * path, steps the world so that videos and animations end, and compares balances, stock, texts and
 * events. Where a test uses ads, PlaceAds comes before the first Visit.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/hud/Toast.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/gifts/DailyGiftDaysData.h"
#include "menus/gifts/DailyGifts.h"
#include "menus/gifts/SubscriptionDailyRewards.h"
#include "menus/rewards/GlobalInventory.h"
#include "menus/uianim/ScaleTween.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/AdmobAdsManager.h"
#include "support/SimulatedAds.h"
#include "teaser/TeaserStockRecords.h"

namespace {

using platform::DateTime;

/// The shipped calendar and daily bonus (template "UI/Menu/DailyGifts") in a small menu scene
/// with an inventory and a toast. The week's prizes are the test's own: day 1 Coin 50, day 2
/// Egg 2, day 3 Stungun 1, day 4 Cake 3, day 5 Coin 70, day 6 Egg 1, day 7 Coin 200; the stock
/// starts at Egg 3 and Cake 1. The ad object, kept across loads, fills every rewarded request.
class GiftsMenu : public GameCoreFixture {
protected:
    // The scene is added to the content before the world is made from it. Coin and Stungun are
    // missing from the inventory on purpose: those prizes are read back from the balance and the
    // stun counter, while Egg and Cake go to the stock.
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        content->AddScene("GiftsMenu", R"({"objects": [
            {"template": "UI/Menu/DailyGifts", "name": "DailyGifts", "overrides": [
              {"component": "DailyGifts", "fields": {"rewards": [
                {"name": "Coin", "rewardQuantity": 50}, {"name": "Egg", "rewardQuantity": 2},
                {"name": "Stungun", "rewardQuantity": 1}, {"name": "Cake", "rewardQuantity": 3},
                {"name": "Coin", "rewardQuantity": 70}, {"name": "Egg", "rewardQuantity": 1},
                {"name": "Coin", "rewardQuantity": 200}]}}]},
            {"name": "GlobalInventory", "components": [{"type": "GlobalInventory", "Objects": [
              {"Name": "Egg", "index": 0, "quantity": 3, "price": 100},
              {"Name": "Cake", "index": 1, "quantity": 1, "price": 250}]}]},
            {"name": "Toast", "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0}, {"type": "Toast"}],
             "children": [{"name": "Text", "components": [{"type": "Text", "text": ""}]}]}]})");
        world = std::make_unique<platform::World>(content);
        // The event is shared by the whole program and the listener holds this fixture, so
        // TearDown has to remove it before the fixture is gone.
        Toast::shown.AddListener([this](const std::string& text) { toasts.push_back(text); });
    }
    void TearDown() override {
        Toast::shown.RemoveAllListeners();
        // The world goes before the base fixture is torn down, so its objects are destroyed while
        // what GameCoreFixture set up still exists.
        world.reset();
        GameCoreFixture::TearDown();
    }
    /// The kept ad object, as the first scene places it, with a rewarded video loaded unless the
    /// network was scripted otherwise.
    void PlaceAds() {
        ads = testsupport::PlaceSimulatedAds<AdmobAdsManager>(*world);
        // The request is answered with a delay, so a second is stepped before the caller may ask
        // whether a video is ready. A scripted answer must be in place before this call.
        ads->LoadRewardedVideo();
        world->Step(1.0);
    }
    /// A visit of the menu at the clock's time: the scene loads and starts.
    void Visit() {
        // The message is built only when the load fails, and then holds the logged errors. A
        // failed ASSERT leaves just this helper, so a caller that goes on to use gifts in a loop
        // has to check HasFatalFailure itself.
        ASSERT_TRUE(world->LoadSceneNow("GiftsMenu")) << [] {
            std::string out;
            for (const auto& line : platform::Log::Lines())
                if (line.level == platform::LogLevel::Error) out += line.text + "\n";
            return out;
        }();
        world->StepFrames(1);
        // Both pointers are looked up again because loading replaced the objects they pointed to;
        // one kept from an earlier visit must not be used.
        gifts = world->FindObjectOfType<DailyGifts>();
        bonus = world->FindObjectOfType<SubscriptionDailyRewards>();
        ASSERT_NE(gifts, nullptr);
        ASSERT_NE(bonus, nullptr);
    }
    /// An object of the scene by path, active or not.
    GameObject* Object(const std::string& path) {
        // Builds each object's full path from the leaf upwards and compares it whole:
        // GiftAvailable becomes GiftButton/GiftAvailable, then
        // DailyGifts/GiftButton/GiftAvailable. Destroyed objects still in the list are skipped,
        // and of two equal paths the first wins.
        for (const auto& o : world->objects()) {
            if (o->IsDestroyed()) continue;
            std::string full = o->name();
            for (Transform* p = o->transform().parent(); p; p = p->parent()) full = p->gameObject().name() + "/" + full;
            if (full == path) return o.get();
        }
        return nullptr;
    }
    // Asks for the state in the hierarchy, so a button that is itself on but sits in a closed
    // popup counts as hidden. A path that does not exist counts as hidden too.
    bool Shown(const std::string& path) {
        GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    /// Presses a button as a player can: only a shown one does anything.
    void Press(const std::string& path) {
        GameObject* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<platform::Button>()->Click();
    }
    // Slots count from 0, so day 1 is Slot(0). An index past the end throws instead of reading
    // outside the list.
    DailyGiftDaysData* Slot(int i) { return gifts->daysDatas.at(static_cast<std::size_t>(i)).get(); }
    // Reads the stored stock and not the inventory object, so a prize counts once it has been
    // saved. Stock that cannot be parsed and an unknown name both give -1.
    static int Stock(const char* name) {
        const auto stock = TeaserStockFromJson(PreferenceManager::GetTeaserPropsProgress());
        if (!stock) return -1;
        for (const ObjectInfo& o : *stock)
            if (o.Name == name) return o.quantity;
        return -1;
    }
    // Counts what has been sent since the last Analytics::ResetCurrent, so a test resets just
    // before the press it wants to measure.
    int ResourceEvents() {
        int n = 0;
        for (const auto& e : events()) n += e.kind == platform::sdk::AnalyticsEventKind::Resource;
        return n;
    }
    // The id must match in full, so "DailyGift:ClaimNext:Day2" is not satisfied by the longer
    // "DailyGift:ClaimNext:Day2:Received".
    bool Has(const std::string& design) {
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == design) return true;
        return false;
    }
    static bool Logged(const std::string& part) {
        for (const auto& line : platform::Log::Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    static constexpr const char* kPopup = "DailyGifts/FreeRewardPopup";
    static constexpr const char* kClaim = "DailyGifts/FreeRewardPopup/ClaimButton";
    static constexpr const char* kClaimNext = "DailyGifts/FreeRewardPopup/ClaimNextButton";
    static constexpr const char* kBack = "DailyGifts/FreeRewardPopup/BackButton";
    static constexpr const char* kGiftButton = "DailyGifts/GiftButton";
    static constexpr const char* kBadge = "DailyGifts/GiftButton/GiftAvailable";
    static constexpr const char* kBonusPopup = "DailyGifts/SubscriptionDailyReward/Popup";
    static constexpr const char* kBonusClaim = "DailyGifts/SubscriptionDailyReward/Popup/ClaimButton";

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
    AdmobAdsManager* ads = nullptr;
    DailyGifts* gifts = nullptr;
    SubscriptionDailyRewards* bonus = nullptr;
    std::vector<std::string> toasts;
};

// Claim takes the gift that is due now; Video takes the next day's gift ahead of its midnight.
enum class GiftPress { Claim, Video };

/// One menu visit of the scripted weeks: the clock, the button pressed in the opened calendar,
/// and what the visit shows and pays.
struct GiftDay {
    const char* what;
    DateTime when;
    GiftPress press;
    bool due;               // a gift is claimable when the calendar opens
    bool offer;             // the video claim of the next day is offered instead
    const char* countdown;  // the menu button's text when the visit starts
    int index;              // gifts claimed after the press
    // What this one visit adds, not running totals.
    int coins, stun, eggs, cakes;
    const char* firstDay;   // day 1's name and quantity after Back
    const char* firstQuantity;
};

TEST_F(GiftsMenu, AScriptedWeekAndMoreGivesOneGiftADayAndTheNextEarlyOnlyForAVideo) {
    PlaceAds();
    ASSERT_TRUE(ads->IsRewardedAdReady());
    PreferenceManager::SetCurrentBalance(10);
    const int stunAtStart = PreferenceManager::GetStunCounter();
    // The rows are one history and must stay in order, as each starts from what the earlier ones
    // stored. A gift falls due at the midnight after the last dated claim: with a claim on 20 May,
    // a clock at noon on 15 May is five and a half days short of 21 May, so the countdown reads
    // 132:0:0, its hours not split into days. From day 8 the prizes double: 50 coins become 100,
    // and day 9 gives 4 eggs instead of 2.
    const std::vector<GiftDay> days = {
        {"day 1 on a fresh install", {2026, 5, 17, 9, 30, 0}, GiftPress::Claim, true, false, "准备好", 1, 50, 0, 0, 0, " 1", "50 金币"},
        {"the same day the claim does nothing", {2026, 5, 17, 23, 59, 0}, GiftPress::Claim, false, true, "0:1:0", 1, 0, 0, 0, 0, " 1", "50 金币"},
        {"day 2 early by video", {2026, 5, 17, 23, 59, 30}, GiftPress::Video, false, true, "0:0:30", 2, 0, 0, 2, 0, " 1", "50 金币"},
        {"no third gift that day", {2026, 5, 17, 23, 59, 50}, GiftPress::Video, false, false, "0:0:10", 2, 0, 0, 0, 0, " 1", "50 金币"},
        {"day 3 from midnight", {2026, 5, 18, 0, 0, 0}, GiftPress::Claim, true, false, "准备好", 3, 0, 1, 0, 0, " 1", "50 金币"},
        {"a skipped day delays nothing", {2026, 5, 20, 18, 0, 0}, GiftPress::Claim, true, false, "准备好", 4, 0, 0, 0, 3, " 1", "50 金币"},
        {"a clock set back gives nothing", {2026, 5, 15, 12, 0, 0}, GiftPress::Claim, false, true, "132:0:0", 4, 0, 0, 0, 0, " 1", "50 金币"},
        {"nor does the claim's own day", {2026, 5, 20, 23, 0, 0}, GiftPress::Claim, false, true, "1:0:0", 4, 0, 0, 0, 0, " 1", "50 金币"},
        {"day 5 at the midnight after the claim", {2026, 5, 21, 0, 0, 0}, GiftPress::Claim, true, false, "准备好", 5, 70, 0, 0, 0, " 1", "50 金币"},
        {"day 6", {2026, 5, 22, 8, 0, 0}, GiftPress::Claim, true, false, "准备好", 6, 0, 0, 1, 0, " 1", "50 金币"},
        {"day 7 ends the week and Back turns to the next", {2026, 5, 23, 8, 0, 0}, GiftPress::Claim, true, false, "准备好", 7, 200, 0, 0, 0, " 8", "100 金币"},
        {"day 8 pays double", {2026, 5, 24, 8, 0, 0}, GiftPress::Claim, true, false, "准备好", 8, 100, 0, 0, 0, " 8", "100 金币"},
        {"day 9 early by video, doubled", {2026, 5, 24, 8, 0, 5}, GiftPress::Video, false, true, "15:59:55", 9, 0, 0, 4, 0, " 8", "100 金币"},
    };
    for (const GiftDay& d : days) {
        SCOPED_TRACE(d.what);
        clock_.Set(d.when);
        Visit();
        // Visit's own ASSERT ends only Visit, and without this check the loop would go on with
        // null pointers.
        if (HasFatalFailure()) return;
        EXPECT_EQ(gifts->remainingTimeText->text, d.countdown);
        EXPECT_EQ(Shown(kBadge), d.due);
        EXPECT_EQ(gifts->CheckGiftAvailability(), d.due);
        Press(kGiftButton);
        ASSERT_TRUE(Shown(kPopup));
        EXPECT_EQ(Shown(kClaim), d.due);
        EXPECT_EQ(Shown(kClaimNext), d.offer);
        // The count of claimed gifts is also the zero-based number of the next one, and the
        // remainder picks its slot: after 8 claims it is slot 1, day 9. The slots before it belong
        // to the same week and must show as claimed.
        const int today = PreferenceManager::GetLatestDailyRewardIndex() % 7;
        EXPECT_EQ(Slot(today)->selected->activeSelf(), d.due);
        EXPECT_EQ(Slot(today)->tomorrow->activeSelf(), d.offer);
        for (int i = 0; i < today; ++i) EXPECT_TRUE(Slot(i)->claimed->activeSelf()) << "slot " << i;

        // Taken after the calendar has opened and just before the press, so the differences below
        // come from the claim alone. The event list is emptied for the same reason.
        const int coins = PreferenceManager::GetCurrentBalance(), stun = PreferenceManager::GetStunCounter();
        const int eggs = Stock("Egg"), cakes = Stock("Cake");
        platform::sdk::Analytics::ResetCurrent();
        if (d.press == GiftPress::Claim) {
            // When no gift is due the button is hidden and the press does nothing, so the direct
            // call tests that Claim itself refuses to pay.
            Press(kClaim);
            gifts->Claim();  // a second press, as a player could not: it pays nothing more
        } else {
            // In the row for a third gift this button is hidden, so the press must change nothing.
            Press(kClaimNext);
        }
        world->Step(7.0);  // a video (5 s) plays out, the claim's pops end
        EXPECT_EQ(PreferenceManager::GetLatestDailyRewardIndex(), d.index);
        EXPECT_EQ(PreferenceManager::GetCurrentBalance() - coins, d.coins);
        EXPECT_EQ(ResourceEvents(), d.coins > 0 ? 1 : 0) << "a coin prize is reported once, other prizes not";
        EXPECT_EQ(PreferenceManager::GetStunCounter() - stun, d.stun);
        EXPECT_EQ(Stock("Egg") - eggs, d.eggs);
        EXPECT_EQ(Stock("Cake") - cakes, d.cakes);
        EXPECT_FALSE(Shown(kClaim)) << "a claimed gift cannot be claimed again";

        // Back is also what turns a finished week over, so the first slot is read after it: day 1
        // until the seventh claim, day 8 from then on.
        Press(kBack);
        EXPECT_FALSE(Shown(kPopup));
        EXPECT_EQ(Slot(0)->dayName->text, d.firstDay);
        EXPECT_EQ(Slot(0)->giftQuantity->text, d.firstQuantity);
    }
    // Day 3 is the one row that pays a stun gun, so the whole run adds exactly one.
    EXPECT_EQ(PreferenceManager::GetStunCounter(), stunAtStart + 1);
    EXPECT_EQ(PreferenceManager::GetDailyRewardDateTime(), "2026-05-24 08:00:00") << "the video claim keeps the date";
}

TEST_F(GiftsMenu, TheWeekEndsWithEverySlotClaimedAndBackLocksTheNextWeekWithDoubledQuantities) {
    // Six gifts claimed, the last on the evening before the fixture's clock, makes day 7 due as
    // soon as the menu loads.
    PreferenceManager::SetLatestDailyRewardIndex(6);
    PreferenceManager::SetDailyRewardDataTime("2026-05-16 20:00:00");
    Visit();
    Press(kGiftButton);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Slot(i)->claimed->activeSelf());
    EXPECT_FLOAT_EQ(gifts->scrollRect->horizontalNormalizedPosition(), 1.0f) << "the last days are at the right end";
    Press(kClaim);
    world->Step(1.0);
    EXPECT_TRUE(Slot(6)->claimed->activeSelf());
    EXPECT_FALSE(Slot(6)->selected->activeSelf());
    // The claim alone leaves the finished week on show with its own amounts; the turn to the next
    // week waits for Back.
    EXPECT_EQ(Slot(6)->giftQuantity->text, "200 金币");
    Press(kBack);
    // Day names carry a leading space, coins their own unit, and other prizes an "x". The amounts
    // are the first week's times two: 50, 2, 1, 3, 70, 1 and 200 become 100, 4, 2, 6, 140, 2 and
    // 400.
    const std::vector<std::string> names = {" 8", " 9", " 10", " 11", " 12", " 13", " 14"};
    const std::vector<std::string> quantities = {"100 金币", "4 x", "2 x", "6 x", "140 金币", "2 x", "400 金币"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i)->dayName->text, names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Slot(i)->giftQuantity->text, quantities[static_cast<std::size_t>(i)]);
        // Day 8 is not due before the next midnight, so the whole new week is locked, and no mark
        // from the finished week may stay on a reused slot.
        EXPECT_TRUE(Slot(i)->locked->activeSelf());
        EXPECT_FALSE(Slot(i)->claimed->activeSelf());
        EXPECT_FALSE(Slot(i)->selected->activeSelf());
        EXPECT_FALSE(Slot(i)->fadeEffect->activeSelf());
    }
    // The doubling is worked out for display and payment and not written back; if it were, the
    // amounts would grow again with each turn of the week.
    EXPECT_EQ(gifts->rewards[0].rewardQuantity, 50) << "the authored prizes stay as they are";
    Press(kGiftButton);
    // The next gift is now in the first slot, so the list opens at its left end.
    EXPECT_FLOAT_EQ(gifts->scrollRect->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(GiftsMenu, TheCalendarOpensByItselfOnceARunOnTheFirstVisitAfterAPlay) {
    Visit();
    EXPECT_FALSE(Shown(kPopup)) << "never played: no popup";
    EXPECT_TRUE(Shown(kBadge));
    // The stored flag goes from unset to 1 once a level has been started, and to 2 when the
    // calendar has opened by itself. At unset the popup stays closed even though a gift is
    // waiting.
    PreferenceManager::SetFunctionPerformed("FirstTimeGiftPopUpShown", 1);  // the first level started
    Visit();
    EXPECT_TRUE(Shown(kPopup));
    EXPECT_TRUE(Has("DailyGift:AutoShow"));
    EXPECT_EQ(PreferenceManager::GetFunctionStatus("FirstTimeGiftPopUpShown"), 2);
    EXPECT_TRUE(Slot(0)->selected->activeSelf()) << "day 1 selected";
    EXPECT_TRUE(Shown(kClaim));
    EXPECT_FALSE(Shown(kClaimNext));
    Visit();
    EXPECT_FALSE(Shown(kPopup)) << "once a run";
    // Clears what the program keeps in memory but not the stored flag, which is how a restart
    // looks to the menu. The limit of one opening per run lives in memory, so the popup may open
    // again.
    ResetGameStatics();  // the next run
    Visit();
    EXPECT_TRUE(Shown(kPopup)) << "a waiting gift opens it again in a new run";
}

TEST_F(GiftsMenu, AnUnreadableClaimDateReadsAsNeverClaimedAndTheClaimWritesTheOneForm) {
    // Among these are a day-first date, a date with a T in the middle, one without padded zeros
    // and a plain word. Close variants must fail as surely as nonsense, because one exact form is
    // accepted.
    for (const char* stored : {"17/05/2026 09:30:00", "2026-05-17T09:30:00", "", "2026-5-17 9:30:00", "tomorrow"}) {
        SCOPED_TRACE(stored);
        PreferenceManager::SetDailyRewardDataTime(stored);
        // An early claim left open by the previous pass is closed, so each pass differs in the
        // stored date alone.
        PreferenceManager::SetNextDayRewardWithVideo(0);
        platform::Log::Clear();
        Visit();
        EXPECT_TRUE(gifts->CheckGiftAvailability());
        EXPECT_TRUE(Logged("\"DailyReward\" holds \"" + std::string(stored) + "\", which is no date"));
        // The count is kept from pass to pass and grows by one each time, so the check is relative
        // to its value before the press.
        const int index = PreferenceManager::GetLatestDailyRewardIndex();
        Press(kGiftButton);
        Press(kClaim);
        EXPECT_EQ(PreferenceManager::GetLatestDailyRewardIndex(), index + 1);
        // The claim replaces the unreadable text with the clock's time, zero-padded, which the
        // next visit can read.
        EXPECT_EQ(PreferenceManager::GetDailyRewardDateTime(), "2026-05-17 09:30:00");
        world->Step(1.0);
    }
}

// A stored gift count or balance no play could have left: the count reads at its nearest
// bound, the prize and the balance stop at theirs, each with a warning naming the key, and
// nothing past the bounds is stored.
TEST_F(GiftsMenu, CountsPastTheirBoundsClaimAtTheBoundAndNeverWrap) {
    struct Case {
        int storedIndex;
        int balance;
        int indexAfter;
        int balanceAfter;
        int eggsAfter;
        const char* warnedKey;  // "" for none
    };
    // The week number is the count divided by 7, plus 1, and multiplies the prize. For 99999 that
    // is 14285 + 1 = 14286 with remainder 4, so day 5 pays 70 x 14286 coins; for 100000 the
    // remainder is 5, so day 6 pays 14286 eggs, and the count stays at its upper bound. In the
    // last row 2147483600 + 50 would pass the largest int by 3, so the balance stops at
    // 2147483647.
    const std::vector<Case> cases = {
        {-5, 0, 1, 50, 3, "DailyRewardIndex"},                      // day 1: 50 coins
        {99999, 0, 100000, 70 * 14286, 3, ""},                       // day 5 of week 14286: 70 coins each week
        {400000000, 0, 100000, 0, 3 + 14286, "DailyRewardIndex"},    // read as 100000: day 6, 1 egg each week
        {2147483647, 0, 100000, 0, 3 + 14286, "DailyRewardIndex"},
        {0, 2147483647, 1, 2147483647, 3, "CURRENTBALANCE"},
        {0, 2147483600, 1, 2147483647, 3, "CURRENTBALANCE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedIndex) + " with " + std::to_string(c.balance) + " coins");
        // Clearing the store first removes the last claim's date and stock, so a gift is due again
        // and the eggs start at 3 in each case. It has to come before the two values under test
        // are written.
        platform::PreferenceStore::Current().DeleteAll();
        PreferenceManager::SetCurrentBalance(c.balance);
        PreferenceManager::SetLatestDailyRewardIndex(c.storedIndex);
        // Cleared after the values are written, so the warnings counted below come from reading
        // and claiming.
        platform::Log::Clear();
        Visit();
        Press(kGiftButton);
        Press(kClaim);
        world->Step(1.0);
        EXPECT_EQ(PreferenceManager::GetLatestDailyRewardIndex(), c.indexAfter);
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), c.balanceAfter);
        EXPECT_EQ(Stock("Egg"), c.eggsAfter);
        bool warned = false;
        for (const auto& line : platform::Log::Lines())
            warned = warned || (line.level == platform::LogLevel::Warning && *c.warnedKey &&
                                line.text.find("\"" + std::string(c.warnedKey) + "\"") != std::string::npos);
        EXPECT_EQ(warned, *c.warnedKey != 0);
    }
}

TEST_F(GiftsMenu, TheCountdownRunsToTheMidnightAfterTheClaimWithoutLeadingZeros) {
    PreferenceManager::SetDailyRewardDataTime("2026-05-17 08:00:00");
    clock_.Set({2026, 5, 17, 16, 54, 51});
    // From 16:54:51 to midnight is 7 h 5 min 9 s, shown without padding.
    Visit();
    EXPECT_EQ(gifts->remainingTimeText->text, "7:5:9");
    EXPECT_FALSE(Shown(kBadge));
    clock_.Set({2026, 5, 17, 23, 59, 59});
    // Stepping the world does not move this clock; it gives the countdown, which refreshes about
    // once a second, time to read the new value.
    world->Step(1.1);
    EXPECT_EQ(gifts->remainingTimeText->text, "0:0:1");
    // Midnight itself already counts as the next day: the text changes, the badge appears and the
    // routine ends by itself.
    clock_.Set({2026, 5, 18, 0, 0, 0});
    world->Step(1.1);
    EXPECT_EQ(gifts->remainingTimeText->text, "准备好");
    EXPECT_TRUE(Shown(kBadge));
    EXPECT_EQ(gifts->RunningRoutineCount(), 0u) << "the countdown ended";
    gifts->UpdateMenuDailyRewardBtnStatus();
    // A claim dated the 18th puts the next gift at the following midnight, so a countdown is
    // needed again. The second status call must find it running and not start another.
    PreferenceManager::SetDailyRewardDataTime("2026-05-18 00:00:00");
    gifts->UpdateMenuDailyRewardBtnStatus();
    gifts->UpdateMenuDailyRewardBtnStatus();
    EXPECT_EQ(gifts->RunningRoutineCount(), 1u) << "one countdown, however often the status is asked";
}

TEST_F(GiftsMenu, WithoutAVideoTheEarlyClaimSaysSoAsksForOneAndStaysOffered) {
    // Scripted before PlaceAds, which makes the first request. That request alone gets the
    // refusal; the one made after the failed press is filled.
    platform::sdk::AdNetwork::Current().ScriptLoad(platform::sdk::AdFormat::Rewarded,
                                                   platform::sdk::AdLoadAnswer{0.2, false, "No fill"});
    PlaceAds();
    ASSERT_FALSE(ads->IsRewardedAdReady());
    Visit();
    Press(kGiftButton);
    // Day 1 has to be claimed first, because the next day's gift is offered by video only once
    // today's is taken.
    Press(kClaim);
    world->Step(1.0);
    ASSERT_TRUE(Shown(kClaimNext));
    platform::sdk::Analytics::ResetCurrent();
    Press(kClaimNext);
    EXPECT_EQ(toasts, (std::vector<std::string>{"Rewarded video is not available"}));
    EXPECT_TRUE(Has("DailyGift:ClaimNext:Day2"));
    EXPECT_TRUE(Has("DailyGift:ClaimNext:Day2:VideoNotAvailable"));
    EXPECT_TRUE(Has("DailyGift:ClaimNext:rAdLoaded"));
    world->Step(1.0);
    EXPECT_TRUE(ads->IsRewardedAdReady()) << "a video was asked for";
    EXPECT_EQ(PreferenceManager::GetLatestDailyRewardIndex(), 1);
    // The stored 1 means the early claim is still open; a paid one sets it back to 0. A missing
    // video must not use it up.
    EXPECT_EQ(PreferenceManager::GetNextDayRewardWithVideo(), 1);
    EXPECT_TRUE(Shown(kClaimNext));
}

TEST_F(GiftsMenu, AVideoClaimWithNoGiftOpenPaysNothing) {
    Visit();
    Press(kGiftButton);
    Press(kClaim);
    world->Step(1.0);
    // Called directly, as if a video had just been watched, so no ad object is needed. The first
    // call pays day 2 ahead of time and closes the offer.
    gifts->ClaimNextReward();  // the early day
    world->Step(1.0);
    EXPECT_EQ(PreferenceManager::GetLatestDailyRewardIndex(), 2);
    // With the offer closed and no gift due, neither way of claiming may pay. The stock ends at 3
    // + 2 = 5 eggs, and a second payment of day 2 would show as 7.
    gifts->ClaimNextReward();
    gifts->ClaimCoroutineMethod();
    world->Step(1.0);
    EXPECT_EQ(PreferenceManager::GetLatestDailyRewardIndex(), 2);
    EXPECT_EQ(Stock("Egg"), 5);
}

/// The video claim of the next day through every way a rewarded video can go.
class GiftsMenuVideo : public GiftsMenu, public ::testing::WithParamInterface<testsupport::RewardCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, GiftsMenuVideo, ::testing::ValuesIn(testsupport::RewardCases()),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold letters, digits and underscores, so other
                             // characters in a case's name become underscores. Two cases must not
                             // end up with the same name.
                             for (char ch : std::string(info.param.name)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

TEST_P(GiftsMenuVideo, TheNextDayIsClaimedOncePerWatchedVideo) {
    // The script has to be set before PlaceAds requests the video, or the request would get the
    // default answer.
    testsupport::ScriptRewardCase(GetParam());
    PlaceAds();
    Visit();
    Press(kGiftButton);
    Press(kClaim);
    world->Step(1.0);
    ASSERT_EQ(ads->IsRewardedAdReady(), GetParam().fill);
    Press(kClaimNext);
    world->Step(3.0);
    // A case that pays once ends with count 2, 5 eggs and the offer closed at 0. One that pays
    // nothing keeps count 1 and 3 eggs, and the offer stays open at 1, so the player can try
    // again.
    EXPECT_EQ(PreferenceManager::GetLatestDailyRewardIndex(), 1 + GetParam().pays);
    EXPECT_EQ(Stock("Egg"), 3 + 2 * GetParam().pays);
    EXPECT_EQ(PreferenceManager::GetNextDayRewardWithVideo(), GetParam().pays ? 0 : 1);
    EXPECT_EQ(Has("DailyGift:ClaimNext:Day2:Received"), GetParam().pays > 0);
}

/// One menu visit of the daily bonus: the clock, what is stored, whether the popup offers the
/// bonus, and what pressing its button pays.
struct BonusDay {
    const char* what;
    DateTime when;
    const char* stored;  // nullptr: as the earlier rows left it
    bool offered;
    // What the visit adds to the balances; both are 0 when the bonus is not offered.
    int coins, stars;
};

TEST_F(GiftsMenu, TheDailyBonusIsOfferedOnceACalendarDay) {
    // One history again, in fixed order. A clock set back to 16 May gives nothing after a claim on
    // the 18th, but an unreadable date counts as never claimed. That claim then stores 16 May,
    // which is why 18 May is offered once more in the last row.
    const std::vector<BonusDay> days = {
        {"the first menu visit", {2026, 5, 17, 10, 0, 0}, nullptr, true, 100, 10},
        {"later that day", {2026, 5, 17, 23, 59, 59}, nullptr, false, 0, 0},
        {"from the next midnight", {2026, 5, 18, 0, 0, 0}, nullptr, true, 100, 10},
        {"a clock set back", {2026, 5, 16, 12, 0, 0}, nullptr, false, 0, 0},
        {"an unreadable date", {2026, 5, 16, 12, 0, 0}, "18.05.2026 00:00:00", true, 100, 10},
        {"two days on", {2026, 5, 18, 9, 0, 0}, nullptr, true, 100, 10},
    };
    for (const BonusDay& d : days) {
        SCOPED_TRACE(d.what);
        clock_.Set(d.when);
        if (d.stored) PreferenceManager::SetSubscriptionDailyRewardDataTime(d.stored);
        toasts.clear();
        Visit();
        EXPECT_EQ(Shown(kBonusPopup), d.offered);
        EXPECT_EQ(bonus->CheckRewardAvailability(), d.offered);
        const int coins = PreferenceManager::GetCurrentBalance(), stars = PreferenceManager::CurrentStarsBalance();
        platform::sdk::Analytics::ResetCurrent();
        // The press does nothing when the popup is hidden, so in those rows the direct call checks
        // that Claim refuses by itself. In the others it must not pay twice.
        Press(kBonusClaim);
        bonus->Claim();  // a second press
        EXPECT_EQ(PreferenceManager::GetCurrentBalance() - coins, d.coins);
        // The balance is also held in a static member, which has to follow the stored value or
        // other screens would show the old amount.
        EXPECT_EQ(PreferenceManager::currentBalance, PreferenceManager::GetCurrentBalance());
        EXPECT_EQ(PreferenceManager::CurrentStarsBalance() - stars, d.stars);
        EXPECT_FALSE(Shown(kBonusPopup));
        EXPECT_TRUE(events().empty()) << "the bonus sends no event";
        EXPECT_EQ(toasts, d.offered ? std::vector<std::string>{"添加了100枚金币和10颗星星!"} : std::vector<std::string>{});
        if (d.offered) {
            // The stored text must equal the clock's own format, since a date in another form
            // would read as never claimed on the next visit.
            EXPECT_EQ(PreferenceManager::GetSubscriptionDailyRewardDateTime(), d.when.ToString());
        }
    }
}

TEST_F(GiftsMenu, ContentRulesAskForAWholeWeekAndAnInventoryBeside) {
    GameObject* go = world->CreateGameObject("Calendar");
    auto* calendar = go->AddComponent<DailyGifts>();
    // Six empty slots break two rules: the list is one short of a week, giving one finding, and
    // each entry points to nothing, giving six more.
    calendar->daysDatas.resize(6);
    calendar->rewards.resize(7);
    calendar->rewards[0].rewardQuantity = 5;
    for (std::size_t i = 1; i < 7; ++i) calendar->rewards[i].rewardQuantity = 1;
    // The other quantities are positive, so this zero adds exactly one finding, the last of the
    // eight expected.
    calendar->rewards[3].rewardQuantity = 0;
    std::vector<platform::RuleFinding> findings;
    DailyGifts::CheckAuthoredValues(*calendar, findings);
    std::vector<std::string> fields;
    for (const auto& f : findings) fields.push_back(f.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"DailyGifts.daysDatas", "DailyGifts.daysDatas[0]", "DailyGifts.daysDatas[1]",
                                                "DailyGifts.daysDatas[2]", "DailyGifts.daysDatas[3]", "DailyGifts.daysDatas[4]",
                                                "DailyGifts.daysDatas[5]", "DailyGifts.rewards[3].rewardQuantity"}));

    // This rule looks at the scene as a whole, given as object paths with their component types.
    // The finding names the calendar, the object that needs the inventory.
    std::vector<platform::SceneObjectTypes> scene = {{"Menu/DailyGifts", true, {&DailyGifts::StaticType()}}};
    std::vector<platform::SceneRuleFinding> missing;
    DailyGifts::CheckSceneHoldsInventory(scene, missing);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].object, "Menu/DailyGifts");
    // An inventory on a separate object is enough; it need not be a parent or child of the
    // calendar.
    scene.push_back({"GlobalInventory", true, {&GlobalInventory::StaticType()}});
    missing.clear();
    DailyGifts::CheckSceneHoldsInventory(scene, missing);
    EXPECT_TRUE(missing.empty());
}

}  // namespace
