#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "services/AdmobId.h"
#include "services/MediationHandler.h"

namespace platform::sdk {
struct AdAdapterStatus;
struct AdEvent;
}  // namespace platform::sdk

/// The ad interface over the first ad service: three units (interstitial, video and the
/// rewarded video), started by itself, every step reported as a design event.
class AdmobAdsManager : public MediationHandler {
    PL_COMPONENT(AdmobAdsManager, MediationHandler)
    PL_FIELDS(ADMOB_ID)

    /// The pending reward callback, one for the whole class; emptied when it has paid.
    inline static RewardUserDelegate NotifyReward;
    /// The show `NotifyReward` pays for; 0 when none is under way.
    inline static int rewardedShow = 0;

    /// The service identifiers.
    AdmobId ADMOB_ID;

    bool IsInterstitialAdReady() override;
    bool IsVideoAdReady() override;
    bool IsRewardedAdReady() override;
    void LoadInterstitial() override;
    void LoadVideo() override;
    void LoadRewardedVideo() override;
    void ShowInterstitial() override;
    void ShowVideo() override;
    void ShowRewardedVideo(RewardUserDelegate callback) override;

    /// A second way to start the service, with the given application id.
    void Init(std::string appId);

    void Start() override;
    void OnDestroy() override;

    /// The units in the ad network; 0 before the wrapper starts.
    int interstitial = 0;
    int videoAd = 0;
    int rewardBasedVideo = 0;

    /// Forgets the class's pending reward.
    static void ResetState();

private:
    void Initialized(const std::vector<platform::sdk::AdAdapterStatus>& adapters);
    void OnUnitEvent(const platform::sdk::AdEvent& event);
    void OnRewarded(const platform::sdk::AdEvent& event);
};
