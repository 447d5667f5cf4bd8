#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

/// The road a player takes from a fresh install: the splash with its privacy panel accepted, the
/// menu's story board to its last page and its continue button, the loading screen of episode 1
/// level 1, its Continue 6 s after (the bar ends at 5 s after the press, the check half a second
/// later) and a little of the level.
const char* kRoadScript = R"([
  {"wait": 0.25},
  {"click": "GDPR/GDPR_Panel/AcceptButton"},
  {"wait": 1},
  {"click": "StoryBoard/NextButton"},
  {"click": "StoryBoard/NextButton"},
  {"wait": 0.5},
  {"click": "StoryBoard/ContinueButton"},
  {"wait": 6},
  {"click": "LoadingScreen/Continue"}
])";

struct SceneRoadRunner : ::testing::Test {
    testsupport::TempDir temp;
    std::string script = (temp.path() / "road.json").string();
    void SetUp() override { std::ofstream(script) << kRoadScript; }
    /// One run from its own fresh store; the timeline without its first line, which names the store.
    std::string Play(const std::string& storeName) {
        const std::string store = (temp.path() / storeName).string();
        RunResult r = Runner("play --seconds 9 --seed 5 --script " + script + " --save " + store);
        EXPECT_EQ(r.code, 0) << r.out;
        const std::size_t firstLine = r.out.find('\n');
        return firstLine == std::string::npos ? r.out : r.out.substr(firstLine + 1);
    }
};

std::size_t At(const std::string& out, const std::string& line) {
    const std::size_t at = out.find(line);
    EXPECT_NE(at, std::string::npos) << "missing \"" << line << "\" in\n" << out;
    return at;
}

TEST_F(SceneRoadRunner, TheSplashMenuLoadingScreenAndContinueLeadIntoLevelOneTheSameWayEachRun) {
    const std::string out = Play("first.db");
    const std::size_t splash = At(out, "scene     Splash");
    const std::size_t splashEvent = At(out, "design    Splash");
    const std::size_t menu = At(out, "scene     Menu (async)");
    const std::size_t press = At(out, "input     click StoryBoard/ContinueButton");
    const std::size_t loading = At(out, "scene     LoadingScene");
    const std::size_t gamePlay = At(out, "scene     GamePlay (async)");
    const std::size_t start = At(out, "progress  Start Neighbour Episode1 Mission1 0");
    const std::size_t tap = At(out, "design    ObjectiveScreen:PlayTap");
    const std::size_t counted = At(out, "continue  level 1, play 1");
    EXPECT_LT(splash, splashEvent);
    EXPECT_LT(splashEvent, menu);
    EXPECT_LT(menu, press);
    EXPECT_LT(press, loading);
    EXPECT_LT(loading, gamePlay);
    EXPECT_LT(gamePlay, start);
    EXPECT_LT(start, tap);
    EXPECT_LT(tap, counted);
    const std::size_t answer = At(out, "0.250s  input     click GDPR/GDPR_Panel/AcceptButton");
    EXPECT_LT(splashEvent, answer);
    EXPECT_LT(answer, menu);
    EXPECT_NE(out.find("1.000s  scene     Menu (async)"), std::string::npos)
        << "the splash's 0.5 s count only from the privacy answer on\n" << out;

    EXPECT_EQ(Play("second.db"), out) << "same seed, same script, same timeline";
}

}  // namespace
