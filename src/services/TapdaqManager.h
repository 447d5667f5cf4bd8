#pragma once

#include <functional>
#include <string>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"
#include "services/AdKinds.h"
#include "services/MediationHandler.h"

namespace platform {
class Image;
}
namespace platform::sdk {
struct AdEvent;
}

/// The ad interface over a tag-based mediation service: ads are loaded and shown by placement
/// tag, one ready flag per kind follows the service's notices, and every step is reported as a
/// design event. It also carries a native cross-promotion part.
class TapdaqManager : public MediationHandler {
    PL_COMPONENT(TapdaqManager, MediationHandler)
    PL_FIELDS(interstitialTag, videoTag, rewardeVideoTag, CrossPromotionTagOverall, CrossPromotionTagCategory,
              CPLoadingSize, DefaultCPImageLarge, DefaultCPImageSmall, DefaultCPURL, initializeOnStart)

    using ReadyDelegate = std::function<void()>;
    using AdAvailableDelegate = std::function<void(AdTypes)>;

    std::string interstitialTag = "iadvert";
    std::string videoTag = "vadvert";
    std::string rewardeVideoTag = "radvert";
    std::string CrossPromotionTagOverall = "overall";
    std::string CrossPromotionTagCategory = "category";

    /// The cross-promotion images per kind and size, one set for the whole class.
    inline static platform::Sprite OverallSpriteSmall, CategorySpriteSmall, OverallSpriteLarge, CategorySpriteLarge;
    /// Handed over at initialisation: the service is up; an ad of a kind became available.
    inline static ReadyDelegate NotifyTapdaqReady;
    inline static AdAvailableDelegate NotifyAdAvailable;
    /// The pending reward callback, one for the whole class; emptied when it has paid.
    inline static RewardUserDelegate NotifyReward;
    /// The show `NotifyReward` pays for; 0 when none is under way.
    inline static int rewardedShow = 0;

    /// The size of the last cross-promotion request.
    AdSizes CPLoadingSize = AdSizes::Small;
    bool IsInterstitialAdLoaded = false;
    bool IsVideoAdLoaded = false;
    bool IsRewardedAdLoaded = false;
    platform::Sprite DefaultCPImageLarge;
    platform::Sprite DefaultCPImageSmall;
    std::string DefaultCPURL;
    /// Starts the service when the wrapper starts (nothing else does), with no callbacks.
    bool initializeOnStart = true;

    bool IsInterstitialAdReady() override { return IsInterstitialAdLoaded; }
    bool IsVideoAdReady() override { return IsVideoAdLoaded; }
    bool IsRewardedAdReady() override { return IsRewardedAdLoaded; }
    void LoadInterstitial() override;
    void LoadVideo() override;
    void LoadRewardedVideo() override;
    void ShowInterstitial() override;
    void ShowVideo() override;
    void ShowRewardedVideo(RewardUserDelegate callback) override;

    /// Stores the two callbacks and starts the service.
    void InitTapdaq(AdAvailableDelegate adAvailable, ReadyDelegate ready);
    /// Loads an ad of `type`: video, interstitial or rewarded; other kinds do nothing.
    void LoadAd(AdTypes type);

    bool IsCPLoaded(AdTypes type, AdSizes size) const;
    void LoadCrossPromotion(AdTypes type, AdSizes size);
    void ShowCrosspromotionAd(platform::Image* image, AdTypes type, AdSizes size);
    /// The cross-promotion's buttons: "GetItNow" or "Cancel".
    void CrosspromotionAction(const std::string& action, AdTypes type);

    // The service's notifications, by its ad-type text ("INTERSTITIAL", "VIDEO", "REWARD_AD",
    // "NATIVE_AD") and placement tag.
    void OnConfigurationLoaded();
    void OnAdAvailable(const std::string& adType, const std::string& tag);
    void OnAdNotAvailable(const std::string& adType, const std::string& tag);
    void OnWillDisplay(const std::string& adType, const std::string& tag);
    void OnDidDisplay(const std::string& adType, const std::string& tag);
    void OnRewardValidated(int show);
    void OnError(const std::string& adType, const std::string& tag, const std::string& message, int show);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Forgets the class's shared slots.
    static void ResetState();

private:
    void OnUnitEvent(const platform::sdk::AdEvent& event);
    int UnitOfTag(const std::string& tag) const;
    bool listening_ = false;
    int interstitialUnit_ = 0, videoUnit_ = 0, rewardedUnit_ = 0;
};
