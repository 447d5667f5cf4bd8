/*
 * Settles one match entry in two steps: first the payment, by a video already watched or by coins,
 * then a design event chosen by the free-coins flag. Both kinds of payment reach the second step;
 * a short balance leaves before it.
 */
#include "menus/MatchEntryFee.h"

#include <string>

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/sdk/Analytics.h"

bool MatchEntryFee::Charge() {
    const int fee = Constant::MultiplayerFees;
    if (CentralVariables::WatchRewardedVideoToPlay) {
        // A video paid the entry: no coin moved, so no spend is reported.
        CentralVariables::WatchRewardedVideoToPlay = false;
    } else {
        const int balance = PreferenceManager::currentBalance;
        // With a fee of 50, a balance of 49 stops here and leaves the free-coins flag set, while
        // exactly 50 passes and ends at 0.
        if (balance < fee) {
            platform::Log::Warning("the match's entry fee of " + std::to_string(fee) + " coins is not taken: the balance is " +
                                   std::to_string(balance));
            return false;
        }
        PreferenceManager::AddToCurrentBalance(-static_cast<long long>(fee));
        Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(fee),
                                   Constant::MultiplayerFee, Constant::MultiplayerFee);
    }
    if (PreferenceManager::getFreeCoinsReceived()) {
        Constant::LogDesignEvent("Menu:Multiplayer:FeeFromFreeCoins");
        PreferenceManager::setFreeCoinsReceived(0);
    } else {
        Constant::LogDesignEvent("Menu:Multiplayer:FeeDeducted");
    }
    return true;
}
