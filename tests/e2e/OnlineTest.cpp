// Two game processes and a room server on loopback (scripts/play-online), each from a fresh
// store with its own input script, bounded by the script's own deadline (it kills what it
// started by PID, on failure too): the match's ways to an end, and the network test scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string PlayOnline(const std::string& options) {
    const std::filesystem::path build = std::filesystem::path(PRANKLORE_RUNNER).parent_path().parent_path().parent_path();
    return "BUILD_DIR='" + build.string() + "' '" + PRANKLORE_SOURCE_DIR + "/scripts/play-online' " + options +
           " >/dev/null 2>&1";
}

struct OnlineCase {
    const char* name;
    const char* options;
};

// What each run must show is checked by play-online itself (its exit code): a match to its end
// with one winner and one loser on their result screens, both avatars seen moving; the test
// scene's roles, cubes and values; a killed player reported gone and the match won on that.
const OnlineCase kCases[] = {
    {"AQuickMatchIsPlayedToItsEnd", "--match quick"},
    {"ARematchAcceptedOnBothSidesIsPlayedToItsEnd", "--match rematch"},
    {"APlayerKilledMidMatchLeavesTheOtherTheWin", "--match quick --kill-second-after 0.3"},
    {"TheNetworkTestSceneRunsBetweenTwoProcesses", "--scene NetworkTest --seconds 10"},
    {"APlayerKilledInTheTestSceneIsReportedGone", "--scene NetworkTest --seconds 10 --kill-second-after 2"},
};

struct OnlineTest : ::testing::TestWithParam<OnlineCase> {};

TEST_P(OnlineTest, PlaysBetweenTwoProcesses) {
    EXPECT_EQ(std::system(PlayOnline(GetParam().options).c_str()), 0) << "scripts/play-online " << GetParam().options;
}

INSTANTIATE_TEST_SUITE_P(Loopback, OnlineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OnlineCase>& info) { return std::string(info.param.name); });

}  // namespace
