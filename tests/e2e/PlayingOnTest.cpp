// Playing on after a level ends, in one run and one store, as a player does: the next level from
// the win screen, a retry, the level hub. Each run starts from a fresh store at the splash and
// plays the shipped level scripts in place, then does what a player does next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace playing_on {
namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;

const fs::path kScripts = fs::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// The first of `lines` not found after the one before it, or empty when all stand in order.
std::string FirstOutOfOrder(const std::string& out, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = out.find(line, from);
        if (at == std::string::npos) return line;
        from = at + line.size();
    }
    return "";
}

/// What a player does after winning the first level, and what the run must then show in order.
struct PlayOn {
    const char* name;
    const char* steps;                // JSON actions after the first level's win screen shows
    std::vector<std::string> shows;   // timeline lines, in this order, after that win
};
void PrintTo(const PlayOn& p, std::ostream* os) { *os << p.name; }

struct PlayingOn : ::testing::TestWithParam<PlayOn> {
    testsupport::TempDir temp;
};

TEST_P(PlayingOn, TheNextPlayWorksAsAFirstPlayWould) {
    const PlayOn p = GetParam();
    // The shipped scripts it plays in place stand beside it.
    for (const char* shipped : {"first_play_level1.json", "ep1_level1_mouse_trap.json"})
        fs::copy_file(kScripts / shipped, temp.path() / shipped);
    const fs::path script = temp.path() / "play_on.json";
    std::ofstream(script) << "[{\"script\": \"first_play_level1\"}, " << p.steps << "]";

    const RunResult r = Runner("play --seed 7 --seconds 200 --script " + script.string() + " --save " +
                               (temp.path() / "prefs.db").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t won = r.out.find("progress  Complete Neighbour Episode1 Mission1 0");
    ASSERT_NE(won, std::string::npos) << r.out;
    EXPECT_EQ(FirstOutOfOrder(r.out.substr(won), p.shows), "") << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheFirstWin, PlayingOn,
    ::testing::Values(
        // The first level ends on a later instruction step; the second level, which shows no step
        // at its start, still opens its hint panel on its own first hints.
        PlayOn{"NextLevelsHintPanelOffersItsFirstHint",
               R"({"click": "HUD/LevelCompleteParentCanvas/LevelWinScreen(Clone)/InnerPopup/LowerButtons/NextButton"},
                  {"waitFor": "LoadingScreen/Continue"}, {"wait": 0.5}, {"click": "LoadingScreen/Continue"},
                  {"wait": 25}, {"click": "HUD/HUDItems/HintsButton"}, {"wait": 0.3},
                  {"click": "HUD/HintPanel/RevealHintButton"}, {"wait": 1.5},
                  {"click": "HUD/HintPanel/CloseButton"}, {"wait": 1})",
               {"continue  level 2, play 1", "design    Gameplay:Tap:HintButton:Level2_Hint0",
                "design    HintPopup:HintReveal:Tap:Level2_Hint0",
                "design    HintPopup:HintReveal:Success_Free:Level2_Hint0"}}),
    [](const ::testing::TestParamInfo<PlayOn>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playing_on
