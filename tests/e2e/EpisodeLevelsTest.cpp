// Every level the gameplay scene's spawner lists, played by its own input script, through the
// runner, as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::ErrorLines;
using testsupport::RunResult;

const std::filesystem::path kScripts = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts";

struct ListedLevel {
    int episode;
    int level;
};
// gtest finds PrintTo through the namespace of its argument, so it has to stay beside the struct;
// without it a failing case would be shown as raw bytes.
void PrintTo(const ListedLevel& l, std::ostream* os) { *os << "episode " << l.episode << " level " << l.level; }

/// Calls `visit(episode, level, variants)` for every level of the spawner's lists in the shipped
/// gameplay scene, levels counting from 1.
template <typename Visit>
void ForEachListedLevel(Visit visit) {
    // The lists are read while gtest gathers its parameters, before any test runs, so a missing or
    // malformed scene must not throw here: the parser is told not to, and a discarded result ends
    // the walk with no level visited.
    std::ifstream in(std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scenes" / "GamePlay.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) return;
    for (const nlohmann::json& object : scene.value("objects", nlohmann::json::array()))
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
            // The walk doesn't stop at the first spawner. A second one in the scene would list its
            // levels again, and gtest refuses two cases of the same name.
            if (component.value("type", "") != "LevelSpawner") continue;
            // The first entry spells out std::pair to give the list its element type; the bare
            // braces after it convert to that.
            for (const auto& [list, episode] : {std::pair{"levelEp1", 1}, {"levelEp2", 2}, {"levelEp3", 3}, {"levelEp0", 0}}) {
                // A list the spawner lacks counts as empty and adds no level. Otherwise the
                // position gives the level and the number of names gives its variants: the third
                // entry of levelEp2 with two levelNames is visited as (2, 3, 2).
                const nlohmann::json levels = component.value(list, nlohmann::json::array());
                for (std::size_t level = 0; level < levels.size(); ++level)
                    visit(episode, static_cast<int>(level + 1),
                          levels[level].value("levelNames", nlohmann::json::array()).size());
            }
        }
}

/// Every level of the spawner's lists, so a level added to a list is played here without
/// another line.
std::vector<ListedLevel> ListedLevels() {
    std::vector<ListedLevel> found;
    ForEachListedLevel([&](int episode, int level, std::size_t) { found.push_back({episode, level}); });
    return found;
}

/// The script that plays level `level` of episode `episode`: scripts/ep<E>_level<N>_<prank>.json.
std::filesystem::path LevelScript(int episode, int level) {
    // The underscore straight after the number keeps levels apart: for episode 1 level 1 the
    // pattern takes ep1_level1_x.json but neither ep1_level11_x.json nor a variant's
    // ep1_level1b_x.json. Directory order is unspecified, so a level should have just one script
    // of this form.
    const std::regex name("ep" + std::to_string(episode) + "_level" + std::to_string(level) + "_[a-z0-9_]+\\.json");
    for (const auto& entry : std::filesystem::directory_iterator(kScripts))
        if (std::regex_match(entry.path().filename().string(), name)) return entry.path();
    // An empty path means no script matched; both callers assert on it before they start the
    // runner.
    return {};
}

// The save option is built from temp, so temp has to be declared first. Each case gets a fixture
// of its own and with it an empty store, which the coin check relies on.
struct EpisodeLevel : ::testing::TestWithParam<ListedLevel> {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(EpisodeLevel, ItsScriptWinsItPaysAndOpensTheNextLevel) {
    const auto [episode, level] = GetParam();
    const std::string ep = std::to_string(episode);
    const std::filesystem::path script = LevelScript(episode, level);
    ASSERT_FALSE(script.empty()) << "every listed level has its script: scripts/ep" << ep << "_level" << level
                                 << "_<prank>.json";
    // A player reaches level N with it open; a win opens only the one after the highest open level.
    ASSERT_EQ(Runner("prefs " + save + " set LevelLockedEP" + ep + " " + std::to_string(level) + " --int").code, 0);
    // The run is given the store in which the level has just been opened, and the same store is
    // read again at the end.
    const RunResult r = Runner("play --scene GamePlay --episode " + ep + " --level " + std::to_string(level) +
                               " --seed 7 --seconds 150 --script " + script.string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("  result     won\n"), std::string::npos) << r.out;
    // The space after the mission number matters: without it Mission1 would also be found in
    // Mission11.
    EXPECT_NE(r.out.find("progress  Complete Neighbour Episode" + ep + " Mission" + std::to_string(level) + " "),
              std::string::npos)
        << r.out;
    std::smatch coins;
    // The captures are the pay and the balance after it, so "+250, balance 250" gives two equal
    // texts. They point into r.out, which must outlive them.
    ASSERT_TRUE(std::regex_search(r.out, coins, std::regex("  coins      \\+([0-9]+), balance ([0-9]+)"))) << r.out;
    EXPECT_GT(std::stoi(coins[1]), 0) << "a won level pays";
    EXPECT_EQ(coins[1], coins[2]) << "a fresh store holds exactly the pay";
    EXPECT_EQ(ErrorLines(r.out), "");
    // The special episode opens its levels only from the chapter screen, never by a win.
    const int opened = episode == 0 ? level : level + 1;
    // The stored value is compared whole, type included. After a win of episode 1 level 3 the
    // store goes from 3 to 4; after episode 0 level 3 it still reads 3.
    EXPECT_EQ(Runner("prefs " + save + " get LevelLockedEP" + ep).out, std::to_string(opened) + "\tInt\n")
        << (episode == 0 ? "a win of the special episode opens nothing" : "winning opens the next level");
}

INSTANTIATE_TEST_SUITE_P(Listed, EpisodeLevel, ::testing::ValuesIn(ListedLevels()),
                         [](const ::testing::TestParamInfo<ListedLevel>& info) {
                             return "Episode" + std::to_string(info.param.episode) + "Level" +
                                    std::to_string(info.param.level);
                         });

/// A level whose routine takes her to the prank's spot early on; there, only the prank may end it.
struct UntouchedLevel {
    int episode;
    int level;
    const char* spotTask;  // the routine task that stands where the prank waits for her
};
void PrintTo(const UntouchedLevel& l, std::ostream* os) {
    *os << "episode " << l.episode << " level " << l.level << " at " << l.spotTask;
}

struct LevelWithoutItsPrank : ::testing::TestWithParam<UntouchedLevel> {
    testsupport::TempDir temp;
    std::string save = testsupport::ConsentAnsweredSave(temp.path() / "prefs.db");
};

TEST_P(LevelWithoutItsPrank, HerRoutineAloneNeverEndsIt) {
    const UntouchedLevel c = GetParam();
    const std::filesystem::path idle = temp.path() / "idle.json";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the runner opens it.
    std::ofstream(idle) << R"([{"wait": 75}])";
    const RunResult r = Runner("play --scene GamePlay --episode " + std::to_string(c.episode) + " --level " +
                               std::to_string(c.level) + " --seed 7 --seconds 75 --script " + idle.string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    // Her arrival is checked first because an unfinished level proves nothing if she never came to
    // the spot. The trailing space stops a longer task name, such as one ending in 10 rather than
    // 1, from matching.
    EXPECT_NE(r.out.find(std::string("teacher   arrives at ") + c.spotTask + " "), std::string::npos)
        << "she reaches the prank's spot on her own:\n" << r.out;
    EXPECT_NE(r.out.find("  result     unfinished\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("progress  Complete"), std::string::npos) << r.out;
}

// Cases are named by episode and level alone, so a second spot in the same level would need a
// longer name.
INSTANTIATE_TEST_SUITE_P(Levels, LevelWithoutItsPrank,
                         ::testing::Values(UntouchedLevel{1, 2, "GrabCakeFromKitchen1"},
                                           UntouchedLevel{1, 3, "HappyToWatchTv"}, UntouchedLevel{1, 5, "SitOnSofa1"},
                                           UntouchedLevel{2, 1, "HappyToWatchTv"}, UntouchedLevel{2, 3, "LookIntoMirror1"},
                                           UntouchedLevel{2, 4, "SitAndUseLaptop1"}),
                         [](const ::testing::TestParamInfo<UntouchedLevel>& info) {
                             return "Episode" + std::to_string(info.param.episode) + "Level" +
                                    std::to_string(info.param.level);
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
        // Each search starts where the last match began, so a line that appears only before its
        // predecessor counts as missing.
        const std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' is missing or out of order:\n" << r.out;
        at = found;
    }
    EXPECT_NE(r.out.find("  result     failed\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  coins      +0, balance 0\n"), std::string::npos) << r.out;
    EXPECT_EQ(ErrorLines(r.out), "");
    // This store was never given an open level, so no exact value is expected, only that level 3,
    // the one after this, is not what it holds.
    EXPECT_NE(Runner("prefs " + save + " get LevelLockedEP1").out, "3\tInt\n");
}

/// A variant of a listed level, by its letter: A the first.
struct ListedVariant {
    int episode;
    int level;
    char variant;
};
void PrintTo(const ListedVariant& v, std::ostream* os) {
    *os << "episode " << v.episode << " level " << v.level << " variant " << v.variant;
}

/// Every variant of every level of the spawner's lists.
std::vector<ListedVariant> ListedVariants() {
    std::vector<ListedVariant> found;
    ForEachListedLevel([&](int episode, int level, std::size_t variants) {
        // Three variants become A, B and C; a level with no names yields no case.
        for (std::size_t v = 0; v < variants; ++v) found.push_back({episode, level, static_cast<char>('A' + v)});
    });
    return found;
}

struct EpisodeVariant : ::testing::TestWithParam<ListedVariant> {
    testsupport::TempDir temp;
};

TEST_P(EpisodeVariant, ItsScriptWinsTheVariantItIsNamedFor) {
    const auto [episode, level, variant] = GetParam();
    const std::string ep = std::to_string(episode), lv = std::to_string(level);
    // The first variant's name has no letter: Ep1Level2 for A, Ep1Level2B for B.
    const std::string name = "Ep" + ep + "Level" + lv + (variant == 'A' ? "" : std::string(1, variant));
    // Every ep<E>_level<N><v>_<prank>.json (a variant may be won by more than one prank), or the
    // level's own script for the variant seed 7 builds.
    std::vector<std::filesystem::path> scripts;
    // Script names carry the letter in lower case, so B looks for ep1_level2b_ and A for
    // ep1_level2a_.
    const std::regex own("ep" + ep + "_level" + lv + std::string(1, static_cast<char>(variant - 'A' + 'a')) +
                         "_[a-z0-9_]+\\.json");
    for (const auto& entry : std::filesystem::directory_iterator(kScripts))
        if (std::regex_match(entry.path().filename().string(), own)) scripts.push_back(entry.path());
    // Sorting makes the order of the runs the same on every machine.
    std::sort(scripts.begin(), scripts.end());
    // The fallback may itself be an empty path, which the first assertion in the loop catches.
    if (scripts.empty()) scripts.push_back(LevelScript(episode, level));
    for (const std::filesystem::path& script : scripts) {
        ASSERT_FALSE(script.empty()) << name;
        // Each script gets a store named after it, so coins and progress from one win don't carry
        // into the next run.
        const std::string store = "--save " + (temp.path() / (script.stem().string() + ".db")).string();
        const RunResult r = Runner("play --scene GamePlay --episode " + ep + " --level " + lv + " --variant " +
                                   variant + " --seed 7 --seconds 150 --script " + script.string() + " " + store);
        ASSERT_EQ(r.code, 0) << r.out;
        // The line breaks at both ends make this match a whole line, so Ep1Level2B can't pass for
        // Ep1Level2.
        EXPECT_NE(r.out.find("\n  variant    " + name + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\n  result     won\n"), std::string::npos) << script.filename() << "\n" << r.out;
        EXPECT_EQ(ErrorLines(r.out), "") << script.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Listed, EpisodeVariant, ::testing::ValuesIn(ListedVariants()),
                         [](const ::testing::TestParamInfo<ListedVariant>& info) {
                             return "Ep" + std::to_string(info.param.episode) + "Level" +
                                    std::to_string(info.param.level) + std::string(1, info.param.variant);
                         });

}  // namespace
