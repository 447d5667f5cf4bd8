/*
 * Drives the trap feature of the multiplayer match through a simulated world, from tapping
 * switches on the selection screen to a thief stepping into an armed spot. Taps go through the
 * selection to the match manager, which turns spot objects on; the armed indexes then travel to
 * the other client as a comma-separated text and are parsed there. Both sides are played in one
 * process by changing the static game mode, so a test sets that mode before the call it examines.
 * World, network service and mode are rebuilt between cases, and pointers taken from an earlier
 * world must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "level_content/effects/BlinkInRadar.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/ToggleButton.h"
#include "multiplayer/Trap.h"
#include "multiplayer/TrapSelect.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using Mode = CentralVariables::MP_MODE;

/// A match manager over ten trap spots in a row, 4 m apart at z = 0 (spot i at x = 4 i), each a
/// 1 m trigger box with its radar mark switched off and the spot itself off until armed; a
/// sound manager whose alert source is countable; and a 0.4 m box tagged "Player", parked far
/// off, that walks into a spot.
class Traps : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        // Again() runs SetUp more than once on the same fixture object, and switches left from the
        // previous world would point at destroyed objects and shift the index that equals a
        // switch's id.
        switches.clear();
        auto* sound = w->CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        sound->TrapAlertSource = w->CreateGameObject("TrapAlert")->AddComponent<platform::AudioSource>();
        sound->TrapAlertSource->playOnAwake = false;
        // The service is reached through a static accessor and outlives a world, so it is reset
        // before the new world gets its pump.
        platform::net::NetService::ResetCurrent();
        w->GetOrAddSystem<platform::net::NetServicePump>();
        GameObject* manager = w->CreateGameObject("MatchManager");
        manager->AddComponent<platform::net::NetworkView>()->viewID = 1;
        match = manager->AddComponent<GameManagerMultiplayer>();
        GameObject* parent = w->CreateGameObject("Traps");
        for (int i = 0; i < 10; ++i) {
            GameObject* spot = w->CreateGameObject("Trap" + std::to_string(i), &parent->transform());
            spot->transform().SetPosition({4.0f * static_cast<float>(i), 0.5f, 0});
            auto* box = spot->AddComponent<platform::BoxCollider>();
            box->SetIsTrigger(true);
            // trapId, the place in mtraps and the x position all follow i; WalkThrough, MarkShown
            // and the sent texts rely on that agreement. Spot 3, for example, stands at x = 12 and
            // travels as "3".
            spot->AddComponent<Multiplayer::Trap>()->trapId = i;
            spot->AddComponent<BlinkInRadar>()->SetEnabled(false);
            spot->SetActive(false);
            match->mtraps.emplace_back(spot);
        }
        thief = w->CreateGameObject("Thief");
        thief->SetTag("Player");
        thief->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        Park();
        w.Frame();
    }
    void TearDown() override {
        ResetMultiplayerState();
        platform::net::NetService::ResetCurrent();
        GameCoreFixture::TearDown();
    }
    /// Connected, in a room of two with the other player, this client its creator.
    void InRoomWithPeer() {
        // Connecting and joining finish over later frames, so both waits poll for up to 120 frames
        // instead of assuming a fixed delay. A failed assertion here returns from this helper
        // alone, not from the test that called it.
        platform::net::NetService& net = platform::net::NetService::Current();
        ASSERT_TRUE(net.ConnectUsingSettings("1.1"));
        for (int i = 0; i < 120 && !net.InLobby(); ++i) w.Frame();
        ASSERT_TRUE(net.CreateRoom("Room", platform::net::RoomOptions{.maxPlayers = 2}));
        net.PeerJoins(0.1);
        for (int i = 0; i < 120 && !(net.InRoom() && net.PeerInRoom()); ++i) w.Frame();
        ASSERT_TRUE(net.InRoom() && net.PeerInRoom());
    }
    /// The texts sent as "SpawnTrapsRemote", in order.
    static std::vector<std::string> SentTrapLists() {
        // The service's record grows during a test, so the result holds the lists sent so far, not
        // just the latest. An RPC with another target, argument count or argument type is left
        // out, which makes a wrongly shaped message show up as a missing text.
        std::vector<std::string> texts;
        for (const auto& r : platform::net::NetService::Current().sentRpcs())
            if (r.method == "SpawnTrapsRemote" && r.target == platform::net::RpcTarget::Others && r.args.size() == 1)
                if (const auto* text = std::get_if<std::string>(&r.args[0])) texts.push_back(*text);
        return texts;
    }
    /// The next case of a table: a fresh install over a fresh world.
    void Again() {
        // The order matters: teardown runs while the old world still exists, the old world is
        // destroyed before its successor is built, and SetUp then fills the new one. The pointers
        // match, thief and switches are renewed here; local pointers in the caller are not. The
        // framework's own final TearDown pairs with the last SetUp.
        TearDown();
        w.world.reset();
        w.world = std::make_unique<platform::World>(w.content);
        SetUp();
    }
    void Park() { thief->transform().SetPosition({-50, 0.5f, 30}); }
    /// Steps into spot i and out again two frames later.
    void WalkThrough(int i) {
        // With half sizes of 0.5 m and 0.2 m the boxes meet within 0.7 m, far less than the 4 m
        // spacing, so a visit touches one spot and no neighbour. Two frames inside and two outside
        // let both the entry and the exit be noticed.
        thief->transform().SetPosition({4.0f * static_cast<float>(i), 0.5f, 0});
        w.Frame(2);
        Park();
        w.Frame(2);
    }
    // Indexes come out ascending whatever the order of arming, so expected lists are written
    // sorted. A sprung trap that is resting still counts, since this reads the active flag and not
    // the collider.
    std::vector<int> Armed() const {
        std::vector<int> on;
        for (std::size_t i = 0; i < match->mtraps.size(); ++i)
            if (match->mtraps[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }
    std::size_t Alerts() {
        // Counts plays since the world was built, so tests compare against a running total and not
        // a number per step.
        std::size_t n = 0;
        for (const auto& r : w->GetOrAddSystem<platform::AudioSystem>().log().records())
            n += r.operation == platform::AudioOperation::Play && r.source == "TrapAlert";
        return n;
    }
    bool MarkShown(int i) { return match->mtraps[static_cast<std::size_t>(i)]->GetComponent<BlinkInRadar>()->enabled(); }
    // A sprung trap rests by having its collider disabled while its object stays active, which
    // keeps its radar mark and timing alive.
    bool Resting(int i) { return !match->mtraps[static_cast<std::size_t>(i)]->GetComponent<platform::BoxCollider>()->enabled(); }

    /// The selection screen with ten switches, as the teacher's start screen holds it.
    TrapSelect* Selection(float maxTrap) {
        GameObject* screen = w->CreateGameObject("SelectTrap");
        // The screen stays off while its fields and switches are wired; the caller, or the code
        // under test, turns it on once complete.
        screen->SetActive(false);
        auto* select = screen->AddComponent<TrapSelect>();
        select->maxTrap = maxTrap;
        select->mGameManagerMultiplayer = match;
        select->mtimerText = w->CreateGameObject("Timer", &screen->transform())->AddComponent<platform::Text>();
        select->Hand = w->CreateGameObject("Hand", &screen->transform());
        for (int i = 0; i < 10; ++i) {
            GameObject* o = w->CreateGameObject("Switch" + std::to_string(i), &screen->transform());
            auto* toggle = o->AddComponent<ToggleButton>();
            toggle->id = i;
            toggle->mTrapSelect = select;
            toggle->enableState = w->CreateGameObject("On", &o->transform());
            toggle->disableState = w->CreateGameObject("Off", &o->transform());
            toggle->enableState->SetActive(false);
            switches.push_back(toggle);
        }
        return select;
    }

    // Owns the world; the raw pointers below refer to objects inside it and go stale when Again()
    // replaces it.
    testing_support::TestWorld w;
    GameManagerMultiplayer* match = nullptr;
    GameObject* thief = nullptr;
    std::vector<ToggleButton*> switches;
};

TEST_F(Traps, AFullSelectionRefusesAnotherTrapUntilOneIsDisarmed) {
    TrapSelect* select = Selection(3);
    select->gameObject().SetActive(true);
    w.Frame();
    for (int i : {0, 3, 7, 5}) switches[static_cast<std::size_t>(i)]->onTap();
    EXPECT_EQ(Armed(), (std::vector<int>{0, 3, 7})) << "the fourth tap is ignored";
    EXPECT_EQ(select->counter, 3);
    // A refused tap must leave the flag and both pictures as they were, otherwise the switch would
    // show a trap that is not armed.
    EXPECT_FALSE(switches[5]->state);
    EXPECT_FALSE(switches[5]->enableState->activeSelf());
    EXPECT_TRUE(switches[5]->disableState->activeSelf());

    switches[3]->onTap();  // a full selection still disarms
    EXPECT_FALSE(switches[3]->enableState->activeSelf());
    EXPECT_TRUE(switches[3]->disableState->activeSelf());
    // Disarming 3 took the counter from 3 to 2, so this tap fits and brings it back to the limit.
    switches[5]->onTap();
    EXPECT_EQ(Armed(), (std::vector<int>{0, 5, 7}));
    EXPECT_EQ(select->counter, 3);
    EXPECT_TRUE(switches[5]->enableState->activeSelf());
}

TEST_F(Traps, TheSelectionCountsDownAndPlacesTheArmedTrapsWhenTheSharedCountEnds) {
    // Her selection is longer than the objective count the thief sees (15 s against 10), and
    // OK ends it early: either way the match starts when that count ends, on both sides.
    struct Case {
        const char* what;
        double okAt;  // < 0: never pressed
        double endsAfter;
    };
    for (const Case& c : {Case{"left to run out", -1, 10}, Case{"OK at 2.5 s", 2.5, 10}}) {
        SCOPED_TRACE(c.what);
        Again();
        TrapSelect* select = Selection(3);
        select->gameObject().SetActive(true);
        w.Frame();
        EXPECT_TRUE(select->Hand->activeSelf());
        switches[2]->onTap();
        switches[8]->onTap();
        // Just over one second of the 15 has passed, so the display reads 14.
        w->Step(1.1);
        EXPECT_EQ(select->mtimerText->text, "14");
        EXPECT_FALSE(select->Hand->activeSelf()) << "the first tap hides the hint";
        if (c.okAt >= 0) {
            w->Step(c.okAt - 1.1);
            select->OKBtnPressed();
            w->Step(1.0);
            // Two of three traps are chosen, so the limit is not what refuses this tap.
            switches[4]->onTap();
            EXPECT_FALSE(switches[4]->state) << "OK ended the choosing";
        }
        // No switch flag stands behind this spot, so it must go dark at the end: placing the traps
        // also turns off unflagged spots, not merely flagged ones on.
        match->mtraps[4]->SetActive(true);  // a spot left on by something else
        // Steps to 9.85 s on the world clock, then to 10.15 s, bracketing the end at 10 s whatever
        // time the case has used so far.
        w->Step(c.endsAfter - w->time() - 0.15);
        EXPECT_TRUE(select->gameObject().activeSelf()) << "still selecting";
        w->Step(0.3);
        EXPECT_FALSE(select->gameObject().activeSelf());
        EXPECT_EQ(Armed(), (std::vector<int>{2, 8})) << "the spots follow the flags";
    }
}

TEST_F(Traps, TheTeachersClientSendsTheArmedIndexesAndNothingWhenNoneIsArmed) {
    InRoomWithPeer();
    CentralVariables::GAME_MODE = Mode::Neighbor;
    // Eight flags for ten spots: the spots without a flag, 8 and 9, stay off.
    match->SpawnTraps({true, false, false, true, false, false, false, true});
    EXPECT_EQ(Armed(), (std::vector<int>{0, 3, 7}));
    // An empty list disarms everything and sends no text, which the two-entry check below
    // confirms.
    match->SpawnTraps({});
    EXPECT_EQ(Armed(), (std::vector<int>{}));
    match->SpawnTraps(std::vector<bool>(12, true));  // more flags than spots: the spots count
    EXPECT_EQ(SentTrapLists(), (std::vector<std::string>{"0,3,7", "0,1,2,3,4,5,6,7,8,9"}));

    CentralVariables::isLocalMultiplayer = true;
    match->SpawnTraps({false, true});
    EXPECT_EQ(Armed(), (std::vector<int>{1}));
    EXPECT_EQ(SentTrapLists().size(), 2u) << "nothing goes to a bot";
}

TEST_F(Traps, TheThiefsClientArmsTheSpotsTheTeacherSentAndSkipsWhatIsNoTrapOfThisScene) {
    struct Case {
        Mode mode;
        std::string text;
        std::vector<int> armed;
    };
    // In the mixed text, x is no number, 10 lies past the last spot, -2 is below the first, one
    // piece is empty and "4 " has a trailing space, leaving 1 and 2. The last two rows show that a
    // valid text is ignored outside the thief's mode.
    for (const Case& c : {Case{Mode::Theif, "0,3,7", {0, 3, 7}}, Case{Mode::Theif, "9", {9}},
                          Case{Mode::Theif, "1,x,10,-2,,4 ,2", {1, 2}}, Case{Mode::Neighbor, "0,3,7", {}},
                          Case{Mode::None, "5", {}}}) {
        SCOPED_TRACE(c.text);
        // The cases share one world, so spots armed by the previous row are cleared first.
        for (const auto& spot : match->mtraps) spot->SetActive(false);
        CentralVariables::GAME_MODE = c.mode;
        match->SpawnTrapsRemote(c.text);
        EXPECT_EQ(Armed(), c.armed);
    }
}

TEST_F(Traps, AStepIntoATrapStunsOnceOnTheThiefsSideAndRevealsOnTheTeachersSide) {
    match->SpawnTraps({false, true, false, true});
    ASSERT_EQ(Armed(), (std::vector<int>{1, 3}));

    CentralVariables::GAME_MODE = Mode::Neighbor;
    WalkThrough(1);
    EXPECT_TRUE(MarkShown(1)) << "the teacher sees where the thief stepped";
    EXPECT_EQ(Alerts(), 1u);
    EXPECT_TRUE(Resting(1));
    WalkThrough(1);
    EXPECT_EQ(Alerts(), 1u) << "a second step within 2 s is not caught";
    // Counted from after the second walk, so the 2 s rest that began with the first is certainly
    // over.
    w->Step(2.0);
    EXPECT_FALSE(MarkShown(1));
    EXPECT_FALSE(Resting(1)) << "armed again";
    WalkThrough(1);
    EXPECT_EQ(Alerts(), 2u);
    WalkThrough(0);
    EXPECT_EQ(Alerts(), 2u) << "an unarmed spot catches nobody";

    // The thief's own client: the own avatar is slowed for 5 s, once per walk-through.
    CentralVariables::GAME_MODE = Mode::Theif;
    GameObject* avatar = w->CreateGameObject("OwnAvatar");
    auto* adapter = avatar->AddComponent<ControlsAdapter>();
    adapter->player = avatar->AddComponent<Controller3DExampleMultiplayer>();
    adapter->player->movementSpeed = 5;
    match->mControlsAdapter = adapter;
    // Lets the new components start with speed 5 in place before the trap changes it.
    w.Frame();
    // Spot 3 has not been sprung yet, while spot 1 is still resting from the last walk.
    WalkThrough(3);
    EXPECT_FALSE(MarkShown(3)) << "the thief's own radar shows nothing";
    EXPECT_EQ(Alerts(), 2u);
    EXPECT_TRUE(Resting(3));
    EXPECT_TRUE(adapter->isIntrap);
    EXPECT_EQ(adapter->player->movementSpeed, 1.0f);
    w->Step(2.0);
    EXPECT_FALSE(Resting(3));
    // Together with the 2 s above this makes 4.9 s plus the last frames of the walk, just short of
    // 5; the next 0.2 s crosses it. The trap is ready again long before the stun ends.
    w->Step(2.9);
    EXPECT_TRUE(adapter->isIntrap) << "stunned for 5 s";
    w->Step(0.2);
    EXPECT_FALSE(adapter->isIntrap);
    EXPECT_EQ(adapter->player->movementSpeed, 5.0f) << "the avatar's own speed comes back";
}

TEST_F(Traps, OnlyTheOnlineTeacherSetsTrapsInPlaceOfTheObjectiveCount) {
    struct Case {
        const char* what;
        Mode mode;
        bool bot;
        bool selects;
    };
    for (const Case& c : {Case{"the online teacher", Mode::Neighbor, false, true},
                          Case{"the online thief", Mode::Theif, false, false},
                          Case{"the thief against the bot", Mode::Theif, true, false}}) {
        SCOPED_TRACE(c.what);
        Again();
        // Set after Again(), whose teardown resets the multiplayer state.
        CentralVariables::GAME_MODE = c.mode;
        CentralVariables::isLocalMultiplayer = c.bot;
        auto* screens = w->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
        screens->ConnectingMultiplayerPopup = w->CreateGameObject("Matchmaking");
        screens->gameModePopup = w->CreateGameObject("GameModePopup");
        // Both candidate popups begin switched off, so the one found on was opened by the call
        // under test.
        screens->gameModePopup->SetActive(false);
        screens->selectTrapPopup = &Selection(3)->gameObject();
        screens->ShowGameModePopup();
        EXPECT_FALSE(screens->ConnectingMultiplayerPopup->activeSelf());
        EXPECT_EQ(screens->selectTrapPopup->activeSelf(), c.selects);
        EXPECT_EQ(screens->gameModePopup->activeSelf(), !c.selects) << "one of the two starts the match";
    }
}

}  // namespace
