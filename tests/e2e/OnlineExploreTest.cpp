// The explorer's two-game rules: each fault planted in a pair of match logs (as two games keep
// them) is reported by its rule and a pair that holds them breaks nothing; then the command
// itself, two games over a room server in real time: fixed seeds that play clean, and a replay
// of a pair in which one goes home mid-match and the other is given the win.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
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
        // An opponent who leaves in the versus intro: a match found, its fee taken, won by the
        // leave before it began; then a match found and cancelled in its intro, its fee kept.
        {"AMatchFoundAndLeftBeforeItBeganHolds",
         LogOf({{100, "design Multiplayer:MatchFound:Theif"}, {100, "fee 50"}, {110, "design Multiplayer:MatchStart:Theif"},
                {150, "reward 100 MultiplayerRewardForTheif"}, {150, "result won Escaped online"},
                {200, "design Multiplayer:MatchFound:Neighbor"}, {200, "fee 50"},
                {202, "reward 70 MultiplayerRewardForTeacher"}, {202, "result won Left online"},
                {230, "design Multiplayer:MatchFound:Neighbor"}, {230, "fee 50"}}),
         teacherLost, 300, 300, nullptr},
        // He goes home from the first match, she wins it by his leave; in the next he wins by
        // hers, as she leaves its versus intro for a private search. Each left one match with
        // no result of it, so their first results are of two matches.
        {"EachWinsAMatchTheOtherLeftHolds",
         LogOf({{100, "design Multiplayer:MatchFound:Theif"}, {100, "fee 50"}, {110, "design Multiplayer:MatchStart:Theif"},
                {130, "design Multiplayer:PauseScreen_Home:RealGameplay:Theif"},
                {150, "design Multiplayer:MatchFound:Neighbor"}, {150, "fee 50"}, {153, "opponent left"},
                {153, "reward 70 MultiplayerRewardForTeacher"}, {153, "result won Left online"}}),
         LogOf({{100.5, "design Multiplayer:MatchFound:Neighbor"}, {100.5, "fee 50"},
                {112, "design Multiplayer:MatchStart:Teacher"}, {130.5, "opponent left"},
                {130.5, "reward 70 MultiplayerRewardForTeacher"}, {130.5, "result won Left online"},
                {151, "design Multiplayer:MatchFound:Theif"}, {151, "fee 50"}}),
         300, 300, nullptr},
        // A leave told to both: each was shown the other's leave as his win.
        {"BothWonOneMatchByTheLeaveBreaks",
         LogOf({{100, "design Multiplayer:MatchFound:Theif"}, {100, "fee 50"}, {110, "design Multiplayer:MatchStart:Theif"},
                {130, "reward 100 MultiplayerRewardForTheif"}, {130, "result won Left online"}}),
         LogOf({{100.5, "design Multiplayer:MatchFound:Neighbor"}, {100.5, "fee 50"},
                {112, "design Multiplayer:MatchStart:Teacher"}, {130.5, "reward 70 MultiplayerRewardForTeacher"},
                {130.5, "result won Left online"}}),
         300, 300, explore::rule::kOneResultEach},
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
        // Both go home from their pauses in the same instant: neither hears of the other's leave,
        // and each match ends by its own.
        {"TwoLeavesThatCrossHold",
         LogOf({{110, "design Multiplayer:MatchStart:Theif"}, {130, "design Multiplayer:PauseScreen_Home:RealGameplay:Theif"}}),
         LogOf({{110, "design Multiplayer:MatchStart:Teacher"},
                {130.05, "design Multiplayer:PauseScreen_Home:RealGameplay:Neighbor"}}),
         300, 300, nullptr},
        // She heard of his leave and went home from her pause later with no result shown.
        {"ALeaveHeardWithNoResultBeforeGoingHomeBreaks",
         LogOf({{110, "design Multiplayer:MatchStart:Theif"}, {130, "design Multiplayer:PauseScreen_Home:RealGameplay:Theif"}}),
         LogOf({{110, "design Multiplayer:MatchStart:Teacher"}, {130.1, "opponent left"},
                {131, "design Multiplayer:PauseScreen_Home:RealGameplay:Neighbor"}}),
         300, 300, explore::rule::kLeaverEndsIt},
        // A rematch under way: the leave ends it too, though the first match had its result.
        {"ALeaverWhoseOpponentPlaysOnInARematchBreaks",
         LogOf({{110, "design Multiplayer:MatchStart:Theif"}, {150, "reward 100 MultiplayerRewardForTheif"},
                {150, "result won Escaped online"}, {160, "design Multiplayer:Rematch:InviteResponse:Yes"},
                {175, "design Multiplayer:MatchStart:Theif"},
                {190, "design Multiplayer:PauseScreen_Home:RealGameplay:Theif"}}),
         LogOf({{110, "design Multiplayer:MatchStart:Teacher"}, {150, "result lost Escaped online"},
                {175, "design Multiplayer:MatchStart:Teacher"}}),
         300, 300, explore::rule::kLeaverEndsIt},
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

// Each game's clock starts with its own process: the second's, 12 game s after the first's
// (1.5 wall s at 8 game s a wall second), is read on the first's by the lines' wall clock. Read
// on hers, his win by her leave, 29 s after it, would be 41 s late.
TEST(OnlineCrossRules, ReadTheSecondsLogOnTheFirstsClock) {
    auto line = [](double at, double clockStart, const char* what) {
        return Json{{"at", at}, {"wall", clockStart + at / 8}, {"what", what}};
    };
    const Json first = {line(110, 1000, "design Multiplayer:MatchStart:Theif"),
                        line(159, 1000, "reward 100 MultiplayerRewardForTheif"),
                        line(159, 1000, "result won Left online")};
    const Json second = {line(98, 1001.5, "design Multiplayer:MatchStart:Teacher"),
                         line(118, 1001.5, "design Multiplayer:PauseScreen_Home:RealGameplay:Neighbor")};
    double secondEnd = 288;
    const Json onFirst = explore::OnFirstClock(first, second, 8, secondEnd);
    ASSERT_EQ(onFirst.size(), 2u);
    EXPECT_NEAR(onFirst[0].at("at").get<double>(), 110, 1e-6);
    EXPECT_NEAR(onFirst[1].at("at").get<double>(), 130, 1e-6);
    EXPECT_NEAR(secondEnd, 300, 1e-6);
    std::string said;
    for (const auto& b : explore::CrossRules(first, 300, onFirst, secondEnd)) said += b.rule + ": " + b.what + "\n";
    EXPECT_EQ(said, "");
    // Lines with no wall clock are read as they stand.
    double end = 288;
    EXPECT_EQ(explore::OnFirstClock(LogOf({{110, "fee 50"}}), LogOf({{98, "fee 50"}}), 8, end), LogOf({{98, "fee 50"}}));
    EXPECT_EQ(end, 288);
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

struct MinutesCase {
    const char* name;
    const char* args;
    bool freshSeeds;  // no --seed: the pairs' seeds come from the clock
    friend void PrintTo(const MinutesCase& c, std::ostream* os) { *os << c.args; }
};

// A timed run starts pairs while its minutes last and plays each it started whole: a few
// seconds' worth is one round of pairs. Over every start the pairs play after the single game's;
// there every game is cut short, as a round over every start is most of a minute of processor
// time on a busy machine, and the pairs' meeting is the two-game tests' to show.
const MinutesCase kMinutes[] = {
    {"OnlineFromFreshSeeds", "explore --start online --minutes 0.1 --jobs 2 --verbose", true},
    {"EveryStartPlaysPairsToo", "explore --minutes 0.05 --seed 1 --returns 0 --jobs 5 --seconds 30 --verbose", false},
};

struct OnlineExploreMinutesTest : ::testing::TestWithParam<MinutesCase> {};

TEST_P(OnlineExploreMinutesTest, PlaysPairsUntilTheMinutesPassAndCountsThem) {
    testsupport::TempDir temp;
    const MinutesCase& c = GetParam();
    const auto r = testsupport::Runner(std::string(c.args) + " --out " + (temp / "out").string());
    // Each side of a pair said what it played, and the pairs are counted among the runs.
    std::vector<std::string> lines;
    int singleRuns = 0;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("run online ", 0) == 0) lines.push_back(line);
        else if (line.rfind("run ", 0) == 0) ++singleRuns;
    }
    // As many pairs at a time as the jobs allow: the first of them (seed 1 where it is given).
    std::string pair;
    for (const std::string& line : lines)
        if (pair.empty() && line.find(c.freshSeeds ? " first: " : " seed 1 first: ") != std::string::npos)
            pair = line.substr(0, line.find(" first: "));
    ASSERT_FALSE(pair.empty()) << r.out;
    for (const char* side : {" first: ", " second: "}) {
        std::string text;
        for (const std::string& line : lines)
            if (line.rfind(pair + side, 0) == 0) text = line;
        ASSERT_FALSE(text.empty()) << pair << side << "\n" << r.out;
        if (c.freshSeeds) {
            // A fresh seed may draw a script's moment before its way into the match: whether
            // the two meet is the seed's.
            const std::size_t seedAt = text.find(" seed ");
            ASSERT_NE(seedAt, std::string::npos) << text;
            EXPECT_GT(std::stoull(text.substr(seedAt + 6)), 1000000000ull) << text;
        }
    }
    EXPECT_EQ(r.out.find("two-game start was left out"), std::string::npos) << r.out;
    const std::size_t summary = r.out.rfind(" runs, ");
    ASSERT_NE(summary, std::string::npos) << r.out;
    if (c.freshSeeds) {
        EXPECT_EQ(r.out.substr(r.out.rfind('\n', summary) + 1, summary - r.out.rfind('\n', summary) - 1), "1") << r.out;
    } else {
        // The single game's runs and the pairs, each pair a run, clean from these seeds.
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_GT(singleRuns, 100) << r.out;
        EXPECT_NE(r.out.find(std::to_string(singleRuns + static_cast<int>(lines.size()) / 2) + " runs, 0 breaks"),
                  std::string::npos)
            << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Loopback, OnlineExploreMinutesTest, ::testing::ValuesIn(kMinutes),
                         [](const ::testing::TestParamInfo<MinutesCase>& info) { return std::string(info.param.name); });

}  // namespace
