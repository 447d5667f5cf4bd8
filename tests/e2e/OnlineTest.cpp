// Two game processes and a room server on loopback (scripts/play-online), bounded by the
// script's own deadline: the network test scene across processes, and a player killed mid-run.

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

TEST(OnlineTest, TheNetworkTestSceneRunsBetweenTwoProcesses) {
    // Each process sees the other's cube and the client's three calls, with the values sent.
    EXPECT_EQ(std::system(PlayOnline("--seconds 10").c_str()), 0);
}

TEST(OnlineTest, APlayerKilledMidRunIsReportedGoneToTheOther) {
    EXPECT_EQ(std::system(PlayOnline("--seconds 10 --kill-second-after 2").c_str()), 0);
}

}  // namespace
