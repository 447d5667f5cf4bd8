/*
 * Turns a step of the ad wrapper into a named design event and sends it through Constant. The
 * enum's number serves directly as the index into a fixed table of names, so no switch or map is
 * needed.
 */
#include "services/AdmobGA_Helper.h"

#include <array>

#include "game_core/state/Constant.h"

namespace {
// The order must follow the numbers of AdmobGAEvents: RewardedAdReward = 21 picks
// "Admob:rAd:Reward". A name inserted in the middle would shift the ones after it.
constexpr std::array<std::string_view, 30> kAdmobEventNames{
    "Admob:Initializing",        "Admob:Initialized",          "Admob:iAd:Request",
    "Admob:vAd:Request",         "Admob:rAd:Request",          "Admob:iAd:Loaded",
    "Admob:vAd:Loaded",          "Admob:rAd:Loaded",           "Admob:iAd:ShowCall",
    "Admob:vAd:ShowCall",        "Admob:rAd:ShowCall",         "Admob:iAd:WillDisplay",
    "Admob:vAd:WillDisplay",     "Admob:rAd:WillDisplay",      "Admob:iAd:Displayed",
    "Admob:vAd:Displayed",       "Admob:rAd:Displayed",        "Admob:iAd:NoInventory",
    "Admob:vAd:NoInventory",     "Admob:rAd:NoInventory",      "Admob:rAd:Started",
    "Admob:rAd:Reward",          "Admob:iAd:Clicked",          "Admob:vAd:Clicked",
    "Admob:rAd:Clicked",         "Admob:iAd:Closed",           "Admob:vAd:Closed",
    "Admob:rAd:Closed",          "Admob:Adapters:Initialized", "Admob:Adapters:NotInitialized"};
}  // namespace

void AdmobGA_Helper::LogGAEvent(std::string_view text) { Constant::LogDesignEvent(text); }

std::string_view AdmobGA_Helper::EventName(AdmobGAEvents event) {
    const int i = static_cast<int>(event);
    // Checked as a signed int, so a negative value is caught before the cast to size_t makes it
    // huge; 29 is the last valid index.
    if (i < 0 || i >= static_cast<int>(kAdmobEventNames.size())) return {};
    return kAdmobEventNames[static_cast<std::size_t>(i)];
}

void AdmobGA_Helper::GA_Log(AdmobGAEvents event) {
    if (const std::string_view name = EventName(event); !name.empty()) LogGAEvent(name);
}
