/*
 * Follows a player from the matchmaking search to the start of play: the connecting popup counts
 * seconds and rotates hints, a found match takes the fee and runs the versus intro, and an
 * objective popup then counts down and closes itself. For the connecting popup and GameModePopup,
 * activation starts the count, and stepping frames moves it on. Role, balance and payment flags
 * are shared static state that must be set before MatchFound, which picks the sprites, the charge
 * and the events from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/ConnectingPopupTextHandling.h"
#include "multiplayer/GameModePopup.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/ObjectivePopUp.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using Role = CentralVariables::MP_MODE;

// The matchmaking popup with its widgets, under a match screen controller whose objective popup
// stands by. Ten hint lines "hint 0" to "hint 9" unless a case says otherwise.
class MatchmakingPopup : public GameCoreFixture {
protected:
    // The popup is added to a hidden holder, so wiring its widgets does not start the search; a
    // test starts it with SetActive(true). Popup and screens refer to each other, which lets
    // MatchFound enter through either one.
    void SetUp() override {
        GameCoreFixture::SetUp();
        screens = w->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
        screens->gameModePopup = Hidden("GameModePopup");
        screens->InternetNotAvailablePopup = Hidden("NoInternet");
        GameObject* holder = Hidden("Connecting");
        popup = holder->AddComponent<ConnectingPopupTextHandling>();
        screens->ConnectingMultiplayerPopup = holder;
        popup->multiplayerUIController = screens;
        popup->MessageText = TextWidget("Message");
        popup->mtimerText = TextWidget("Seconds");
        popup->startingTimerText = TextWidget("Count");
        for (int k = 0; k < 10; ++k) popup->texts.push_back("hint " + std::to_string(k));
        popup->VSText = Hidden("VS");
        popup->middleCounter = w->CreateGameObject("MiddleCounter");
        popup->myImage = w->CreateGameObject("Mine");
        popup->myImage->AddComponent<platform::Image>();
        popup->OtherImage = w->CreateGameObject("Other");
        popup->OtherImage->AddComponent<platform::Image>();
        popup->theifSprite = platform::Sprite{"Thief"};
        popup->neighbourSprite = platform::Sprite{"Teacher"};
        popup->myImageReferencePosition = &w->CreateGameObject("MineAt")->transform();
        popup->myImageReferencePosition->SetPosition({-3, 1, 0});
    }
    void TearDown() override {
        ResetMultiplayerState();
        GameCoreFixture::TearDown();
    }
    GameObject* Hidden(const char* name) {
        GameObject* o = w->CreateGameObject(name);
        o->SetActive(false);
        return o;
    }
    platform::Text* TextWidget(const char* name) { return w->CreateGameObject(name)->AddComponent<platform::Text>(); }
    // Whole frames at 60 per second, rounded by the added 0.5: 4.3 s is 258 frames, even if the
    // float product falls slightly short.
    void Seconds(float s) { w.Frame(static_cast<int>(s * 60.0f + 0.5f)); }
    bool HasEvent(const std::string& id) {
        for (const auto& e : events())
            if (e.eventId == id) return true;
        return false;
    }

    testing_support::TestWorld w;
    MultiplayerUIController* screens = nullptr;
    ConnectingPopupTextHandling* popup = nullptr;
};

TEST_F(MatchmakingPopup, TheSearchCountsSecondsAndRotatesTheHintLinesUntilAMatchIsFound) {
    // Set to something other than ReachRoom, so the check shows that opening the popup puts the
    // step back at once, before any frame.
    CentralVariables::Tutorial_Step = CentralVariables::MP_TS::Escape;
    popup->gameObject().SetActive(true);
    EXPECT_EQ(CentralVariables::Tutorial_Step, CentralVariables::MP_TS::ReachRoom);
    w.Frame();
    EXPECT_EQ(popup->MessageText->text, "hint 0");
    Seconds(2.5f);
    EXPECT_EQ(popup->MessageText->text, "hint 0");
    EXPECT_EQ(popup->mtimerText->text, "2");
    Seconds(10.8f);  // 13.3 s: lines at 0, 3, 6, 9 and 12 s
    EXPECT_EQ(popup->MessageText->text, "hint 4");
    EXPECT_EQ(popup->mTimer, 13);
    PreferenceManager::SetCurrentBalance(120);
    CentralVariables::GAME_MODE = Role::Theif;
    screens->MatchFound();
    // Three seconds are enough for a running ticker to reach 16 and hint 5, yet short of the 5.5 s
    // after which the intro closes the popup.
    Seconds(3.0f);
    EXPECT_EQ(popup->mTimer, 13) << "the ticker stops when the match is found";
    EXPECT_EQ(popup->MessageText->text, "hint 4");
}

TEST_F(MatchmakingPopup, WithFewerHintLinesTheLastOneStays) {
    popup->texts = {"first", "last"};
    popup->gameObject().SetActive(true);
    Seconds(20.0f);
    EXPECT_EQ(popup->MessageText->text, "last");
    // i ends one past the last index, equal to the number of lines. The 20 s leave time for
    // several more changes, so an index that kept growing would show.
    EXPECT_EQ(popup->i, 2);
}

TEST_F(MatchmakingPopup, ARetryStartsTheCountOverWithOneTicker) {
    popup->RetryPanel = w->CreateGameObject("RetryPanel");
    popup->gameObject().SetActive(true);
    // The first ticker has reached 7 by now. Had the retry kept that count, 7.2 + 4.3 = 11.5 s
    // would read 11 instead of the 4 expected below.
    Seconds(7.2f);
    popup->RetryBtnPressed();
    EXPECT_FALSE(popup->RetryPanel->activeSelf());
    EXPECT_TRUE(HasEvent("Multiplayer:Connect:Retry"));
    EXPECT_TRUE(HasEvent("Multiplayer:Connect:Start"));
    Seconds(4.3f);
    EXPECT_EQ(popup->mTimer, 4) << "a second ticker would have counted twice";
    EXPECT_EQ(popup->MessageText->text, "hint 1");
}

TEST_F(MatchmakingPopup, AFoundMatchChargesTheFeeOnceUnlessAVideoPaidIt) {
    struct Case {
        const char* name;
        // A watched video pays for one entry: the balance stays at 120 and no resource event is
        // sent, though the FeeDeducted event still appears. Free coins still cost 50 but change
        // the event name.
        bool videoPaid;
        bool freeCoins;
        int balanceAfter;
        const char* feeEvent;
        // The fee's resource event: only for coins that were taken.
        bool feeSpent;
    };
    for (const Case& c : {Case{"charged", false, false, 70, "Menu:Multiplayer:FeeDeducted", true},
                          Case{"video paid", true, false, 120, "Menu:Multiplayer:FeeDeducted", false},
                          Case{"free coins", false, true, 70, "Menu:Multiplayer:FeeFromFreeCoins", true}}) {
        SCOPED_TRACE(c.name);
        platform::sdk::Analytics::ResetCurrent();
        PreferenceManager::SetCurrentBalance(120);
        CentralVariables::WatchRewardedVideoToPlay = c.videoPaid;
        PreferenceManager::setFreeCoinsReceived(c.freeCoins ? 1 : 0);
        CentralVariables::GAME_MODE = Role::Neighbor;
        // Called on a popup that was never activated and with no frame stepped: the charge, the
        // events and the clearing of both flags happen inside the call.
        popup->MatchFound();
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), c.balanceAfter);
        EXPECT_FALSE(CentralVariables::WatchRewardedVideoToPlay);
        EXPECT_TRUE(HasEvent("Multiplayer:MatchFound:Neighbor"));
        EXPECT_TRUE(HasEvent(c.feeEvent));
        EXPECT_FALSE(PreferenceManager::getFreeCoinsReceived());
        bool sink = false;
        for (const auto& e : events()) sink |= e.itemId == Constant::MultiplayerFee && e.amount == 50.0f;
        EXPECT_EQ(sink, c.feeSpent);
    }
    // The entry after a paid one is charged again.
    PreferenceManager::SetCurrentBalance(120);
    popup->MatchFound();
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 70);
}

// A found match the player can no longer pay for is not played: no coins go, no fee is
// reported, the coins popup shows and the versus intro never starts the match.
TEST_F(MatchmakingPopup, AFoundMatchShortOfTheFeeIsNotPlayed) {
    screens->NotEnoughCoins = Hidden("NotEnoughCoins");
    popup->gameObject().SetActive(true);
    CentralVariables::GAME_MODE = Role::Theif;
    PreferenceManager::SetCurrentBalance(30);
    popup->MatchFound();
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 30);
    for (const auto& e : events()) EXPECT_NE(e.itemId, Constant::MultiplayerFee) << "no fee was taken";
    EXPECT_TRUE(screens->NotEnoughCoins->activeSelf());
    // Longer than the 5.5 s intro, so an intro started by mistake would have had time to finish
    // and open gameModePopup.
    Seconds(7);
    EXPECT_FALSE(popup->VSText->activeSelf()) << "no versus intro";
    EXPECT_FALSE(screens->gameModePopup->activeSelf()) << "no objective count, no match";
}

TEST_F(MatchmakingPopup, TheVersusIntroCountsFourToZeroThenOpensTheObjectivePopup) {
    popup->gameObject().SetActive(true);
    CentralVariables::GAME_MODE = Role::Theif;
    PreferenceManager::SetCurrentBalance(100);
    popup->MatchFound();
    // These checks hold right after the call, before a frame: the intro's layout is set at once
    // and its animation starts from there. Sprites follow the local role, so a thief sees the
    // thief on the own side and the teacher opposite.
    EXPECT_FALSE(popup->middleCounter->activeSelf());
    EXPECT_TRUE(popup->VSText->activeSelf());
    EXPECT_EQ(popup->VSText->transform().localScale(), (Vector3{2.5f, 2.5f, 1.0f}));
    EXPECT_EQ(popup->myImage->transform().position(), (Vector3{-3, 1, 0}));
    EXPECT_EQ(popup->myImage->GetComponent<platform::Image>()->sprite, platform::Sprite{"Thief"});
    EXPECT_EQ(popup->OtherImage->GetComponent<platform::Image>()->sprite, platform::Sprite{"Teacher"});
    std::vector<std::string> shown;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        w.Frame();
        if (shown.empty() || shown.back() != popup->startingTimerText->text) shown.push_back(popup->startingTimerText->text);
        // At frame index 320, 321 frames or 5.35 s have passed and the popup must still be open;
        // the loop ends at 6 s, when it must be closed.
        if (frame == 5 * 60 + 20) {
            EXPECT_TRUE(popup->gameObject().activeSelf()) << "the intro lasts 5.5 s";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(popup->VSText->transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(screens->gameModePopup->activeSelf());
}

// The objective popups: a role's panel, the count, and the popup's own end.
class ObjectivePopups : public MatchmakingPopup {};

TEST_F(ObjectivePopups, TheObjectivePopupShowsTheRolesPanelAndCountsNineToZero) {
    for (Role role : {Role::Theif, Role::Neighbor}) {
        SCOPED_TRACE(platform::EnumName(role));
        CentralVariables::GAME_MODE = role;
        Constant::IsGiftBoxAlreadyCollected = true;
        GameObject* holder = Hidden("Objective");
        auto* objective = holder->AddComponent<GameModePopup>();
        objective->theifPanel = Hidden("ThiefPanel");
        objective->NeighborPanel = Hidden("TeacherPanel");
        objective->timerText = TextWidget("ObjectiveCount");
        objective->mUIController = screens;
        holder->SetActive(true);
        EXPECT_EQ(objective->theifPanel->activeSelf(), role == Role::Theif);
        EXPECT_EQ(objective->NeighborPanel->activeSelf(), role == Role::Neighbor);
        EXPECT_FALSE(Constant::IsGiftBoxAlreadyCollected);
        EXPECT_TRUE(HasEvent("Multiplayer:Objective"));
        // The text drops at the end of each second and reads 10 minus the whole seconds passed: 10
        // - 9 = 1 at 9.5 s, and 0 at 10.1 s. The popup closes with the 0 and does not hold it.
        Seconds(9.5f);
        EXPECT_EQ(objective->timerText->text, "1");
        EXPECT_TRUE(holder->activeSelf());
        Seconds(0.6f);
        EXPECT_EQ(objective->timerText->text, "0");
        EXPECT_FALSE(holder->activeSelf());
    }
}

TEST_F(ObjectivePopups, EveryOpeningRunsItsOwnCount) {
    GameObject* holder = Hidden("Objective");
    auto* objective = holder->AddComponent<GameModePopup>();
    objective->timerText = TextWidget("ObjectiveCount");
    holder->SetActive(true);
    Seconds(10.2f);
    ASSERT_FALSE(holder->activeSelf());
    holder->SetActive(true);  // a rematch opens it again
    // The new count starts from the top again: 10 - 4 = 6 after 4.2 s. Panels and controller were
    // left unassigned, so the count also has to run without them.
    Seconds(4.2f);
    EXPECT_EQ(objective->timerText->text, "6");
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(ObjectivePopups, TheSecondObjectivePopupAppendsTheObjectiveAndWaitsASecondAfterZero) {
    CentralVariables::MISSION_OBJECTIVE = "Steal the box.";
    GameObject* holder = w->CreateGameObject("SecondObjective");
    auto* second = holder->AddComponent<ObjectivePopUp>();
    second->mtimerText = TextWidget("SecondCount");
    second->objective = TextWidget("SecondText");
    second->objective->text = "Objective: ";
    // This popup sits on an active object, and its fields are filled before the first frame, which
    // is when the objective is appended to the text already there.
    w.Frame();
    EXPECT_EQ(second->objective->text, "Objective: Steal the box.");
    // 15 - 14 = 1 after 14 s, then 0 after 15 s. Unlike GameModePopup, this one keeps the 0 on
    // screen for another second and closes at 16 s.
    Seconds(14.2f);
    EXPECT_EQ(second->mtimerText->text, "1");
    Seconds(1.0f);
    EXPECT_EQ(second->mtimerText->text, "0");
    EXPECT_TRUE(holder->activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
