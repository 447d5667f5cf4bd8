// Every level of episode 1 played by its own input script, through the runner, as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

const std::filesystem::path kScripts = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// The script that plays episode 1 level `level`: scripts/ep1_level<N>_<prank>.json.
std::filesystem::path LevelScript(int level) {
    const std::regex name("ep1_level" + std::to_string(level) + "_[a-z0-9_]+\\.json");
    for (const auto& entry : std::filesystem::directory_iterator(kScripts))
        if (std::regex_match(entry.path().filename().string(), name)) return entry.path();
    return {};
}

/// Error lines in the timeline, less the ones the game writes at error level on purpose while
/// nothing is wrong (the item steps' trace lines).
std::string ErrorLines(const std::string& out) {
    static const char* const kTraceLines[] = {"Applied On: ", "Setting Rotation", "Add Drop Force",
                                              "Use On interacation "};
    std::istringstream in(out);
    std::string line, found;
    while (std::getline(in, line)) {
        if (line.find(" error ") == std::string::npos || line.find("log ") == std::string::npos) continue;
        bool trace = false;
        for (const char* t : kTraceLines) trace = trace || line.find(t) != std::string::npos;
        if (!trace) found += line + "\n";
    }
    return found;
}

struct EpisodeLevel : ::testing::TestWithParam<int> {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(EpisodeLevel, ItsScriptWinsItPaysAndOpensTheNextLevel) {
    const int level = GetParam();
    const std::filesystem::path script = LevelScript(level);
    // Waits for: the episode's levels 2 to 14 and their scripts (skipped until each one lands).
    if (script.empty()) GTEST_SKIP() << "no script for level " << level;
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
