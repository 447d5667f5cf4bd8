// The online match from the menu's button, played by its input script through the runner: nobody
// else is online in the default network profile, so the search falls back to the bot teacher.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

const std::filesystem::path kBotMatchScript = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts" / "online_match_bot.json";

TEST(OnlineMatchRun, TheSearchFallsBackToTheBotWhoCatchesTheThiefForTheFeeAndNoReward) {
    testsupport::TempDir temp;
    const std::string save = "--save " + (temp.path() / "prefs.db").string();
    // A returning player with the online match open and coins for one entry.
    for (const char* pref : {"is_Game_Played_First_Time 0", "FirstTimeMenuForPS 1", "MultiplayerUnlockedFirstTime 1",
                             "CURRENTBALANCE 120"})
        ASSERT_EQ(Runner("prefs " + save + " set " + pref + " --int").code, 0);
    const RunResult r = Runner("play --scene Menu --seed 7 --seconds 60 --script " + kBotMatchScript.string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    std::size_t at = 0;
    for (const char* line : {"scene     GamePlayMulti", "design    Multiplayer:Connect:Start",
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
    EXPECT_EQ(r.out.find("resource  Source"), std::string::npos) << "a lost match pays no reward:\n" << r.out;
    EXPECT_EQ(Runner("prefs " + save + " get CURRENTBALANCE").out, "70\tInt\n") << "the fee, once";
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

}  // namespace
