// The stun gun in play: she stands frozen and blind for its 13 s, however the stuns follow one
// another; once the last charge is fired, the button in the stun button's place opens the
// rewarded-video panel, which freezes the level and shows the view the device's ad network
// allows, and closing it gives the level its time back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace stun_gun_video {
namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;

const fs::path kContent = PRANKLORE_CONTENT_DIR;

/// Where `text` first stands in `out` at or after `from`, or npos.
std::size_t At(const std::string& out, const std::string& text, std::size_t from = 0) {
    return out.find(text, from);
}

/// The first of `lines` not found after the one before it, or empty when all stand in order.
std::string FirstOutOfOrder(const std::string& out, std::initializer_list<std::string> lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = At(out, line, from);
        if (at == std::string::npos) return line;
        from = at + line.size();
    }
    return "";
}

/// The time of the first timeline line that holds `text`, or -1.
double TimeOfFirst(const std::string& out, const std::string& text) {
    const std::size_t at = out.find(text);
    if (at == std::string::npos) return -1;
    return std::stod(out.substr(out.rfind('\n', at) + 1));
}

/// A shipped script that spends both charges of a fresh store on the teacher and opens the panel.
struct VideoPanelRun {
    const char* script;
    const char* device;  // a profile under content/devices, or none for the default network
    const char* view;    // the panel's view that shows
    bool rewarded;       // a video is watched to its reward
    const char* coins;   // the summary's coin line: the win's 50, and the video's 50 when watched
};
void PrintTo(const VideoPanelRun& r, std::ostream* os) { *os << r.script; }

struct StunGunVideo : ::testing::TestWithParam<VideoPanelRun> {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(StunGunVideo, TheSpentStunGunOpensTheFrozenPanelAndTheLevelIsWonAfterItCloses) {
    const VideoPanelRun run = GetParam();
    const std::string device = run.device ? " --device " + (kContent / "devices" / run.device).string() : "";
    const RunResult r = Runner("play --scene GamePlay --episode 2 --level 2 --variant B --seed 7 --seconds 150" +
                               device + " --script " + (kContent / "scripts" / run.script).string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string view = std::string("input     seen HUD/RewardedPanel/") + run.view;
    EXPECT_EQ(FirstOutOfOrder(r.out, {"input     click HUD/HUDItems/StunButton", "input     click HUD/HUDItems/StunButton",
                                      "input     seen HUD/HUDItems/StunRewardedVideoButton",
                                      "input     click HUD/HUDItems/StunRewardedVideoButton", view,
                                      "clock     time scale 0", "input     click HUD/RewardedPanel/CloseButton",
                                      "clock     time scale 1", "progress  Complete Neighbour Episode2 Mission2 0"}),
              "")
        << r.out;
    EXPECT_EQ(At(r.out, "Vexa is not in range"), std::string::npos) << "both charges were fired at her\n" << r.out;

    // While the panel shows, the level stands still: she neither walks nor changes her pose.
    const std::size_t frozen = At(r.out, "clock     time scale 0");
    const std::size_t resumed = At(r.out, "clock     time scale 1", frozen);
    ASSERT_NE(resumed, std::string::npos) << r.out;
    const std::string whilePanel = r.out.substr(frozen, resumed - frozen);
    EXPECT_EQ(At(whilePanel, "teacher   "), std::string::npos) << whilePanel;

    const std::string reward = "resource  Source 金币 50 RewardedVid RewardedVid";
    if (run.rewarded) {
        EXPECT_NE(At(whilePanel, reward), std::string::npos) << "the watched video pays in the panel\n" << whilePanel;
        EXPECT_NE(At(whilePanel, "toast     You received 50 free coins"), std::string::npos) << whilePanel;
    } else {
        EXPECT_EQ(At(r.out, reward), std::string::npos) << r.out;
        EXPECT_EQ(At(r.out, "Admob:rAd:ShowCall"), std::string::npos) << "no video to show\n" << r.out;
    }
    EXPECT_NE(At(r.out, "\n  result     won\n"), std::string::npos) << r.out;
    EXPECT_NE(At(r.out, std::string("\n  coins      ") + run.coins + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;

    const RunResult charges = Runner("prefs " + save + " get STUNCOUNTER");
    EXPECT_EQ(charges.out, "0\tInt\n");
}

INSTANTIATE_TEST_SUITE_P(Shipped, StunGunVideo,
                         ::testing::Values(
                             // The default network has a video loaded half a second into the level.
                             VideoPanelRun{"ep2_stun_video_in_level2.json", nullptr, "DefaultView", true,
                                           "+100, balance 100"},
                             // A network that fills nothing: the panel can only say so and close.
                             VideoPanelRun{"ep2_stun_video_in_level2_on_no_fill.json", "no_fill.json",
                                           "AdNotLoadedView", false, "+50, balance 50"}),
                         [](const ::testing::TestParamInfo<VideoPanelRun>& info) {
                             return std::string(info.param.rewarded ? "VideoReady" : "NoVideo");
                         });

/// The store's stun charges as a level begins, and which button stands in the HUD for them.
struct StartingCharges {
    const char* name;
    int charges;      // below 0: a fresh store's
    bool videoButton; // the rewarded-video button in the stun button's place
};

struct StunButtonAtStart : ::testing::TestWithParam<StartingCharges> {
    testsupport::TempDir temp;
    std::string save = testsupport::ConsentAnsweredSave(temp.path() / "prefs.db");
};

// Charges are kept between levels: a pupil who spent them earlier meets the video button as soon
// as her intro cutaway (the level's first 10 s) hands the HUD back.
TEST_P(StunButtonAtStart, TheVideoButtonStandsInPlaceOfTheStunButtonOnlyWithoutCharges) {
    const StartingCharges c = GetParam();
    if (c.charges >= 0) {
        ASSERT_EQ(Runner("prefs " + save + " set STUNCOUNTER " + std::to_string(c.charges) + " --int").code, 0);
    }
    testsupport::WriteBytes(temp / "script.json",
                            R"([{"wait": 11}, {"waitFor": "HUD/HUDItems/StunRewardedVideoButton"},
                                {"click": "HUD/HUDItems/StunRewardedVideoButton"},
                                {"waitFor": "HUD/RewardedPanel/DefaultView"}, {"wait": 1},
                                {"click": "HUD/RewardedPanel/CloseButton"}])");
    const RunResult r = Runner("play --scene GamePlay --episode 2 --level 2 --variant B --seed 7 --seconds 14 --script " +
                               (temp / "script.json").string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    if (c.videoButton) {
        EXPECT_EQ(FirstOutOfOrder(r.out, {"input     seen HUD/HUDItems/StunRewardedVideoButton",
                                          "input     seen HUD/RewardedPanel/DefaultView", "clock     time scale 0",
                                          "input     click HUD/RewardedPanel/CloseButton", "clock     time scale 1"}),
                  "")
            << r.out;
    } else {
        EXPECT_NE(At(r.out, "script    not ended: still waiting for HUD/HUDItems/StunRewardedVideoButton"),
                  std::string::npos)
            << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, StunButtonAtStart,
                         ::testing::Values(StartingCharges{"FreshStore", -1, false},
                                           StartingCharges{"OneChargeLeft", 1, false},
                                           StartingCharges{"NoChargeLeft", 0, true}),
                         [](const ::testing::TestParamInfo<StartingCharges>& info) {
                             return std::string(info.param.name);
                         });

// The gun fired as she runs at him: she stands frozen for its 13 s, and a pupil who walks right
// past her is not caught until she comes to and runs him down, the chase running on: her coming
// to takes no step of her routine inside it.
TEST(StunGunInAChase, TheStunnedTeacherCatchesNoOneWhoWalksPastHer) {
    testsupport::TempDir temp;
    std::ifstream in(kContent / "scripts" / "ep1_caught_in_level2.json");
    nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(script.is_array() && script.size() > 1);
    // Its walk into her sight, less the wait to be caught; she sets off at him 11 s later.
    script.erase(script.end() - 1);
    for (const nlohmann::json& step :
         {nlohmann::json{{"wait", 11.35}}, nlohmann::json{{"click", "HUD/HUDItems/StunButton"}},
          nlohmann::json{{"wait", 1}}, nlohmann::json{{"walkTo", {0.5, -0.8}}},
          // Through where the gun stopped her, (2.0, -0.4), to stand 1.5 m beyond.
          nlohmann::json{{"walkTo", {3.5, -0.4}}}, nlohmann::json{{"wait", 14}}})
        script.push_back(step);
    testsupport::WriteBytes(temp / "script.json", script.dump());
    const RunResult r = Runner("play --scene GamePlay --episode 1 --level 2 --seed 7 --seconds 60 --script " +
                               (temp / "script.json").string() + " --save " + (temp.path() / "prefs.db").string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(FirstOutOfOrder(r.out, {"teacher   pose Run", "input     click HUD/HUDItems/StunButton",
                                      "audio     Play SoundManager/Effects StunGun", "input     walk to (3.5, -0.4)",
                                      "design    Gameplay:PlayerCaught"}),
              "")
        << "the gun stops her mid-chase, and she catches him only once she comes to\n"
        << r.out;
    const std::size_t fired = At(r.out, "input     click HUD/HUDItems/StunButton");
    const std::size_t caught = At(r.out, "design    Gameplay:PlayerCaught", fired);
    ASSERT_NE(caught, std::string::npos) << r.out;
    EXPECT_GE(TimeOfFirst(r.out, "design    Gameplay:PlayerCaught") -
                  TimeOfFirst(r.out, "input     click HUD/HUDItems/StunButton"),
              13 - 1e-3)
        << "caught before she came to\n"
        << r.out;
    EXPECT_EQ(r.out.substr(fired, caught - fired).find("teacher   sets off"), std::string::npos)
        << "she came to for her next task in the middle of the chase\n"
        << r.out;
}

/// The timeline's lines that hold `text`, each with its time.
std::vector<std::pair<double, std::string>> LinesWith(const std::string& out, const std::string& text) {
    std::vector<std::pair<double, std::string>> found;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) {
        const std::size_t start = out.rfind('\n', at) + 1;
        const std::size_t end = out.find('\n', at);
        found.emplace_back(std::stod(out.substr(start)), out.substr(start, end - start));
    }
    return found;
}

/// How the stuns follow one another, the pupil standing in front of her under the last.
struct StunOrder {
    const char* name;
    int stuns;  // each fired on the frame the one before runs out
};
void PrintTo(const StunOrder& o, std::ostream* os) { *os << o.name; }

struct StunnedTeacher : ::testing::TestWithParam<StunOrder> {};

// She walks through the house to the pool; the pupil stuns her from the front garden, where the
// walls hide him, then walks in to stand 4 m before her eyes. Frozen, she sees nothing of him,
// nor after a stun fired the very frame the one before runs out (its end re-arms her sight); she
// spots him as soon as she comes to.
TEST_P(StunnedTeacher, SheSeesNothingUntilTheLastStunRunsOut) {
    const StunOrder order = GetParam();
    testsupport::TempDir temp;
    nlohmann::json script = {{{"wait", 33.3}}, {{"walkTo", {0, -12}}}, {{"click", "HUD/HUDItems/StunButton"}}};
    for (int i = 1; i < order.stuns; ++i) {
        script.push_back({{"wait", 13.0}});
        script.push_back({{"click", "HUD/HUDItems/StunButton"}});
    }
    for (const nlohmann::json& step : {nlohmann::json{{"wait", 0.5}}, nlohmann::json{{"walkTo", {0, -9}}},
                                       nlohmann::json{{"walkTo", {-1.5, -7}}}, nlohmann::json{{"wait", 20}}})
        script.push_back(step);
    testsupport::WriteBytes(temp / "script.json", script.dump());
    const RunResult r = Runner("play --scene GamePlay --episode 1 --level 10 --variant A --seed 1 --seconds " +
                               std::to_string(40 + 13 * order.stuns) + " --script " + (temp / "script.json").string() +
                               " " + testsupport::ConsentAnsweredSave(temp.path() / "prefs.db"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(At(r.out, "Vexa is not in range"), std::string::npos) << r.out;
    const auto stuns = LinesWith(r.out, "audio     Play SoundManager/Effects StunGun");
    ASSERT_EQ(static_cast<int>(stuns.size()), order.stuns) << r.out;
    for (std::size_t i = 1; i < stuns.size(); ++i)
        EXPECT_NEAR(stuns[i].first - stuns[i - 1].first, 13.0, 1e-3) << "on the frame the stun before ran out\n"
                                                                      << r.out;
    const double cameTo = stuns.back().first + 13.0;
    const auto spotted = LinesWith(r.out, "audio     Play Neighbour/DetectionSound DetectionSting");
    ASSERT_FALSE(spotted.empty()) << "she sees him once she comes to\n" << r.out;
    EXPECT_GE(spotted.front().first, cameTo - 1e-3) << "seen while frozen: " << spotted.front().second << "\n"
                                                    << r.out;
    EXPECT_LE(spotted.front().first, cameTo + 0.5) << r.out;
    for (const auto& [at, line] : LinesWith(r.out, "teacher   pose Run"))
        EXPECT_GE(at, cameTo - 1e-3) << "she ran while frozen: " << line << "\n" << r.out;
    EXPECT_GT(TimeOfFirst(r.out, "design    Gameplay:PlayerCaught"), cameTo) << r.out;

    // Frozen, she sets off for nothing; she comes to and takes the task after the one the first
    // stun caught her walking to, however many stuns held her.
    const auto setOff = LinesWith(r.out, "teacher   sets off for ");
    const double firstStun = stuns.front().first;
    int walkingTo = -1;
    for (const auto& [at, line] : setOff) {
        const int slot = std::stoi(line.substr(line.find("(slot ") + 6));
        if (at < firstStun) walkingTo = slot;
        else if (at < cameTo - 1e-3) ADD_FAILURE() << "she set off while frozen: " << line << "\n" << r.out;
        else {
            EXPECT_EQ(slot, walkingTo + 1) << line << "\n" << r.out;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, StunnedTeacher,
                         ::testing::Values(StunOrder{"OneStun", 1}, StunOrder{"ASecondOnTheFrameTheFirstEnds", 2}),
                         [](const ::testing::TestParamInfo<StunOrder>& info) { return std::string(info.param.name); });

// The back key at the frozen panel leaves the panel in charge: no pause screen opens over it, so
// no resume can hand the level its time back while the panel still shows. Its own close does.
TEST(StunGunVideoBackKey, TheBackKeyAtTheFrozenPanelKeepsTheLevelFrozenUntilThePanelCloses) {
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    ASSERT_EQ(Runner("prefs " + save + " set STUNCOUNTER 0 --int").code, 0);
    // The privacy panel answered on an earlier start: the back key opens no pause under it.
    ASSERT_EQ(Runner("prefs " + save + " set is_privacy_policy_shown 1 --int").code, 0);
    // The second press would resume a pause screen opened by the first.
    testsupport::WriteBytes(temp / "script.json",
                            R"([{"wait": 11}, {"waitFor": "HUD/HUDItems/StunRewardedVideoButton"},
                                {"click": "HUD/HUDItems/StunRewardedVideoButton"},
                                {"waitFor": "HUD/RewardedPanel/DefaultView"}, {"key": "Escape"}, {"wait": 0.5},
                                {"key": "Escape"}, {"wait": 1}, {"click": "HUD/RewardedPanel/CloseButton"},
                                {"wait": 0.5}, {"key": "Escape"}, {"wait": 0.5}, {"waitFor": "HUD/PauseScreen"},
                                {"click": "HUD/PauseScreen/Panel/ResumeButton"}, {"wait": 0.5}])");
    const RunResult r = Runner("play --scene GamePlay --episode 2 --level 2 --variant B --seed 7 --seconds 20 --script " +
                               (temp / "script.json").string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(FirstOutOfOrder(r.out, {"input     seen HUD/RewardedPanel/DefaultView", "clock     time scale 0",
                                      "input     click HUD/RewardedPanel/CloseButton", "clock     time scale 1",
                                      "input     key Escape", "clock     time scale 0", "input     seen HUD/PauseScreen",
                                      "input     click HUD/PauseScreen/Panel/ResumeButton", "clock     time scale 1"}),
              "")
        << r.out;
    const std::size_t frozen = At(r.out, "clock     time scale 0");
    const std::size_t closed = At(r.out, "input     click HUD/RewardedPanel/CloseButton", frozen);
    ASSERT_NE(closed, std::string::npos) << r.out;
    const std::string whilePanel = r.out.substr(frozen, closed - frozen);
    EXPECT_EQ(At(whilePanel, "clock     time scale 1"), std::string::npos) << "the level ran under the panel\n"
                                                                            << whilePanel;
    EXPECT_EQ(At(whilePanel, "Pause AudioListener"), std::string::npos) << "a pause opened over the panel\n"
                                                                        << whilePanel;
    EXPECT_EQ(At(r.out, "script    not ended"), std::string::npos) << "the level pauses again once the panel is closed\n"
                                                                   << r.out;
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
}

}  // namespace
}  // namespace stun_gun_video
