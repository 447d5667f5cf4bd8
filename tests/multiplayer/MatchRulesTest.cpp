/*
 * Checks the rules of a two-player match: how it ends and who is told, where the gift boxes are
 * placed, who may collect, escape or catch, and which analytics events result. The fixture wires a
 * match manager, an exits object and a level layout together in code, and tests that need the
 * network first bring a simulated client and peer into one room. Ends pass through MissionComplete
 * or arrive as the peer's remote call, and isLevelComplete lets the first one stand. The network
 * service, the game variables and the analytics are shared static state, so fixture and tests
 * reset them where an earlier result could leak in.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/CommonMethods.h"
#include "multiplayer/ExitColliders.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/LevelDataMultiplayer.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/Neighbor.h"
#include "platform/core/Random.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "support/TestWorld.h"

namespace {

using MP_MODE = CentralVariables::MP_MODE;
using Mission_State = CentralVariables::Mission_State;
using platform::net::NetService;

/// The rules' parts built in code: a match manager with its own network view, the exits'
/// parent (off), and the gift layout of two boxes whose spots are children of two markers,
/// spot i of box k at (10k + i, 1, 0).
class MatchRules : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        // The service is started over before anything is built, so no room, peer or sent call from
        // an earlier test is left.
        NetService::ResetCurrent();
        CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
        w->GetOrAddSystem<platform::net::NetServicePump>();
        GameObject* manager = w->CreateGameObject("MatchManager");
        manager->AddComponent<platform::net::NetworkView>()->viewID = 1;
        match = manager->AddComponent<GameManagerMultiplayer>();
        exits = w->CreateGameObject("Exits");
        // Off from the start, as the exits open when a gift box is taken; tests read this flag to
        // see that happen.
        exits->SetActive(false);
        match->exitColliders = exits;
        layout = w->CreateGameObject("LevelData")->AddComponent<LevelDataMultiplayer>();
        layout->Objective = {"Steal it."};
        match->mLevelDataMultiplayer = layout;
        // Markers and boxes are parallel lists: entry k - 1 of relocatePositions belongs to entry
        // k - 1 of mCollectable. For k = 2 and i = 3 the spot is at (23, 1, 0), so a position
        // alone tells both box and spot.
        for (int k = 1; k <= 2; ++k) {
            GameObject* spots = w->CreateGameObject("Spots" + std::to_string(k));
            for (int i = 0; i < 4; ++i) {
                GameObject* spot = w->CreateGameObject("Spot" + std::to_string(i));
                spot->transform().SetParent(&spots->transform());
                spot->transform().SetPosition({10.0f * k + i, 1, 0});
            }
            layout->relocatePositions.push_back(spots);
            GameObject* box = w->CreateGameObject("GiftBox" + std::to_string(k));
            // The manager has view 1, so the boxes get 2 and 3. The ids must differ, since a
            // remote call is addressed through its view.
            box->AddComponent<platform::net::NetworkView>()->viewID = 1 + k;
            auto* gift = box->AddComponent<InteractableMultiplayer>();
            gift->ObjectID = k;
            GameObject* model = w->CreateGameObject("Model");
            model->transform().SetParent(&box->transform());
            gift->mObject = model;
            layout->mCollectable.push_back(gift);
        }
        // One frame lets the new components start before a test uses them.
        w.Frame();
    }
    void TearDown() override {
        ResetMultiplayerState();
        NetService::ResetCurrent();
        GameCoreFixture::TearDown();
    }
    /// Connected, in a room of two with the peer, this client its creator.
    void InRoomWithPeer() {
        NetService& net = NetService::Current();
        ASSERT_TRUE(net.ConnectUsingSettings("1.1"));
        // The connection is made over several frames, so the loops step until it is up and give up
        // after 120 frames, about two seconds, rather than hang.
        for (int i = 0; i < 120 && !net.InLobby(); ++i) w.Frame();
        ASSERT_TRUE(net.CreateRoom("Room", platform::net::RoomOptions{.maxPlayers = 2}));
        // The peer is due 0.1 s after this call, which is why the loop below waits for the peer as
        // well as for the room.
        net.PeerJoins(0.1);
        for (int i = 0; i < 120 && !(net.InRoom() && net.PeerInRoom()); ++i) w.Frame();
        ASSERT_TRUE(net.InRoom() && net.PeerInRoom());
    }
    // Counts the calls sent since the service was last reset. The list keeps growing within a
    // test, so a test with several cases has to compare before and after.
    int Sent(const std::string& method) const {
        int n = 0;
        for (const auto& r : NetService::Current().sentRpcs()) n += r.method == method;
        return n;
    }
    // Finds an event by its full id anywhere in the log, so an event from an earlier case of the
    // same test would also satisfy it.
    bool Logged(const std::string& id) {
        for (const auto& e : events())
            if (e.eventId == id) return true;
        return false;
    }

    testing_support::TestWorld w;
    GameManagerMultiplayer* match = nullptr;
    GameObject* exits = nullptr;
    LevelDataMultiplayer* layout = nullptr;
};

TEST_F(MatchRules, TheResultLineIsReadFromTheLocalRolesSide) {
    struct Case {
        MP_MODE local, winner;
        Mission_State state;
        const char* line;
    };
    // A time-up reads the same for both roles. The other ends depend on the local role: Left with
    // the teacher as winner is a victory for the teacher and a lost connection for the thief.
    // States that are not an end give an empty line.
    const Case cases[] = {
        {MP_MODE::Theif, MP_MODE::None, Mission_State::TimeUp, "Your time is up. Try to hurry next time."},
        {MP_MODE::Neighbor, MP_MODE::None, Mission_State::TimeUp, "Your time is up. Try to hurry next time."},
        {MP_MODE::Neighbor, MP_MODE::Neighbor, Mission_State::Caught, "You have caught the player. Good Job!"},
        {MP_MODE::Theif, MP_MODE::Neighbor, Mission_State::Caught, "You have been caught by Vexa. Better luck next time."},
        {MP_MODE::Theif, MP_MODE::Theif, Mission_State::Escaped, "Congrats! You have successfully stolen the item."},
        {MP_MODE::Neighbor, MP_MODE::Theif, Mission_State::Escaped,
         "The intruder has stolen from your house and has escape."},
        {MP_MODE::Neighbor, MP_MODE::Neighbor, Mission_State::Left, "Your Opponent could not beat you and left."},
        {MP_MODE::Theif, MP_MODE::Neighbor, Mission_State::Left, "You lost the match due to slow internet connection."},
        {MP_MODE::Theif, MP_MODE::Theif, Mission_State::Started, ""},
        {MP_MODE::Theif, MP_MODE::Theif, Mission_State::PreLaunch, ""},
    };
    for (const Case& c : cases) {
        CentralVariables::GAME_MODE = c.local;
        EXPECT_EQ(CommonMethods::GetResultStringForStatus(c.winner, c.state), c.line)
            << platform::EnumName(c.local) << " " << platform::EnumName(c.state);
    }
}

// Two hundred fixed seeds make the run repeatable and are enough for each value to come up. The
// set sizes then show that the draws cover their whole ranges, 0 to 2 for spawns and 0 to 3 for
// spots, and do not merely stay inside them.
TEST_F(MatchRules, SpawnAndGiftSpotDrawsStayInRange) {
    std::set<int> spawns, spots;
    CentralVariables::GAME_MODE = MP_MODE::Theif;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        platform::Random::InitState(seed);
        const int s = GameManagerMultiplayer::DrawSpawnIndex();
        ASSERT_TRUE(s >= 0 && s <= 2) << s;
        spawns.insert(s);
        // Draws one number and places both boxes with it: spot 2 sends box 1 to (12, 1, 0) and box
        // 2 to (22, 1, 0).
        match->SpawnLevel();
        const int spot = Constant::GiftBoxLocationIndex[0];
        ASSERT_TRUE(spot >= 0 && spot <= 3) << spot;
        spots.insert(spot);
        // Every box goes to its own marker's child of the one drawn number.
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ(layout->mCollectable[k - 1]->transform().position(), (Vector3{10.0f * k + spot, 1, 0}));
    }
    EXPECT_EQ(spawns.size(), 3u);
    EXPECT_EQ(spots.size(), 4u);
    EXPECT_EQ(CentralVariables::MISSION_OBJECTIVE, "Steal it.");
    // The event carries the drawn number; after the loop the index still holds the last seed's
    // draw.
    EXPECT_TRUE(Logged("Multiplayer:2_GiftboxPlaced:" + std::to_string(Constant::GiftBoxLocationIndex[0])));
}

// The thief's client draws the spot, so a draw here could put the boxes somewhere else on the
// teacher's screen. SpawnLevel still sets the objective and switches off the room triggers, but it
// neither moves a box nor logs a placement.
TEST_F(MatchRules, TheTeachersClientNeverMovesTheBoxes) {
    CentralVariables::GAME_MODE = MP_MODE::Neighbor;
    GameObject* room = w->CreateGameObject("RoomEnter");
    layout->RoomEnterCollider = {room};
    const Vector3 at = layout->mCollectable[0]->transform().position();
    match->SpawnLevel();
    EXPECT_EQ(layout->mCollectable[0]->transform().position(), at);
    EXPECT_FALSE(room->activeSelf());
    EXPECT_EQ(CentralVariables::MISSION_OBJECTIVE, "Steal it.");
    EXPECT_TRUE(events().empty());
}

TEST_F(MatchRules, AMissingSpotIsSkippedNotACrash) {
    CentralVariables::GAME_MODE = MP_MODE::Theif;
    // Leaves one marker for two boxes, so the lists no longer match in length and looking up the
    // second box's marker would run past the end.
    layout->relocatePositions.resize(1);  // the second box has no marker
    const Vector3 at = layout->mCollectable[1]->transform().position();
    match->SpawnLevel();
    EXPECT_EQ(layout->mCollectable[1]->transform().position(), at);
}

TEST_F(MatchRules, TheFirstEndHoldsAndIsRelayedOnceOnline) {
    InRoomWithPeer();
    CentralVariables::GAME_MODE = MP_MODE::Theif;
    match->MissionComplete(MP_MODE::Theif, Mission_State::Escaped);
    match->MissionComplete(MP_MODE::Neighbor, Mission_State::Caught);  // a second end changes nothing
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Escaped);
    ASSERT_EQ(Sent("remoteMissionComplete"), 1);
    const auto& relay = NetService::Current().sentRpcs().back();
    EXPECT_EQ(relay.target, platform::net::RpcTarget::AllViaServer);
    // The call carries winner and state as plain numbers: Theif is 0 and Escaped is 4. The other
    // client turns them back into enumerators, so reordering either enumeration changes what is
    // sent.
    EXPECT_EQ(relay.args, (platform::net::NetArgs{0, 4}));
    EXPECT_TRUE(Logged("Multiplayer:MatchEnd:Theif:Escaped"));
    EXPECT_FALSE(Logged("Multiplayer:MatchEnd:Neighbor:Caught"));
    // The relay's echo comes back to the sender and changes nothing.
    const std::size_t before = events().size();
    // Sent to all via the server, the call returns to this client too. Half a second lets it
    // arrive, and the finished match must ignore it, or the end would be logged twice.
    w->Step(0.5);
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Escaped);
    EXPECT_EQ(events().size(), before);
}

// An online end is relayed unless it is Left, where the peer is no longer there to be told. A bot
// match has nobody on the other side, so nothing is sent even though this test is in a room, and
// its events carry a Bot prefix. A time-up has no winner and is logged as a draw.
TEST_F(MatchRules, WhichEndsAreRelayed) {
    struct Case {
        bool bot;
        Mission_State state;
        bool relayed;
        const char* event;
    };
    const Case cases[] = {
        {false, Mission_State::TimeUp, true, "Multiplayer:MatchDraw"},
        {false, Mission_State::Left, false, "Multiplayer:MatchEnd:Theif:Left"},
        {true, Mission_State::Caught, false, "Multiplayer:BotMatchEnd:Neighbor:Caught"},
        {true, Mission_State::TimeUp, false, "Multiplayer:Bot:MatchDraw"},
    };
    InRoomWithPeer();
    for (const Case& c : cases) {
        // Opens the latch again; without this the first case's end would block the remaining ones.
        match->isLevelComplete = false;
        CentralVariables::isLocalMultiplayer = c.bot;
        // Taken before the end because calls from earlier cases stay in the list; the difference
        // belongs to this case alone.
        const int sent = Sent("remoteMissionComplete");
        const MP_MODE winner = c.state == Mission_State::Caught ? MP_MODE::Neighbor
                               : c.state == Mission_State::TimeUp ? MP_MODE::None
                                                                  : MP_MODE::Theif;
        match->MissionComplete(winner, c.state);
        EXPECT_EQ(Sent("remoteMissionComplete") - sent, c.relayed ? 1 : 0) << c.event;
        EXPECT_TRUE(Logged(c.event)) << c.event;
    }
}

TEST_F(MatchRules, TheOtherClientsEndIsTakenUnlessThisOneEnded) {
    InRoomWithPeer();
    CentralVariables::GAME_MODE = MP_MODE::Neighbor;
    CentralVariables::Curr_Mission_State = Mission_State::Started;
    // Numbers outside the enumerations are no end at all.
    NetService::Current().PeerCalls(0.1, "MatchManager", "remoteMissionComplete", {7, 4});
    // The text "0" looks like a valid winner but has the wrong type, so it is dropped just like
    // the number 7.
    NetService::Current().PeerCalls(0.2, "MatchManager", "remoteMissionComplete", {std::string("0"), 4});
    w->Step(0.4);
    EXPECT_FALSE(match->isLevelComplete);
    NetService::Current().PeerCalls(0.1, "MatchManager", "remoteMissionComplete", {0, 4});
    // Arrives 0.1 s after the valid end above, and by then the match is over, so the state stays
    // Escaped.
    NetService::Current().PeerCalls(0.2, "MatchManager", "remoteMissionComplete", {1, 3});
    w->Step(0.4);
    EXPECT_TRUE(match->isLevelComplete);
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Escaped);
    EXPECT_EQ(Sent("remoteMissionComplete"), 0) << "a received end is not sent on";
    EXPECT_TRUE(events().empty()) << "a received end logs nothing";
}

// When the opponent leaves, the local role wins, whether or not play had begun. When this client
// loses its connection, the other role wins, but only once the match has started; before that
// there is no match to lose.
TEST_F(MatchRules, LeavingAndDisconnectingEndTheMatchForTheRightSide) {
    struct Case {
        MP_MODE local;
        bool started, byOpponent;
        bool ends;
        MP_MODE winner;
    };
    const Case cases[] = {
        {MP_MODE::Theif, false, true, true, MP_MODE::Theif},  // before the start: a win at once
        {MP_MODE::Neighbor, true, true, true, MP_MODE::Neighbor},
        {MP_MODE::Theif, true, false, true, MP_MODE::Neighbor},
        {MP_MODE::Neighbor, true, false, true, MP_MODE::Theif},
        {MP_MODE::Theif, false, false, false, MP_MODE::None},  // a lost connection before play ends nothing
    };
    for (const Case& c : cases) {
        match->isLevelComplete = false;
        // Cases 1 and 4 both expect a thief's win by Left, and cases 2 and 3 a teacher's, so
        // without an empty log a later case could pass on an earlier one's event.
        platform::sdk::Analytics::ResetCurrent();
        CentralVariables::GAME_MODE = c.local;
        CentralVariables::Curr_Mission_State = c.started ? Mission_State::Started : Mission_State::PreLaunch;
        if (c.byOpponent) match->OnOpponentLeft();
        else match->OnLocalClientDisconnect();
        EXPECT_EQ(match->isLevelComplete, c.ends);
        if (!c.ends) continue;
        EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Left);
        EXPECT_TRUE(Logged("Multiplayer:MatchEnd:" + platform::EnumName(c.winner) + ":Left"));
    }
    // Once ended, a leaving opponent changes nothing.
    CentralVariables::GAME_MODE = MP_MODE::Theif;
    // The last case ended nothing and left the latch open, so this end is accepted and the
    // opponent's leaving then meets a finished match.
    match->MissionComplete(MP_MODE::Theif, Mission_State::Escaped);
    match->OnOpponentLeft();
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Escaped);
}

TEST_F(MatchRules, OneGiftBoxPerMatchOpensTheExitsAndIsRelayed) {
    InRoomWithPeer();
    CentralVariables::GAME_MODE = MP_MODE::Theif;
    GameObject* player = w->CreateGameObject("Thief");
    player->SetTag("Player");
    // Both are collected with no frame between, so the shared flag has to be set at once in the
    // first call, not after its effects have played.
    layout->mCollectable[0]->onCollection();
    layout->mCollectable[1]->onCollection();  // the flag is shared: the second box gives nothing
    EXPECT_TRUE(Constant::IsGiftBoxAlreadyCollected);
    EXPECT_TRUE(exits->activeSelf());
    w->Step(0.6);
    EXPECT_EQ(Sent("ObjectCollected"), 1);
    // Box 1 has view 2, one above its number, so this tells which of the two sent the call.
    EXPECT_EQ(NetService::Current().sentRpcs().back().viewId, 2) << "sent through the taken box's view";
    // By 1.7 s both boxes are gone, including the one that gave nothing.
    w->Step(1.1);
    EXPECT_FALSE(layout->mCollectable[0]->gameObject().activeSelf());
    EXPECT_FALSE(layout->mCollectable[1]->gameObject().activeSelf());
    int collected = 0;
    // The id has a varying part between its prefix and the collected marker, so the two fixed
    // pieces are matched separately.
    for (const auto& e : events()) collected += e.eventId.rfind("Multiplayer:", 0) == 0 &&
                                                 e.eventId.find("_GiftboxCollected:") != std::string::npos;
    EXPECT_EQ(collected, 1);
}

TEST_F(MatchRules, TheOtherClientsTakingHidesTheBoxAndOpensTheExits) {
    InRoomWithPeer();
    CentralVariables::GAME_MODE = MP_MODE::Neighbor;
    // The peer's call is addressed by object name, so it reaches box 2 and leaves box 1 in place.
    // The exits open on this side as well, without a local collection.
    NetService::Current().PeerCalls(0.1, "GiftBox2", "ObjectCollected");
    w->Step(0.3);
    EXPECT_FALSE(layout->mCollectable[1]->gameObject().activeSelf());
    EXPECT_TRUE(layout->mCollectable[0]->gameObject().activeSelf());
    EXPECT_TRUE(exits->activeSelf());
}

TEST_F(MatchRules, AnExitEndsTheMatchOnlyForTheThiefsBody) {
    CentralVariables::GAME_MODE = MP_MODE::Neighbor;
    // Played as a bot match, so no room is needed for the end to count.
    CentralVariables::isLocalMultiplayer = true;
    exits->SetActive(true);
    GameObject* exit = w->CreateGameObject("Exit");
    exit->transform().SetParent(&exits->transform());
    exit->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
    exit->AddComponent<ExitColliders>();
    struct Case {
        const char* tag;
        bool ends;
    };
    // The enemy goes first because an end cannot be undone: after the player's escape the latch
    // would be closed and a wrong end by the enemy could no longer be seen.
    for (const Case& c : {Case{"Enemy", false}, Case{"Player", true}}) {
        GameObject* body = w->CreateGameObject(std::string("Body") + c.tag);
        body->SetTag(c.tag);
        // Waits five units away for two frames, so that the move to the origin is an entry into
        // the trigger and not an overlap from the start.
        body->transform().SetPosition({0, 0, 5});
        body->AddComponent<platform::CapsuleCollider>();
        w.Frame(2);
        body->transform().SetPosition({0, 0, 0});
        w.Frame(3);
        EXPECT_EQ(match->isLevelComplete, c.ends) << c.tag;
    }
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Escaped);
}

// Being inside the teacher's zone is not enough: the line from the eyes to the thief must be free
// too. Both thieves end up inside the zone, so the wall is what separates the two outcomes.
TEST_F(MatchRules, TheTeachersCatchNeedsAClearRayToTheThief) {
    CentralVariables::GAME_MODE = MP_MODE::Theif;
    CentralVariables::isLocalMultiplayer = true;
    GameObject* teacher = w->CreateGameObject("Teacher");
    teacher->transform().SetPosition({0, 0, 0});
    GameObject* eyes = w->CreateGameObject("Eyes");
    eyes->transform().SetParent(&teacher->transform());
    eyes->transform().SetLocalPosition({0, 1, 0});
    auto* zone = teacher->AddComponent<platform::BoxCollider>();
    zone->SetIsTrigger(true);
    // Centred at height 1, the zone covers -3 to 3 in x and z and 0 to 2 in y.
    zone->SetSize({6, 2, 6});
    zone->SetCenter({0, 1, 0});
    teacher->SetLayer(2);
    auto* catcher = teacher->AddComponent<Neighbor>();
    catcher->raycastPoint = &eyes->transform();

    // The thief: a body tagged "Player" with its catch volume inside.
    auto thief = [&](const char* name, Vector3 at) {
        GameObject* body = w->CreateGameObject(name);
        body->SetTag("Player");
        // Set down 20 units further along z, outside the zone, and moved in after two frames so
        // that the trigger sees an entry.
        body->transform().SetPosition(at + Vector3{0, 0, 20});
        auto* capsule = body->AddComponent<platform::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        GameObject* volume = w->CreateGameObject("CatchVolume");
        volume->SetTag("PlayerTrigger");
        volume->transform().SetParent(&body->transform());
        // Height 1 matches the teacher's eyes, so the line between them is level and has to pass
        // through a wall that covers this height.
        volume->transform().SetLocalPosition({0, 1, 0});
        auto* box = volume->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({0.3f, 0.6f, 0.3f});
        w.Frame(2);
        body->transform().SetPosition(at);
        w.Frame(3);
    };
    // A wall between them: no catch.
    GameObject* wall = w->CreateGameObject("Wall");
    // The wall spans x from -2 to 2 and z from 1.4 to 1.6. The line from (0, 1, 0) to the hidden
    // thief at (0, 1, 2.5) crosses it, while the line to the seen one at (-2.5, 1, -1) runs the
    // other way.
    wall->transform().SetPosition({0, 1, 1.5f});
    wall->AddComponent<platform::BoxCollider>()->SetSize({4, 3, 0.2f});
    // This case comes first, since a catch would end the match and make the check for no catch
    // impossible.
    thief("Hidden", {0, 0, 2.5f});
    EXPECT_FALSE(match->isLevelComplete);
    thief("Seen", {-2.5f, 0, -1});
    EXPECT_TRUE(match->isLevelComplete);
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Caught);
    // The local player is the thief and the match is local, so the teacher who wins is the bot's
    // side and the event takes the Bot form.
    EXPECT_TRUE(Logged("Multiplayer:BotMatchEnd:Neighbor:Caught"));
}

// The role ends the event id by its enumerator name, except that None, before a role is given, is
// written as Connecting. The flag chooses between Pause and Resume, and the three ids differ, so
// the log need not be cleared between cases.
TEST_F(MatchRules, PausesAreReportedWithTheRole) {
    struct Case {
        MP_MODE role;
        bool paused;
        const char* event;
    };
    for (const Case& c : {Case{MP_MODE::None, true, "Multiplayer:ApplicationPause:RealGameplay:Connecting"},
                          Case{MP_MODE::Theif, false, "Multiplayer:ApplicationResume:RealGameplay:Theif"},
                          Case{MP_MODE::Neighbor, true, "Multiplayer:ApplicationPause:RealGameplay:Neighbor"}}) {
        CentralVariables::GAME_MODE = c.role;
        match->OnApplicationPause(c.paused);
        EXPECT_TRUE(Logged(c.event)) << c.event;
    }
}

}  // namespace
