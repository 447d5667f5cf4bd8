#pragma once

// The online match's entry fee. The menu lets a player in with at least the fee but takes
// nothing; the match takes it when an opponent or the bot is found, and checks the balance
// again then, since it may have changed meanwhile. The matchmaking popup's match-found step
// (ConnectingPopupTextHandling::MatchFound) charges it.

namespace MatchEntryFee {

/// Takes the fee (Constant::MultiplayerFees) from the cached balance, unless a rewarded video
/// paid the entry (CentralVariables::WatchRewardedVideoToPlay, which it clears); sends the fee's
/// resource event when coins were taken, and "Menu:Multiplayer:FeeFromFreeCoins" (clearing the
/// free-coins flag) or "Menu:Multiplayer:FeeDeducted". With fewer coins than the fee it takes nothing, sends nothing,
/// logs why and returns false: the balance never goes below zero, and the caller plays no match.
bool Charge();

}  // namespace MatchEntryFee
