/*
 * Checks how a player's energy is stored, regenerated, drawn on the bar, acted on by the pupil and
 * changed by pickups. A write through the manager reaches the stored preferences and then the
 * listeners, so the tests look at both ends: the value read back and what the bar or the player's
 * handler did with it. The fixtures stack up, from a bare manager in an empty world to a bar built
 * by hand and then the real gameplay scene. Time moves only by stepped frames, 60 to a second, so
 * frame counts stand for exact delays. The bar and the handler take the manager when they are
 * enabled, so the manager has to exist first, or they must be disabled and enabled again.
 */
#include <limits>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerScene.h"
#include "player/energy/EnergyExtensive.h"
#include "player/energy/EnergyManager.h"
#include "player/energy/EnergyMeter.h"
#include "player/energy/PerkCollectible.h"
#include "player/energy/PlayerEnergyHandler.h"
#include "player/items/ItemKinds.h"
#include "player/pupil/Controller3DExample.h"
#include "services/MediationHandler.h"
#include "support/TestWorld.h"

/// An ad interface whose rewarded video is ready when told.
class ReadyAds : public MediationHandler {
    PL_COMPONENT(ReadyAds, MediationHandler)

    bool ready = false;
    // Only the rewarded ad follows the switch; the other two kinds report not ready, so an offer
    // seen in a test can come only from `ready`.
    bool IsInterstitialAdReady() override { return false; }
    bool IsVideoAdReady() override { return false; }
    bool IsRewardedAdReady() override { return ready; }
    void LoadInterstitial() override {}
    void LoadVideo() override {}
    void LoadRewardedVideo() override {}
    void ShowInterstitial() override {}
    void ShowVideo() override {}
    // The callback is dropped, so showing a video here grants no reward; the cast to void only
    // keeps the unused parameter quiet.
    void ShowRewardedVideo(RewardUserDelegate callback) override { (void)callback; }
};
PL_REGISTER(ReadyAds)

namespace {

using platform::DateTime;

// Adds the result of the match, 0 or 1, for each event. The kind is compared as well as the id, so
// an event of another kind with the same id is not counted.
std::size_t DesignCount(const std::vector<platform::sdk::AnalyticsEvent>& events, const std::string& id) {
    std::size_t n = 0;
    for (const auto& e : events) n += e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id;
    return n;
}

/// A manager in a small world over a fresh install with a fixed clock.
class Energy : public GameCoreFixture {
protected:
    // The base comes first, so the world and its managers start over the fresh preferences and the
    // fixed clock.
    void SetUp() override {
        GameCoreFixture::SetUp();
        world_ = std::make_unique<testing_support::TestWorld>();
    }
    // The reverse order of SetUp: the world's components go while the preferences and the clock
    // they may use still stand.
    void TearDown() override {
        world_.reset();
        GameCoreFixture::TearDown();
    }
    // The world owns the manager, so the returned pointer dangles after Restart.
    EnergyManager* Create() { return (*world_)->CreateGameObject("EnergyManager")->AddComponent<EnergyManager>(); }
    /// The application ends: the world goes and a new run begins with a new world.
    void Restart() {
        // The old world has to go before the new one is built. Assigning alone would construct the
        // second world while the first still lives. Preferences and clock belong to the base
        // fixture and survive, which is what lets the next run read the last one's values.
        world_.reset();
        world_ = std::make_unique<testing_support::TestWorld>();
    }
    // The same text form as the stored open and close times, so they can be compared as strings.
    std::string Now() const { return clock_.Now().ToString(); }

    std::unique_ptr<testing_support::TestWorld> world_;
};

TEST_F(Energy, TheValueIsStoredAtEveryChangeAndReadBackByTheNextRun) {
    EnergyManager* manager = Create();
    EXPECT_FLOAT_EQ(manager->Energy(), Constant::initialEnergy) << "a fresh install starts full";
    EXPECT_EQ(EnergyManager::Instance.get(), manager);
    EXPECT_EQ(PreferenceManager::Last_Game_Open_Time(), Now());
    manager->Energy(42.5f);
    EXPECT_FLOAT_EQ(PreferenceManager::Player_Energy(), 42.5f);
    // Losing the focus stamps the close time, from which the next run measures how long the game
    // was away.
    manager->OnApplicationFocus(false);
    EXPECT_EQ(PreferenceManager::Last_Game_Close_Time(), Now());

    Restart();
    EXPECT_EQ(EnergyManager::Instance.get(), nullptr) << "a destroyed manager reads as null";
    // The clock is fixed, so close time and start time are equal and nothing is regenerated on top
    // of the stored 42.5.
    EXPECT_FLOAT_EQ(Create()->Energy(), 42.5f) << "no time passed while closed";
}

TEST_F(Energy, TheManagerIsKeptAcrossSceneLoads) {
    EnergyManager* manager = Create();
    // The next scene is empty, so a manager found after the load can only be the first one,
    // carried over.
    world_->content->AddScene("Next", R"({"objects": []})");
    ASSERT_TRUE((*world_)->LoadSceneNow("Next"));
    EXPECT_EQ(EnergyManager::Instance.get(), manager);
}

TEST_F(Energy, TheTimeClosedRegeneratesAtTheRateOfEveryMinuteClampedToTheRange) {
    struct Case {
        const char* what;
        float stored;
        // A negative number puts the close time after the present, as when the clock was set back.
        std::int64_t closedSecondsAgo;
        float expected;
    };
    // The rate is one point for each 60 seconds, fractions included: 90 s gives 1.5, so 50 becomes
    // 51.5. The clamp comes after the sum: 95 + 60 = 155 reads 100, and 15 - 20 = -5 reads 0.
    const Case cases[] = {
        {"ten minutes add ten", 50, 600, 60},
        {"a minute and a half adds one and a half", 50, 90, 51.5f},
        {"a long absence stops at the maximum", 95, 3600, 100},
        {"a clock set back lowers the energy, down to 0", 15, -20 * 60, 0},
        {"a clock set back a little lowers it a little", 50, -120, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both preferences must be written before Create, because the manager works out the
        // regeneration as it starts.
        PreferenceManager::Player_Energy(c.stored);
        PreferenceManager::Last_Game_Close_Time(clock_.Now().AddSeconds(-c.closedSecondsAgo).ToString());
        EnergyManager* manager = Create();
        EXPECT_NEAR(manager->Energy(), c.expected, 1e-3f);
        // The regenerated value is also written back, not just held by the manager.
        EXPECT_NEAR(PreferenceManager::Player_Energy(), c.expected, 1e-3f);
        Restart();
    }
}

// AddToEnergy stores its unclamped sum before the clamped one, so a game stopped between the two
// writes leaves a value past 0..100.
TEST_F(Energy, AStoredValueOutsideTheRangeReadsClampedWithOneWarning) {
    struct Case {
        float stored;
        float read;
    };
    // The first five lie outside 0..100 and land on the nearer end, 100.5 included. The last three
    // are within the range, both ends among them, and must come back unchanged and without a
    // warning.
    const Case cases[] = {{3e9f, 100}, {-1, 0}, {100.5f, 100}, {std::numeric_limits<float>::max(), 100},
                          {-std::numeric_limits<float>::max(), 0},
                          {0, 0}, {100, 100}, {37.5f, 37.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store under its key, because the value has to be in place before
        // a manager exists to read it.
        ASSERT_TRUE(store().SetFloat("playerenergy", c.stored));
        // Cleared for each case, so the count below holds only this start's warnings.
        platform::Log::Clear();
        EXPECT_FLOAT_EQ(Create()->Energy(), c.read);
        // A value that reads back as stored was in range, so the comparison also decides whether a
        // warning is due.
        EXPECT_EQ(platform::Log::Count("playerenergy"), c.read == c.stored ? 0u : 1u);
        Restart();
    }
}

TEST_F(Energy, AnEmptyOrUnreadableCloseTimeRegeneratesNothing) {
    // Neither text yields a time, so there is no time away to add and the stored 40 stays.
    for (const char* closed : {"", "17/05/2026 09:00"}) {
        SCOPED_TRACE(closed);
        PreferenceManager::Player_Energy(40);
        PreferenceManager::Last_Game_Close_Time(closed);
        EXPECT_FLOAT_EQ(Create()->Energy(), 40);
        EXPECT_EQ(PreferenceManager::Last_Game_Close_Time(), closed) << "what could not be read is kept";
        Restart();
    }
}

TEST_F(Energy, AddingAnnouncesTheSumThenTheClampedValue) {
    EnergyManager* manager = Create();
    manager->Energy(90);
    std::vector<float> heard;
    // The listener reads the value during the callback, so it records what other listeners would
    // see at that moment, including the sum before the clamp.
    manager->onEnergyUpdated.AddListener([&] { heard.push_back(manager->Energy()); });
    manager->AddToEnergy(40);
    // Two announcements for one call: 90 + 40 = 130 first, then the clamped 100. A listener
    // therefore has to cope with values past the range for a moment.
    EXPECT_EQ(heard, (std::vector<float>{130, 100}));
    EXPECT_FLOAT_EQ(PreferenceManager::Player_Energy(), 100);
    heard.clear();
    manager->AddToEnergy(-150);
    // The same at the lower end: 100 - 150 = -50, then 0.
    EXPECT_EQ(heard, (std::vector<float>{-50, 0}));
    EXPECT_FLOAT_EQ(manager->Energy(), 0);
}

TEST_F(Energy, ConsumingLeavesTheValueAsItIs) {
    EnergyManager* manager = Create();
    manager->Energy(50);
    int heard = 0;
    manager->onEnergyUpdated.AddListener([&] { ++heard; });
    // Taking 30 from 50 would leave 20; both calls change nothing and announce nothing, so the
    // listener count stays 0 as well.
    manager->ConsumeEnergy(30);
    manager->ConsumeEnergyByPercentage(50);
    EXPECT_FLOAT_EQ(manager->Energy(), 50);
    EXPECT_EQ(heard, 0);
}

TEST_F(Energy, TheCountdownRunsSixtyOneValuesAndAPointIsAddedAfterZero) {
    EnergyManager* manager = Create();
    manager->Energy(50);
    std::vector<std::string> texts;
    // Each pass steps one second and notes the text. The values run from 60 down to 00, which
    // makes 61 of them, and the point arrives in the same second as 00. A running game thus needs
    // 61 seconds for a point, against 60 for time spent closed.
    for (int s = 1; s <= 61; ++s) {
        world_->Frame(60);
        texts.push_back(manager->currentTime);
        if (s < 61) {
            ASSERT_FLOAT_EQ(manager->Energy(), 50) << "second " << s;
        }
    }
    EXPECT_EQ(texts.front(), "60");
    // Index 50 is second 51, and 60 - 50 = 10. The next value is padded to two digits.
    EXPECT_EQ(texts[50], "10");
    EXPECT_EQ(texts[51], "09");
    EXPECT_EQ(texts.back(), "00");
    EXPECT_FLOAT_EQ(manager->Energy(), 51);
    world_->Frame(60);
    EXPECT_EQ(manager->currentTime, "60") << "the countdown starts over";
}

TEST_F(Energy, APausedGameDoesNotRegenerate) {
    EnergyManager* manager = Create();
    manager->Energy(50);
    (*world_)->SetTimeScale(0);
    // One second more than a whole countdown, so a point would have come if the countdown followed
    // unscaled time.
    world_->Frame(62 * 60);
    EXPECT_FLOAT_EQ(manager->Energy(), 50);
    // Not even the first value was written, so the countdown is held from its start.
    EXPECT_TRUE(manager->currentTime.empty());
}

TEST_F(Energy, ADrinkOutsideALevelAddsThirtyAndTakesFromTheStockOnlyWhenAsked) {
    EnergyManager* manager = Create();
    for (bool fromStock : {false, true}) {
        SCOPED_TRACE(fromStock);
        // Set again in each pass, so both start from 50 and a drink's fixed 30 points give 80.
        manager->Energy(50);
        PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 3);
        manager->RefillEnergyByDrink(fromStock);
        EXPECT_FLOAT_EQ(manager->Energy(), 80);
        EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), fromStock ? 2 : 3);
    }
    // The loop left 80, and 80 + 30 = 110 stops at 100.
    manager->RefillEnergyByDrink(false);
    EXPECT_FLOAT_EQ(manager->Energy(), 100) << "clamped";
}

// --- the energy bar ------------------------------------------------------------------------

/// A bar of ten segments with every display element, over a manager.
class Meter : public Energy {
protected:
    void SetUp() override {
        Energy::SetUp();
        manager = Create();
        GameObject* bar = (*world_)->CreateGameObject("Bar");
        // Inactive while the fields are filled in, so the meter is not enabled with missing
        // references. Show switches it on.
        bar->SetActive(false);
        meter = bar->AddComponent<EnergyMeter>();
        for (int k = 0; k < 10; ++k)
            meter->energyBarElements.push_back(Child(bar, "Segment")->AddComponent<platform::Image>());
        meter->filledSprite = platform::Sprite{"Filled"};
        meter->EmptySprite = platform::Sprite{"Empty"};
        meter->redSprite = platform::Sprite{"Red"};
        meter->filledState = platform::Sprite{"IconFilled"};
        meter->lowState = platform::Sprite{"IconLow"};
        meter->energyBarIcon = Child(bar, "Icon")->AddComponent<platform::Image>();
        meter->energyBarAnim = bar->AddComponent<platform::Animator>();
        meter->durationTime = Child(bar, "Countdown")->AddComponent<platform::Text>();
        // The count gets a panel of its own because the meter hides the count's parent too;
        // directly under the bar, that parent would be the bar.
        GameObject* countPanel = Child(bar, "CountPanel");
        meter->energyCanCount = Child(countPanel, "Count")->AddComponent<platform::Text>();
        meter->infiniteSymbol = Child(bar, "Infinity");
        meter->infiniteSymbol->SetActive(false);
        meter->refillBtn = Child(bar, "Refill")->AddComponent<platform::Button>();
        meter->RefillEnergyBtn = Child(bar, "RefillByVideo");
    }
    GameObject* Child(GameObject* parent, const std::string& name) {
        return (*world_)->CreateGameObject(name, &parent->transform());
    }
    // One letter for each segment, the first of its sprite's name: F filled, E empty, R red, and -
    // where no sprite was ever set.
    std::string Segments() const {
        std::string s;
        for (const auto& segment : meter->energyBarElements)
            s += segment->sprite.empty() ? '-' : segment->sprite.name.front();
        return s;
    }
    // Activation makes the bar take the manager and listen; the frame after it gives the first
    // refresh a chance to run.
    void Show() {
        meter->gameObject().SetActive(true);
        world_->Frame();
    }

    EnergyManager* manager = nullptr;
    EnergyMeter* meter = nullptr;
};

TEST_F(Meter, SegmentsFollowTheEnergyAndTurnRedAtTwentyOrLess) {
    manager->Energy(100);
    Show();
    struct Case {
        float energy;
        const char* segments;
    };
    // Each full ten points fill one segment and the rest is dropped: 55.9 fills five and 9.9 none.
    // From 20 down the filled ones are red, so 21 shows two filled and 20 shows two red.
    const Case cases[] = {{100, "FFFFFFFFFF"}, {55.9f, "FFFFFEEEEE"}, {21, "FFEEEEEEEE"},
                          {20, "RREEEEEEEE"}, {9.9f, "EEEEEEEEEE"}, {0, "EEEEEEEEEE"},
                          // Past the int range the bar shows its ends; no conversion overflows.
                          {3e9f, "FFFFFFFFFF"}, {-3e9f, "EEEEEEEEEE"},
                          {std::numeric_limits<float>::infinity(), "FFFFFFFFFF"},
                          {std::numeric_limits<float>::quiet_NaN(), "EEEEEEEEEE"}};
    for (const Case& c : cases) {
        // The setter does not clamp, which is how values past the range reach the bar. No frame is
        // stepped before the check, so the redraw happens inside the change event.
        manager->Energy(c.energy);
        EXPECT_EQ(Segments(), c.segments) << c.energy;
    }
}

TEST_F(Meter, EveryChangeShowsTheUnlimitedLook) {
    Show();
    // These three are set to the opposite of what is expected, so the change below has to flip
    // each of them.
    meter->durationTime->gameObject().SetActive(true);
    meter->infiniteSymbol->SetActive(false);
    meter->refillBtn->gameObject().SetActive(true);
    manager->Energy(50);
    EXPECT_FALSE(meter->durationTime->gameObject().activeSelf());
    EXPECT_TRUE(meter->infiniteSymbol->activeSelf());
    EXPECT_FALSE(meter->refillBtn->gameObject().activeSelf());
    EXPECT_FALSE(meter->energyCanCount->gameObject().activeSelf());
    EXPECT_FALSE(meter->energyCanCount->transform().parent()->gameObject().activeSelf());
}

TEST_F(Meter, TheRefreshWritesTheCountdownAndDrinkCountAndTheIconState) {
    PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 4);
    manager->Energy(65);
    // Set by hand, because the manager's own countdown has not produced a value yet.
    manager->currentTime = "45";
    Show();
    EXPECT_EQ(meter->energyCanCount->text, "4");
    EXPECT_TRUE(meter->durationTime->gameObject().activeSelf());
    EXPECT_EQ(meter->durationTime->text, "00 : 45");
    EXPECT_EQ(meter->energyBarIcon->sprite.name, "IconFilled");
    // The icon fills over 30..100 instead of 0..100: 65 gives 35 / 70 = 0.5.
    EXPECT_NEAR(meter->energyBarIcon->fillAmount(), (65.0f - 30) / 70, 1e-4f);

    struct Case {
        float energy;
        bool countdown;
        const char* icon;
        float speed;
    };
    // The countdown that showed at 65 is hidden at 70. At 29 the icon is already low but the
    // animation keeps its normal speed; at 15 it runs at double speed.
    const Case cases[] = {{70, false, "IconFilled", 1}, {29, true, "IconLow", 1}, {15, true, "IconLow", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        manager->Energy(c.energy);
        // The change event has just put up the unlimited look, so the countdown can only be back
        // through the periodic refresh. A little over a second lets that run, and is too short for
        // a regenerated point to shift the energy.
        world_->Frame(61);
        EXPECT_EQ(meter->durationTime->gameObject().activeSelf(), c.countdown);
        EXPECT_EQ(meter->energyBarIcon->sprite.name, c.icon);
        EXPECT_FLOAT_EQ(meter->energyBarAnim->speed, c.speed);
    }
}

TEST_F(Meter, TheRefreshHidesTheVideoRefillUnlessItCanBeOffered) {
    auto* ads = (*world_)->CreateGameObject("Ads")->AddComponent<ReadyAds>();
    ads->ready = true;
    PreferenceManager::IsEnergyTutorialPlayed(true);
    struct Case {
        float energy;
        bool ready, tutorial, kept;
    };
    // The button is kept at 15 and 20 but not at 21, and not at 0 either. The last two cases take
    // away the ready ad and the played tutorial one at a time, since either is enough to hide it.
    const Case cases[] = {{15, true, true, true},  {20, true, true, true},   {21, true, true, false},
                          {0, true, true, false},  {15, false, true, false}, {15, true, false, false}};
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        ads->ready = c.ready;
        PreferenceManager::IsEnergyTutorialPlayed(c.tutorial);
        manager->Energy(c.energy);
        // Switched on by hand, because what is checked is that the refresh takes it away or leaves
        // it.
        meter->RefillEnergyBtn->SetActive(true);
        world_->Frame(61);
        EXPECT_EQ(meter->RefillEnergyBtn->activeSelf(), c.kept);
    }
}

TEST_F(Meter, WithoutAnAdInterfaceNoVideoIsReady) {
    PreferenceManager::IsEnergyTutorialPlayed(true);
    // Energy and tutorial both allow the offer, so only the missing ad interface can hide the
    // button.
    manager->Energy(15);
    Show();
    meter->RefillEnergyBtn->SetActive(true);
    world_->Frame(61);
    EXPECT_FALSE(meter->RefillEnergyBtn->activeSelf());
}

TEST_F(Meter, TheDrinkFillTurnsOneSegmentAtATimeAndThenListensAgain) {
    manager->Energy(40);
    Show();
    // Stops the bar from following the energy, so that the fill can advance it step by step
    // instead of the change redrawing it at once.
    meter->ReleaseEvent();
    manager->Energy(70);
    EXPECT_EQ(Segments(), "FFFFEEEEEE") << "a released bar does not follow the change";
    // The coroutine runs up to its first wait within this call, so the fifth segment turns before
    // a frame has passed. The manager runs it, not the bar.
    RoutineHandle fill = manager->StartCoroutine(meter->FillEnergyBarProcedurally());
    EXPECT_EQ(Segments(), "FFFFFEEEEE");
    world_->Frame(6);  // 0.1 s
    EXPECT_EQ(Segments(), "FFFFFFEEEE");
    // Another 0.2 s: the seventh segment turns at 0.2 s from the start, and the wait after it ends
    // at 0.3 s, when the bar subscribes again.
    world_->Frame(12);
    EXPECT_EQ(Segments(), "FFFFFFFEEE");
    EXPECT_FALSE(meter->isEventReleased);
    manager->Energy(20);
    EXPECT_EQ(Segments(), "RREEEEEEEE") << "subscribed again";
    (void)fill;
}

TEST_F(Meter, TheDrinkFillEndsQuietlyWhenTheBarIsGone) {
    manager->Energy(10);
    Show();
    meter->ReleaseEvent();
    manager->Energy(100);
    manager->StartCoroutine(meter->FillEnergyBarProcedurally());
    // The manager runs the fill, so destroying the bar does not stop it. The routine wakes up with
    // its bar gone and has to end by itself.
    platform::Destroy(&meter->gameObject());
    world_->Frame(60);
    EXPECT_FLOAT_EQ(manager->Energy(), 100);
}

TEST_F(Meter, MoreSegmentsThanEnergyPointsLeaveTheBarAsItIs) {
    // Five points over ten segments leave less than one whole point for each, so neither the
    // change nor the fill assigns a sprite.
    manager->maxEnergy = 5;
    Show();
    manager->Energy(5);
    EXPECT_EQ(Segments(), std::string(10, '-'));
    manager->StartCoroutine(meter->FillEnergyBarProcedurally());
    EXPECT_EQ(Segments(), std::string(10, '-'));
}

TEST_F(Meter, TheStockPanelBarOffersTheVideoRefillWhenEnabledAtLowEnergy) {
    auto* ads = (*world_)->CreateGameObject("Ads")->AddComponent<ReadyAds>();
    ads->ready = true;
    PreferenceManager::IsEnergyTutorialPlayed(true);
    GameObject* panel = (*world_)->CreateGameObject("StockPanelBar");
    // Kept inactive until the button is assigned, because the offer is decided when the panel is
    // enabled.
    panel->SetActive(false);
    auto* bar = panel->AddComponent<EnergyExtensive>();
    bar->RefillEnergyBtn = Child(panel, "RefillByVideo");
    bar->RefillEnergyBtn->SetActive(false);
    // The limit here is 30, above the 20 of the main bar, and 0 is again refused. The 31 case
    // follows a shown button, so the panel has to switch it off and not merely leave it alone.
    for (auto [energy, shown] : {std::pair{30.0f, true}, {31.0f, false}, {0.0f, false}}) {
        SCOPED_TRACE(energy);
        manager->Energy(energy);
        panel->SetActive(true);
        EXPECT_EQ(bar->RefillEnergyBtn->activeSelf(), shown);
        panel->SetActive(false);
    }
}

// --- the player's handler and the pickups in the gameplay scene -----------------------------

/// The gameplay scene's pupil with a manager of the run created before the handler listens.
class PlayerEnergy : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it has to be
        // asked for here before the scene's pointers are used.
        if (HasFatalFailure()) return;
        manager = world().CreateGameObject("EnergyManager")->AddComponent<EnergyManager>();
        handler = player->GetComponentInChildren<PlayerEnergyHandler>();
        ASSERT_NE(handler, nullptr);
        // The handler came up with the scene, before this manager existed. Disabling and enabling
        // it makes it subscribe to the new one.
        handler->SetEnabled(false);
        handler->SetEnabled(true);
    }
    void SetEnergy(float value) {
        manager->Energy(value);
        Frames(7);  // the handler checks 0.1 s after a change
    }
    bool Low() const { return player->playerState() == PlayerState::LOW_ENERGY; }

    EnergyManager* manager = nullptr;
    PlayerEnergyHandler* handler = nullptr;
};

TEST_F(PlayerEnergy, ActionsCostNoEnergy) {
    SetEnergy(50);
    handler->ConsumeWalkingEnergy();
    // A faster movement speed, so the walking cost is tried at two speeds.
    movement->movementSpeed = 9;
    handler->ConsumeWalkingEnergy();
    handler->ConsumeRunEnergy();
    handler->ConsumeJumpEnergy();
    handler->ConsumeLongJumpEnergy(30);
    movement->PlayerHurtEnergy(30);
    // Half a second, well past the delayed check and far short of the 61 seconds that would add a
    // point.
    Frames(30);
    EXPECT_FLOAT_EQ(manager->Energy(), 50);
    EXPECT_FLOAT_EQ(PreferenceManager::Player_Energy(), 50);
}

TEST_F(PlayerEnergy, BelowThirtyThePlayerMovesInTheLowEnergySetUntilTheEnergyRises) {
    SetEnergy(29.9f);
    EXPECT_TRUE(Low());
    EXPECT_FALSE(movement->canJump);
    EXPECT_EQ(DesignCount(events(), "Gameplay:PlayerEnergy:Low"), 1u);
    SetEnergy(25);
    EXPECT_EQ(DesignCount(events(), "Gameplay:PlayerEnergy:Low"), 1u) << "sent once for the player";
    EXPECT_EQ(DesignCount(events(), "Gameplay:PlayerEnergy:Refill"), 0u) << "the energy tutorial has not been played";
    // The limit itself is not low: 29.9 is in the low-energy set, 30 is out of it.
    SetEnergy(30);
    EXPECT_FALSE(Low());
    EXPECT_TRUE(movement->canJump);
}

TEST_F(PlayerEnergy, AfterTheEnergyTutorialALowPlayerDrinksFromTheStockOrIsDrained) {
    PreferenceManager::IsEnergyTutorialPlayed(true);
    // No drink has been put in the stock yet, so the player is drained instead of refilled.
    SetEnergy(10);
    EXPECT_EQ(DesignCount(events(), "Gameplay:PlayerEnergy:FullyDrain"), 1u);
    EXPECT_TRUE(Low());
    SetEnergy(12);
    EXPECT_EQ(DesignCount(events(), "Gameplay:PlayerEnergy:FullyDrain"), 1u) << "sent once";

    PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 2);
    // The stock alone triggers nothing; it takes a change of energy for the handler to look. It
    // then drinks one of the two, and 10 + 30 = 40.
    SetEnergy(10);
    EXPECT_EQ(DesignCount(events(), "Gameplay:PlayerEnergy:Refill"), 1u);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), 1);
    EXPECT_FLOAT_EQ(manager->Energy(), 40);
    EXPECT_FALSE(handler->isDrain);
    // The drink is a change of its own, whose check comes 0.1 s later, so the player leaves the
    // low set only after these frames.
    Frames(7);
    EXPECT_FALSE(Low()) << "the drink lifted the player out of the low-energy set";
}

TEST_F(PlayerEnergy, WithoutAManagerTheHandlerDoesNothing) {
    platform::Destroy(&manager->gameObject());
    // Runs the handler's subscription step again with the manager destroyed; the direct calls
    // after it try the paths that would otherwise use the manager.
    handler->SetEnabled(false);
    handler->SetEnabled(true);
    handler->BCheckEnergy();
    handler->ConsumeJumpEnergy();
    EXPECT_FALSE(Low());
}

/// The pickups of the fixture house: "Star", a star kept collected across plays, and
/// "EnergyDrink", an energy can that comes back.
class Pickups : public PlayerEnergy {
protected:
    // Null when the object is not in the scene, as after a collected pickup has been removed.
    Pranklore_5::PerkCollectible* Pickup(const std::string& name) {
        GameObject* o = Object("House/" + name);
        return o ? o->GetComponent<Pranklore_5::PerkCollectible>() : nullptr;
    }
};

TEST_F(Pickups, AStarCountsInTheBalanceAndTheLevelAndIsRemoved) {
    Pranklore_5::PerkCollectible* star = Pickup("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->perk, PerkType::STAR);
    star->OnInteraction();
    Frames();
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 1);
    EXPECT_EQ(hub->STARS(), 1);
    EXPECT_EQ(DesignCount(events(), "Gameplay:Star:Collected"), 1u);
    EXPECT_TRUE(PreferenceManager::IsObjectCollected("Star"));
    bool resource = false;
    for (const auto& e : events())
        resource |= e.kind == platform::sdk::AnalyticsEventKind::Resource && e.currency == "Stars" &&
                    e.amount == 1 && e.itemType == "StarInGameplay" && e.itemId == "StarInGameplay";
    EXPECT_TRUE(resource);
    EXPECT_TRUE(Shown("House/Star"));
    // One frame past the 2 s for which a collected pickup stays in the scene.
    Frames(121);
    EXPECT_EQ(Object("House/Star"), nullptr) << "removed 2 s later";
}

TEST_F(Pickups, ADrinkIsDrunkBelowSeventyAndStockedOtherwise) {
    struct Case {
        float energy;
        float after;
        int stock;
        bool animates;
    };
    // The limit is 70: at 69.9 the drink is used and gives 99.9, while at 70 the energy stays and
    // the stock grows by one. The animation goes with the drinking, not with the stocking.
    const Case cases[] = {{69.9f, 99.9f, 0, true}, {50, 80, 0, true}, {70, 70, 1, false}, {100, 100, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 0);
        // The previous pass removed the can, and a reload brings it back.
        LoadGamePlay();
        ASSERT_FALSE(HasFatalFailure());
        if (GameObject* spawner = SpawnerObject()) spawner->SetActive(false);
        Frames();
        // The reload replaced the scene's objects, so the fixture's pointers into it are taken
        // again.
        TakeHub();
        manager = world().CreateGameObject("EnergyManager")->AddComponent<EnergyManager>();
        manager->Energy(c.energy);
        Pranklore_5::PerkCollectible* drink = Pickup("EnergyDrink");
        ASSERT_NE(drink, nullptr);
        EXPECT_EQ(drink->canPlayAnimation(), c.animates);
        // Events pile up over the passes, so the check is against the count before this pickup.
        const std::size_t before = DesignCount(events(), "Gameplay:EnergyDrink:Collected");
        drink->OnInteraction();
        // The flight to the player takes 60 frames. Nothing is counted, drunk or stocked until the
        // last of them.
        Frames(59);
        EXPECT_EQ(DesignCount(events(), "Gameplay:EnergyDrink:Collected"), before) << "still flying";
        Frames(1);
        EXPECT_EQ(DesignCount(events(), "Gameplay:EnergyDrink:Collected"), before + 1);
        EXPECT_NEAR(manager->Energy(), c.after, 1e-3f);
        EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), c.stock);
        Frames(121);
        EXPECT_EQ(Object("House/EnergyDrink"), nullptr);
    }
}

TEST_F(Pickups, APrefBasedPickupStaysHiddenInLaterPlaysOthersComeBack) {
    Pickup("Star")->OnInteraction();
    Pickup("EnergyDrink")->OnInteraction();
    // Covers the one-second flight and the 2 s until removal, 180 frames in all.
    Frames(200);
    EXPECT_TRUE(PreferenceManager::IsObjectCollected("EnergyDrink"));
    LoadGamePlay();
    ASSERT_FALSE(HasFatalFailure());
    if (GameObject* spawner = SpawnerObject()) spawner->SetActive(false);
    Frames();
    EXPECT_FALSE(Shown("House/Star"));
    EXPECT_TRUE(Shown("House/EnergyDrink")) << "not pref-based: shown though marked collected";
}

TEST_F(Pickups, AnUnlimitedEnergyPickupIsMarkedAndStaysInPlace) {
    Pranklore_5::PerkCollectible* pickup = Pickup("EnergyDrink");
    // The can is given another kind before it is used, so its placement stays and only the perk
    // differs.
    pickup->perk = PerkType::UNLIMITEDENERGY;
    manager->Energy(50);
    pickup->OnInteraction();
    // Far beyond the 180 frames after which a drunk can is gone, so this one is not merely late.
    Frames(300);
    EXPECT_TRUE(PreferenceManager::IsObjectCollected("EnergyDrink"));
    EXPECT_TRUE(Shown("House/EnergyDrink"));
    EXPECT_FLOAT_EQ(manager->Energy(), 50);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), 0);
}

TEST_F(Pickups, ADrinkInALevelFillsTheHudBarSegmentBySegment) {
    EnergyMeter* meter = hud->hudEnergyMeter.get();
    ASSERT_NE(meter, nullptr) << "the HUD carries the energy bar";
    meter->SetEnabled(false);
    meter->SetEnabled(true);  // takes the manager created after the scene
    manager->Energy(40);
    ASSERT_EQ(meter->energyBarElements.size(), 10u);
    auto filled = [&] {
        int n = 0;
        for (const auto& s : meter->energyBarElements) n += s->sprite == meter->filledSprite;
        return n;
    };
    EXPECT_EQ(filled(), 4);
    // The energy goes to 70 at once, but the bar is released and filled by the same stepwise
    // routine: the fifth segment now, the seventh after 0.2 s.
    manager->RefillEnergyByDrink(false);
    EXPECT_EQ(filled(), 5) << "the first segment at once, the bar does not jump";
    Frames(12);
    EXPECT_EQ(filled(), 7);
    EXPECT_TRUE(meter->isEventReleased) << "until the last filled segment's step has passed";
    // 19 frames in all, just past the 0.3 s at which the bar listens again.
    Frames(7);
    EXPECT_FALSE(meter->isEventReleased);
}

}  // namespace
