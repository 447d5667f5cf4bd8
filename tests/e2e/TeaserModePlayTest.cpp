#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Content.h"
#include "platform/input/InputScript.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"
#include "teaser/TeaserModeAnimations.h"
#include "teaser/TeaserModeHealth.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/TeaserStockRecords.h"
#include "teaser/props/PropGenericReaction.h"

namespace {

const std::string kTeaserScript = std::string(PRANKLORE_CONTENT_DIR) + "/scripts/teaser_mode.json";

/// The shipped game played by content/scripts/teaser_mode.json from a fresh store: the first
/// play wins level 1 and goes home to the menu, then into the teaser scene, where the script
/// plays the first-visit tutorial, taps her face, body and left foot, slaps her from both sides,
/// throws the chalk at her face, sets the cockroaches on her, and goes back to the menu.
class TeaserModePlay : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
        auto loaded = platform::InputScript::Load(kTeaserScript, errors);
        ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().ToString());
        script = std::move(*loaded);
    }
    void TearDown() override {
        world.reset();
        GameCoreFixture::TearDown();
    }
    int Count(const std::string& eventId) {
        int n = 0;
        for (const auto& e : events()) n += e.eventId == eventId;
        return n;
    }

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
    platform::InputScript script;
};

TEST_F(TeaserModePlay, TheScriptHitsAndSlapsTheTeacherAndGoesBackToTheMenu) {
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    int lowestHealth = TeaserModeHealth::teacherInitialHealth;
    std::set<int> states;
    std::vector<std::string> road;
    bool propLeftBehind = false;
    for (int frame = 0; frame < 60 * 200 && !script.ended(*world); ++frame) {
        script.ApplyDue(*world);
        world->RunFrame();
        if (road.empty() || road.back() != world->activeScene()) road.push_back(world->activeScene());
        if (world->activeScene() != "GamePlayTeaserMode") continue;
        lowestHealth = std::min(lowestHealth, TeaserModeHealth::health);
        if (GameObject* teacher = world->Find("Neighbour"))
            states.insert(teacher->GetComponent<platform::Animator>()->GetInteger("State"));
        if (GameObject* back = world->Find("Canvas/GoBackPopup"); back && back->activeSelf())
            propLeftBehind = propLeftBehind || world->FindObjectOfType<PropGenericReaction>() != nullptr;
    }
    ASSERT_TRUE(script.ended(*world)) << "the script waits for a screen that never showed";
    EXPECT_FALSE(platform::Log::Contains("Input script:"));
    EXPECT_EQ(road, (std::vector<std::string>{"Splash", "Menu", "LoadingScene", "GamePlay", "Menu",
                                              "GamePlayTeaserMode", "Menu"}));

    // Face 5, body 3, foot 1 and two slaps of 3, less a point a second coming back.
    EXPECT_LE(lowestHealth, 40 - 15 + 6);
    for (TeaserModeAnimations seen : {TeaserModeAnimations::SeeingNails, TeaserModeAnimations::PunchOnFace,
                                      TeaserModeAnimations::PunchOnBelly, TeaserModeAnimations::LeftFootLowHit,
                                      TeaserModeAnimations::SlapFromLeft, TeaserModeAnimations::SlapFromRight,
                                      TeaserModeAnimations::ChalkOnFace, TeaserModeAnimations::CockroachReaction})
        EXPECT_TRUE(states.count(static_cast<int>(seen))) << platform::EnumName(seen);

    // The cockroaches are counted stock (index 4): the use took one of the authored three and
    // stored it; the chalk has no count.
    auto stored = TeaserStockFromJson(PreferenceManager::GetTeaserPropsProgress());
    ASSERT_TRUE(stored.has_value()) << PreferenceManager::GetTeaserPropsProgress();
    ASSERT_EQ(stored->size(), 13u);
    EXPECT_EQ((*stored)[4].Name, "Cockroaches");
    EXPECT_EQ((*stored)[4].quantity, 2);
    for (std::size_t i = 0; i < stored->size(); ++i) {
        if (i == 4) continue;
        EXPECT_EQ((*stored)[i].quantity, 3) << (*stored)[i].Name;
    }
    EXPECT_EQ(Count("TeaserMode:ItemSelected:Chalk"), 1);
    EXPECT_EQ(Count("TeaserMode:ItemSelected:Cockroaches"), 1);
    EXPECT_FALSE(propLeftBehind) << "each prop had played and gone before the way back";
    EXPECT_EQ(Count("MainMenu:TeaserMode:Tap"), 1);
    EXPECT_EQ(Count("TeaserMode:BackToMainMenu"), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the exit confirmation let go of the time scale";
    EXPECT_FALSE(TeaserModeUIController::isItemApplying);
}

// The tray's buttons are shown as the scene is made, before anything in it has started. A press
// that early comes, as every press does, after the scene's first starts: the tray has its names
// and counts, so each prop is named and used, whatever kind it is.
TEST(TeaserTrayFirstPress, APropPressedAsTheSceneOpensIsNamedAndUsedWithoutAnError) {
    for (const char* prop : {"FacePaint", "Egg", "RevolvingChair", "Chalk"}) {
        SCOPED_TRACE(prop);
        testsupport::TempDir temp;
        const std::filesystem::path script = temp.path() / "first_press.json";
        testsupport::WriteBytes(script, std::string(R"([{"click": "Canvas/Tray/)") + prop + R"("}, {"wait": 1}])");
        const testsupport::RunResult r =
            testsupport::Runner("play --scene GamePlayTeaserMode --seed 2 --seconds 2 --script " + script.string() +
                                " --save " + (temp.path() / "prefs.db").string());
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(std::string("design    TeaserMode:ItemSelected:") + prop + "\n"), std::string::npos)
            << r.out;
        EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
    }
}

// The fortune wheel of the teaser scene, from the store the demo leaves: the menu's teaser
// button, the five tutorial steps, then the gift box that drops in as an ad is ready. Whatever
// way the player leaves the scene while the wheel turns, the spin's prize is the player's.

/// What the player holds in a store: coins, stun charges and the teaser props, all counted.
int HoldingsIn(const std::filesystem::path& store) {
    auto get = [&](const char* key) { return testsupport::Runner("prefs --save " + store.string() + " get " + key); };
    auto number = [&](const char* key, int missing) {
        const testsupport::RunResult r = get(key);
        return r.code == 0 ? std::stoi(r.out) : missing;
    };
    int held = number("CURRENTBALANCE", 0) + number("STUNCOUNTER", 2);
    const testsupport::RunResult stock = get("TeaserProgress");
    if (stock.code == 0) {
        auto list = TeaserStockFromJson(stock.out.substr(0, stock.out.find('\t')));
        if (list)
            for (const ObjectInfo& o : *list) held += o.quantity;
    }
    return held;
}

/// The prizes the timeline shows won ("FortuneWheel:SpinEnd:Reward_100 Coins"), added up.
int PrizesShown(const std::string& out) {
    static const std::regex shown(R"(FortuneWheel:SpinEnd:Reward_(\d+) )");
    int sum = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), shown); it != std::sregex_iterator(); ++it)
        sum += std::stoi((*it)[1]);
    return sum;
}

/// From the menu the demo leaves into the teaser scene, through its tutorial, to the wheel its
/// gift box opens.
const char* const kToTheGiftBox = R"(
  {"waitFor": "MainMenu/Canvas/MenuFrontScreen/TeaserButton"}, {"wait": 1.0},
  {"click": "MainMenu/Canvas/MenuFrontScreen/TeaserButton"},
  {"waitFor": "Canvas/Tutorial/HitOnBelly/Button"}, {"wait": 1.0}, {"click": "Canvas/Tutorial/HitOnBelly/Button"},
  {"waitFor": "Canvas/Tutorial/HitOnFace/Button"}, {"wait": 1.0}, {"click": "Canvas/Tutorial/HitOnFace/Button"},
  {"waitFor": "Canvas/Tutorial/SlapOnFace"}, {"wait": 1.0}, {"swipeAt": [-0.4, 1.45, 2.5], "by": [60, 0]},
  {"waitFor": "Canvas/Tutorial/PickChalk/Button"}, {"wait": 1.0}, {"click": "Canvas/Tutorial/PickChalk/Button"},
  {"waitFor": "Canvas/Tutorial/ThrowChalk/Button"}, {"wait": 1.0}, {"click": "Canvas/Tutorial/ThrowChalk/Button"},
  {"waitFor": "GiftBox"}, {"wait": 1.0}, {"click": "GiftBox"},
  {"waitFor": "FortuneWheel/Popup/FreeSpinButton"},)";

TEST(TeaserWheelLeftMidSpin, ThePrizeOfASpinStillTurningIsThePlayersWhicheverWayTheSceneIsLeft) {
    const std::string kTimeOverToTheMenu = R"(
      {"waitFor": "Canvas/TimeOverPopup/MenuButton"}, {"wait": 0.5}, {"click": "Canvas/TimeOverPopup/MenuButton"},
      {"waitFor": "MainMenu/Canvas/MenuFrontScreen/TeaserButton"}, {"wait": 1.0}])";
    struct Case {
        const char* what;
        const char* spins;  // from the open wheel to the spin the scene is left in
        bool timeOver;      // left by the time-out popup's menu button, else by the back button
        const char* start;  // the design event of the spin's start
    };
    const Case cases[] = {
        // The 60 s of the time-out run from the tutorial's end; the gift box comes 4 s after it.
        {"the free spin, in the last 10 s before the time-out", R"({"wait": 48.0}, {"click": "FortuneWheel/Popup/FreeSpinButton"},)", true,
         "TeaserMode:FortuneWheel:FreeSpin"},
        {"a video spin, after the free one paid and was claimed", R"({"click": "FortuneWheel/Popup/FreeSpinButton"},
          {"waitFor": "FortuneWheel/Popup/RewardRecievedPopup/ClaimButton"}, {"wait": 1.0},
          {"click": "FortuneWheel/Popup/RewardRecievedPopup/ClaimButton"},
          {"waitFor": "FortuneWheel/Popup/WatchVideoButton"}, {"wait": 24.0},
          {"click": "FortuneWheel/Popup/WatchVideoButton"},)", true, "FortuneWheel:rAdDisplayed"},
        {"the free spin, left by the back button 4 s in", R"({"click": "FortuneWheel/Popup/FreeSpinButton"}, {"wait": 4.0},
          {"click": "Canvas/BackButton"}, {"wait": 0.5}, {"click": "Canvas/GoBackPopup/YesButton"},
          {"waitFor": "MainMenu/Canvas/MenuFrontScreen/TeaserButton"}, {"wait": 1.0}])", false,
         "TeaserMode:FortuneWheel:FreeSpin"},
    };
    testsupport::TempDir demo;
    const std::filesystem::path demoStore = demo.path() / "demo.db";
    const testsupport::RunResult played = testsupport::PlayDemoInto(demoStore);
    ASSERT_EQ(played.code, 0) << played.out;
    const int before = HoldingsIn(demoStore);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir temp;
        const std::filesystem::path store = temp.path() / "prefs.db";
        std::filesystem::copy_file(demoStore, store);
        const std::filesystem::path script = temp.path() / "wheel.json";
        testsupport::WriteBytes(script, std::string("[") + kToTheGiftBox + c.spins + (c.timeOver ? kTimeOverToTheMenu : ""));
        const testsupport::RunResult r =
            testsupport::Runner("play --seconds 120 --script " + script.string() + " --save " + store.string());
        ASSERT_EQ(r.code, 0) << r.out;
        ASSERT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
        ASSERT_NE(r.out.find("scene     Menu", r.out.find("scene     GamePlayTeaserMode")), std::string::npos) << r.out;
        const std::size_t left = r.out.rfind("scene     Menu");
        const std::size_t lastSpin = r.out.rfind(std::string("design    ") + c.start + "\n");
        ASSERT_NE(lastSpin, std::string::npos) << "the spin started:\n" << r.out;
        ASSERT_LT(lastSpin, left) << r.out;
        EXPECT_EQ(r.out.find("FortuneWheel:SpinEnd:Reward_", lastSpin), std::string::npos)
            << "the scene was left while the wheel turned:\n" << r.out;
        EXPECT_GT(HoldingsIn(store) - before, PrizesShown(r.out)) << "the turning spin's prize was kept:\n" << r.out;
    }
}

// The back key pressed while the video of a spin plays is the video's: the popup under it stays,
// and the spin its reward starts shows its prize there to be claimed.
TEST(TeaserWheelVideo, TheBackKeyDuringASpinsVideoLeavesThePopupToShowThePrize) {
    testsupport::TempDir temp;
    const std::filesystem::path store = temp.path() / "prefs.db";
    const testsupport::RunResult played = testsupport::PlayDemoInto(store);
    ASSERT_EQ(played.code, 0) << played.out;
    const std::filesystem::path script = temp.path() / "wheel.json";
    testsupport::WriteBytes(script, std::string("[") + kToTheGiftBox + R"(
      {"click": "FortuneWheel/Popup/FreeSpinButton"},
      {"waitFor": "FortuneWheel/Popup/RewardRecievedPopup/ClaimButton"}, {"wait": 1.0},
      {"click": "FortuneWheel/Popup/RewardRecievedPopup/ClaimButton"},
      {"waitFor": "FortuneWheel/Popup/WatchVideoButton"}, {"wait": 1.0},
      {"click": "FortuneWheel/Popup/WatchVideoButton"}, {"wait": 2.0}, {"key": "Escape"},
      {"waitFor": "FortuneWheel/Popup/RewardRecievedPopup/ClaimButton"}, {"wait": 1.0},
      {"click": "FortuneWheel/Popup/RewardRecievedPopup/ClaimButton"}, {"wait": 1.0}])");
    const testsupport::RunResult r =
        testsupport::Runner("play --seconds 120 --script " + script.string() + " --save " + store.string());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t video = r.out.find("design    FortuneWheel:rAdDisplay\n");
    ASSERT_NE(video, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << "the video spin's prize showed:\n" << r.out;
    EXPECT_EQ(r.out.find("design    FortuneWheel:Back:", video), std::string::npos) << r.out;
    const std::size_t prize = r.out.find("design    FortuneWheel:SpinEnd:Reward_", video);
    ASSERT_NE(prize, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("design    FortuneWheel:ClaimReward:", prize), std::string::npos) << r.out;
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
}

}  // namespace
