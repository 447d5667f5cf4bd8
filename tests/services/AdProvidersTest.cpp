/*
 * Drives two ad wrappers over a simulated ad network and checks ready state, reward callbacks,
 * analytics events and log lines. A test scripts what the network will answer, asks the wrapper to
 * load or show, then steps the world so that the answer can arrive. The typed tests hold both
 * wrappers to the same behaviour, while the tests under each alias pin down event names and flags
 * that differ. The network and the analytics record are reached through shared Current() objects,
 * so a script has to be in place before the load or show it is meant to shape.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Image.h"
#include "services/AdmobAdsManager.h"
#include "services/AdmobGA_Helper.h"
#include "services/TapdaqGAHelper.h"
#include "services/TapdaqManager.h"
#include "support/SimulatedAds.h"
#include "support/TestWorld.h"

namespace {

using platform::sdk::AdEventKind;
using platform::sdk::AdFormat;
using platform::sdk::AdNetwork;
using platform::sdk::AdShowOutcome;

/// A fresh install with one wrapper of type W over the ad network on this machine.
template <typename W>
class Provider : public GameCoreFixture {
protected:
    void SetUp() override {
        // The world has to exist before the wrapper is placed in it. Events from the wrapper's own
        // start-up are recorded too, which is why the expected sequences below begin with
        // initialisation.
        GameCoreFixture::SetUp();
        ads = testsupport::PlaceSimulatedAds<W>(*w);
    }
    // Keeps the recorded order and drops events of other kinds, so a test can compare a whole run
    // with one list.
    std::vector<std::string> Design() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design) out.push_back(e.eventId);
        return out;
    }
    // Matches the full id, so a count for "Admob:rAd:Reward" is not raised by a longer id that
    // starts the same way.
    int Count(const std::string& id) {
        const auto d = Design();
        return static_cast<int>(std::count(d.begin(), d.end(), id));
    }
    /// Loads a rewarded video and waits for the answer.
    void Load() {
        ads->LoadRewardedVideo();
        w->Step(1.0);
    }

    // Used like a pointer to the world. The wrapper below is a plain pointer that the fixture
    // never deletes.
    testing_support::TestWorld w;
    W* ads = nullptr;
};

using Wrappers = ::testing::Types<AdmobAdsManager, TapdaqManager>;
// Each typed test is compiled and run once per listed type, so a type added to the list must offer
// the members those tests call. Inside them, fixture members need "this->" because the base class
// depends on the type parameter.
TYPED_TEST_SUITE(Provider, Wrappers);

TYPED_TEST(Provider, OneShownVideoPaysAtMostOnceWhateverTheNetworkReports) {
    for (const testsupport::RewardCase& c : testsupport::RewardCases()) {
        SCOPED_TRACE(c.name);
        // Scripted before the load because the case decides both whether the request is filled and
        // what the show reports.
        testsupport::ScriptRewardCase(c);
        this->Load();
        ASSERT_EQ(this->ads->IsRewardedAdReady(), c.fill);
        // The counter lives for one pass and the callback refers to it, so the reports for a show
        // must arrive within the step below. With no fill the show is skipped and the counter
        // stays 0, so such a case must expect 0 payments.
        int paid = 0;
        if (this->ads->IsRewardedAdReady()) this->ads->ShowRewardedVideo([&] { ++paid; });
        EXPECT_FALSE(this->ads->IsRewardedAdReady()) << "a shown video is gone until the next request";
        this->w->Step(4.0);
        EXPECT_EQ(paid, c.pays);
    }
}

TYPED_TEST(Provider, AShowWithNothingLoadedGrantsNothingEvenWhenALateReportArrives) {
    int paid = 0;
    this->ads->ShowRewardedVideo([&] { ++paid; });
    this->w->Step(2.0);
    EXPECT_EQ(paid, 0);

    // A watched video pays its own callback once; a report the network sends afterwards for
    // that show, after a show call with nothing loaded, pays neither callback.
    this->Load();
    int first = 0, second = 0;
    this->ads->ShowRewardedVideo([&] { ++first; });
    this->w->Step(6.0);  // the default profile's video plays 5 s
    ASSERT_EQ(first, 1);
    this->ads->ShowRewardedVideo([&] { ++second; });
    // Six reports go out, pairing units 1 to 3 with shows 1 and 2. The result then depends neither
    // on which unit carries the rewarded video nor on whether the empty second call was numbered
    // as a show.
    for (int unit = 1; unit <= 3; ++unit)  // the wrapper's three units, whichever is the rewarded one
        for (int show = 1; show <= 2; ++show) AdNetwork::Current().Post(unit, AdEventKind::Rewarded, show, 0.1);
    this->w->Step(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// The second call starts no video, yet its callback takes the place of the stored one because the
// reward is still pending. In the test above the reward had already been paid, so there the late
// callback gets nothing.
TYPED_TEST(Provider, ASecondShowCallDuringTheVideoReplacesTheCallbackThatTheRewardRuns) {
    this->Load();
    std::vector<std::string> rewarded;
    this->ads->ShowRewardedVideo([&] { rewarded.push_back("first"); });
    this->w->Step(0.5);
    this->ads->ShowRewardedVideo([&] { rewarded.push_back("second"); });  // nothing loaded
    this->w->Step(6.0);  // the default profile's video plays 5 s
    EXPECT_EQ(rewarded, std::vector<std::string>{"second"});
}

TYPED_TEST(Provider, ARewardHandlerThatAsksForTheNextVideoGetsIt) {
    this->Load();
    // The handler calls back into the wrapper while the reward is being delivered. The request
    // must not be refused as already loaded, so the old video's ready state has to be gone by
    // then. The video takes five of the six seconds, which leaves time for the new answer.
    this->ads->ShowRewardedVideo([this] { this->ads->LoadRewardedVideo(); });
    this->w->Step(6.0);
    EXPECT_TRUE(this->ads->IsRewardedAdReady());
}

TYPED_TEST(Provider, EveryAvailableKindIsAnnouncedAsOneTypedEvent) {
    std::vector<AdTypes> announced;
    MediationHandler::adAvailable.AddListener([&](AdTypes t) { announced.push_back(t); });
    this->ads->LoadRewardedVideo();
    this->ads->LoadInterstitial();
    this->ads->LoadVideo();
    this->w->Step(1.0);
    // The order in which the kinds are answered is not part of the check. Sorting keeps
    // duplicates, so a kind announced twice would still fail, and the expected list has to stand
    // in ascending enum order.
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announced, (std::vector<AdTypes>{AdTypes::Video, AdTypes::Interstitial, AdTypes::Rewarded}));
    EXPECT_TRUE(this->ads->IsInterstitialAdReady());
    EXPECT_TRUE(this->ads->IsVideoAdReady());
    this->ads->ShowInterstitial();
    // Checked without stepping the world: the ready state drops on the show call itself, not when
    // the ad closes.
    EXPECT_FALSE(this->ads->IsInterstitialAdReady());
}

TYPED_TEST(Provider, ANetworkTimedOnUnscaledTimeServesAPausedGame) {
    // With a scale of 0, scaled time stands still while the step still advances unscaled time, so
    // loading and playing must run on the latter.
    this->w->SetTimeScale(0);
    this->Load();
    int paid = 0;
    this->ads->ShowRewardedVideo([&] { ++paid; });
    this->w->Step(6.0);  // the default profile's video plays 5 s
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(this->w->timeScale(), 0) << "the wrapper leaves the time scale alone";
}

// --- the first wrapper ---------------------------------------------------------------------

using Admob = Provider<AdmobAdsManager>;

TEST_F(Admob, ReportsEachStepOfAWatchedVideoInOrder) {
    Load();
    ads->LoadRewardedVideo();  // loaded: no second request
    std::vector<std::string> order;
    // The string captures how many reward events exist when the callback runs: "callback:0" means
    // none yet, while "callback:1" would mean the event came first.
    ads->ShowRewardedVideo([&] { order.push_back("callback:" + std::to_string(Count("Admob:rAd:Reward"))); });
    w->Step(6.0);
    const std::vector<std::string> expected = {"Admob:Initializing", "Admob:Initialized", "Admob:rAd:Request",
                                               "Admob:rAd:Loaded",   "Admob:rAd:ShowCall", "Admob:rAd:WillDisplay",
                                               "Admob:rAd:Displayed", "Admob:rAd:Reward",  "Admob:rAd:Closed"};
    // Comparing the whole list catches extra and reordered events as well as missing ones; a
    // second request from the repeated load would show up here.
    EXPECT_EQ(Design(), expected);
    EXPECT_EQ(order, std::vector<std::string>{"callback:0"}) << "the callback runs before the reward event";
    EXPECT_TRUE(platform::Log::Contains("QX >> Admob:init"));
    EXPECT_TRUE(platform::Log::Contains("QX >> Adapter: SimulatedNetwork is initialized."));
    EXPECT_TRUE(platform::Log::Contains("QX >> give reward to user after watching rAd"));
}

TEST_F(Admob, NoFillAShowWithoutAVideoAndAClickAreReported) {
    AdNetwork::Current().ScriptLoad(AdFormat::Rewarded, {0.2, false, "No fill"});
    Load();
    EXPECT_EQ(Count("Admob:rAd:NoInventory"), 1);
    EXPECT_TRUE(platform::Log::Contains("QX >> Admob:rad:NoInventory :: No fill"));
    // The show call is reported before readiness decides anything, so an empty show gives one
    // ShowCall and no WillDisplay. A null callback is accepted here.
    ads->ShowRewardedVideo(nullptr);
    EXPECT_EQ(Count("Admob:rAd:ShowCall"), 1);
    EXPECT_EQ(Count("Admob:rAd:WillDisplay"), 0);

    ads->LoadVideo();
    w->Step(1.0);
    // The script is set for the interstitial format although the test shows a plain video: this
    // wrapper plays its videos through that format and only the event names say "vAd". Leaving the
    // app is what produces the Clicked event.
    AdNetwork::Current().ScriptShow(AdFormat::Interstitial, {AdShowOutcome::LeftApp, 1.0, ""});
    ads->ShowVideo();
    w->Step(3.0);
    for (const char* id : {"Admob:vAd:Request", "Admob:vAd:Loaded", "Admob:vAd:ShowCall", "Admob:vAd:WillDisplay",
                           "Admob:vAd:Displayed", "Admob:vAd:Clicked", "Admob:vAd:Closed"})
        EXPECT_EQ(Count(id), 1) << id;
}

TEST(AdmobGA_Helper, NamesEveryValueAndNothingOutsideTheTable) {
    // This test has no fixture, so it clears the shared analytics record itself, before and after.
    platform::sdk::Analytics::ResetCurrent();
    AdmobGA_Helper::GA_Log(AdmobGAEvents::AdaptersNotInitialized);
    // The values 30 and -1 lie past either end of the name table and must add no event, which
    // leaves one event from three calls.
    AdmobGA_Helper::GA_Log(static_cast<AdmobGAEvents>(30));
    AdmobGA_Helper::GA_Log(static_cast<AdmobGAEvents>(-1));
    const auto& events = platform::sdk::Analytics::Current().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, "Admob:Adapters:NotInitialized");
    EXPECT_EQ(AdmobGA_Helper::EventName(AdmobGAEvents::RewardedAdStarted), "Admob:rAd:Started");
    platform::sdk::Analytics::ResetCurrent();
}

// --- the second wrapper --------------------------------------------------------------------

using Tapdaq = Provider<TapdaqManager>;

TEST_F(Tapdaq, ReportsEachStepByTagAndKeepsOneReadyFlagPerKind) {
    Load();
    ads->LoadRewardedVideo();  // flag set: no second request
    EXPECT_TRUE(ads->IsRewardedAdLoaded);
    ads->ShowRewardedVideo(nullptr);
    EXPECT_FALSE(ads->IsRewardedAdLoaded) << "cleared on the show call";
    w->Step(6.0);
    const std::vector<std::string> expected = {"Tapdaq:Init",        "Tapdaq:Initialized",     "Tapdaq:rAd:Request",
                                               "Tapdaq:rAd:Loaded",  "Tapdaq:rAd:ShowCall",    "Tapdaq:rAd:WillDisplay",
                                               "Tapdaq:rAd:Displayed"};
    // The sequence ends at Displayed: unlike the first wrapper, this one adds no reward or closed
    // event after a watched video.
    EXPECT_EQ(Design(), expected);

    ads->ShowRewardedVideo(nullptr);
    EXPECT_TRUE(platform::Log::Contains("QX >> Rewarded Video With Tag:radvert Not Ready"));
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->IsInterstitialAdReady());
    // Nothing was loaded, yet the show call is still counted.
    EXPECT_EQ(Count("Tapdaq:iAd:ShowCall"), 1);
}

TEST_F(Tapdaq, ADisabledWrapperMissesNoticesAndNativeNoticesTouchNoFlag) {
    ads->SetEnabled(false);
    // The request goes out, but the answer arrives during the step while the wrapper is disabled,
    // so the ready flag is never set.
    ads->LoadRewardedVideo();
    w->Step(1.0);
    EXPECT_FALSE(ads->IsRewardedAdReady()) << "the notice went unheard";
    ads->SetEnabled(true);

    // Raised by hand so that a notice that wrongly clears it can be seen. For native ads the tag
    // picks the Category or Overall event; the later VIDEO notice does clear the flag.
    ads->IsVideoAdLoaded = true;
    ads->OnAdNotAvailable("NATIVE_AD", "category");
    ads->OnAdNotAvailable("NATIVE_AD", "overall");
    EXPECT_TRUE(ads->IsVideoAdLoaded);
    EXPECT_EQ(Count("Tapdaq:Category:NoInventory"), 1);
    EXPECT_EQ(Count("Tapdaq:Overall:NoInventory"), 1);
    ads->OnAdNotAvailable("VIDEO", "vadvert");
    EXPECT_FALSE(ads->IsVideoAdLoaded);
}

TEST_F(Tapdaq, CrossPromotionFallsBackToTheDefaultImageAndLink) {
    platform::Image* image = w->CreateGameObject("CP")->AddComponent<platform::Image>();
    // Without a default image the call ends before it touches the image or sends the Show_D event.
    ads->ShowCrosspromotionAd(image, AdTypes::CPOverAll, AdSizes::Small);
    EXPECT_TRUE(image->sprite.empty()) << "no default image: nothing at all";
    EXPECT_EQ(Count("Tapdaq:Overall:Show_D"), 0);

    ads->DefaultCPImageLarge = platform::Sprite{"Large"};
    ads->DefaultCPImageSmall = platform::Sprite{"Small"};
    ads->ShowCrosspromotionAd(image, AdTypes::CPCategory, AdSizes::Small);
    EXPECT_EQ(image->sprite, platform::Sprite{"Small"});
    EXPECT_EQ(Count("Tapdaq:Category:Show_D"), 1);

    // This sprite is a static member, shared by the class rather than held per wrapper. Only the
    // large size is filled, so Medium still counts as not loaded, and showing Large sends ShowCall
    // instead of the fallback's Show_D.
    TapdaqManager::CategorySpriteLarge = platform::Sprite{"Cat"};
    EXPECT_TRUE(ads->IsCPLoaded(AdTypes::CPCategory, AdSizes::Large));
    EXPECT_FALSE(ads->IsCPLoaded(AdTypes::CPCategory, AdSizes::Medium));
    ads->ShowCrosspromotionAd(image, AdTypes::CPCategory, AdSizes::Large);
    EXPECT_EQ(image->sprite, platform::Sprite{"Cat"});
    EXPECT_EQ(Count("Tapdaq:Category:ShowCall"), 1);
    ads->LoadCrossPromotion(AdTypes::CPOverAll, AdSizes::Large);
    EXPECT_EQ(ads->CPLoadingSize, AdSizes::Large);
    EXPECT_EQ(Count("Tapdaq:Overall:Request"), 1);

    ads->DefaultCPURL = "https://example.invalid/promo";
    // No overall promotion has been loaded, so the click opens the default link. Cancel only needs
    // to report Close.
    ads->CrosspromotionAction("GetItNow", AdTypes::CPOverAll);
    ads->CrosspromotionAction("Cancel", AdTypes::CPCategory);
    EXPECT_EQ(Count("Tapdaq:Overall:Click"), 1);
    EXPECT_EQ(Count("Tapdaq:Category:Close"), 1);
    EXPECT_TRUE(platform::Log::Contains("Open link 'https://example.invalid/promo'"));
}

TEST(TapdaqGAHelper, TheLastThreeValuesSendNothing) {
    platform::sdk::Analytics::ResetCurrent();
    // The fourth value does have a name and acts as a control: exactly one event shows that
    // logging works and that the three before it sent nothing.
    for (auto e : {TapdaqGAEvents::AdClicked, TapdaqGAEvents::AdClosed, TapdaqGAEvents::AdError,
                   TapdaqGAEvents::CPOverallClose})
        TapdaqGAHelper::Log(e);
    const auto& events = platform::sdk::Analytics::Current().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, "Tapdaq:Overall:Close");
    platform::sdk::Analytics::ResetCurrent();
}

}  // namespace
