// Playing on after a level ends, in one run and one store, as a player does: the next level from
// the win screen, a retry, the level hub. Each run starts from a fresh store at the splash and
// plays the shipped level scripts in place, then does what a player does next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace playing_on {
namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;
using nlohmann::json;

const fs::path kScripts = fs::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// The first of `lines` not found after the one before it, or empty when all stand in order.
std::string FirstOutOfOrder(const std::string& out, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = out.find(line, from);
        if (at == std::string::npos) return line;
        from = at + line.size();
    }
    return "";
}

/// How often `text` stands in `out`.
int Count(const std::string& out, const std::string& text) {
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

/// What a player does after winning the first level, and what the run must then show in order.
struct PlayOn {
    const char* name;
    const char* steps;                // JSON actions after the first level's win screen shows
    std::vector<std::string> shows;   // timeline lines, in this order, after that win
};
void PrintTo(const PlayOn& p, std::ostream* os) { *os << p.name; }

struct PlayingOn : ::testing::TestWithParam<PlayOn> {
    testsupport::TempDir temp;
};

TEST_P(PlayingOn, TheNextPlayWorksAsAFirstPlayWould) {
    const PlayOn p = GetParam();
    // The shipped scripts it plays in place stand beside it.
    for (const char* shipped : {"first_play_level1.json", "ep1_level1_mouse_trap.json"})
        fs::copy_file(kScripts / shipped, temp.path() / shipped);
    const fs::path script = temp.path() / "play_on.json";
    std::ofstream(script) << "[{\"script\": \"first_play_level1\"}, " << p.steps << "]";

    const RunResult r = Runner("play --seed 7 --seconds 200 --script " + script.string() + " --save " +
                               (temp.path() / "prefs.db").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t won = r.out.find("progress  Complete Neighbour Episode1 Mission1 0");
    ASSERT_NE(won, std::string::npos) << r.out;
    EXPECT_EQ(FirstOutOfOrder(r.out.substr(won), p.shows), "") << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheFirstWin, PlayingOn,
    ::testing::Values(
        // The first level ends on a later instruction step; the second level, which shows no step
        // at its start, still opens its hint panel on its own first hints.
        PlayOn{"NextLevelsHintPanelOffersItsFirstHint",
               R"({"click": "HUD/LevelCompleteParentCanvas/LevelWinScreen(Clone)/InnerPopup/LowerButtons/NextButton"},
                  {"waitFor": "LoadingScreen/Continue"}, {"wait": 0.5}, {"click": "LoadingScreen/Continue"},
                  {"wait": 25}, {"click": "HUD/HUDItems/HintsButton"}, {"wait": 0.3},
                  {"click": "HUD/HintPanel/RevealHintButton"}, {"wait": 1.5},
                  {"click": "HUD/HintPanel/CloseButton"}, {"wait": 1})",
               {"continue  level 2, play 1", "design    Gameplay:Tap:HintButton:Level2_Hint0",
                "design    HintPopup:HintReveal:Tap:Level2_Hint0",
                "design    HintPopup:HintReveal:Success_Free:Level2_Hint0"}}),
    [](const ::testing::TestParamInfo<PlayOn>& info) { return std::string(info.param.name); });

// The second level's lock step pays for a lock pick. A player who takes the pick out and is then
// caught finds it back in his stock on the retry, which is built as the first variant again (the
// level is not yet marked played): that play takes the pick from the stock, and pays nothing.
TEST(PlayingOnAfterAFail, TheLockPickIsPaidForOnceAndTheRetryWinsWithThePickFromTheStock) {
    testsupport::TempDir temp;
    std::ifstream in(kScripts / "ep1_level2_spoil_breakfast.json");
    const json shipped = json::parse(in, nullptr, false);
    ASSERT_TRUE(shipped.is_array()) << "ep1_level2_spoil_breakfast.json";
    const std::string cell = "HUD/GameplayStockInventory/InventoryScroll/Content/LOCKPICK/Button";
    const std::string drink[] = {"HUD/EnergyPanel/EnergyBar/StoreButton",
                                 "StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu/OneDrinkForCoins"};

    // The first play: the drink and the pick as shipped, the pick into the hands, then he stands
    // until she catches him and the escape runs out.
    json play = json::array();
    for (const json& step : shipped) {
        play.push_back(step);
        if (step.value("click", "") == "HUD/InventoryTrayCanvas/InventoryTray/Slot0") break;
    }
    const std::string retry = "HUD/LevelFailedParentCanvas/LevelFailScreen(Clone)/Buttons/RetryButton";
    for (const json& step : {json{{"waitFor", retry}}, json{{"wait", 1}}, json{{"click", retry}},
                             json{{"waitFor", "LoadingScreen/Continue"}}, json{{"wait", 0.5}},
                             json{{"click", "LoadingScreen/Continue"}}})
        play.push_back(step);
    // The retry: the drink is done, and the pick in the stock is taken out with one tap.
    bool pickTaken = false;
    for (const json& step : shipped) {
        const std::string click = step.value("click", "");
        if (click == drink[0] || click == drink[1]) continue;
        if (click == cell && std::exchange(pickTaken, true)) continue;
        play.push_back(step);
    }
    const fs::path script = temp.path() / "caught_then_retry.json";
    std::ofstream(script) << play.dump();

    const RunResult r = Runner("play --scene GamePlay --episode 1 --level 2 --variant A --seed 7 --seconds 300 --script " +
                               script.string() + " --save " + (temp.path() / "prefs.db").string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(FirstOutOfOrder(r.out, {"continue  level 2, play 1", "resource  Sink 金币 200 InventoryItem LOCKPICK",
                                      "screen    level fail", "continue  level 2, play 2",
                                      "design    Inventory:Use:LOCKPICK",
                                      "progress  Complete Neighbour Episode1 Mission2 0"}),
              "")
        << r.out;
    EXPECT_EQ(Count(r.out, "Tutorial ITEM_PURCHASE_TUTORIAL"), 1) << r.out;
    EXPECT_EQ(Count(r.out, "Sink 金币 200 InventoryItem LOCKPICK"), 1) << r.out;
    EXPECT_NE(r.out.find("  result     won\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  coins      +50, balance 50\n"), std::string::npos) << "only the win pays\n" << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace playing_on
