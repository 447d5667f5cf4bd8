/*
 * Exercises the offer of a rematch after a finished multiplayer match, from the asking and the
 * invited side, on a small world wired by hand instead of a loaded scene. A test opens the win
 * screen, presses its rematch panel or lets an invitation arrive, then steps world time past the
 * window, the answer wait or the invitation's count. The answer reaches the match manager by a
 * direct call or as a remote call through the network service. Outcomes are read from analytics
 * events, the coin balance and which popups stand open, so tables rebuild the world between cases.
 */
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/LevelCompleteFailMultiplayer.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/RematchConfirmationPopup.h"
#include "multiplayer/ReplayConfirmation.h"
#include "platform/Engine.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"
#include "platform/net/NetworkView.h"
#include "platform/sdk/WebProbe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

/// A match that has just ended on this client: the win screen shows its rematch panel, whose
/// window lasts 6 s; the lose and draw screens, the objective popup, the rematch popups and the
/// exits stand hidden or shown as a result leaves them. The internet answers unless a test
/// says otherwise.
class Rematch : public GameCoreFixture {
protected:
    // Copied into each panel's disableTimer, so the steps in the tests are written as fractions of
    // it and follow if it changes.
    static constexpr float kWindow = 6;

    void SetUp() override {
        GameCoreFixture::SetUp();
        // The lambda reads `online` when a probe is made, not when it is installed, so a test may
        // switch the internet off after SetUp.
        platform::sdk::WebProbe::SetResponder([this](std::string_view) {
            ++probes;
            return platform::sdk::WebResult{online, online ? "" : "offline"};
        });
        // The service is reached through a static accessor and would otherwise carry a room and
        // sent calls over from the test before.
        platform::net::NetService::ResetCurrent();
        w->GetOrAddSystem<platform::net::NetServicePump>();
        // PeerCalls addresses the manager by this object name, so the name here and in the network
        // tests must stay the same.
        GameObject* manager = w->CreateGameObject("MatchManager");
        manager->AddComponent<platform::net::NetworkView>()->viewID = 1;
        match = manager->AddComponent<GameManagerMultiplayer>();
        ui = w->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
        match->mUIControllerMultiplayer = ui;
        ui->gameManagerMultiplayer = match;
        match->mControlsAdapter = w->CreateGameObject("Avatar")->AddComponent<ControlsAdapter>();
        match->CnControls = w->CreateGameObject("CnControls");
        match->exitColliders = w->CreateGameObject("ExitColliders");
        ui->DoorOpenCloseButton = w->CreateGameObject("Interact")->AddComponent<platform::Button>();
        ui->gameModePopup = Hidden("GameModePopup");
        ui->NotEnoughCoins = Hidden("NotEnoughCoins");
        ui->ResponsePopup = Hidden("ResponsePopup");
        // Created shown, unlike the popups around it, so that the first test can see the result
        // put it away.
        ui->Caution = w->CreateGameObject("Caution");
        ui->ReplayConfirmationPopup = Hidden("ReplayConfirmationPopup");
        // Two components share this popup: one runs the visible count, the other takes the
        // player's yes or no. Hiding the popup therefore has to end the count as well.
        invitation = ui->ReplayConfirmationPopup->AddComponent<ReplayConfirmation>();
        invitation->Timer = w->CreateGameObject("Timer", &ui->ReplayConfirmationPopup->transform())
                                ->AddComponent<platform::Text>();
        answers = ui->ReplayConfirmationPopup->AddComponent<RematchConfirmationPopup>();
        ui->LevelWinScreen = ResultScreen("LevelWinScreen");
        ui->LevelFailScreen = ResultScreen("LevelFailScreen");
        ui->LevelDrawScreen = ResultScreen("LevelDrawScreen");
        // The win screen is still hidden here, hence the true argument, which takes inactive
        // objects into the search.
        panel = ui->LevelWinScreen->GetComponentInChildren<LevelCompleteFailMultiplayer>(true);
        match->isLevelComplete = true;
        // Set so that a started rematch has something to clear; ExpectTheRematchStarted looks for
        // false.
        Constant::IsGiftBoxAlreadyCollected = true;
        // Covers one fee of 50 but not two: a rematch leaves 30, the figure the online tests
        // expect.
        PreferenceManager::SetCurrentBalance(80);
        w.Frame();
    }
    // Runs in the middle of a test too, when Again calls it, so it must leave a state from which
    // SetUp can start over.
    void TearDown() override {
        ResetMultiplayerState();
        platform::net::NetService::ResetCurrent();
        GameCoreFixture::TearDown();
    }
    /// Connected, in a room of two with the other player, this client its creator.
    void InRoomWithPeer() {
        // A failed ASSERT in here leaves only this helper; the calling test goes on with its next
        // line.
        platform::net::NetService& net = platform::net::NetService::Current();
        ASSERT_TRUE(net.ConnectUsingSettings("1.1"));
        // Connecting takes frames, so the wait is bounded at 120 of them; if the lobby is not
        // reached by then, the room assertion after it reports the failure.
        for (int i = 0; i < 120 && !net.InLobby(); ++i) w.Frame();
        ASSERT_TRUE(net.CreateRoom("Room", platform::net::RoomOptions{.maxPlayers = 2}));
        net.PeerJoins(0.1);
        for (int i = 0; i < 120 && !(net.InRoom() && net.PeerInRoom()); ++i) w.Frame();
        ASSERT_TRUE(net.InRoom() && net.PeerInRoom());
    }
    /// What was sent to the other client, "Method" or "Method(true)", in order.
    static std::vector<std::string> Sent() {
        std::vector<std::string> calls;
        for (const auto& r : platform::net::NetService::Current().sentRpcs()) {
            // Only calls aimed at the other client count, which leaves the list free of anything
            // sent to another target.
            if (r.target != platform::net::RpcTarget::Others) continue;
            std::string call = r.method;
            // A value is appended only to a call with exactly one argument, and only when that is
            // a bool: IsRematch with true becomes "IsRematch(true)", while ReplayConfirmationPopup
            // stays bare.
            if (r.args.size() == 1)
                if (const bool* b = std::get_if<bool>(&r.args[0])) call += *b ? "(true)" : "(false)";
            calls.push_back(call);
        }
        return calls;
    }
    /// The next case of a table: a fresh install over a fresh world.
    void Again() {
        TearDown();
        // The old world is destroyed before the new one is built; assignment alone would construct
        // the second while the first was still alive. SetUp then points the fixture's raw pointers
        // at the new objects, so a pointer a test kept from before is dangling.
        w.world.reset();
        w.world = std::make_unique<platform::World>(w.content);
        SetUp();
    }
    GameObject* Hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = w->CreateGameObject(name, parent ? &parent->transform() : nullptr);
        o->SetActive(false);
        return o;
    }
    // Only the screen itself is hidden. The holder below it stays active, so opening or closing
    // the screen is what switches the panel on and off.
    GameObject* ResultScreen(const std::string& name) {
        GameObject* screen = Hidden(name);
        GameObject* holder = w->CreateGameObject("Rematch", &screen->transform());
        auto* p = holder->AddComponent<LevelCompleteFailMultiplayer>();
        p->disableTimer = kWindow;
        p->Filler = w->CreateGameObject("Filler", &holder->transform());
        p->RematchBtn = w->CreateGameObject("RematchButton", &holder->transform());
        p->disabledFormRematchBtn = Hidden("DisabledRematchButton", holder);
        p->SendingInviteText = Hidden("SendingInvite", holder);
        p->NotEnoughCoinsPopup = Hidden("NotEnoughCoinsPopup", holder);
        p->ErrorPanel = Hidden("ErrorPanel", holder);
        p->errorText = w->CreateGameObject("ErrorText", &p->ErrorPanel->transform())->AddComponent<platform::Text>();
        p->Cinematic = w->CreateGameObject("Cinematic", &holder->transform());
        return screen;
    }
    /// The result: the win screen opens with its panel.
    void Result() {
        // The frame after opening lets the panel react before the first check or press.
        ui->LevelWinScreen->SetActive(true);
        w.Frame();
    }
    // The bar is the filler's horizontal scale: 3.1 when full, 0 when the window has run out.
    float Bar() const { return panel->Filler->transform().localScale().x; }
    int Count(const std::string& id) {
        int n = 0;
        for (const auto& e : events()) n += e.eventId == id;
        return n;
    }
    // Either kind of start counts, so the same check serves matches against a bot and against a
    // player.
    bool Started() { return Count("Multiplayer:Rematch:Start") + Count("Multiplayer:Bot:Rematch:Start") > 0; }
    // Takes the balance expected after the fee. The popup, collider and gift box checks mean
    // something only if those stood the other way round before the press, as SetUp leaves them.
    void ExpectTheRematchStarted(int balance) {
        EXPECT_TRUE(Started());
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), balance);
        EXPECT_FALSE(ui->LevelWinScreen->activeSelf());
        EXPECT_TRUE(ui->gameModePopup->activeSelf()) << "the objective count runs again";
        EXPECT_FALSE(match->exitColliders->activeSelf());
        EXPECT_TRUE(match->isLevelRematch);
        EXPECT_FALSE(Constant::IsGiftBoxAlreadyCollected);
    }
    // Counts the payments themselves, which the balance alone cannot show once coins have also
    // been added.
    int FeeSinks() {
        int n = 0;
        for (const auto& e : events())
            n += e.kind == platform::sdk::AnalyticsEventKind::Resource && e.itemId == "MultiplayerFees" &&
                 e.flow == platform::sdk::ResourceFlow::Sink;
        return n;
    }

    testing_support::TestWorld w;
    GameManagerMultiplayer* match = nullptr;
    MultiplayerUIController* ui = nullptr;
    LevelCompleteFailMultiplayer* panel = nullptr;
    ReplayConfirmation* invitation = nullptr;
    RematchConfirmationPopup* answers = nullptr;
    bool online = true;
    // Again does not set this back to 0. The case short of coins runs first and makes no probe, so
    // the 2 expected of the offline case are its own.
    int probes = 0;
};

TEST_F(Rematch, TheWindowShrinksOverItsTimeAndThenNoRematchCanBeAsked) {
    Result();
    EXPECT_FALSE(panel->Cinematic->activeSelf());
    EXPECT_FALSE(ui->Caution->activeSelf()) << "the escape caution ends with the match";
    EXPECT_NEAR(Bar(), 3.1f, 0.01f);
    // Half the window leaves half the bar: 3.1 * (1 - 3 / 6) = 1.55. The wider tolerance allows
    // for the frame on which the step ends.
    w->Step(kWindow / 2);
    EXPECT_NEAR(Bar(), 1.55f, 0.05f) << "linear";
    EXPECT_FALSE(panel->disabledFormRematchBtn->activeSelf());
    // The extra tenth of a second carries the time past the end, so the check does not hang on the
    // last frame.
    w->Step(kWindow / 2 + 0.1);
    EXPECT_NEAR(Bar(), 0.0f, 0.01f);
    EXPECT_TRUE(panel->disabledFormRematchBtn->activeSelf());

    CentralVariables::isLocalMultiplayer = true;
    // Calling the handler directly goes round the greyed button that covers it, so the handler
    // itself has to refuse. Bot play is set because a press let through would then start at once
    // and show in the counts.
    panel->OnRematchPressed();
    EXPECT_EQ(Count("Multiplayer:Bot:Rematch:Tap"), 0) << "the greyed button covers it";
    EXPECT_FALSE(Started());
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 80);

    ui->LevelWinScreen->SetActive(false);  // closing puts the panel back
    EXPECT_NEAR(Bar(), 3.1f, 0.01f);
    EXPECT_FALSE(panel->disabledFormRematchBtn->activeSelf());
    EXPECT_TRUE(panel->RematchBtn->activeSelf());
}

TEST_F(Rematch, AgainstTheBotItStartsAtOnceForTheFeeAndASecondOneWorksTheSame) {
    CentralVariables::isLocalMultiplayer = true;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Puts back what the previous round's start changed; otherwise the second round would find
        // the popup open and the colliders off whether or not its rematch began.
        ui->gameModePopup->SetActive(false);
        match->exitColliders->SetActive(true);
        Constant::IsGiftBoxAlreadyCollected = true;
        Result();
        w->Step(1.0);
        panel->OnRematchPressed();
        EXPECT_EQ(Count("Multiplayer:Bot:Rematch:Tap"), round);
        EXPECT_EQ(Count("Multiplayer:Bot:Rematch:Start"), round);
        // Round one gives 80 - 50 = 30. The 70 added at the end of the loop makes 100, and round
        // two leaves 100 - 50 = 50, which is 80 - 100 + 70.
        ExpectTheRematchStarted(80 - 50 * round + (round == 2 ? 70 : 0));
        EXPECT_EQ(FeeSinks(), round);
        EXPECT_NEAR(Bar(), 3.1f, 0.01f) << "the panel is put back with its screen";
        PreferenceManager::SetCurrentBalance(PreferenceManager::currentBalance + 70);  // the next match's win
    }
    EXPECT_EQ(Count("Multiplayer:Rematch:SendingInvite"), 0) << "nothing is sent to a bot";
}

TEST_F(Rematch, WithoutTheFeeOrTheInternetNothingIsAsked) {
    struct Case {
        const char* what;
        int balance;
        bool online;
    };
    // 49 is one coin under the fee of 50. The offline case has enough coins, so only the probes
    // can stop it.
    for (const Case& c : {Case{"49 coins", 49, true}, Case{"both probes fail", 80, false}}) {
        SCOPED_TRACE(c.what);
        Again();
        PreferenceManager::SetCurrentBalance(c.balance);
        online = c.online;
        Result();
        panel->OnRematchPressed();
        const bool poor = c.balance < Constant::MultiplayerFees;
        EXPECT_EQ(Count("Multiplayer:Rematch:NotEnoughCoins"), poor ? 1 : 0);
        EXPECT_EQ(panel->NotEnoughCoinsPopup->activeSelf(), poor);
        // The fee is checked before the internet: a player short of coins causes no probe at all.
        EXPECT_EQ(probes, poor ? 0 : 2) << "a second probe follows a failed first";
        EXPECT_EQ(panel->ErrorPanel->activeSelf(), !poor);
        if (!poor) {
            EXPECT_EQ(panel->errorText->text, "Internet Not Available");
        }
        // Goes a second past the answer wait, so a wait started by mistake would have opened the
        // response popup by now.
        w->Step(GameManagerMultiplayer::kRematchAnswerSeconds + 1);
        EXPECT_FALSE(ui->ResponsePopup->activeSelf()) << "no answer was awaited";
        EXPECT_FALSE(Started());
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), c.balance);
    }
}

TEST_F(Rematch, TheAskingPlayerStartsOnAYesAndSeesTheResponsePopupOnANoOrAfterFifteenSeconds) {
    struct Case {
        const char* what;
        int answer;  // 1 yes, 0 no, -1 none
        double answeredAfter;
    };
    // The yes comes late on purpose: 7 s pass first, then 14 - 6 - 1 = 7 more, so it arrives at 14
    // s, just inside the fifteen.
    for (const Case& c : {Case{"yes", 1, 14}, Case{"no", 0, 3}, Case{"no answer", -1, 0}}) {
        SCOPED_TRACE(c.what);
        Again();
        Result();
        panel->OnRematchPressed();
        EXPECT_EQ(Count("Multiplayer:Rematch:SendingInvite"), 1);
        EXPECT_TRUE(panel->SendingInviteText->activeSelf());
        EXPECT_FALSE(panel->RematchBtn->activeSelf());
        EXPECT_NEAR(Bar(), 3.1f, 0.01f) << "the bar stops at full";
        // Runs a second beyond the window, where an unanswered panel would have greyed its button.
        w->Step(kWindow + 1);
        EXPECT_FALSE(panel->disabledFormRematchBtn->activeSelf()) << "asking cancels the window's close";
        if (c.answer >= 0) {
            w->Step(c.answeredAfter - kWindow - 1);
            // Called directly, in place of the remote call the other client would make; no room is
            // needed for this test.
            match->IsRematch(c.answer == 1);
        }
        // Another full wait follows the answer, so a wait that the yes failed to cancel would run
        // out here and show its popup.
        w->Step(GameManagerMultiplayer::kRematchAnswerSeconds);
        switch (c.answer) {
            case 1:
                EXPECT_EQ(Count("Multiplayer:Rematch:InviteResponse:Yes"), 1);
                ExpectTheRematchStarted(30);
                EXPECT_FALSE(ui->ResponsePopup->activeSelf()) << "the wait ended with the answer";
                break;
            case 0:
                EXPECT_EQ(Count("Multiplayer:Rematch:InviteResponse:No"), 1);
                EXPECT_TRUE(ui->ResponsePopup->activeSelf());
                EXPECT_TRUE(match->mControlsAdapter->DisablePlayerControls);
                EXPECT_FALSE(Started());
                break;
            default:
                EXPECT_TRUE(ui->ResponsePopup->activeSelf());
                EXPECT_FALSE(Started());
                EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 80);
        }
    }
}

TEST_F(Rematch, TheInvitedPlayerHasTenSecondsAndAcceptsOnlyWithTheFee) {
    struct Case {
        const char* what;
        int balance;
        bool accepts;
    };
    for (const Case& c : {Case{"accepts", 60, true}, Case{"accepts without the fee", 40, true},
                          Case{"lets the count run out", 60, false}}) {
        SCOPED_TRACE(c.what);
        Again();
        PreferenceManager::SetCurrentBalance(c.balance);
        Result();
        match->ReplayConfirmationPopup();
        EXPECT_EQ(Count("Multiplayer:Rematch:InviteReceived"), 1);
        ASSERT_TRUE(ui->ReplayConfirmationPopup->activeSelf());
        // The extra 0.05 s keeps each reading clear of the tick. The count shows 10 after one
        // second and drops by one each second: 8 at 3.05 s, and 1 from about 10 s.
        w->Step(1.05);
        EXPECT_EQ(invitation->Timer->text, "10");
        w->Step(2.0);
        EXPECT_EQ(invitation->Timer->text, "8");
        if (c.accepts) answers->RematchAccept();
        // Brings the time to 11.05 s, past the whole count. It runs after an acceptance too, to
        // show that the count no longer acts once the popup has closed.
        w->Step(8.0);
        if (!c.accepts) {
            EXPECT_EQ(invitation->Timer->text, "1");
            EXPECT_FALSE(ui->ReplayConfirmationPopup->activeSelf()) << "closed after showing 1";
            EXPECT_TRUE(match->mControlsAdapter->DisablePlayerControls);
            EXPECT_FALSE(Started());
            continue;
        }
        if (c.balance >= Constant::MultiplayerFees) {
            EXPECT_EQ(Count("Multiplayer:Rematch:Accepted"), 1);
            ExpectTheRematchStarted(c.balance - 50);
            EXPECT_FALSE(ui->ReplayConfirmationPopup->activeSelf());
            EXPECT_FALSE(match->mControlsAdapter->DisablePlayerControls) << "the count ended with the popup";
        } else {
            // Accepting without the fee is recorded as a decline of its own kind, and the balance
            // stays untouched.
            EXPECT_EQ(Count("Multiplayer:Rematch:Declined:NotEnoughCoins"), 1);
            EXPECT_TRUE(ui->NotEnoughCoins->activeSelf());
            EXPECT_FALSE(Started());
            EXPECT_EQ(PreferenceManager::GetCurrentBalance(), c.balance);
        }
    }
}

// Both asked, and this side took the other's invitation: the rematch ends this side's own wait,
// so neither the "not taken" popup nor the other's late yes follows it, and one fee is taken.
TEST_F(Rematch, WhenBothAskedTheRematchEndsEveryWaitAndALateAnswerChangesNothing) {
    InRoomWithPeer();
    Result();
    panel->OnRematchPressed();
    // The other side's invitation arrives half a second into this side's own wait, which is still
    // running when the popup is accepted.
    platform::net::NetService::Current().PeerCalls(0.5, "MatchManager", "ReplayConfirmationPopup");
    w->Step(1.0);
    ASSERT_TRUE(ui->ReplayConfirmationPopup->activeSelf());
    answers->RematchAccept();
    ExpectTheRematchStarted(30);
    // The late yes would start a second rematch if it were still heeded; the counts of one start
    // and one fee rule that out.
    platform::net::NetService::Current().PeerCalls(0.5, "MatchManager", "IsRematch", {true});
    w->Step(GameManagerMultiplayer::kRematchAnswerSeconds + 1);
    EXPECT_FALSE(ui->ResponsePopup->activeSelf()) << "the wait outlived the rematch";
    EXPECT_EQ(Count("Multiplayer:Rematch:Start"), 1);
    EXPECT_EQ(FeeSinks(), 1);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 30);
}

TEST_F(Rematch, TheHandshakeTravelsOverTheRoomAndTheAnswerArrivesThroughTheManagersView) {
    InRoomWithPeer();
    Result();
    panel->OnRematchPressed();
    // The invitation is the call ReplayConfirmationPopup made on the other client, and asking
    // sends nothing else to it.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ReplayConfirmationPopup"}));
    platform::net::NetService::Current().PeerCalls(2.0, "MatchManager", "IsRematch", {true});
    w->Step(3.0);
    EXPECT_EQ(Count("Multiplayer:Rematch:InviteResponse:Yes"), 1);
    ExpectTheRematchStarted(30);

    // The invited side: each answer goes back, a shortfall as a no.
    struct Case {
        const char* what;
        int balance;
        bool accept;
        const char* sent;
    };
    for (const Case& c : {Case{"accepts", 60, true, "IsRematch(true)"},
                          Case{"accepts short of the fee", 20, true, "IsRematch(false)"},
                          Case{"declines", 60, false, "IsRematch(false)"}}) {
        SCOPED_TRACE(c.what);
        Again();
        InRoomWithPeer();
        PreferenceManager::SetCurrentBalance(c.balance);
        Result();
        platform::net::NetService::Current().PeerCalls(0.5, "MatchManager", "ReplayConfirmationPopup");
        w->Step(1.0);
        ASSERT_TRUE(ui->ReplayConfirmationPopup->activeSelf()) << "the invitation came over the room";
        if (c.accept) answers->RematchAccept();
        else answers->RematchDecline();
        // Again has replaced the network service, so the list holds this case's answer alone and
        // nothing from the first half of the test.
        EXPECT_EQ(Sent(), (std::vector<std::string>{c.sent}));
    }
    // Reads the events of the last case only, since each Again clears them. The declining case
    // therefore has to stay last in the table.
    EXPECT_EQ(Count("Multiplayer:Rematch:Declined"), 1);
}

}  // namespace
