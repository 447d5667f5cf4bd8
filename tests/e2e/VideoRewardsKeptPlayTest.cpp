// A watched video pays what its offer named even when its screen has gone while it played: the
// win screen's doubling pressed after its Home, whose menu loads under the video, is stored when
// the video pays, in the menu; and so are the menu's free coins watched as the player goes on to
// a level, the HUD's free coins (the stun gun's rewarded panel) and the hint panel's free star
// watched as he goes home from the pause. Each is paid once, with its resource event. A menu
// video whose reward the menu itself pays is refused while the online match is being entered or
// the next scene loads (the teaser), so that no video plays on past the menu it would pay in.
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
    /// The runner's arguments, as the shipped scripts are run.
    const char* arguments;
    /// The offer's own event, then the scene that replaced the offer's, then the payment's line.
    const char* offered;
    const char* scene;
    const char* paid;
    /// What the store holds after the run: the key and its value as `prefs get` prints it.
    const char* key;
    const char* kept;
};

std::size_t Count(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

TEST(VideoRewardsKept, AVideoWatchedWhileItsScreenWentPaysInTheSceneAfter) {
    const KeptReward cases[] = {
        {"win_doubled_after_home.json", "--seconds 120",
         "input     click HUD/LevelCompleteParentCanvas/LevelWinScreen(Clone)/InnerPopup/FreeCoinButton", "scene     Menu",
         "resource  Source 金币 50 LevelComplete_rAd", "CURRENTBALANCE", "100\tInt\n"},
        {"menu_free_coins_kept.json", "--seconds 150", "Menu:GetFreeCoins:Tap", "scene     LoadingScene",
         "resource  Source 金币 50 RewardedVid", "CURRENTBALANCE", "100\tInt\n"},
        {"ep2_stun_video_coins_kept_in_level2.json", "--scene GamePlay --episode 2 --level 2 --seconds 150",
         "input     click HUD/RewardedPanel/DefaultView/WatchButton", "scene     Menu",
         "resource  Source 金币 50 RewardedVid", "CURRENTBALANCE", "50\tInt\n"},
        {"ep1_hint_free_star_kept_in_level3.json", "--scene GamePlay --episode 1 --level 3 --seconds 150",
         "HintPopup:FreeStar:DisplayRad", "scene     Menu", "resource  Source Stars 1 RewardedVid",
         "CURRENTSTARSBALANCE", "1\tInt\n"},
    };
    for (const KeptReward& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::TempDir temp;
        const std::string store = (temp.path() / "prefs.db").string();
        const auto r = testsupport::Runner(std::string("play ") + c.arguments + " --seed 7 --script " +
                                           (kContent / "scripts" / c.script).string() + " --save " + store);
        ASSERT_EQ(r.code, 0) << r.out;
        const std::size_t offered = r.out.find(c.offered);
        ASSERT_NE(offered, std::string::npos) << r.out;
        const std::size_t left = r.out.find(c.scene, offered);
        ASSERT_NE(left, std::string::npos) << "the scene changed under the video\n" << r.out;
        EXPECT_NE(r.out.find(c.paid, left), std::string::npos) << "paid after the scene changed\n" << r.out;
        EXPECT_EQ(Count(r.out, c.paid), 1u) << "paid once\n" << r.out;
        EXPECT_EQ(testsupport::Runner("prefs --save " + store + " get " + c.key).out, c.kept) << r.out;
    }
}

struct MenuVideoAsMenuLeft {
    const char* script;
    /// The press that leaves the menu and the scene it leads to.
    const char* left;
    const char* scene;
    /// The offer's video shown, and its reward paid (each a whole design line).
    const char* shown;
    const char* paid;
};

TEST(VideoRewardsKept, AMenuVideoOfferedAsTheMenuIsLeftIsRefusedRatherThanLostWithTheMenu) {
    const MenuVideoAsMenuLeft cases[] = {
        {"wheel_video_as_match_entered.json", "design    Menu:Multiplayer:Tap:", "scene     GamePlayMulti",
         "design    FortuneWheel:rAdDisplay\n", "design    FortuneWheel:rAdDisplayed\n"},
        {"gift_video_as_match_entered.json", "design    Menu:Multiplayer:Tap:", "scene     GamePlayMulti",
         "design    DailyGift:ClaimNext:Day2:rAdDisplay\n", "design    DailyGift:ClaimNext:Day2:Received\n"},
        {"gift_video_as_teaser_loads.json", "design    MainMenu:TeaserMode:Tap", "scene     GamePlayTeaserMode",
         "design    DailyGift:ClaimNext:Day2:rAdDisplay\n", "design    DailyGift:ClaimNext:Day2:Received\n"},
    };
    for (const MenuVideoAsMenuLeft& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::TempDir temp;
        const auto r = testsupport::Runner("play --seconds 200 --script " + (kContent / "scripts" / c.script).string() +
                                           " --save " + (temp.path() / "prefs.db").string());
        ASSERT_EQ(r.code, 0) << r.out;
        const std::size_t pressed = r.out.find(c.left);
        ASSERT_NE(pressed, std::string::npos) << r.out;
        EXPECT_NE(r.out.find("toast     Rewarded video is not available", pressed), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.scene, pressed), std::string::npos) << "the menu is left:\n" << r.out;
        EXPECT_EQ(Count(r.out, c.shown), Count(r.out, c.paid)) << "every video shown pays:\n" << r.out;
    }
}

}  // namespace
