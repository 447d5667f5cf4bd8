/*
 * Runs the game as a separate process under different ad device profiles and judges it by its exit
 * code and printed output. The first two tests share one scripted play and differ only in the
 * profile; the third skips the script and checks how a malformed profile is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

/// Level 1 played for 16 s with a press of the hint panel's free star once her intro cutaway
/// hands the hint button back, on a device profile of the shipped content.
struct AdDeviceRun : ::testing::Test {
    // The framework builds a new fixture for each test, so saves and scripts are not shared
    // between them.
    testsupport::TempDir temp;
    RunResult Play(const std::string& profile) {
        testsupport::WriteBytes(temp / "script.json",
                                R"([{"wait": 2}, {"waitFor": "HUD/HUDItems/HintsButton"}, {"click": "HUD/HUDItems/HintsButton"},
                                    {"click": "HUD/HintPanel/FreeStarsButton"}])");
        return Runner("play --scene GamePlay --seconds 16 " + testsupport::ConsentAnsweredSave(temp / "prefs.db") + " --script " +
                      (temp / "script.json").string() + " --device " + PRANKLORE_CONTENT_DIR + "/devices/" + profile);
    }
    static bool Has(const RunResult& r, const std::string& text) { return r.out.find(text) != std::string::npos; }
};

TEST_F(AdDeviceRun, ADeviceThatFillsNothingLeavesEveryRewardUnavailable) {
    const RunResult r = Play("no_fill.json");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r, "design    Admob:rAd:NoInventory"));
    EXPECT_FALSE(Has(r, "Admob:rAd:Loaded"));
    EXPECT_FALSE(Has(r, "Admob:rAd:ShowCall")) << "no screen offers a video";
    // The toast proves the script's press was answered, so the absent star below is not just a
    // click that never happened.
    EXPECT_TRUE(Has(r, "toast     Rewarded video is not loaded."));
    EXPECT_FALSE(Has(r, "resource  Source Stars"));
}

TEST_F(AdDeviceRun, TheDefaultDeviceFillsAndTheWatchedVideoPaysOneStar) {
    const RunResult r = Play("default.json");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r, "design    HintPopup:FreeStar:DisplayRad"));
    const std::size_t first = r.out.find("resource  Source Stars 1");
    ASSERT_NE(first, std::string::npos) << r.out;
    // Searching from first + 1 finds a second payment anywhere later in the output.
    EXPECT_EQ(r.out.find("resource  Source Stars 1", first + 1), std::string::npos) << "paid once";
}

TEST_F(AdDeviceRun, AProfileThatCannotBeReadIsRefusedWithItsReason) {
    // Here fill is a string where a boolean is expected, so the message must name both the key
    // path and the wanted type.
    testsupport::WriteBytes(temp / "bad.json", R"({"load": {"fill": "sometimes"}})");
    const RunResult r = Runner("play --seconds 1 --save " + (temp / "prefs.db").string() + " --device " +
                               (temp / "bad.json").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r, "load.fill")) << r.out;
    EXPECT_TRUE(Has(r, "expected true or false")) << r.out;
}

}  // namespace
