// A watched video pays what its offer named even when its screen has gone while it played: the
// win screen's doubling pressed after its Home, whose menu loads under the video, is stored when
// the video pays, in the menu. A menu video whose reward the menu itself pays is refused while the
// online match is being entered, so that no video plays on past the menu it would pay in.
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

std::size_t Count(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

struct MenuVideoAsMatchEntered {
    const char* script;
    /// The offer's video shown, and its reward paid (each a whole design line).
    const char* shown;
    const char* paid;
};

TEST(VideoRewardsKept, AMenuVideoOfferedAsTheMatchIsEnteredIsRefusedRatherThanLostWithTheMenu) {
    const MenuVideoAsMatchEntered cases[] = {
        {"wheel_video_as_match_entered.json", "design    FortuneWheel:rAdDisplay\n",
         "design    FortuneWheel:rAdDisplayed\n"},
        {"gift_video_as_match_entered.json", "design    DailyGift:ClaimNext:Day2:rAdDisplay\n",
         "design    DailyGift:ClaimNext:Day2:Received\n"},
    };
    for (const MenuVideoAsMatchEntered& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::TempDir temp;
        const auto r = testsupport::Runner("play --seconds 200 --script " + (kContent / "scripts" / c.script).string() +
                                           " --save " + (temp.path() / "prefs.db").string());
        ASSERT_EQ(r.code, 0) << r.out;
        const std::size_t pressed = r.out.find("design    Menu:Multiplayer:Tap:");
        ASSERT_NE(pressed, std::string::npos) << r.out;
        EXPECT_NE(r.out.find("toast     Rewarded video is not available", pressed), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("scene     GamePlayMulti", pressed), std::string::npos) << "the match is entered:\n" << r.out;
        EXPECT_EQ(Count(r.out, c.shown), Count(r.out, c.paid)) << "every video shown pays:\n" << r.out;
    }
}

}  // namespace
