// Every level of episode 1 played by its own input script, through the runner, as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::ErrorLines;
using testsupport::RunResult;

const std::filesystem::path kScripts = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// The script that plays episode 1 level `level`: scripts/ep1_level<N>_<prank>.json.
std::filesystem::path LevelScript(int level) {
    const std::regex name("ep1_level" + std::to_string(level) + "_[a-z0-9_]+\\.json");
    for (const auto& entry : std::filesystem::directory_iterator(kScripts))
        if (std::regex_match(entry.path().filename().string(), name)) return entry.path();
    return {};
}

struct EpisodeLevel : ::testing::TestWithParam<int> {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(EpisodeLevel, ItsScriptWinsItPaysAndOpensTheNextLevel) {
    const int level = GetParam();
    const std::filesystem::path script = LevelScript(level);
    ASSERT_FALSE(script.empty()) << "every level of the episode has its script: scripts/ep1_level" << level
                                 << "_<prank>.json";
    // A player reaches level N with it open; a win opens only the one after the highest open level.
    ASSERT_EQ(Runner("prefs " + save + " set LevelLockedEP1 " + std::to_string(level) + " --int").code, 0);
    const RunResult r = Runner("play --scene GamePlay --episode 1 --level " + std::to_string(level) +
                               " --seed 7 --seconds 150 --script " + script.string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("  result     won\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("progress  Complete Neighbour Episode1 Mission" + std::to_string(level) + " "),
              std::string::npos)
        << r.out;
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(r.out, coins, std::regex("  coins      \\+([0-9]+), balance ([0-9]+)"))) << r.out;
    EXPECT_GT(std::stoi(coins[1]), 0) << "a won level pays";
    EXPECT_EQ(coins[1], coins[2]) << "a fresh store holds exactly the pay";
    EXPECT_EQ(ErrorLines(r.out), "");
    EXPECT_EQ(Runner("prefs " + save + " get LevelLockedEP1").out, std::to_string(level + 1) + "\tInt\n")
        << "winning opens the next level";
}

INSTANTIATE_TEST_SUITE_P(Episode1, EpisodeLevel, ::testing::Range(1, 15),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

/// A level whose routine takes her to the prank's spot early on; there, only the prank may end it.
struct UntouchedLevel {
    int level;
    const char* spotTask;  // the routine task that stands where the prank waits for her
};

struct LevelWithoutItsPrank : ::testing::TestWithParam<UntouchedLevel> {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(LevelWithoutItsPrank, HerRoutineAloneNeverEndsIt) {
    const UntouchedLevel c = GetParam();
    const std::filesystem::path idle = temp.path() / "idle.json";
    std::ofstream(idle) << R"([{"wait": 75}])";
    const RunResult r = Runner("play --scene GamePlay --episode 1 --level " + std::to_string(c.level) +
                               " --seed 7 --seconds 75 --script " + idle.string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("teacher   arrives at ") + c.spotTask + " "), std::string::npos)
        << "she reaches the prank's spot on her own:\n" << r.out;
    EXPECT_NE(r.out.find("  result     unfinished\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("progress  Complete"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Episode1, LevelWithoutItsPrank,
                         ::testing::Values(UntouchedLevel{2, "PlaceRedCandleCakeOnTable"}, UntouchedLevel{3, "HappyToWatchTv"},
                                           UntouchedLevel{5, "SitOnSofa1"}),
                         [](const ::testing::TestParamInfo<UntouchedLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(EpisodeLevelFailure, BeingCaughtFailsTheLevelAndOpensNothing) {
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    const RunResult r = Runner("play --scene GamePlay --episode 1 --level 2 --seed 7 --seconds 60 --script " +
                               (kScripts / "ep1_caught_in_level2.json").string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"design    Gameplay:PlayerCaught", "design    Gameplay:PlayerCaught:EscapeScreen:Show",
                             "design    Gameplay:EscapeScreen:TimeUp:LevelFailed",
                             "progress  Fail Neighbour Episode1 Mission2 0"}) {
        const std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' is missing or out of order:\n" << r.out;
        at = found;
    }
    EXPECT_NE(r.out.find("  result     failed\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  coins      +0, balance 0\n"), std::string::npos) << r.out;
    EXPECT_EQ(ErrorLines(r.out), "");
    EXPECT_NE(Runner("prefs " + save + " get LevelLockedEP1").out, "3\tInt\n");
}

}  // namespace
