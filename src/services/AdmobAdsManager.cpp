/*
 * Runs three ad units (interstitial, video and rewarded) on the current ad network and turns their
 * activity into analytics events and debug lines. Start initializes the network and creates the
 * units with one shared listener; until then, or after OnDestroy, a unit id of 0 makes loads and
 * shows stop early. Loads and shows go through two common helpers, and the results come back
 * through OnUnitEvent, which picks the event table matching the unit. A reward is paid only when
 * its report carries the show number remembered in rewardedShow and a callback is stored.
 */
#include "services/AdmobAdsManager.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/AdNetwork.h"
#include "services/AdmobGA_Helper.h"

PL_REGISTER(AdmobAdsManager)

namespace {

using platform::sdk::AdEvent;
using platform::sdk::AdEventKind;
using platform::sdk::AdNetwork;

void AdmobDebug(const std::string& text) { platform::Log::Debug("QX >> " + text); }

/// The design events of one unit, by notification.
struct AdmobUnitEvents {
    const char* tag;
    // The tables below fill these by position and all eight share one type, so two swapped entries
    // would still compile and log the wrong event.
    AdmobGAEvents request, loaded, noInventory, show, willDisplay, displayed, clicked, closed;
    AdTypes type;
};
constexpr AdmobUnitEvents kInterstitialEvents{"iad",
                                              AdmobGAEvents::LoadInterstitialAd,
                                              AdmobGAEvents::InterstitialAdLoaded,
                                              AdmobGAEvents::InterstitialAdNoInventory,
                                              AdmobGAEvents::ShowInterstitialAd,
                                              AdmobGAEvents::InterstitialAdWillDisplay,
                                              AdmobGAEvents::InterstitialAdDisplayed,
                                              AdmobGAEvents::InterstitialAdClicked,
                                              AdmobGAEvents::InterstitialAdClosed,
                                              AdTypes::Interstitial};
// Video differs from the interstitial in its ad id, its events and the type it announces, not in
// the format requested from the network.
constexpr AdmobUnitEvents kVideoEvents{"vad",
                                       AdmobGAEvents::LoadVideoAd,
                                       AdmobGAEvents::VideoAdLoaded,
                                       AdmobGAEvents::VideoAdNoInventory,
                                       AdmobGAEvents::ShowVideoAd,
                                       AdmobGAEvents::VideoAdWillDisplay,
                                       AdmobGAEvents::VideoAdDisplayed,
                                       AdmobGAEvents::VideoAdClicked,
                                       AdmobGAEvents::VideoAdClosed,
                                       AdTypes::Video};
constexpr AdmobUnitEvents kRewardedEvents{"rad",
                                          AdmobGAEvents::LoadRewardedAd,
                                          AdmobGAEvents::RewardedAdLoaded,
                                          AdmobGAEvents::RewardedAdNoInventory,
                                          AdmobGAEvents::ShowRewardedAd,
                                          AdmobGAEvents::RewardedAdWillDisplay,
                                          AdmobGAEvents::RewardedAdDisplayed,
                                          AdmobGAEvents::RewardedAdClicked,
                                          AdmobGAEvents::RewardedAdClosed,
                                          AdTypes::Rewarded};

// With the video table and the step "Loaded", the debug line reads "QX >> Admob:vad:Loaded".
void AdmobStep(const AdmobUnitEvents& unit, const std::string& step) {
    AdmobDebug(std::string("Admob:") + unit.tag + ":" + step);
}

/// Requests an ad for `unit` unless one is loaded.
void AdmobLoad(int unit, const AdmobUnitEvents& events) {
    AdNetwork& network = AdNetwork::Current();
    // Returning before the log keeps the request event to calls that really reach the network.
    if (unit == 0 || network.IsLoaded(unit)) return;
    AdmobGA_Helper::GA_Log(events.request);
    AdmobStep(events, "LoadRequest");
    network.Load(unit);
}

/// Sends the show call; shows the unit when it is loaded. The show's number, or 0.
int AdmobShow(int unit, const AdmobUnitEvents& events) {
    AdNetwork& network = AdNetwork::Current();
    // Logged before the check below, so attempts with no ad ready are counted too; willDisplay is
    // logged only for a loaded unit.
    AdmobGA_Helper::GA_Log(events.show);
    AdmobStep(events, "ShowCall");
    if (unit == 0 || !network.IsLoaded(unit)) return 0;
    AdmobGA_Helper::GA_Log(events.willDisplay);
    AdmobStep(events, "WillDisplay");
    return network.Show(unit);
}

}  // namespace

// Drops the pending reward but leaves the unit ids alone. With the number at 0 and no callback, a
// later reward report is ignored.
void AdmobAdsManager::ResetState() {
    NotifyReward = nullptr;
    rewardedShow = 0;
}

bool AdmobAdsManager::IsInterstitialAdReady() { return AdNetwork::Current().IsLoaded(interstitial); }
bool AdmobAdsManager::IsVideoAdReady() { return AdNetwork::Current().IsLoaded(videoAd); }
bool AdmobAdsManager::IsRewardedAdReady() { return AdNetwork::Current().IsLoaded(rewardBasedVideo); }

void AdmobAdsManager::LoadInterstitial() { AdmobLoad(interstitial, kInterstitialEvents); }
void AdmobAdsManager::LoadVideo() { AdmobLoad(videoAd, kVideoEvents); }
void AdmobAdsManager::LoadRewardedVideo() { AdmobLoad(rewardBasedVideo, kRewardedEvents); }

void AdmobAdsManager::ShowInterstitial() { AdmobShow(interstitial, kInterstitialEvents); }
void AdmobAdsManager::ShowVideo() { AdmobShow(videoAd, kVideoEvents); }

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate callback) {
    // Stored before the show starts, replacing any earlier callback. If show 7 is playing and this
    // call shows nothing, rewardedShow stays 7, so the reward of show 7 goes to the new callback.
    NotifyReward = std::move(callback);
    if (const int show = AdmobShow(rewardBasedVideo, kRewardedEvents)) {
        rewardedShow = show;
    } else if (!AdNetwork::Current().showing()) {
        // Nothing shown and nothing playing: no report may pay the stored callback.
        rewardedShow = 0;
    }
}

// Initializes the network with the caller's app id and logs both ends of it, but creates no units;
// Start does that.
void AdmobAdsManager::Init(std::string appId) {
    AdmobGA_Helper::GA_Log(AdmobGAEvents::Initializing);
    AdNetwork::Current().Initialize(appId, [self = Ref<AdmobAdsManager>(this)](const auto&) {
        if (self) AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized);
    });
}

void AdmobAdsManager::Start() {
    AdNetwork& network = AdNetwork::Current();
    AdmobGA_Helper::GA_Log(AdmobGAEvents::Initializing);
    network.Initialize(ADMOB_ID.ADMOB_APP_ID, [self = Ref<AdmobAdsManager>(this)](const auto& adapters) {
        if (self) self->Initialized(adapters);
    });
    // All three units share this listener, so OnUnitEvent has to tell them apart by the unit id in
    // the event.
    auto listen = [self = Ref<AdmobAdsManager>(this)](const AdEvent& event) {
        if (self) self->OnUnitEvent(event);
    };
    using platform::sdk::AdFormat;
    interstitial = network.CreateUnit(AdFormat::Interstitial, ADMOB_ID.ADMOB_INTERTITIAL_AD_ID, listen);
    videoAd = network.CreateUnit(AdFormat::Interstitial, ADMOB_ID.ADMOB_VIDEO_AD_ID, listen);
    rewardBasedVideo = network.CreateUnit(AdFormat::Rewarded, ADMOB_ID.ADMOB_REWARDED_AD_ID, listen);
}

void AdmobAdsManager::OnDestroy() {
    AdNetwork& network = AdNetwork::Current();
    // Looping over pointers lets the reset to 0 reach the fields themselves, which stops later
    // loads and shows from using a destroyed unit.
    for (int* unit : {&interstitial, &videoAd, &rewardBasedVideo}) {
        network.DestroyUnit(*unit);
        *unit = 0;
    }
}

void AdmobAdsManager::Initialized(const std::vector<platform::sdk::AdAdapterStatus>& adapters) {
    AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized);
    for (const auto& adapter : adapters) {
        if (adapter.ready) AdmobDebug("Adapter: " + adapter.name + " is initialized.");
        else AdmobDebug("Adapter: " + adapter.description + " not ready.");
    }
    AdmobDebug("Admob:init");
}

void AdmobAdsManager::OnUnitEvent(const AdEvent& event) {
    // Any id that is neither the rewarded nor the video unit falls through to the interstitial
    // table. The result is a reference to one of the three constants, so the address comparisons
    // below work; a copy would break them.
    const AdmobUnitEvents& unit = event.unit == rewardBasedVideo ? kRewardedEvents
                                  : event.unit == videoAd       ? kVideoEvents
                                                                : kInterstitialEvents;
    switch (event.kind) {
        case AdEventKind::Loaded:
            AdmobGA_Helper::GA_Log(unit.loaded);
            AdmobStep(unit, "Loaded");
            // Loaded is the one kind that raises adAvailable; the type tells listeners which unit
            // can now be shown.
            adAvailable.Invoke(unit.type);
            break;
        case AdEventKind::FailedToLoad:
            AdmobGA_Helper::GA_Log(unit.noInventory);
            AdmobStep(unit, "NoInventory :: " + event.message);
            break;
        case AdEventKind::Opening:
            AdmobGA_Helper::GA_Log(unit.displayed);
            AdmobStep(unit, "Displayed");
            break;
        case AdEventKind::Started: AdmobStep(unit, "Started"); break;
        case AdEventKind::Rewarded: OnRewarded(event); break;
        // Closing leaves the stored callback and show number in place, so a reward report that
        // arrives after the close can still pay.
        case AdEventKind::Closed:
            AdmobGA_Helper::GA_Log(unit.closed);
            AdmobStep(unit, "Closed");
            break;
        case AdEventKind::LeftApplication:
            AdmobGA_Helper::GA_Log(unit.clicked);
            // A click on a rewarded ad still logs its analytics event, but writes no debug step.
            if (&unit != &kRewardedEvents) AdmobStep(unit, "Clicked");
            break;
        case AdEventKind::FailedToShow:
            // The service has no event for it: a show that never played pays nothing.
            AdmobStep(unit, "ShowFailed :: " + event.message);
            // Only the failure of the pending show cancels its reward: with rewardedShow at 7, a
            // failure of show 6 changes nothing. The zero test keeps an unnumbered event from
            // matching when nothing is pending.
            if (&unit == &kRewardedEvents && event.show != 0 && event.show == rewardedShow) {
                NotifyReward = nullptr;
                rewardedShow = 0;
            }
            break;
    }
}

void AdmobAdsManager::OnRewarded(const AdEvent& event) {
    if (event.unit != rewardBasedVideo) return;
    // Three conditions must hold: the report has a show number, it equals the pending one, and a
    // callback is stored. With rewardedShow at 7, a report for show 6 is logged as ignored and
    // pays nothing.
    if (event.show == 0 || event.show != rewardedShow || !NotifyReward) {
        AdmobDebug("Admob:rad:Reward ignored: no pending reward for this video");
        return;
    }
    AdmobDebug("give reward to user after watching rAd");
    PayReward(NotifyReward, rewardedShow, event.show);
    // Reached only past the checks above, so ignored reports never count as rewards in analytics.
    AdmobGA_Helper::GA_Log(AdmobGAEvents::RewardedAdReward);
}
