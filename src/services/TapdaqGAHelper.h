#pragma once

#include <string_view>

#include "platform/core/Enum.h"

/// The steps of the second provider wrapper that it reports as design events; the last three
/// have no event.
PL_ENUM(TapdaqGAEvents, CPCategoryShow_D = 0, CPOverallShow_D = 1, Initializing = 2, Initialized = 3,
        LoadInterstitialAd = 4, LoadVideoAd = 5, LoadRewardedAd = 6, InterstitialAdLoaded = 7, VideoAdLoaded = 8,
        RewardedAdLoaded = 9, ShowInterstitialAd = 10, ShowVideoAd = 11, ShowRewardedAd = 12,
        InterstitialAdWillDisplay = 13, VideoAdWillDisplay = 14, RewardedAdWillDisplay = 15,
        InterstitialAdDisplayed = 16, VideoAdDisplayed = 17, RewardedAdDisplayed = 18,
        InterstitialAdNoInventory = 19, VideoAdNoInventory = 20, RewardedAdNoInventory = 21, LoadCPOverall = 22,
        LoadCPCategory = 23, CPOverallLoaded = 24, CPCategoryLoaded = 25, CPCategoryNoInventory = 26,
        CPOverallNoInventory = 27, CPCategoryShow = 28, CPOverallShow = 29, CPCategoryClick = 30,
        CPCategoryClose = 31, CPOverallClick = 32, CPOverallClose = 33, AdClicked = 34, AdClosed = 35, AdError = 36)

/// The second provider wrapper's analytics helper.
class TapdaqGAHelper {
public:
    TapdaqGAHelper() = delete;
    /// Sends the design event of `event`; values without a name send nothing.
    static void Log(TapdaqGAEvents event);
    /// The design event of `event`; empty when it has none.
    static std::string_view EventName(TapdaqGAEvents event);
};
