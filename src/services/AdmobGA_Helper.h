#pragma once

#include <string_view>

#include "platform/core/Enum.h"

/// The steps of the first provider wrapper that it reports as design events.
PL_ENUM(AdmobGAEvents, Initializing = 0, Initialized = 1, LoadInterstitialAd = 2, LoadVideoAd = 3,
        LoadRewardedAd = 4, InterstitialAdLoaded = 5, VideoAdLoaded = 6, RewardedAdLoaded = 7,
        ShowInterstitialAd = 8, ShowVideoAd = 9, ShowRewardedAd = 10, InterstitialAdWillDisplay = 11,
        VideoAdWillDisplay = 12, RewardedAdWillDisplay = 13, InterstitialAdDisplayed = 14, VideoAdDisplayed = 15,
        RewardedAdDisplayed = 16, InterstitialAdNoInventory = 17, VideoAdNoInventory = 18,
        RewardedAdNoInventory = 19, RewardedAdStarted = 20, RewardedAdReward = 21, InterstitialAdClicked = 22,
        VideoAdClicked = 23, RewardedAdClicked = 24, InterstitialAdClosed = 25, VideoAdClosed = 26,
        RewardedAdClosed = 27, AdaptersInitialized = 28, AdaptersNotInitialized = 29)

/// The ad wrappers' analytics helper.
class AdmobGA_Helper {
public:
    AdmobGA_Helper() = delete;
    /// Forwards `text` unchanged as a design event.
    static void LogGAEvent(std::string_view text);
    /// Sends the design event of `event`; a value without a name sends nothing.
    static void GA_Log(AdmobGAEvents event);
    /// The design event of `event`; empty for a value outside the table.
    static std::string_view EventName(AdmobGAEvents event);
};
