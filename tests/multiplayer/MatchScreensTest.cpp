/*
 * Checks what a multiplayer match does to its screens, coins, events and shared state, by building
 * small object graphs in a test world and calling the controllers directly. The match manager and
 * the screen controller point at each other: a pause press enters through the screens, while a
 * match end enters through MissionComplete and comes out as a result screen, a reward and an
 * event. Role, match state and bot flag are statics in CentralVariables, so tests set them before
 * the call and teardown resets them. Counts move on when a test steps frames.
 */
#include <gtest/gtest.h>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/PauseScreenMultiplayer.h"
#include "platform/ui/Text.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

class MatchScreens : public GameCoreFixture {
protected:
    void TearDown() override {
        ResetMultiplayerState();
        GameCoreFixture::TearDown();
    }
    // Switched off at once, so a later activeSelf() of true proves that the code under test showed
    // the object. A component on a hidden holder can also be wired before activation sets it
    // going.
    GameObject* Hidden(const char* name) {
        GameObject* o = w->CreateGameObject(name);
        o->SetActive(false);
        return o;
    }
    testing_support::TestWorld w;
};

TEST_F(MatchScreens, TheGameTypePicksTheSceneObjectSet) {
    struct Case {
        CentralVariables::gType type;
        bool single, multi, shared;
    };
    for (const Case& c : {Case{CentralVariables::gType::single, true, false, true},
                          Case{CentralVariables::gType::multi, false, true, false}}) {
        CentralVariables::GAME_TYPE = c.type;
        GameObject* singleSet = Hidden("Single");
        GameObject* multiSet = Hidden("Multi");
        GameObject* env = Hidden("Env");
        GameObject* shared = w->CreateGameObject("SharedProp");
        shared->SetActive(!c.shared);
        GameObject* holder = Hidden("GameMode");
        auto* mode = holder->AddComponent<GameModeController>();
        mode->SinglePlayerObjects = singleSet;
        mode->MultiplayerObject = multiSet;
        mode->Env = env;
        mode->ObjectsToOffInMultiplayer = {shared};
        // Activation comes last because it makes the controller read the game type and its object
        // references. The checks follow without a frame, so the switching must happen during this
        // call.
        holder->SetActive(true);
        EXPECT_EQ(singleSet->activeSelf(), c.single);
        EXPECT_EQ(multiSet->activeSelf(), c.multi);
        EXPECT_EQ(shared->activeSelf(), c.shared);
        EXPECT_TRUE(env->activeSelf());
    }
}

TEST_F(MatchScreens, ThePausePressFreezesTheLocalControlsAndTheOpponentView) {
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::Theif;
    auto* match = w->CreateGameObject("Match")->AddComponent<GameManagerMultiplayer>();
    auto* ui = w->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
    auto* adapter = w->CreateGameObject("Avatar")->AddComponent<ControlsAdapter>();
    match->mUIControllerMultiplayer = ui;
    match->mControlsAdapter = adapter;
    match->CnControls = w->CreateGameObject("CnControls");
    ui->gameManagerMultiplayer = match;
    ui->HUDItems = w->CreateGameObject("HUDItems");
    ui->PauseScreenMultiplayer = Hidden("Pause");
    GameObject* opponentView = w->CreateGameObject("NeighbourSecondaryCamera");
    auto* camera = opponentView->AddComponent<platform::Camera>();
    ui->NeighbourSecondaryCamera = opponentView;

    ui->OnPauseBtnPressed();
    EXPECT_TRUE(ui->PauseScreenMultiplayer->activeSelf());
    EXPECT_FALSE(ui->HUDItems->activeSelf());
    EXPECT_TRUE(adapter->DisablePlayerControls);
    EXPECT_FALSE(match->CnControls->activeSelf());
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(GameManagerMultiplayer::Instance.get(), match);
}

TEST_F(MatchScreens, AMatchEndsOnceWithItsResultEvent) {
    CentralVariables::isLocalMultiplayer = true;
    auto* match = w->CreateGameObject("Match")->AddComponent<GameManagerMultiplayer>();
    // With isLocalMultiplayer set, the event id uses BotMatchEnd, followed by the winner and the
    // state. No screens are assigned, so ending a match must also work without them.
    match->MissionComplete(CentralVariables::MP_MODE::Neighbor, CentralVariables::Mission_State::Caught);
    // A different winner and state: if this call got through, there would be two events and the
    // state would read TimeUp.
    match->MissionComplete(CentralVariables::MP_MODE::None, CentralVariables::Mission_State::TimeUp);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].eventId, "Multiplayer:BotMatchEnd:Neighbor:Caught");
    EXPECT_EQ(CentralVariables::Curr_Mission_State, CentralVariables::Mission_State::Caught);
}

TEST_F(MatchScreens, TheMatchCrosshairAndInteractButtonFollowTheScanner) {
    auto* ui = w->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
    ui->Toggle_Interact_Btn(true);  // without a button: nothing
    ui->crosshairImage = w->CreateGameObject("Crosshair")->AddComponent<platform::Image>();
    ui->DoorOpenCloseButton = w->CreateGameObject("Interact")->AddComponent<platform::Button>();
    ui->ChangeCrossHairToHighlightedModeMultiplayer(true);
    EXPECT_EQ(ui->crosshairImage->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(ui->crosshairImage->color, (Color{1, 0, 0, 1}));
    ui->Toggle_Interact_Btn(false);
    EXPECT_FALSE(ui->DoorOpenCloseButton->interactable);
}

// The result screens, the timer and the start-up check, on a match manager and its screens.
class MatchResults : public MatchScreens {
protected:
    // Links manager and screens in both directions. The result screens begin hidden and the HUD
    // visible, so a finished match has to change both. The balance of 10 is a known base for
    // rewards and refunds.
    void SetUp() override {
        MatchScreens::SetUp();
        match = w->CreateGameObject("Match")->AddComponent<GameManagerMultiplayer>();
        ui = w->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
        match->mUIControllerMultiplayer = ui;
        ui->gameManagerMultiplayer = match;
        ui->LevelWinScreen = Hidden("Win");
        ui->LevelFailScreen = Hidden("Fail");
        ui->LevelDrawScreen = Hidden("Draw");
        ui->Cinematic = Hidden("Cinematic");
        ui->HUDItems = w->CreateGameObject("HUDItems");
        ui->PauseScreenMultiplayer = Hidden("Pause");
        ui->ErrorPopup = Hidden("Error");
        ui->WinText = TextWidget("WinText");
        ui->LoseText = TextWidget("LoseText");
        ui->RewardAtWin = TextWidget("Reward");
        ui->TimerText = TextWidget("Timer");
        PreferenceManager::SetCurrentBalance(10);
    }
    platform::Text* TextWidget(const char* name) { return w->CreateGameObject(name)->AddComponent<platform::Text>(); }
    // Converts seconds to whole frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame, so 0.7 s gives 42 frames even if the float product lands just under 42.
    void Seconds(float s) { w.Frame(static_cast<int>(s * 60.0f + 0.5f)); }
    // Looks for an exact id anywhere in the recorded events, ignoring order and repeats. Events
    // pile up during a test, so a loop that needs a fresh answer has to clear the analytics first.
    bool HasEvent(const std::string& id) {
        for (const auto& e : events())
            if (e.eventId == id) return true;
        return false;
    }
    GameManagerMultiplayer* match = nullptr;
    MultiplayerUIController* ui = nullptr;
};

TEST_F(MatchResults, EachEndShowsItsScreenAndPaysOnlyTheWinner) {
    using R = CentralVariables::MP_MODE;
    using S = CentralVariables::Mission_State;
    struct Case {
        const char* name;
        R local, winner;
        S state;
        bool bot;
        const char* screen;  // "Win", "Fail", "Draw" or "Cinematic"
        // Depends on the winning role: 100 coins for a winning thief, 70 for a winning teacher, 0
        // when the local player did not win.
        int reward;
        std::string line;
    };
    // The ending depends on more than who won. A catch between two players plays the cinematic on
    // either side, while a catch by the bot goes straight to the fail screen. An opponent leaving
    // counts as a win, and running out of time is a draw.
    const std::vector<Case> cases = {
        {"thief escapes", R::Theif, R::Theif, S::Escaped, false, "Win", 100,
         "Congrats! You have successfully stolen the item."},
        {"teacher catches", R::Neighbor, R::Neighbor, S::Caught, false, "Cinematic", 70, ""},
        {"thief caught online", R::Theif, R::Neighbor, S::Caught, false, "Cinematic", 0, ""},
        {"thief caught by the bot", R::Theif, R::Neighbor, S::Caught, true, "Fail", 0,
         "You have been caught by Vexa. Better luck next time."},
        {"teacher robbed", R::Neighbor, R::Theif, S::Escaped, false, "Fail", 0,
         "The intruder has stolen from your house and has escape."},
        {"time up", R::Theif, R::None, S::TimeUp, false, "Draw", 0, "Your time is up. Try to hurry next time."},
        {"opponent left", R::Neighbor, R::Neighbor, S::Left, false, "Win", 70, "Your Opponent could not beat you and left."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GameObject* o : {ui->LevelWinScreen.get(), ui->LevelFailScreen.get(), ui->LevelDrawScreen.get(),
                              ui->Cinematic.get()})
            o->SetActive(false);
        ui->HUDItems->SetActive(true);
        ui->WinText->text = ui->LoseText->text = "";
        // MissionComplete ignores a match that is already complete, so without this reset the
        // cases after the first would do nothing.
        match->isLevelComplete = false;
        CentralVariables::GAME_MODE = c.local;
        CentralVariables::isLocalMultiplayer = c.bot;
        // Read afresh for each case because coins and wins carry over: the balance runs 10, 110,
        // 180, stays at 180 through four cases without a win, then ends at 250.
        const int balance = PreferenceManager::GetCurrentBalance();
        const int wins = PreferenceManager::getMultiplayerWinCount();
        match->MissionComplete(c.winner, c.state);
        const std::string shown = ui->LevelWinScreen->activeSelf()    ? "Win"
                                  : ui->LevelFailScreen->activeSelf() ? "Fail"
                                  : ui->LevelDrawScreen->activeSelf() ? "Draw"
                                  : ui->Cinematic->activeSelf()       ? "Cinematic"
                                                                      : "none";
        EXPECT_EQ(shown, c.screen);
        if (!c.line.empty()) {
            // The draw line is read from WinText too; the fail screen alone uses LoseText here.
            // Both texts were cleared above, so a line left by an earlier case cannot match.
            EXPECT_EQ(shown == "Fail" ? ui->LoseText->text : ui->WinText->text, c.line);
        }
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), balance + c.reward);
        EXPECT_EQ(PreferenceManager::getMultiplayerWinCount(), wins + (c.winner == c.local ? 1 : 0));
        EXPECT_FALSE(ui->HUDItems->activeSelf());
    }
}

TEST_F(MatchResults, TheRewardCountsUpInEvenStepsToItsExactValue) {
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::Neighbor;
    match->MissionComplete(CentralVariables::MP_MODE::Neighbor, CentralVariables::Mission_State::Left);
    // Sampled before the first frame to catch the starting 0. Later samples are taken once per
    // frame, so two steps within a single frame would leave a gap and fail the comparison.
    std::vector<std::string> shown{ui->RewardAtWin->text};
    for (int frame = 0; frame < 60; ++frame) {
        w.Frame();
        if (shown.back() != ui->RewardAtWin->text) shown.push_back(ui->RewardAtWin->text);
    }
    // Steps of 2 from 0 to 70 give 70 / 2 + 1 = 36 values, and value k must read 2k. The 35
    // changes fit within the 60 frames stepped above.
    ASSERT_EQ(shown.size(), 36u);
    for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(shown[k], std::to_string(2 * k));
    bool source = false;
    for (const auto& e : events()) source |= e.itemId == "MultiplayerRewardForTeacher" && e.amount == 70.0f;
    EXPECT_TRUE(source);
}

TEST_F(MatchResults, TheTimerCountsToADrawUnlessTheMatchEndsFirst) {
    w.Frame();  // the match manager starts roleless
    // The role is set after that frame because the manager's start would otherwise clear it.
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::Theif;
    CentralVariables::Curr_Mission_State = CentralVariables::Mission_State::Started;
    ui->StartGameplay(3);
    Seconds(3.5f);
    EXPECT_EQ(ui->TimerText->text, "1");
    EXPECT_FALSE(match->isLevelComplete);
    Seconds(0.7f);  // 4.2 s: the draw comes one second after 0 is shown
    EXPECT_TRUE(match->isLevelComplete);
    EXPECT_EQ(CentralVariables::Curr_Mission_State, CentralVariables::Mission_State::TimeUp);
    EXPECT_TRUE(ui->LevelDrawScreen->activeSelf());

    // A catch before the end stops the count where it stands.
    ui->LevelDrawScreen->SetActive(false);
    // The draw left the match complete and the state at TimeUp. Both are put back by hand so that
    // the second count can run and the catch is accepted as a new result.
    match->isLevelComplete = false;
    CentralVariables::Curr_Mission_State = CentralVariables::Mission_State::Started;
    ui->StartGameplay(300);
    Seconds(2.5f);
    match->MissionComplete(CentralVariables::MP_MODE::Neighbor, CentralVariables::Mission_State::Caught);
    const std::string stopped = ui->TimerText->text;
    Seconds(3.0f);
    EXPECT_EQ(ui->TimerText->text, stopped);
    EXPECT_EQ(stopped, "299") << "the count shows 299 from 2 s in";
}

TEST_F(MatchResults, TheStartUpCheckRefundsTheFeeForAMissingOrDoubledAvatar) {
    struct Case {
        const char* name;
        CentralVariables::MP_MODE role;
        int thieves, teachers;
        const char* error;  // empty: the check passes
    };
    for (const Case& c : {Case{"teacher alone", CentralVariables::MP_MODE::Neighbor, 0, 1, "Multiplayer:Error:Code1"},
                          Case{"two teachers", CentralVariables::MP_MODE::Theif, 1, 2, "Multiplayer:Error:Code2"},
                          Case{"one of each", CentralVariables::MP_MODE::Theif, 1, 1, ""}}) {
        SCOPED_TRACE(c.name);
        // A separate world keeps avatars tagged by earlier cases out of the count. The analytics
        // are cleared for a similar reason: HasEvent would otherwise find an old error.
        testing_support::TestWorld fresh;
        platform::sdk::Analytics::ResetCurrent();
        PreferenceManager::SetCurrentBalance(10);
        CentralVariables::GAME_MODE = c.role;
        CentralVariables::Curr_Mission_State = CentralVariables::Mission_State::Started;
        auto* screens = fresh->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
        GameObject* error = fresh->CreateGameObject("Error");
        error->SetActive(false);
        screens->ErrorPopup = error;
        for (int k = 0; k < c.thieves; ++k) fresh->CreateGameObject("Thief")->SetTag("Player");
        for (int k = 0; k < c.teachers; ++k) fresh->CreateGameObject("Teacher")->SetTag("Enemy");
        screens->StartGameplay(300);
        // 240 frames are 4 s, still before the check; 80 more make 320 frames, about 5.3 s, just
        // past it. The count of 300 leaves the match far from its own end.
        fresh.Frame(4 * 60);
        EXPECT_FALSE(error->activeSelf()) << "not before 5 s";
        fresh.Frame(80);
        const bool failed = *c.error != '\0';
        EXPECT_EQ(error->activeSelf(), failed);
        // A failed check pays back 50 coins, 10 + 50 = 60; a passed one leaves the balance alone.
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), failed ? 60 : 10);
        if (failed) {
            EXPECT_TRUE(HasEvent(c.error));
        }
    }
}

TEST_F(MatchResults, ThePausePanelFreezesOnlyTheLocalControlsAndReportsTheRole) {
    auto* pause = ui->PauseScreenMultiplayer->AddComponent<PauseScreenMultiplayer>();
    auto* adapter = w->CreateGameObject("Avatar")->AddComponent<ControlsAdapter>();
    match->mControlsAdapter = adapter;
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::None;
    ui->OnPauseBtnPressed();
    EXPECT_TRUE(HasEvent("Multiplayer:Pause:Show"));
    EXPECT_TRUE(adapter->DisablePlayerControls);
    EXPECT_EQ(w->timeScale(), 1.0f) << "the match goes on";
    ui->OnPauseBtnPressed();  // the back key while it is open opens it again
    EXPECT_TRUE(ui->PauseScreenMultiplayer->activeSelf());
    // One resume has to undo both presses: panel closed, controls enabled and HUD back. The second
    // press must not leave anything behind that a single resume cannot clear.
    pause->OnResumePressed();
    EXPECT_TRUE(HasEvent("Multiplayer:Pause:Resume"));
    EXPECT_FALSE(ui->PauseScreenMultiplayer->activeSelf());
    EXPECT_FALSE(adapter->DisablePlayerControls);
    EXPECT_TRUE(ui->HUDItems->activeSelf());
    for (auto [role, name] : {std::pair{CentralVariables::MP_MODE::None, "Connecting"},
                              std::pair{CentralVariables::MP_MODE::Neighbor, "Neighbor"}}) {
        CentralVariables::GAME_MODE = role;
        EXPECT_EQ(MultiplayerUIController::RoleName(), name);
    }
}

}  // namespace
