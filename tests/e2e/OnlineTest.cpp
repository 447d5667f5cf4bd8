// Two game processes and a room server on loopback (scripts/play-online), each from a fresh
// store with its own input script, bounded by the script's own deadline (it kills what it
// started by PID, on failure too): the match's ways to an end, and the network test scene.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <filesystem>
#include <string>

namespace {

/// Runs scripts/play-online; its exit code, and in `out` the lines that tell how it went (its
/// complaints, the results and the network lines).
int PlayOnline(const std::string& options, std::string& out) {
    const std::filesystem::path build = std::filesystem::path(PRANKLORE_RUNNER).parent_path().parent_path().parent_path();
    char log[] = "/tmp/pranklore-online-XXXXXX";
    const int fd = mkstemp(log);
    if (fd < 0) return -1;
    close(fd);
    const std::string command = "BUILD_DIR='" + build.string() + "' '" + PRANKLORE_SOURCE_DIR +
                                "/scripts/play-online' " + options + " >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("play-online") != std::string::npos || line.find("match   ") != std::string::npos ||
            line.find(" net ") != std::string::npos || line.find("MatchEnd") != std::string::npos)
            out += line + "\n";
    std::remove(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct OnlineCase {
    const char* name;
    const char* options;
    friend void PrintTo(const OnlineCase& c, std::ostream* os) { *os << c.options; }
};

// What each run must show is checked by play-online itself (its exit code): a match to its end
// with one winner and one loser on their result screens, both avatars seen moving; the test
// scene's roles, cubes and values; a killed player reported gone and the match won on that.
const OnlineCase kCases[] = {
    {"AQuickMatchIsPlayedToItsEnd", "--match quick"},
    {"TheThiefTakesTheBoxAndEscapesTheTeacher", "--match escape"},
    {"ARematchAcceptedOnBothSidesIsPlayedToItsEnd", "--match rematch"},
    // Also: the room was the host's unlisted private one, named in the invitation, joined by name.
    {"AFriendInvitedToAPrivateRoomJoinsItByNameAndPlaysItToItsEnd", "--match private"},
    {"APlayerKilledMidMatchLeavesTheOtherTheWin", "--match quick --kill-second-after 0.3"},
    {"TheNetworkTestSceneRunsBetweenTwoProcesses", "--scene NetworkTest --seconds 10"},
    {"APlayerKilledInTheTestSceneIsReportedGone", "--scene NetworkTest --seconds 10 --kill-second-after 2"},
};

struct OnlineTest : ::testing::TestWithParam<OnlineCase> {};

TEST_P(OnlineTest, PlaysBetweenTwoProcesses) {
    std::string out;
    EXPECT_EQ(PlayOnline(GetParam().options, out), 0) << "scripts/play-online " << GetParam().options << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Loopback, OnlineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OnlineCase>& info) { return std::string(info.param.name); });

}  // namespace
