/*
 * Drives LeaderboardService on simulated time: a request is queued, Advance moves the clock, and
 * the callback hears the answer once its latency has passed. Scripted answers replace the default
 * one to force a failure or a short latency. The last test uses the shared Current() service
 * instead and lets a world's frames move it through LeaderboardPump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/Leaderboards.h"
#include "support/TestWorld.h"

namespace {

using platform::sdk::LeaderboardAnswer;
using platform::sdk::LeaderboardService;

/// What one callback heard.
struct Heard {
    bool ok = false;
    std::string error;
};

// Each test gets its own signed-out service, so no script or score carries over.
class Leaderboards : public ::testing::Test {
protected:
    // The ASSERT leaves only this helper: after a failed sign-in the calling test still runs on.
    void SignIn() {
        service.Authenticate(nullptr);
        service.Advance(1.0);
        ASSERT_TRUE(service.IsAuthenticated());
    }
    LeaderboardService service;
};

TEST_F(Leaderboards, ASignInIsAnsweredAfterItsLatencyAndNamesTheDeviceAccount) {
    service.SetDeviceAccount("g-42", "Mia");
    std::vector<Heard> heard;
    // The lambda keeps a reference to heard, so heard has to live until the service has answered.
    service.Authenticate([&](bool ok, const std::string& error) { heard.push_back({ok, error}); });
    EXPECT_EQ(service.localUserName(), "") << "signed out until the answer";
    service.Advance(0.2);
    EXPECT_TRUE(heard.empty());
    // Brings the total to 0.4 s, so the default latency must lie between 0.2 and 0.4 s.
    service.Advance(0.2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].ok);
    EXPECT_EQ(heard[0].error, "");
    EXPECT_EQ(service.localUserName(), "Mia");
    EXPECT_EQ(service.localUserId(), "g-42");
}

TEST_F(Leaderboards, AScriptedSignInFailureCarriesItsErrorAndRequestsOnTheWayShareOneAnswer) {
    struct Case {
        LeaderboardAnswer answer;
        bool signedIn;
        std::string error;
    };
    // A failure without a text gets the default "Authentication failed", and a success drops its
    // text even when the script has one.
    const std::vector<Case> cases = {
        {LeaderboardAnswer{0.1, false, "Network unreachable"}, false, "Network unreachable"},
        {LeaderboardAnswer{0.1, false, ""}, false, "Authentication failed"},
        {LeaderboardAnswer{0.1, true, "ignored on success"}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        LeaderboardService s;
        s.ScriptSignIn(c.answer);
        std::vector<Heard> heard;
        // Both requests are made before time moves, so the second joins the first. One scripted
        // answer serves both and nothing stays pending.
        for (int i = 0; i < 2; ++i)
            s.Authenticate([&](bool ok, const std::string& error) { heard.push_back({ok, error}); });
        s.Advance(0.2);
        ASSERT_EQ(heard.size(), 2u);
        for (const Heard& h : heard) {
            EXPECT_EQ(h.ok, c.signedIn);
            EXPECT_EQ(h.error, c.error);
        }
        EXPECT_EQ(s.IsAuthenticated(), c.signedIn);
        EXPECT_EQ(s.pending(), 0u);
    }
}

TEST_F(Leaderboards, AListenerThatAsksAgainStartsAFreshRound) {
    // The script covers one round only: the request made inside the callback gets the default
    // answer, a success.
    service.ScriptSignIn(LeaderboardAnswer{0.1, false, "first"});
    int answers = 0;
    service.Authenticate([&](bool ok, const std::string&) {
        ++answers;
        if (!ok) service.Authenticate([&](bool, const std::string&) { ++answers; });
    });
    // Long enough for the scripted 0.1 s, but the new request must not be answered within the same
    // Advance.
    service.Advance(0.2);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(service.IsAuthenticated());
    service.Advance(0.4);
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(service.IsAuthenticated());
}

TEST_F(Leaderboards, AReportIsRefusedSignedOutOrWithoutABoardAndAFailedOneChangesNothing) {
    std::vector<Heard> heard;
    auto listen = [&](bool ok, const std::string& error) { heard.push_back({ok, error}); };
    service.ReportScore("wins", 3, listen);
    service.Advance(1.0);
    SignIn();
    service.ReportScore("", 3, listen);
    // Scripted after the two refused reports, for the one report that gets as far as being sent.
    // Its empty error becomes "Network error".
    service.ScriptReport(LeaderboardAnswer{0.1, false, ""});
    service.ReportScore("wins", 9, listen);
    service.Advance(1.0);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].error, "Not signed in");
    EXPECT_EQ(heard[1].error, "No leaderboard id");
    EXPECT_EQ(heard[2].error, "Network error");
    for (const Heard& h : heard) EXPECT_FALSE(h.ok);
    EXPECT_FALSE(service.BestScore("wins").has_value());
    EXPECT_TRUE(service.Accepted().empty());
}

TEST_F(Leaderboards, EachBoardKeepsTheBestScoreAccepted) {
    SignIn();
    // The best score comes in the middle, so keeping the first (4) or the last (5) would fail.
    for (int score : {4, 7, 5}) service.ReportScore("wins", score, nullptr);
    service.ReportScore("other", 1, nullptr);
    service.Advance(1.0);
    EXPECT_EQ(service.BestScore("wins"), 7);
    EXPECT_EQ(service.BestScore("other"), 1);
    // Accepted lists the lower scores too: three for "wins" and one for "other".
    EXPECT_EQ(service.Accepted().size(), 4u);
}

TEST_F(Leaderboards, TheScreenOpensOnlyWhenSignedIn) {
    EXPECT_FALSE(service.ShowLeaderboardUI("wins"));
    EXPECT_TRUE(service.ScreensShown().empty());
    SignIn();
    EXPECT_TRUE(service.ShowLeaderboardUI("wins"));
    EXPECT_TRUE(service.ShowLeaderboardUI());
    // A call without a board is recorded as an empty id.
    EXPECT_EQ(service.ScreensShown(), (std::vector<std::string>{"wins", ""}));
}

TEST(LeaderboardPump, AnswersReachTheGameOnTheMainLoopEvenAtTimeScaleZero) {
    // Current() is shared by the whole process, so it is reset here and again at the end.
    LeaderboardService::ResetCurrent();
    testing_support::TestWorld w;
    w->GetOrAddSystem<platform::sdk::LeaderboardPump>();
    // The pump has to count unscaled time, or the answer would never come while the game is
    // paused.
    w->SetTimeScale(0.0f);
    bool answered = false;
    LeaderboardService::Current().Authenticate([&](bool, const std::string&) { answered = true; });
    w.Frame(10);
    EXPECT_FALSE(answered) << "10 frames are 1/6 s";
    // 30 frames in all are 0.5 s, past the default latency.
    w.Frame(20);
    EXPECT_TRUE(answered);
    LeaderboardService::ResetCurrent();
}

}  // namespace
