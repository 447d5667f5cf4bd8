// The pause screen opened over a panel that had already frozen or slowed the level: resuming
// leaves the level as that panel holds it, and only the panel's own closing gives the time back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

/// A panel opened in the second level of episode 2 past its intro, paused over and resumed.
struct PauseOverPanel {
    const char* name;
    const char* open;      // the actions that open the panel, ending once it shows
    const char* pause;     // the action that opens the pause screen
    const char* close;     // the panel's own close button
    const char* slowed;    // the time-scale line of a panel that slows the level, given back on resume
};
void PrintTo(const PauseOverPanel& p, std::ostream* os) { *os << p.name; }

const char* const kVideoPanel =
    R"({"waitFor": "HUD/HUDItems/StunRewardedVideoButton"}, {"click": "HUD/HUDItems/StunRewardedVideoButton"},
       {"waitFor": "HUD/RewardedPanel/DefaultView"})";
const char* const kStockTray =
    R"({"click": "HUD/InventoryTrayCanvas/OpenStoreButton"}, {"waitFor": "HUD/GameplayStockInventory"})";

struct PauseOverAPanel : ::testing::TestWithParam<PauseOverPanel> {
    testsupport::TempDir temp;
    std::string save = testsupport::ConsentAnsweredSave(temp.path() / "prefs.db");
};

TEST_P(PauseOverAPanel, ResumeLeavesTheLevelAsThePanelHoldsItUntilThePanelCloses) {
    const PauseOverPanel p = GetParam();
    // Charges spent in an earlier level: the video button stands in the stun button's place.
    ASSERT_EQ(Runner("prefs " + save + " set STUNCOUNTER 0 --int").code, 0);
    testsupport::WriteBytes(temp / "script.json", std::string("[{\"wait\": 11}, ") + p.open +
                                                      R"(, {"wait": 1}, )" + p.pause +
                                                      R"(, {"wait": 1}, {"click": "HUD/PauseScreen/Panel/ResumeButton"},
                                                          {"wait": 3}, {"click": ")" +
                                                      p.close + R"("}, {"wait": 1}])");
    const RunResult r = Runner("play --scene GamePlay --episode 2 --level 2 --variant B --seed 7 --seconds 20 --script " +
                               (temp / "script.json").string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;

    const std::size_t resumed = r.out.find("input     click HUD/PauseScreen/Panel/ResumeButton");
    const std::size_t closed = r.out.find(std::string("input     click ") + p.close);
    ASSERT_NE(resumed, std::string::npos) << r.out;
    ASSERT_NE(closed, std::string::npos) << r.out;
    const std::string underPanel = r.out.substr(resumed, closed - resumed);
    EXPECT_EQ(underPanel.find("clock     time scale 1\n"), std::string::npos)
        << "the level ran on under the open panel\n"
        << underPanel;
    if (p.slowed) {
        EXPECT_NE(underPanel.find(p.slowed), std::string::npos) << underPanel;
    }
    EXPECT_NE(r.out.find("clock     time scale 1\n", closed), std::string::npos)
        << "closing the panel gives the level its time\n"
        << r.out.substr(closed);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, PauseOverAPanel,
    ::testing::Values(
        // The back key opens no pause over a frozen panel at all (StunGunVideoBackKey); the pause
        // button, which stands beside the panel, does.
        PauseOverPanel{"VideoPanelThenPauseButton", kVideoPanel, R"({"click": "HUD/PauseButton"})",
                       "HUD/RewardedPanel/CloseButton", nullptr},
        // The stock tray slows the level to a fifth rather than stopping it.
        PauseOverPanel{"StockTrayThenPauseButton", kStockTray, R"({"click": "HUD/PauseButton"})",
                       "HUD/GameplayStockInventory/CloseButton", "clock     time scale 0.2"}),
    [](const ::testing::TestParamInfo<PauseOverPanel>& info) { return std::string(info.param.name); });

}  // namespace
