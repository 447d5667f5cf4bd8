// The online match from the menu's button, played by its input script through the runner from a
// fresh store: the script wins level 1, goes home and opens level 3 for ten videos, which also
// opens the online match. Nobody else is online in the default network profile, so the search
// falls back to the bot teacher.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

const std::filesystem::path kBotMatchScript = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts" / "online_match_bot.json";

/// The shipped scripts of the road into the match (and with `botMatch` the bot match's own),
/// copied into `to`, where a test's script plays them by name.
void CopyTheRoadIntoTheMatch(const std::filesystem::path& to, bool botMatch) {
    const std::filesystem::path scripts = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts";
    for (const char* name : {"open_online_match.json", "first_play_level1.json", "ep1_level1_mouse_trap.json"})
        std::filesystem::copy_file(scripts / name, to / name);
    if (botMatch) std::filesystem::copy_file(scripts / "online_match_bot.json", to / "online_match_bot.json");
}

TEST(OnlineMatchRun, AFreshPlayerOpensItByVideosAfterLevelOneThenTheBotCatchesTheThiefForTheFeeAndNoReward) {
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    const RunResult r = Runner("play --seed 7 --seconds 400 --script " + kBotMatchScript.string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"progress  Complete Neighbour Episode1 Mission1 ", "scene     Menu",
                             "design    Menu:UnlockLevelByRads:Success:Ep1lvl3", "toast     Multiplayer has been unlocked.",
                             "scene     GamePlayMulti", "design    Multiplayer:Connect:Start",
                             "seen MatchSet/MatchScreens/ConnectingPopup", "design    Multiplayer:Connect:MatchNotFound",
                             "design    Multiplayer:Connect:BotFound", "design    Multiplayer:MatchFound:Theif",
                             "resource  Sink 金币 50 MultiplayerFees MultiplayerFees",
                             "design    Menu:Multiplayer:FeeDeducted", "design    Multiplayer:Objective",
                             "seen MatchSet/MatchScreens/GameModePopup", "design    Multiplayer:BotMatchStart:Theif",
                             "seen MatchSet/MatchScreens/HUDItems", "design    Multiplayer:BotMatchEnd:Neighbor:Caught",
                             "seen MatchSet/MatchScreens/LevelFailScreen"}) {
        const std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' is missing or out of order:\n" << r.out;
        at = found;
    }
    // The bot comes 31 s into the search: 30 ticks, then a second for the internet probe.
    const std::size_t search = r.out.find("seen MatchSet/MatchScreens/ConnectingPopup");
    const std::size_t bot = r.out.find("design    Multiplayer:Connect:MatchNotFound");
    const double searchAt = std::stod(r.out.substr(r.out.rfind('\n', search) + 1, 12));
    const double botAt = std::stod(r.out.substr(r.out.rfind('\n', bot) + 1, 12));
    EXPECT_NEAR(botAt - searchAt, 31.0, 0.05);
    EXPECT_EQ(r.out.find("resource  Source", r.out.find("scene     GamePlayMulti")), std::string::npos)
        << "a lost match pays no reward:\n" << r.out;
    EXPECT_EQ(Runner("prefs " + save + " get CURRENTBALANCE").out, "0\tInt\n") << "level 1's pay less the fee, once";
}

// The back key while the search runs and on the result screen: neither is a match in play, so no
// pause panel opens, whose resume would put the match's controls over the popup or the result.
TEST(OnlineMatchRun, TheBackKeyOutsideTheMatchInPlayOpensNoPauseAndLeavesTheControlsAway) {
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    CopyTheRoadIntoTheMatch(temp.path(), false);
    testsupport::WriteBytes(temp / "back_key.json", R"([
        {"script": "open_online_match"},
        {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"},
        {"waitFor": "MatchSet/MatchScreens/ConnectingPopup"}, {"wait": 0.5}, {"key": "Escape"}, {"wait": 0.5},
        {"waitFor": "MatchSet/MatchScreens/GameModePopup"}, {"key": "Escape"}, {"wait": 0.5},
        {"waitFor": "MatchSet/MatchScreens/HUDItems"}, {"wait": 0.5}, {"key": "Escape"}, {"wait": 0.5},
        {"waitFor": "MatchSet/MatchScreens/PauseScreen"}, {"click": "MatchSet/MatchScreens/PauseScreen/ResumeButton"},
        {"waitFor": "MatchSet/MatchScreens/LevelFailScreen"}, {"wait": 0.5}, {"key": "Escape"}, {"wait": 1}])");
    const RunResult r = Runner("play --seed 7 --seconds 400 --script " + (temp / "back_key.json").string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"seen MatchSet/MatchScreens/ConnectingPopup", "input     key Escape",
                             "seen MatchSet/MatchScreens/GameModePopup", "input     key Escape",
                             "design    Multiplayer:BotMatchStart:Theif", "seen MatchSet/MatchScreens/HUDItems",
                             "input     key Escape", "design    Multiplayer:Pause:Show", "design    Multiplayer:Pause:Resume",
                             "design    Multiplayer:BotMatchEnd:Neighbor:Caught",
                             "seen MatchSet/MatchScreens/LevelFailScreen", "input     key Escape"}) {
        const std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' is missing or out of order:\n" << r.out;
        at = found;
    }
    const std::size_t start = r.out.find("design    Multiplayer:BotMatchStart:Theif");
    EXPECT_EQ(r.out.rfind("design    Multiplayer:Pause:Show", start), std::string::npos)
        << "a pause opened during the search:\n" << r.out;
    EXPECT_EQ(r.out.find("design    Multiplayer:Pause:Show", r.out.find("seen MatchSet/MatchScreens/LevelFailScreen")),
              std::string::npos)
        << "a pause opened over the result:\n" << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
}

// A bot match left for home from its pause is never ended, yet the next search is no match in
// play either: the back key there opens no pause.
TEST(OnlineMatchRun, AfterABotMatchLeftFromItsPauseTheBackKeyInTheNextSearchOpensNoPause) {
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    // Coins for the second entry: the first one's fee takes all that level 1 pays.
    ASSERT_EQ(Runner("prefs " + save + " set CURRENTBALANCE 500 --int").code, 0);
    CopyTheRoadIntoTheMatch(temp.path(), false);
    testsupport::WriteBytes(temp / "home_then_search.json", R"([
        {"script": "open_online_match"},
        {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"},
        {"waitFor": "MatchSet/MatchScreens/HUDItems"}, {"wait": 1}, {"key": "Escape"}, {"wait": 1},
        {"click": "MatchSet/MatchScreens/PauseScreen/HomeButton"},
        {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1},
        {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"},
        {"waitFor": "MatchSet/MatchScreens/ConnectingPopup"}, {"wait": 0.5}, {"key": "Escape"}, {"wait": 1}])");
    const RunResult r =
        Runner("play --seed 7 --seconds 400 --script " + (temp / "home_then_search.json").string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"design    Multiplayer:BotMatchStart:Theif", "input     key Escape",
                             "design    Multiplayer:Pause:Show", "input     click MatchSet/MatchScreens/PauseScreen/HomeButton",
                             "scene     Menu", "scene     GamePlayMulti", "seen MatchSet/MatchScreens/ConnectingPopup",
                             "input     key Escape"}) {
        const std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' is missing or out of order:\n" << r.out;
        at = found;
    }
    EXPECT_EQ(r.out.find("design    Multiplayer:Pause:Show", at), std::string::npos)
        << "a pause opened during the second search:\n" << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
}

// Level 1's 50 coins go on the first bot match. Its result's "New match" then finds too few
// coins and says so for a new match; the menu's video lets him in free, and that entry moves no
// coin, so no spend is reported for it.
TEST(OnlineMatchRun, ANewMatchShortOfCoinsSaysSoAndAnEntryAVideoPaidReportsNoSpend) {
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    CopyTheRoadIntoTheMatch(temp.path(), true);
    testsupport::WriteBytes(temp / "short.json", R"([
        {"script": "online_match_bot"},
        {"click": "MatchSet/MatchScreens/LevelFailScreen/RetryButton"},
        {"waitFor": "MatchSet/MatchScreens/NewMatchNotEnoughCoins"}, {"wait": 0.5},
        {"click": "MatchSet/MatchScreens/NewMatchNotEnoughCoins/OkButton"}, {"wait": 0.5},
        {"click": "MatchSet/MatchScreens/LevelFailScreen/HomeButton"},
        {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1},
        {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"},
        {"waitFor": "MainMenu/Canvas/FreeMultiplayerPopup"}, {"wait": 0.5},
        {"click": "MainMenu/Canvas/FreeMultiplayerPopup/WatchButton"},
        {"waitFor": "MatchSet/MatchScreens/HUDItems"},
        {"waitFor": "MatchSet/MatchScreens/LevelFailScreen"}, {"wait": 0.5}])");
    const RunResult r = Runner("play --seed 7 --seconds 700 --script " + (temp / "short.json").string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
    std::size_t fees = 0, ends = 0;
    for (std::size_t at = 0; (at = r.out.find("resource  Sink 金币 50 MultiplayerFees", at)) != std::string::npos; ++at) ++fees;
    for (std::size_t at = 0; (at = r.out.find("design    Multiplayer:BotMatchEnd:", at)) != std::string::npos; ++at) ++ends;
    EXPECT_EQ(ends, 2u) << "two bot matches:\n" << r.out;
    EXPECT_EQ(fees, 1u) << "one fee was taken, the other entry was the video's:\n" << r.out;
    EXPECT_EQ(Runner("prefs " + save + " get CURRENTBALANCE").out, "0\tInt\n");
}

// From a fresh store: the first two levels won open the online match and pay for two entries.
// The bot catches the thief, the rematch re-creates her, and she catches him again. Level 2's
// script is the one of its second variant, which this seed builds on the way there.
TEST(OnlineMatchRun, ABotRematchPlaysASecondMatchThatTheBotWinsAgain) {
    const std::filesystem::path script =
        std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts" / "online_match_bot_rematch.json";
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    const RunResult r = Runner("play --seed 12 --seconds 400 --script " + script.string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"scene     GamePlayMulti", "resource  Sink 金币 50 MultiplayerFees MultiplayerFees",
                             "design    Multiplayer:BotMatchStart:Theif", "design    Multiplayer:BotMatchEnd:Neighbor:Caught",
                             "seen MatchSet/MatchScreens/LevelFailScreen", "design    Multiplayer:Bot:Rematch:Tap",
                             "design    Multiplayer:Bot:Rematch:Start", "design    Multiplayer:Objective",
                             "resource  Sink 金币 50 MultiplayerFees MultiplayerFees",
                             "design    Multiplayer:BotMatchStart:Theif", "design    Multiplayer:Bot:Rematch:End",
                             "design    Multiplayer:BotMatchEnd:Neighbor:Caught",
                             "seen MatchSet/MatchScreens/LevelFailScreen"}) {
        const std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' is missing or out of order:\n" << r.out;
        at = found + 1;
    }
    EXPECT_EQ(r.out.find("Multiplayer:Bot:MatchDraw"), std::string::npos) << "the rematch ends by her catch:\n" << r.out;
    EXPECT_EQ(Runner("prefs " + save + " get CURRENTBALANCE").out, "0\tInt\n") << "two wins' coins, two fees";
}

// Caught by the bot in the rematch, he pauses and resumes and pushes the stick: the resume gives
// back what the pause froze and nothing that the rematch's start frees, so he stays caught (the
// explorer's rules judge every frame of the script).
TEST(OnlineMatchRun, APauseUnderTheBotsCatchInARematchLeavesTheThiefCaught) {
    const RunResult r = Runner("explore --start script:online_match_bot_rematch_paused_in_catch --seed 1 --runs 1");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("1 runs, 0 breaks"), std::string::npos) << r.out;
}

// The match's coin popups, short of the rematch's 50 coins: the fail screen's retry, then the
// free coins. With an ad, a video pays 50 coins once and the popup closes, asking for the next
// ad; with none, the popup says so, asks for one and pays nothing, and the player closes it.
struct MatchCoinsCase {
    const char* name;
    const char* close;  // how the player closes the popup
    friend void PrintTo(const MatchCoinsCase& c, std::ostream* os) { *os << c.name; }
};

class MatchCoinsPopup : public ::testing::TestWithParam<MatchCoinsCase> {};

TEST_P(MatchCoinsPopup, AVideoPaysOnceAndWithoutOneThePopupSaysSoAndCloses) {
    const MatchCoinsCase& c = GetParam();
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    CopyTheRoadIntoTheMatch(temp.path(), true);
    const std::string screens = "MatchSet/MatchScreens/";
    const std::string toThePopup = R"(
      {"click": "MatchSet/MatchScreens/LevelFailScreen/RetryButton"},
      {"waitFor": "MatchSet/MatchScreens/NewMatchNotEnoughCoins/FreeCoinsButton"}, {"wait": 0.5},
      {"click": "MatchSet/MatchScreens/NewMatchNotEnoughCoins/FreeCoinsButton"},
      {"waitFor": "MatchSet/MatchScreens/GetFreeCoinsPopup/VideoButton"}, {"wait": 0.5},
      {"click": "MatchSet/MatchScreens/GetFreeCoinsPopup/VideoButton"},)";

    // Ads fill: the fee of the first match leaves no coins, and a video pays 50.
    testsupport::WriteBytes(temp / "paid.json", R"([{"script": "online_match_bot"},)" + toThePopup + R"(
      {"wait": 7.0}, {"click": "MatchSet/MatchScreens/LevelFailScreen/HomeButton"},
      {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}])");
    const RunResult paid = Runner("play --seed 7 --seconds 400 --script " + (temp / "paid.json").string() + " " + save);
    ASSERT_EQ(paid.code, 0) << paid.out;
    ASSERT_EQ(paid.out.find("script    not ended"), std::string::npos) << paid.out;
    const std::string received = "design    Gameplay:Multiplayer:NotEnoughCoins:FreeCoinsReceived";
    const std::size_t reward = paid.out.find(received);
    ASSERT_NE(reward, std::string::npos) << paid.out;
    EXPECT_EQ(paid.out.find(received, reward + 1), std::string::npos) << "paid once:\n" << paid.out;
    const std::size_t home = paid.out.find("input     click MatchSet/MatchScreens/LevelFailScreen/HomeButton", reward);
    ASSERT_NE(home, std::string::npos) << paid.out;
    EXPECT_NE(paid.out.substr(reward, home - reward).find("design    Admob:rAd:Request"), std::string::npos)
        << "the next ad is asked for:\n" << paid.out;
    EXPECT_EQ(Runner("prefs " + save + " get CURRENTBALANCE").out, "50\tInt\n");

    // No ad on this device: the next match's fee takes the 50 coins, and the popup has no video.
    testsupport::WriteBytes(temp / "unpaid.json", std::string(R"([
      {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1.0},
      {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"},
      {"waitFor": "MatchSet/MatchScreens/HUDItems"}, {"waitFor": "MatchSet/MatchScreens/LevelFailScreen"},
      {"wait": 0.5},)") + toThePopup + R"(
      {"waitFor": "MatchSet/MatchScreens/GetFreeCoinsPopup/VideoNotAvailable/OkButton"}, {"wait": 0.5},
      {"click": "MatchSet/MatchScreens/GetFreeCoinsPopup/VideoNotAvailable/OkButton"}, {"wait": 0.5},
      )" + c.close + R"(, {"wait": 0.5},
      {"click": "MatchSet/MatchScreens/GetFreeCoinsPopup/VideoButton"}, {"wait": 0.5}])");
    const RunResult unpaid = Runner("play --seed 7 --seconds 400 --device " + std::string(PRANKLORE_CONTENT_DIR) +
                                    "/devices/no_fill.json --script " + (temp / "unpaid.json").string() + " " + save);
    ASSERT_EQ(unpaid.code, 0) << unpaid.out;
    ASSERT_EQ(unpaid.out.find("script    not ended"), std::string::npos) << "the popup said so:\n" << unpaid.out;
    const std::size_t pressed = unpaid.out.find("design    Gameplay:Multiplayer:NotEnoughCoins:VideoNotAvailable");
    ASSERT_NE(pressed, std::string::npos) << unpaid.out;
    EXPECT_NE(unpaid.out.find("design    Admob:rAd:Request", pressed), std::string::npos) << "an ad is asked for:\n"
                                                                                        << unpaid.out;
    EXPECT_NE(unpaid.out.find("no object at " + screens + "GetFreeCoinsPopup/VideoButton", pressed), std::string::npos)
        << "the popup closed:\n" << unpaid.out;
    EXPECT_EQ(unpaid.out.find("FreeCoinsReceived"), std::string::npos) << unpaid.out;
    EXPECT_EQ(Runner("prefs " + save + " get CURRENTBALANCE").out, "0\tInt\n") << "nothing is granted";

    // The menu's coins popup for the match, short of the fee, after a video closed early: the ad
    // it used is gone and the next does not come.
    testsupport::WriteBytes(temp / "closes_early.json", R"({"rewarded": {
      "loads": [{"seconds": 0.5, "fill": true}], "load": {"seconds": 0.5, "fill": false, "error": "No fill"},
      "shows": [{"outcome": "ClosedEarly", "seconds": 2}]}})");
    testsupport::WriteBytes(temp / "menu.json", R"([
      {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1.0},
      {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"},
      {"waitFor": "MainMenu/Canvas/FreeMultiplayerPopup/CoinsButton"}, {"wait": 0.5},
      {"click": "MainMenu/Canvas/FreeMultiplayerPopup/CoinsButton"},
      {"waitFor": "StunGunStore/MatchCoinsPopup/VideoButton"}, {"wait": 0.5},
      {"click": "StunGunStore/MatchCoinsPopup/VideoButton"}, {"wait": 4.0},
      {"click": "StunGunStore/MatchCoinsPopup/VideoButton"},
      {"waitFor": "StunGunStore/MatchCoinsPopup/VideoNotAvailable/OkButton"}, {"wait": 0.5},
      {"click": "StunGunStore/MatchCoinsPopup/VideoNotAvailable/OkButton"}, {"wait": 0.5},
      {"click": "StunGunStore/MatchCoinsPopup/CancelButton"}, {"wait": 0.5}])");
    const RunResult menu = Runner("play --seconds 30 --device " + (temp / "closes_early.json").string() + " --script " +
                                  (temp / "menu.json").string() + " " + save);
    ASSERT_EQ(menu.code, 0) << menu.out;
    ASSERT_EQ(menu.out.find("script    not ended"), std::string::npos) << "the popup said so:\n" << menu.out;
    const std::size_t none = menu.out.find("design    Menu:Multiplayer:NotEnoughCoins:VideoNotAvailable");
    ASSERT_NE(none, std::string::npos) << menu.out;
    EXPECT_NE(menu.out.find("design    Admob:rAd:Request", none), std::string::npos) << "an ad is asked for:\n"
                                                                                   << menu.out;
    EXPECT_NE(menu.out.find("design    Menu:Multiplayer:NotEnoughCoins:Cancel", none), std::string::npos) << menu.out;
    EXPECT_EQ(menu.out.find("scene     GamePlayMulti"), std::string::npos) << menu.out;
    EXPECT_EQ(Runner("prefs " + save + " get CURRENTBALANCE").out, "0\tInt\n") << "nothing is granted";

    // The menu's coins popup left open while the menu's free coins pay the fee and the match is
    // entered: its video, pressed as the match's scene is on its way, is refused rather than lost
    // with the menu.
    testsupport::WriteBytes(temp / "entered.json", R"([
      {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1.0},
      {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"},
      {"waitFor": "MainMenu/Canvas/FreeMultiplayerPopup/CoinsButton"}, {"wait": 0.5},
      {"click": "MainMenu/Canvas/MenuFrontScreen/StoreButton"},
      {"waitFor": "StunGunStore/StorePopUp/FreeCoinsButton"}, {"wait": 0.5},
      {"click": "StunGunStore/StorePopUp/FreeCoinsButton"}, {"wait": 8.0},
      {"click": "StunGunStore/StorePopUp/CloseButton"}, {"wait": 0.5},
      {"click": "MainMenu/Canvas/FreeMultiplayerPopup/CoinsButton"},
      {"waitFor": "StunGunStore/MatchCoinsPopup/VideoButton"}, {"wait": 0.5},
      {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 0.2},
      {"click": "StunGunStore/MatchCoinsPopup/VideoButton"},
      {"waitFor": "MatchSet/MatchScreens/ConnectingPopup"}, {"wait": 8.0}])");
    const RunResult entered = Runner("play --seconds 60 --script " + (temp / "entered.json").string() + " " + save);
    ASSERT_EQ(entered.code, 0) << entered.out;
    ASSERT_EQ(entered.out.find("script    not ended"), std::string::npos) << entered.out;
    const std::size_t entry = entered.out.find("input     click StunGunStore/MatchCoinsPopup/VideoButton");
    ASSERT_NE(entry, std::string::npos) << entered.out;
    EXPECT_NE(entered.out.find("toast     Rewarded video is not available", entry), std::string::npos) << entered.out;
    EXPECT_EQ(entered.out.find("design    Menu:Multiplayer:NotEnoughCoins:FreeCoins", entry), std::string::npos)
        << "no video plays on into the match:\n" << entered.out;
    EXPECT_NE(entered.out.find("scene     GamePlayMulti", entry), std::string::npos) << entered.out;
}

INSTANTIATE_TEST_SUITE_P(
    OnlineMatchRun, MatchCoinsPopup,
    ::testing::Values(MatchCoinsCase{"ByItsCloseButton", R"({"click": "MatchSet/MatchScreens/GetFreeCoinsPopup/CloseButton"})"},
                      MatchCoinsCase{"ByTheBackKey", R"({"key": "Escape"})"}),
    [](const ::testing::TestParamInfo<MatchCoinsCase>& info) { return std::string(info.param.name); });

// A bot match that comes after another match, by each way back to one, starts from its own
// state: the bot catches a thief who stands at his spawn, outside the front door, as she does in
// the first. The match before her ends with the door shut behind the first bot (or as the match
// left it); the navigation kept for the scene loaded again must not keep that door shut for her.
struct AfterAMatchCase {
    const char* name;
    /// Played from the menu's front screen with 500 coins, up to the second match's search.
    const char* before;
    /// A network profile of content/network/ (empty: the default, nobody online).
    const char* network;
    friend void PrintTo(const AfterAMatchCase& c, std::ostream* os) { *os << c.name; }
};

const AfterAMatchCase kAfterAMatchCases[] = {
    {"AfterHome", R"({"script": "online_match_bot"},
        {"click": "MatchSet/MatchScreens/LevelFailScreen/HomeButton"},
        {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1},
        {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"})", ""},
    {"AfterRetry", R"({"script": "online_match_bot"},
        {"click": "MatchSet/MatchScreens/LevelFailScreen/RetryButton"})", ""},
    {"AfterTheBotsRematch", R"({"script": "online_match_bot"},
        {"click": "MatchSet/MatchScreens/LevelFailScreen/RematchPanel/RematchButton"},
        {"waitFor": "MatchSet/MatchScreens/HUDItems"},
        {"waitFor": "MatchSet/MatchScreens/LevelFailScreen"}, {"wait": 1},
        {"click": "MatchSet/MatchScreens/LevelFailScreen/HomeButton"},
        {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1},
        {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"})", ""},
    // Someone hosts a room the first search joins; the local player is the teacher there, sees
    // the host's thief by her start-up check and wins when the host leaves. The next search finds
    // nobody.
    {"AfterAnOnlineMatch", R"({"script": "open_online_match"},
        {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"},
        {"waitFor": "MatchSet/MatchScreens/LevelWinScreen"}, {"wait": 0.5},
        {"click": "MatchSet/MatchScreens/LevelWinScreen/HomeButton"},
        {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1},
        {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"})",
     R"({"peer": {"nickName": "Host", "userId": "host-1", "hostsRoom": "HostRoom", "leavesAfter": 30,
                  "spawns": [{"after": 14, "template": "Multiplayer/Thief", "position": [0, 0, -13]}]}})"},
};

struct BotMatchAfterAMatch : ::testing::TestWithParam<AfterAMatchCase> {};

TEST_P(BotMatchAfterAMatch, CatchesTheIdleThief) {
    const AfterAMatchCase& c = GetParam();
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    ASSERT_EQ(Runner("prefs " + save + " set CURRENTBALANCE 500 --int").code, 0);
    CopyTheRoadIntoTheMatch(temp.path(), true);
    testsupport::WriteBytes(temp / "again.json", std::string("[") + c.before + R"(,
        {"waitFor": "MatchSet/MatchScreens/ConnectingPopup"}, {"waitFor": "MatchSet/MatchScreens/HUDItems"},
        {"waitFor": "MatchSet/MatchScreens/LevelFailScreen"}, {"wait": 0.5}])");
    std::string network;
    if (*c.network) {
        testsupport::WriteBytes(temp / "network.json", c.network);
        network = " --network " + (temp / "network.json").string();
    }
    const RunResult r =
        Runner("play --seed 7 --seconds 700 --script " + (temp / "again.json").string() + network + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t start = r.out.rfind("design    Multiplayer:BotMatchStart:Theif");
    ASSERT_NE(start, std::string::npos) << r.out;
    const std::size_t caught = r.out.find("design    Multiplayer:BotMatchEnd:Neighbor:Caught", start);
    ASSERT_NE(caught, std::string::npos) << "the bot never caught the thief:\n" << r.out;
    const double startAt = std::stod(r.out.substr(r.out.rfind('\n', start) + 1, 12));
    const double caughtAt = std::stod(r.out.substr(r.out.rfind('\n', caught) + 1, 12));
    EXPECT_LT(caughtAt - startAt, 20.0) << "the bot took long to reach a thief at his spawn:\n" << r.out;
    EXPECT_EQ(r.out.find("Multiplayer:Bot:MatchDraw"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(OnlineMatchRun, BotMatchAfterAMatch, ::testing::ValuesIn(kAfterAMatchCases),
                         [](const ::testing::TestParamInfo<AfterAMatchCase>& info) { return std::string(info.param.name); });

}  // namespace
