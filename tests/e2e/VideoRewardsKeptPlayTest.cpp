// A watched video pays what its offer named even when its screen has gone while it played: the
// win screen's doubling pressed after its Home, whose menu loads under the video, is stored when
// the video pays, in the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
const fs::path kContent = PRANKLORE_CONTENT_DIR;

struct KeptReward {
    const char* script;
    /// The payment's line, after the scene that replaced the offer's.
    const char* scene;
    const char* paid;
    const char* coins;
};

TEST(VideoRewardsKept, AVideoWatchedWhileItsScreenWentPaysInTheSceneAfter) {
    const KeptReward cases[] = {
        {"win_doubled_after_home.json", "scene     Menu", "resource  Source 金币 50 LevelComplete_rAd",
         "coins      +100, balance 100"},
    };
    for (const KeptReward& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::TempDir temp;
        const auto r = testsupport::Runner("play --seconds 120 --script " + (kContent / "scripts" / c.script).string() +
                                           " --save " + (temp.path() / "prefs.db").string());
        ASSERT_EQ(r.code, 0) << r.out;
        const std::size_t left = r.out.find(c.scene);
        ASSERT_NE(left, std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.paid, left), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.coins), std::string::npos) << r.out;
    }
}

}  // namespace
