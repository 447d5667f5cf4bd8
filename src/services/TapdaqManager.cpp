/*
 * Runs three ad units, for interstitials, videos and rewarded videos, behind the common ad
 * interface. Awake creates the units, the load calls ask the network for an ad, and the network
 * answers through OnUnitEvent, which passes each notice to a handler that keeps the loaded flags
 * in step. A reward is paid only when its show number equals the one kept in rewardedShow.
 * Cross-promotion is separate: it works from stored sprites and default pictures and does not go
 * through the units.
 */
#include "services/TapdaqManager.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Browser.h"
#include "platform/ui/Image.h"
#include "services/TapdaqGAHelper.h"

PL_REGISTER(TapdaqManager)

namespace {

using platform::sdk::AdEvent;
using platform::sdk::AdEventKind;
using platform::sdk::AdNetwork;

// The handlers below compare the kind of ad by these texts; a text that matches none of them
// changes no loaded flag.
constexpr const char* kInterstitialType = "INTERSTITIAL";
constexpr const char* kVideoType = "VIDEO";
constexpr const char* kRewardedType = "REWARD_AD";
constexpr const char* kNativeType = "NATIVE_AD";

void TapdaqDebug(const std::string& text) { platform::Log::Debug("QX >> " + text); }

}  // namespace

// These slots are static and outlive each instance. NotifyReward and rewardedShow are cleared
// together because the number says which show the callback belongs to.
void TapdaqManager::ResetState() {
    OverallSpriteSmall = CategorySpriteSmall = OverallSpriteLarge = CategorySpriteLarge = {};
    NotifyTapdaqReady = nullptr;
    NotifyAdAvailable = nullptr;
    NotifyReward = nullptr;
    rewardedShow = 0;
}

void TapdaqManager::Awake() {
    MediationHandler::Awake();
    AdNetwork& network = AdNetwork::Current();
    // Holds a checked reference in place of a raw this, so a notice that comes after the wrapper
    // is destroyed is dropped.
    auto listen = [self = Ref<TapdaqManager>(this)](const AdEvent& event) {
        if (self) self->OnUnitEvent(event);
    };
    using platform::sdk::AdFormat;
    interstitialUnit_ = network.CreateUnit(AdFormat::Interstitial, interstitialTag, listen);
    // Videos use the interstitial format too; the two are told apart by unit number and tag alone.
    videoUnit_ = network.CreateUnit(AdFormat::Interstitial, videoTag, listen);
    rewardedUnit_ = network.CreateUnit(AdFormat::Rewarded, rewardeVideoTag, listen);
}

void TapdaqManager::Start() {
    if (initializeOnStart) InitTapdaq(nullptr, nullptr);
}

// Notices that arrive while the component is disabled are dropped, not queued, so the loaded flags
// can fall behind the network in that time.
void TapdaqManager::OnEnable() { listening_ = true; }
void TapdaqManager::OnDisable() { listening_ = false; }

void TapdaqManager::OnDestroy() {
    AdNetwork& network = AdNetwork::Current();
    // Goes over the addresses of the members, so that each stored unit number itself becomes 0
    // after its release.
    for (int* unit : {&interstitialUnit_, &videoUnit_, &rewardedUnit_}) {
        network.DestroyUnit(*unit);
        *unit = 0;
    }
}

// Both callbacks may be empty, as Start passes them. They are stored before Initialize, so an
// answer that comes at once already finds them; a later call replaces both.
void TapdaqManager::InitTapdaq(AdAvailableDelegate adAvailable, ReadyDelegate ready) {
    TapdaqGAHelper::Log(TapdaqGAEvents::Initializing);
    NotifyAdAvailable = std::move(adAvailable);
    NotifyTapdaqReady = std::move(ready);
    // No consent statuses are passed here: the network keeps the answer the privacy panel gave it.
    AdNetwork::Current().Initialize("", [self = Ref<TapdaqManager>(this)](const auto&) {
        if (self && self->listening_) self->OnConfigurationLoaded();
    });
}

// Tests the tags in a fixed order, so if two hold the same text the rewarded unit wins over the
// video one, and the video one over the interstitial. 0 means that no unit has the tag.
int TapdaqManager::UnitOfTag(const std::string& tag) const {
    if (tag == rewardeVideoTag) return rewardedUnit_;
    if (tag == videoTag) return videoUnit_;
    if (tag == interstitialTag) return interstitialUnit_;
    return 0;
}

void TapdaqManager::LoadAd(AdTypes type) {
    switch (type) {
        case AdTypes::Video: LoadVideo(); break;
        case AdTypes::Interstitial: LoadInterstitial(); break;
        case AdTypes::Rewarded: LoadRewardedVideo(); break;
        default: break;
    }
}

void TapdaqManager::LoadInterstitial() {
    // The flag is set by the Loaded notice, not by this call, so a second call before that notice
    // asks the network again.
    if (IsInterstitialAdLoaded) return;
    TapdaqGAHelper::Log(TapdaqGAEvents::LoadInterstitialAd);
    TapdaqDebug("Load Interstitial With Tag:" + interstitialTag);
    AdNetwork::Current().Load(interstitialUnit_);
}

void TapdaqManager::LoadVideo() {
    if (IsVideoAdLoaded) return;
    TapdaqGAHelper::Log(TapdaqGAEvents::LoadVideoAd);
    TapdaqDebug("Load Video With Tag:" + videoTag);
    AdNetwork::Current().Load(videoUnit_);
}

void TapdaqManager::LoadRewardedVideo() {
    if (IsRewardedAdLoaded) return;
    TapdaqGAHelper::Log(TapdaqGAEvents::LoadRewardedAd);
    TapdaqDebug("Load Rewarded Video With Tag:" + rewardeVideoTag);
    AdNetwork::Current().Load(rewardedUnit_);
}

void TapdaqManager::ShowInterstitial() {
    // Records the attempt, so it is sent even when no ad is loaded. The flag is then cleared
    // without waiting for the Opening notice, so a second call does not show the same ad again.
    TapdaqGAHelper::Log(TapdaqGAEvents::ShowInterstitialAd);
    if (IsInterstitialAdLoaded) AdNetwork::Current().Show(interstitialUnit_);
    IsInterstitialAdLoaded = false;
}

void TapdaqManager::ShowVideo() {
    TapdaqGAHelper::Log(TapdaqGAEvents::ShowVideoAd);
    if (IsVideoAdLoaded) AdNetwork::Current().Show(videoUnit_);
    IsVideoAdLoaded = false;
}

void TapdaqManager::ShowRewardedVideo(RewardUserDelegate callback) {
    NotifyReward = std::move(callback);
    TapdaqGAHelper::Log(TapdaqGAEvents::ShowRewardedAd);
    AdNetwork& network = AdNetwork::Current();
    // Show answers with a number for the new show, and only a non-zero one is kept. If it answers
    // 7, rewardedShow becomes 7 and a reward notice for 7 pays this callback.
    if (IsRewardedAdLoaded) {
        // The flag can outlive the ad only while the wrapper missed notices; then nothing shows.
        if (const int show = network.Show(rewardedUnit_)) rewardedShow = show;
    } else {
        TapdaqDebug("Rewarded Video With Tag:" + rewardeVideoTag + " Not Ready");
        // With no ad on the screen the number is cleared, so a late reward of an old show cannot
        // pay the new callback. While an ad is showing its number stays, and its reward pays the
        // callback just stored.
        if (!network.showing()) rewardedShow = 0;
    }
    IsRewardedAdLoaded = false;
}

void TapdaqManager::OnUnitEvent(const AdEvent& event) {
    if (!listening_) return;
    // Any unit other than the rewarded and video ones counts as interstitial; this holds because
    // the listener is given only to the three units made in Awake.
    const std::string type = event.unit == rewardedUnit_ ? kRewardedType
                             : event.unit == videoUnit_  ? kVideoType
                                                         : kInterstitialType;
    const std::string& tag = event.unitId;
    switch (event.kind) {
        case AdEventKind::Loaded: OnAdAvailable(type, tag); break;
        case AdEventKind::FailedToLoad:
            TapdaqDebug("Ad not available: " + type + " " + tag + " :: " + event.message);
            OnAdNotAvailable(type, tag);
            break;
        case AdEventKind::Opening:
            // One Opening notice drives both steps: the first only logs, the second also clears
            // the loaded flag.
            OnWillDisplay(type, tag);
            OnDidDisplay(type, tag);
            break;
        case AdEventKind::Started: break;
        case AdEventKind::Rewarded:
            // The show number goes along, so that the reward can be matched to the callback stored
            // for that show.
            if (event.unit == rewardedUnit_) OnRewardValidated(event.show);
            break;
        // Closing starts no new load; the next one is left to the caller.
        case AdEventKind::Closed: TapdaqDebug("Ad closed: " + type + " " + tag); break;
        case AdEventKind::LeftApplication: TapdaqDebug("Ad clicked: " + type + " " + tag); break;
        case AdEventKind::FailedToShow: OnError(type, tag, event.message, event.show); break;
    }
}

void TapdaqManager::OnConfigurationLoaded() {
    TapdaqGAHelper::Log(TapdaqGAEvents::Initialized);
    TapdaqDebug("Tapdaq configuration loaded");
    if (NotifyTapdaqReady) NotifyTapdaqReady();
}

void TapdaqManager::OnAdAvailable(const std::string& adType, const std::string& tag) {
    TapdaqDebug("Ad available: " + adType + " " + tag);
    AdTypes kind;
    if (adType == kVideoType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::VideoAdLoaded);
        IsVideoAdLoaded = true;
        kind = AdTypes::Video;
    } else if (adType == kRewardedType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::RewardedAdLoaded);
        IsRewardedAdLoaded = true;
        kind = AdTypes::Rewarded;
    } else if (adType == kInterstitialType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::InterstitialAdLoaded);
        IsInterstitialAdLoaded = true;
        kind = AdTypes::Interstitial;
    } else {
        // Must leave here, as this branch gives kind no value.
        return;
    }
    // The loaded flag is already set, so a listener may show the ad at once. The callback given to
    // InitTapdaq runs first, then the event shared by the provider wrappers.
    if (NotifyAdAvailable) NotifyAdAvailable(kind);
    adAvailable.Invoke(kind);
}

void TapdaqManager::OnAdNotAvailable(const std::string& adType, const std::string& tag) {
    // Native ads have no loaded flag, so only the lack of an ad is logged, by tag; a tag that is
    // neither of the two logs nothing.
    if (adType == kNativeType) {
        if (tag == CrossPromotionTagCategory) TapdaqGAHelper::Log(TapdaqGAEvents::CPCategoryNoInventory);
        else if (tag == CrossPromotionTagOverall) TapdaqGAHelper::Log(TapdaqGAEvents::CPOverallNoInventory);
        return;
    }
    // A failed load clears the flag of its kind, so the next load call passes the loaded test and
    // reaches the network.
    if (adType == kVideoType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::VideoAdNoInventory);
        IsVideoAdLoaded = false;
    } else if (adType == kRewardedType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::RewardedAdNoInventory);
        IsRewardedAdLoaded = false;
    } else if (adType == kInterstitialType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::InterstitialAdNoInventory);
        IsInterstitialAdLoaded = false;
    }
}

void TapdaqManager::OnWillDisplay(const std::string& adType, const std::string& tag) {
    (void)tag;
    if (adType == kVideoType) TapdaqGAHelper::Log(TapdaqGAEvents::VideoAdWillDisplay);
    else if (adType == kRewardedType) TapdaqGAHelper::Log(TapdaqGAEvents::RewardedAdWillDisplay);
    else if (adType == kInterstitialType) TapdaqGAHelper::Log(TapdaqGAEvents::InterstitialAdWillDisplay);
}

void TapdaqManager::OnDidDisplay(const std::string& adType, const std::string& tag) {
    (void)tag;
    if (adType == kVideoType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::VideoAdDisplayed);
        IsVideoAdLoaded = false;
    } else if (adType == kRewardedType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::RewardedAdDisplayed);
        IsRewardedAdLoaded = false;
    } else if (adType == kInterstitialType) {
        TapdaqGAHelper::Log(TapdaqGAEvents::InterstitialAdDisplayed);
        IsInterstitialAdLoaded = false;
    }
}

void TapdaqManager::OnRewardValidated(int show) {
    // PayReward empties the callback and rewardedShow before it runs the reward, so a second
    // notice for the same show ends in the debug line.
    if (!PayReward(NotifyReward, rewardedShow, show)) TapdaqDebug("Reward ignored: no pending reward for this video");
}

void TapdaqManager::OnError(const std::string& adType, const std::string& tag, const std::string& message, int show) {
    platform::Log::Error("QX >> Tapdaq error: " + adType + " " + tag + " :: " + message);
    // A show that never played pays nothing.
    if (adType == kRewardedType && show != 0 && show == rewardedShow) {
        // A failure of another show, say 4 while 5 is pending, does not get here, and the reward
        // for 5 can still be paid.
        NotifyReward = nullptr;
        rewardedShow = 0;
    }
}

bool TapdaqManager::IsCPLoaded(AdTypes type, AdSizes size) const {
    // Stays null for any other kind or size, which then counts as not loaded.
    const platform::Sprite* sprite = nullptr;
    if (type == AdTypes::CPOverAll) sprite = size == AdSizes::Small ? &OverallSpriteSmall
                                             : size == AdSizes::Large ? &OverallSpriteLarge
                                                                      : nullptr;
    else if (type == AdTypes::CPCategory) sprite = size == AdSizes::Small ? &CategorySpriteSmall
                                                   : size == AdSizes::Large ? &CategorySpriteLarge
                                                                            : nullptr;
    return sprite && !sprite->empty();
}

void TapdaqManager::LoadCrossPromotion(AdTypes type, AdSizes size) {
    if (IsCPLoaded(type, size)) {
        TapdaqDebug("Cross promotion already loaded");
        return;
    }
    CPLoadingSize = size;
    if (type == AdTypes::CPOverAll) TapdaqGAHelper::Log(TapdaqGAEvents::LoadCPOverall);
    else if (type == AdTypes::CPCategory) TapdaqGAHelper::Log(TapdaqGAEvents::LoadCPCategory);
}

void TapdaqManager::ShowCrosspromotionAd(platform::Image* image, AdTypes type, AdSizes size) {
    const bool overall = type == AdTypes::CPOverAll;
    if (IsCPLoaded(type, size)) {
        // IsCPLoaded is true only for the small and large sizes of the two cross-promotion kinds,
        // so here a size that is not small is large, and a kind that is not overall is category.
        const bool small = size == AdSizes::Small;
        if (image) image->sprite = overall ? (small ? OverallSpriteSmall : OverallSpriteLarge)
                                           : (small ? CategorySpriteSmall : CategorySpriteLarge);
        TapdaqGAHelper::Log(overall ? TapdaqGAEvents::CPOverallShow : TapdaqGAEvents::CPCategoryShow);
        return;
    }
    // The large default picture decides for both sizes: when it is empty, a small request draws
    // and logs nothing either.
    if (DefaultCPImageLarge.empty()) return;
    if (image && size == AdSizes::Small) image->sprite = DefaultCPImageSmall;
    else if (image && size == AdSizes::Large) image->sprite = DefaultCPImageLarge;
    // Keeps default pictures apart from loaded ones in the event log; it is sent even when image
    // is null.
    TapdaqGAHelper::Log(overall ? TapdaqGAEvents::CPOverallShow_D : TapdaqGAEvents::CPCategoryShow_D);
}

void TapdaqManager::CrosspromotionAction(const std::string& action, AdTypes type) {
    const bool overall = type == AdTypes::CPOverAll;
    // Actions are matched by exact text; any other word does nothing.
    if (action == "GetItNow") {
        TapdaqGAHelper::Log(overall ? TapdaqGAEvents::CPOverallClick : TapdaqGAEvents::CPCategoryClick);
        // Tests the large picture whatever size was shown, so a loaded small one alone still leads
        // to the default link.
        if (!IsCPLoaded(type, AdSizes::Large)) {
            platform::sdk::Browser::OpenURL(DefaultCPURL);
        }
    } else if (action == "Cancel") {
        TapdaqGAHelper::Log(overall ? TapdaqGAEvents::CPOverallClose : TapdaqGAEvents::CPCategoryClose);
    }
}
