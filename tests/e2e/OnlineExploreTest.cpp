// The explorer's two-game rules: each fault planted in a pair of match logs (as two games keep
// them) is reported by its rule and a pair that holds them breaks nothing; then the command
// itself, two games over a room server in real time: fixed seeds that play clean, and a replay
// of a pair in which one goes home mid-match and the other is given the win.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "explore/Online.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

/// A match log from "at what" lines.
Json LogOf(std::initializer_list<std::pair<double, const char*>> lines) {
    Json out = Json::array();
    for (const auto& [at, what] : lines) out.push_back({{"at", at}, {"what", what}});
    return out;
}

struct CrossCase {
    const char* name;
    Json first, second;
    double firstEnd, secondEnd;
    const char* broken;  // the rule that breaks, or null
};

std::vector<CrossCase> CrossCases() {
    const auto thiefWon = LogOf({{100, "fee 50"}, {110, "design Multiplayer:MatchStart:Theif"},
                                 {150, "reward 100 MultiplayerRewardForTheif"}, {150, "result won Escaped online"}});
    const auto teacherLost = LogOf({{100, "fee 50"}, {110, "design Multiplayer:MatchStart:Teacher"},
                                    {150, "result lost Escaped online"}});
    return {
        {"AgreedResultsPaidOnceHold", thiefWon, teacherLost, 300, 300, nullptr},
        {"BothWonBreaks", thiefWon,
         LogOf({{110, "design Multiplayer:MatchStart:Teacher"}, {150, "reward 70 MultiplayerRewardForTeacher"},
                {150, "result won Escaped online"}}),
         300, 300, explore::rule::kOneResultEach},
        {"ADifferentReasonBreaks", thiefWon,
         LogOf({{110, "design Multiplayer:MatchStart:Teacher"}, {150, "result lost Caught online"}}), 300, 300,
         explore::rule::kOneResultEach},
        {"ASecondResultWithNoMatchBegunBreaks",
         LogOf({{110, "design Multiplayer:MatchStart:Theif"}, {150, "reward 100 MultiplayerRewardForTheif"},
                {150, "result won Escaped online"}, {152, "result lost Escaped online"}}),
         teacherLost, 300, 300, explore::rule::kOneResultEach},
        {"AResultTheOtherNeverSawBreaks", thiefWon, LogOf({{110, "design Multiplayer:MatchStart:Teacher"}}), 300, 300,
         explore::rule::kOneResultEach},
        // The other's run was over: it could not be told.
        {"AResultAfterTheOtherEndedHolds", thiefWon, LogOf({{110, "design Multiplayer:MatchStart:Teacher"}}), 300, 140,
         nullptr},
        {"ARewardTwiceBreaks",
         LogOf({{110, "design Multiplayer:MatchStart:Theif"}, {150, "reward 100 MultiplayerRewardForTheif"},
                {150, "result won Escaped online"}, {151, "reward 100 MultiplayerRewardForTheif"}}),
         teacherLost, 300, 300, explore::rule::kPaidOnce},
        {"AFeeTwiceForOneMatchBreaks",
         LogOf({{100, "fee 50"}, {101, "fee 50"}, {105, "fee 50"}, {110, "design Multiplayer:MatchStart:Theif"},
                {150, "reward 100 MultiplayerRewardForTheif"}, {150, "result won Escaped online"}}),
         teacherLost, 300, 300, explore::rule::kPaidOnce},
        {"ARematchAcceptedThatBeginsOnOneSideBreaks",
         LogOf({{110, "design Multiplayer:MatchStart:Theif"}, {150, "reward 100 MultiplayerRewardForTheif"},
                {150, "result won Escaped online"}, {160, "design Multiplayer:Rematch:InviteResponse:Yes"},
                {161, "design Multiplayer:MatchStart:Theif"}}),
         teacherLost, 300, 300, explore::rule::kRematchOnBoth},
        {"ALeaverWhoseOpponentPlaysOnBreaks", LogOf({{110, "design Multiplayer:MatchStart:Theif"},
                                                     {130, "design Multiplayer:PauseScreen_Home:RealGameplay:Theif"}}),
         LogOf({{110, "design Multiplayer:MatchStart:Teacher"}}), 300, 300, explore::rule::kLeaverEndsIt},
        {"ALeaverWhoseOpponentWinsByItHolds",
         LogOf({{110, "design Multiplayer:MatchStart:Theif"}, {130, "design Multiplayer:PauseScreen_Home:RealGameplay:Theif"}}),
         LogOf({{110, "design Multiplayer:MatchStart:Teacher"}, {133, "reward 70 MultiplayerRewardForTeacher"},
                {133, "result won Left online"}}),
         300, 300, nullptr},
    };
}

TEST(OnlineCrossRules, EachPlantedFaultBreaksItsRule) {
    for (const CrossCase& c : CrossCases()) {
        const auto breaks = explore::CrossRules(c.first, c.firstEnd, c.second, c.secondEnd);
        std::string said;
        for (const auto& b : breaks) said += b.rule + ": " + b.what + "\n";
        if (!c.broken) {
            EXPECT_TRUE(breaks.empty()) << c.name << "\n" << said;
            continue;
        }
        ASSERT_FALSE(breaks.empty()) << c.name;
        for (const auto& b : breaks) EXPECT_EQ(b.rule, c.broken) << c.name << "\n" << said;
    }
}

struct SeedCase {
    const char* name;
    int seed;
    friend void PrintTo(const SeedCase& c, std::ostream* os) { *os << "seed " << c.seed; }
};

// Seeds whose two games meet in an online match: both from the menu, one leaving it from the
// pause; the escape scripts' moments, one leaving.
const SeedCase kSeeds[] = {{"BothFromTheMenu", 1}, {"BothFromTheMenuOneGoesHome", 13}, {"FromTheEscapeScripts", 16}};

struct OnlineExploreTest : ::testing::TestWithParam<SeedCase> {};

TEST_P(OnlineExploreTest, TwoGamesOverARoomServerKeepTheRules) {
    testsupport::TempDir temp;
    const auto r = testsupport::Runner("explore --start online --runs 1 --verbose --seed " +
                                       std::to_string(GetParam().seed) + " --out " + (temp / "out").string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("1 runs, 0 breaks"), std::string::npos) << r.out;
    // Both met: each began an online match.
    for (const char* side : {" first: ", " second: "}) {
        const std::size_t at = r.out.find(side);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find("design Multiplayer:MatchStart:"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Loopback, OnlineExploreTest, ::testing::ValuesIn(kSeeds),
                         [](const ::testing::TestParamInfo<SeedCase>& info) { return std::string(info.param.name); });

struct OnlineExploreReplayTest : ::testing::TestWithParam<int> {};

TEST_P(OnlineExploreReplayTest, PlaysBothSidesTogetherAndTheOneLeftBehindWins) {
    testsupport::TempDir temp;
    // As the explorer writes a pair's replay: the starts, their seeds and each side's script.
    testsupport::WriteBytes(temp / "pair-first.json", R"([{"script": "online_home_thief"}])");
    testsupport::WriteBytes(temp / "pair-second.json", R"([{"script": "online_match_teacher"}])");
    testsupport::WriteBytes(temp / "pair.online.json",
                            R"({"seed": 1, "seconds": 200, "sides": [
                                  {"start": "script:online_home_thief", "seed": 7, "script": "pair-first.json"},
                                  {"start": "script:online_match_teacher", "seed": 7, "script": "pair-second.json"}]})");
    const auto r = testsupport::Runner("explore --verbose --replay " + (temp / "pair.online.json").string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("design Multiplayer:PauseScreen_Home:RealGameplay:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("result won Left online"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 runs, 0 breaks"), std::string::npos) << r.out;
}

// One case: a test of its own, paced by the wall clock as the seeds' are.
INSTANTIATE_TEST_SUITE_P(Loopback, OnlineExploreReplayTest, ::testing::Values(1));

}  // namespace
