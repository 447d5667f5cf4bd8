/*
 * Runs the shipped splash and menu against the simulated leaderboard service and checks sign-in,
 * win reports and the leaderboard screen. Wins are counted in the stored preferences, the manager
 * from the splash reports that count, and the service records the scores it accepted and the
 * screens it showed. Answers arrive after a scripted latency, so a test steps the world between an
 * action and its check. The service is reached through a static accessor, so an answer must be
 * scripted before the step that triggers the sign-in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/sdk/Leaderboards.h"
#include "platform/ui/Button.h"
#include "services/LeaderBoardManager.h"
#include "services/MyScore.h"
#include "services/PlayGamesScript.h"

namespace {

using platform::sdk::LeaderboardAnswer;
using platform::sdk::LeaderboardService;

/// The shipped splash scene, a returning player's install, the leaderboard id the splash
/// authors and a device account of its own.
class LeaderboardScreens : public GameCoreFixture {
protected:
    // The preferences describe a returning player who has already answered the consent question,
    // and they are written before a test loads a scene that could read them. The world is created
    // last and starts without a scene, so a test can choose between Splash and Menu.
    void SetUp() override {
        GameCoreFixture::SetUp();
        PreferenceManager::SetIsGamePlayedFirstTime(0);
        PreferenceManager::FirstTimeMenuStatus(1);
        ConsentAnsweredEarlier();
        Service().SetDeviceAccount("g-7", "Robin");
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
    }
    // The world goes first, so its objects are destroyed while the state set up by the base
    // fixture still exists.
    void TearDown() override {
        world.reset();
        GameCoreFixture::TearDown();
    }
    static LeaderboardService& Service() { return LeaderboardService::Current(); }
    // Finds the object by its full path, presses it as a player would, then steps half a second so
    // that an answer from the service can arrive. The assertion leaves only this helper; the
    // calling test runs on.
    void Click(const std::string& path) {
        GameObject* object = world->Find(path);
        ASSERT_NE(object, nullptr) << path << " is not shown";
        object->GetComponent<platform::Button>()->Click();
        world->Step(0.5);
    }
    // Runs at most 120 frames, so a splash that never moves on fails the assertion instead of
    // hanging. The extra second gives the sign-in, asked for one second after the start, time to
    // be answered before a test clicks.
    void ToTheMenu() {
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        for (int i = 0; i < 120 && world->activeScene() != "Menu"; ++i) world->RunFrame();
        ASSERT_EQ(world->activeScene(), "Menu");
        world->Step(1.0);
    }
    // Raises the stored count without telling the service, which is how wins pile up unreported.
    static void WinOnline(int times) {
        for (int i = 0; i < times; ++i) PreferenceManager::setMultiplayerWinCountIncrement();
    }

    static inline const std::string kBoard = "CgkIpranklore_online_wins";
    static inline const std::string kButton = "MainMenu/Canvas/MenuFrontScreen/LeaderBoardButton";
    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
};

TEST_F(LeaderboardScreens, TheGameSignsInOneSecondAfterItStartsAndKeepsItsLeaderboardObjects) {
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    EXPECT_TRUE(platform::Log::Contains("LB Call for Login"));
    // The request goes out at 1.0 s, so at 1.1 s it is still pending; the next half second covers
    // the latency.
    world->Step(1.1);
    EXPECT_FALSE(Service().IsAuthenticated()) << "asked at 1 s, answered after the service's latency";
    world->Step(0.5);
    EXPECT_TRUE(Service().IsAuthenticated());
    ASSERT_NE(MyScore::Instance(), nullptr);
    EXPECT_EQ(MyScore::Instance()->getUserName(), "Robin");
    ASSERT_EQ(world->activeScene(), "Menu");
    EXPECT_NE(LeaderBoardManager::Instance.get(), nullptr) << "kept across the load";
    EXPECT_EQ(LeaderBoardManager::Instance->leaderBoardIds, kBoard);
}

TEST_F(LeaderboardScreens, TheMenusButtonReportsTheStoredWinsFirstSoTheBoardCatchesUpAfterOfflineWins) {
    ToTheMenu();
    WinOnline(3);
    Click(kButton);
    EXPECT_EQ(Service().ScreensShown().size(), 1u);
    EXPECT_EQ(Service().BestScore(kBoard), 3);
    // The total is reported, not the wins since the last report: 3 stored wins give a score of 3,
    // and two more give 5.
    WinOnline(2);
    Click(kButton);
    EXPECT_EQ(Service().BestScore(kBoard), 5);
    EXPECT_EQ(Service().ScreensShown().size(), 2u);
}

TEST_F(LeaderboardScreens, AReportWhileSignedOutIsLostAndTheCountGoesUpWithTheNextOpening) {
    // The refusal is scripted before the splash loads, because the game signs in by itself shortly
    // after its start.
    Service().ScriptSignIn(LeaderboardAnswer{0.3, false, "No account"});
    ToTheMenu();
    ASSERT_FALSE(Service().IsAuthenticated());
    WinOnline(2);
    Click(kButton);
    EXPECT_FALSE(Service().BestScore(kBoard).has_value());
    EXPECT_TRUE(Service().ScreensShown().empty()) << "the screen stays closed signed out";
    // The failed report leaves the stored count alone, so the later report, made once the player
    // has signed in from the settings, can still carry both wins.
    EXPECT_EQ(PreferenceManager::getMultiplayerWinCount(), 2);

    Click("MainMenu/Canvas/MenuFrontScreen/SettingsButton");
    Click("MainMenu/Canvas/SettingPopUp/SignInButton");
    ASSERT_TRUE(Service().IsAuthenticated());
    Click("MainMenu/Canvas/SettingPopUp/CloseButton");
    Click(kButton);
    EXPECT_EQ(Service().BestScore(kBoard), 2);
}

TEST_F(LeaderboardScreens, SignInWritesTheServicesAnswerToTheDebugLog) {
    struct Case {
        LeaderboardAnswer answer;
        const char* error;
        const char* result;
    };
    // Even a successful sign-in writes the error line, with nothing after the colon.
    const std::vector<Case> cases = {
        {LeaderboardAnswer{0.2, true, ""}, "LeaderBoard error is: ", "LeaderBoard SignIn Successfully"},
        {LeaderboardAnswer{0.2, false, "Canceled"}, "LeaderBoard error is: Canceled", "LeaderBoard SignIn Failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Rebuilds the fixture for each case, since the comparison below expects exactly two
        // answer lines and would also catch those of the case before.
        TearDown();
        SetUp();
        Service().ScriptSignIn(c.answer);
        PlayGamesScript::SignIn();
        EXPECT_TRUE(platform::Log::Contains("LeaderBoard SignIn Call"));
        world->Step(0.5);
        const auto& lines = platform::Log::Lines();
        std::vector<std::string> answer;
        for (const auto& line : lines)
            if (line.text.starts_with("LeaderBoard ") && line.text != "LeaderBoard SignIn Call")
                answer.push_back(line.text);
        EXPECT_EQ(answer, (std::vector<std::string>{c.error, c.result}));
    }
}

TEST_F(LeaderboardScreens, IncrementScoreRaisesTheStoredOnlineWinCountAndReportsIt) {
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    world->Step(2.0);
    ASSERT_TRUE(Service().IsAuthenticated());
    WinOnline(1);  // as the online result screen does
    // Adds a win of its own before reporting: one stored win plus this one makes 2.
    LeaderBoardManager::Instance->IncrementScore();
    world->Step(0.5);
    EXPECT_EQ(PreferenceManager::getMultiplayerWinCount(), 2);
    EXPECT_EQ(Service().BestScore(kBoard), 2);
}

TEST_F(LeaderboardScreens, WithoutAManagerTheScreenStillOpensAndNothingIsReported) {
    // Going straight to the menu skips the splash and with it the manager, so the sign-in has to
    // be asked for by hand.
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    PlayGamesScript::SignIn();
    world->Step(0.5);
    WinOnline(1);
    Click(kButton);
    EXPECT_EQ(Service().ScreensShown().size(), 1u);
    EXPECT_TRUE(Service().Accepted().empty());
}

TEST_F(LeaderboardScreens, TheUserNamesListTheRowsThenThePlayer) {
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    MyScore* score = MyScore::Instance();
    ASSERT_NE(score, nullptr);
    score->GetPlayerScore();
    EXPECT_EQ(score->getUserNames(), std::vector<std::string>{"1245585"}) << "no rows: the player alone";
    EXPECT_FALSE(score->isLeaderBoardReady);
    score->users = {UserData{"Ann", 9, 1, "a-1"}, UserData{"Bo", 4, 2, "b-2"}};
    EXPECT_EQ(score->getUserNames(), (std::vector<std::string>{"a-1", "b-2", "1245585"}));
    // The list is rebuilt on each call. The earlier call had already put one name in it, so
    // appending would give 4 here instead of 3.
    EXPECT_EQ(score->U_names.size(), 3u);
}

}  // namespace
