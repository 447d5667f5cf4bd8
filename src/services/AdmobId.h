#pragma once

#include <string>

#include "platform/core/Reflection.h"

/// The first ad service's identifiers, set in the editor.
struct AdmobId {
    PL_RECORD(AdmobId, ADMOB_APP_ID, ADMOB_INTERTITIAL_AD_ID, ADMOB_VIDEO_AD_ID, ADMOB_REWARDED_AD_ID)

    std::string ADMOB_APP_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    std::string ADMOB_VIDEO_AD_ID;
    std::string ADMOB_REWARDED_AD_ID;
};
