/*
 * Turns an event of the second ad wrapper into its text by position in a fixed table and passes it
 * to the game's shared design-event log. An event outside the table gives an empty name, which
 * stops the log call.
 */
#include "services/TapdaqGAHelper.h"

#include <array>

#include "game_core/state/Constant.h"

namespace {
// Indexed by the numeric value of TapdaqGAEvents, so the order must follow the enum; an entry
// inserted in the middle would shift the name of each later event. LoadVideoAd is 5 and gets the
// sixth entry, "Tapdaq:vAd:Request".
constexpr std::array<std::string_view, 34> kTapdaqEventNames{
    "Tapdaq:Category:Show_D",      "Tapdaq:Overall:Show_D",       "Tapdaq:Init",
    "Tapdaq:Initialized",          "Tapdaq:iAd:Request",          "Tapdaq:vAd:Request",
    "Tapdaq:rAd:Request",          "Tapdaq:iAd:Loaded",           "Tapdaq:vAd:Loaded",
    "Tapdaq:rAd:Loaded",           "Tapdaq:iAd:ShowCall",         "Tapdaq:vAd:ShowCall",
    "Tapdaq:rAd:ShowCall",         "Tapdaq:iAd:WillDisplay",      "Tapdaq:vAd:WillDisplay",
    "Tapdaq:rAd:WillDisplay",      "Tapdaq:iAd:Displayed",        "Tapdaq:vAd:Displayed",
    "Tapdaq:rAd:Displayed",        "Tapdaq:iAd:NoInventory",      "Tapdaq:vAd:NoInventory",
    "Tapdaq:rAd:NoInventory",      "Tapdaq:Overall:Request",      "Tapdaq:Category:Request",
    "Tapdaq:Overall:Loaded",       "Tapdaq:Category:Loaded",      "Tapdaq:Category:NoInventory",
    "Tapdaq:Overall:NoInventory",  "Tapdaq:Category:ShowCall",    "Tapdaq:Overall:ShowCall",
    "Tapdaq:Category:Click",       "Tapdaq:Category:Close",       "Tapdaq:Overall:Click",
    "Tapdaq:Overall:Close"};
}  // namespace

std::string_view TapdaqGAHelper::EventName(TapdaqGAEvents event) {
    const int i = static_cast<int>(event);
    // Values 0 to 33 have a name; AdClicked, AdClosed and AdError, 34 to 36, leave here.
    if (i < 0 || i >= static_cast<int>(kTapdaqEventNames.size())) return {};
    return kTapdaqEventNames[static_cast<std::size_t>(i)];
}

void TapdaqGAHelper::Log(TapdaqGAEvents event) {
    if (const std::string_view name = EventName(event); !name.empty()) Constant::LogDesignEvent(name);
}
