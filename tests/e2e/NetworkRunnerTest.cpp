/*
 * Runs the game through the runner's `play` command with a network profile passed by `--network`,
 * then judges the run by its exit code and by text found in its output.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

struct NetworkRun : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so no test sees the prefs.db another one
    // saved.
    testsupport::TempDir temp;
    static bool Has(const RunResult& r, const std::string& text) { return r.out.find(text) != std::string::npos; }
};

TEST_F(NetworkRun, TheNetworkTestSceneMeetsTheProfilesOpponent) {
    const RunResult r = Runner("play --scene NetworkTest --seconds 6 --save " + (temp / "prefs.db").string() +
                               " --network " + PRANKLORE_CONTENT_DIR + "/network/peer_joins.json");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r, "Room service: in room")) << r.out;
    EXPECT_TRUE(Has(r, "Room service: Rival entered room")) << r.out;
}

TEST_F(NetworkRun, WithoutInternetNothingConnects) {
    const RunResult r = Runner("play --scene NetworkTest --seconds 2 --save " + (temp / "prefs.db").string() +
                               " --network " + PRANKLORE_CONTENT_DIR + "/network/offline.json");
    ASSERT_EQ(r.code, 0) << r.out;
    // Absence also passes if the message is reworded, so keep this text the same as the one the
    // peer_joins test expects to find.
    EXPECT_FALSE(Has(r, "Room service: in room")) << r.out;
}

TEST_F(NetworkRun, AProfileThatCannotBeReadIsRefusedWithItsReason) {
    // A word stands where the delay belongs; the refusal must name the key by its dotted path.
    testsupport::WriteBytes(temp / "bad.json", R"({"peer": {"joinsAfter": "soon"}})");
    const RunResult r = Runner("play --seconds 1 --save " + (temp / "prefs.db").string() + " --network " +
                               (temp / "bad.json").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r, "peer.joinsAfter")) << r.out;
}

}  // namespace
