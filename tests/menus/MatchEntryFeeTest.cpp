/*
 * Drives MatchEntryFee::Charge through both ways of paying: 50 coins from the balance, or one
 * entry earned by a rewarded video. Each test sets the balance, charges, then checks the balance
 * together with the analytics events the fixture collected.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MatchEntryFee.h"
#include "platform/core/Log.h"
#include "platform/sdk/Analytics.h"

namespace {

class MatchEntryFeeCharge : public GameCoreFixture {
protected:
    // Events pile up across the cases of a looped test, so the caller there compares the count
    // before and after each charge.
    int FeeEvents() {
        int n = 0;
        for (const auto& e : events())
            n += e.kind == platform::sdk::AnalyticsEventKind::Resource && e.itemId == "MultiplayerFees";
        return n;
    }
    bool DesignSent(const std::string& id) {
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id) return true;
        return false;
    }
};

/// The balance the menu let in may have shrunk by the time a match is found.
TEST_F(MatchEntryFeeCharge, TheBalanceIsCheckedAgainWhenChargedAndNeverGoesBelowZero) {
    struct Case {
        int balance;
        bool charged;
        int after;
    };
    // The cases sit around the fee: 49 is one coin short and stays 49, 50 is just enough and
    // leaves 0, and 120 leaves 70.
    for (const Case c : {Case{49, false, 49}, Case{0, false, 0}, Case{50, true, 0}, Case{120, true, 70}}) {
        SCOPED_TRACE(c.balance);
        PreferenceManager::SetCurrentBalance(c.balance);
        const int before = FeeEvents();
        EXPECT_EQ(MatchEntryFee::Charge(), c.charged);
        // The static field and the getter are both read, so a charge that updates only one of them
        // fails here.
        EXPECT_EQ(PreferenceManager::currentBalance, c.after);
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), c.after);
        EXPECT_EQ(FeeEvents() - before, c.charged ? 1 : 0);
    }
    EXPECT_TRUE(platform::Log::Contains("is not taken: the balance is 49"));
}

TEST_F(MatchEntryFeeCharge, AnEntryPaidByAVideoTakesNoCoinsOnceAndFreeCoinsAreNamed) {
    // 30 coins are below the fee, so only the video flag can let this charge through. The charge
    // clears the flag, and the second call is then refused on the same 30 coins.
    PreferenceManager::SetCurrentBalance(30);
    CentralVariables::WatchRewardedVideoToPlay = true;
    EXPECT_TRUE(MatchEntryFee::Charge());
    EXPECT_EQ(PreferenceManager::currentBalance, 30);
    EXPECT_FALSE(CentralVariables::WatchRewardedVideoToPlay);
    EXPECT_EQ(FeeEvents(), 0) << "no coin moved, so no spend is reported";
    EXPECT_TRUE(DesignSent("Menu:Multiplayer:FeeDeducted"));
    EXPECT_FALSE(MatchEntryFee::Charge()) << "the video paid one entry only";

    PreferenceManager::SetCurrentBalance(100);
    // The mark is used up by the charge: set to 1 here, it reads false afterwards.
    PreferenceManager::setFreeCoinsReceived(1);
    EXPECT_TRUE(MatchEntryFee::Charge());
    EXPECT_TRUE(DesignSent("Menu:Multiplayer:FeeFromFreeCoins"));
    EXPECT_FALSE(PreferenceManager::getFreeCoinsReceived());
}

}  // namespace
