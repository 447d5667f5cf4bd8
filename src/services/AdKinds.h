#pragma once

#include "platform/core/Enum.h"

/// The kinds of ad a provider serves; the first two are native cross-promotion ads.
PL_ENUM(AdTypes, CPOverAll = 0, CPCategory = 1, Video = 2, Interstitial = 3, Rewarded = 4)

/// The size of a cross-promotion image.
PL_ENUM(AdSizes, Small = 0, Medium = 1, Large = 2)
