// The levels of episodes 3 (the winter episode) and 0 (the special chapter), each played by its own
// input script through the runner, as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::ErrorLines;
using testsupport::RunResult;

const std::filesystem::path kScripts = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts";

struct EpisodeAndLevel {
    int episode;
    int level;
};

// Also used as the suffix of the parameterised test names, where GoogleTest accepts only letters,
// digits and underscores: {3, 1} gives "Episode3Level1".
std::string Name(const EpisodeAndLevel& c) {
    return "Episode" + std::to_string(c.episode) + "Level" + std::to_string(c.level);
}

/// The script that plays a level: scripts/ep<E>_level<N>_<prank>.json.
std::filesystem::path LevelScript(const EpisodeAndLevel& c) {
    // The underscore after the level number ends it. For {3, 1} the pattern starts with
    // "ep3_level1_", so a name starting with "ep3_level10_" does not match.
    const std::regex name("ep" + std::to_string(c.episode) + "_level" + std::to_string(c.level) +
                          "_[a-z0-9_]+\\.json");
    // Directory order is unspecified and the first match is returned, so a level should have
    // exactly one script that fits the pattern.
    for (const auto& entry : std::filesystem::directory_iterator(kScripts))
        if (std::regex_match(entry.path().filename().string(), name)) return entry.path();
    // An empty path means that no script fits; the caller asserts on it before it starts the
    // runner.
    return {};
}

/// A level and the pose of her reaction to its prank.
struct PrankedLevel {
    EpisodeAndLevel at;
    // Compared with the whole rest of a "teacher   pose" line, up to its line break, so it must be
    // spelled exactly as the runner prints it.
    const char* reaction;
};

// GoogleTest finds this by its name and argument type, and prints the level in messages instead of
// the bytes of the struct.
void PrintTo(const PrankedLevel& c, std::ostream* os) { *os << Name(c.at); }

// GoogleTest builds a new fixture for each parameter, so each level plays against its own empty
// store.
struct LaterEpisodeLevel : ::testing::TestWithParam<PrankedLevel> {
    testsupport::TempDir temp;
    // Built from temp, which therefore has to stay declared before it: members are initialised in
    // the order of their declaration.
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(LaterEpisodeLevel, ItsScriptWinsItThroughItsPrankAndPays) {
    const EpisodeAndLevel c = GetParam().at;
    const std::filesystem::path script = LevelScript(c);
    ASSERT_FALSE(script.empty()) << "every level has its script: scripts/ep" << c.episode << "_level" << c.level
                                 << "_<prank>.json";
    const std::string key = "LevelLockedEP" + std::to_string(c.episode);
    // Stores the level under test in the episode's key before the play. The last check reads the
    // same key, so all three runs have to be given the same store.
    ASSERT_EQ(Runner("prefs " + save + " set " + key + " " + std::to_string(c.level) + " --int").code, 0);
    const RunResult r = Runner("play --scene GamePlay --episode " + std::to_string(c.episode) + " --level " +
                               std::to_string(c.level) + " --seed 7 --seconds 150 --script " + script.string() +
                               " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("  result     won\n"), std::string::npos) << r.out;
    // The closing space ends the mission number, so "Mission1 " is not found inside "Mission10 ".
    // The position found here is the one the reaction is compared with.
    const std::size_t complete = r.out.find("progress  Complete Neighbour Episode" + std::to_string(c.episode) +
                                            " Mission" + std::to_string(c.level) + " ");
    ASSERT_NE(complete, std::string::npos) << r.out;
    // The win is her reaction to the prank, not anything else that ends a level.
    const std::size_t reaction = r.out.find(std::string("teacher   pose ") + GetParam().reaction + "\n");
    // A pose that never appears gives npos, the largest value of the type, so this one comparison
    // fails both for a missing reaction and for one that comes after the completion.
    EXPECT_LT(reaction, complete) << r.out;
    // The matches point into r.out, which has to stay alive and unchanged while they are read.
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(r.out, coins, std::regex("  coins      \\+([0-9]+), balance ([0-9]+)"))) << r.out;
    EXPECT_GT(std::stoi(coins[1]), 0) << "a won level pays";
    // Before the play the store was given only the level's key, so the balance after it can
    // consist of nothing but this win's coins.
    EXPECT_EQ(coins[1], coins[2]) << "a fresh store holds exactly the pay";
    EXPECT_EQ(ErrorLines(r.out), "");
    // A win opens the next level of its own episode; the special chapter opens none this way.
    const int opened = c.episode == 0 ? c.level : c.level + 1;
    // For {3, 2} the key was set to 2 and must now read 3; for {0, 3} it was set to 3 and must
    // still read 3. The runner prints the value, a tab, the type and a line break.
    EXPECT_EQ(Runner("prefs " + save + " get " + key).out, std::to_string(opened) + "\tInt\n");
}

INSTANTIATE_TEST_SUITE_P(WinterAndSpecial, LaterEpisodeLevel,
                         ::testing::Values(PrankedLevel{{3, 1}, "SkiAndFall"}, PrankedLevel{{3, 2}, "BlastBombsOnTree"},
                                           PrankedLevel{{3, 3}, "DrinkEggNogLevelComplete"},
                                           PrankedLevel{{3, 4}, "IchingVeryBadly"},
                                           PrankedLevel{{3, 5}, "LitARocketAndFly"},
                                           PrankedLevel{{0, 1}, "ApplyTannicFoundationOnFace"},
                                           PrankedLevel{{0, 2}, "ReactionOnChowmin"},
                                           PrankedLevel{{0, 3}, "HugeCurrentShock"}),
                         [](const ::testing::TestParamInfo<PrankedLevel>& info) { return Name(info.param.at); });

/// A level whose routine takes her to the prank's spot on her own; there, only the prank may end it.
struct UntouchedLevel {
    EpisodeAndLevel at;
    // Looked up with a space after it, so a task whose name merely begins the same way does not
    // count as the arrival.
    const char* spotTask;  // the routine task that stands where the prank waits for her
};

void PrintTo(const UntouchedLevel& c, std::ostream* os) { *os << Name(c.at); }

struct LaterLevelWithoutItsPrank : ::testing::TestWithParam<UntouchedLevel> {
    testsupport::TempDir temp;
    // Goes into the command line as it is, in the place where the other fixture puts its "--save"
    // text.
    std::string save = testsupport::ConsentAnsweredSave(temp.path() / "prefs.db");
};

// The arrival is checked along with the result because a level in which she never came near the
// spot would also stay unfinished, and would prove nothing about the prank.
TEST_P(LaterLevelWithoutItsPrank, HerRoutineAloneNeverEndsIt) {
    const UntouchedLevel c = GetParam();
    const std::filesystem::path idle = temp.path() / "idle.json";
    // The script's single step waits as long as the run lasts, 80 seconds, so the player does
    // nothing at all. The stream closes here, before the runner reads the file.
    std::ofstream(idle) << R"([{"wait": 80}])";
    const RunResult r = Runner("play --scene GamePlay --episode " + std::to_string(c.at.episode) + " --level " +
                               std::to_string(c.at.level) + " --seed 7 --seconds 80 --script " + idle.string() +
                               " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("teacher   arrives at ") + c.spotTask + " "), std::string::npos)
        << "she reaches the prank's spot on her own:\n" << r.out;
    EXPECT_NE(r.out.find("  result     unfinished\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("progress  Complete"), std::string::npos) << r.out;
}

// The same eight levels as in the suite above, so each is shown both to be won through its prank
// and not to end without it.
INSTANTIATE_TEST_SUITE_P(WinterAndSpecial, LaterLevelWithoutItsPrank,
                         ::testing::Values(UntouchedLevel{{3, 1}, "MakeMindForIceSki1"},
                                           UntouchedLevel{{3, 2}, "PrepareChristmasTree1"},
                                           UntouchedLevel{{3, 3}, "MakeBlenderShakeInStart1"},
                                           UntouchedLevel{{3, 4}, "OpenChest1AndFindItemsPart1"},
                                           UntouchedLevel{{3, 5}, "SeeFireworks1"},
                                           UntouchedLevel{{0, 1}, "LookIntoMirror1"},
                                           UntouchedLevel{{0, 2}, "CookedChowminGood2"},
                                           UntouchedLevel{{0, 3}, "PrepareChristmasTree2"}),
                         [](const ::testing::TestParamInfo<UntouchedLevel>& info) { return Name(info.param.at); });

}  // namespace
