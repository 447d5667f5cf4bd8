/*
 * Plays scripted network sessions against NetService on a simulated clock and compares the
 * callbacks that arrive with expected lines. A test usually picks a NetProfile, perhaps with a
 * PeerPlan for a simulated second player, makes a request, lets time pass with Advance and reads
 * what the Heard listener wrote. NetService::Current is shared by the whole process, so a reset
 * comes before each fresh start, and listener and profile are set again after it, ahead of
 * connecting. The tests with a world add a scene, a shared journal of calls run on its objects,
 * and a pump that moves the service's clock with the world's steps. The profile tests at the end
 * use no service: they parse JSON and check the values read or the field named in the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/NetListener.h"
#include "platform/net/NetProfile.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"
#include "platform/net/NetworkTransformView.h"
#include "platform/net/NetworkView.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;
using namespace platform::net;

/// Writes every callback it hears as one line.
struct Heard : NetListener {
    // Kept in order of arrival. Comparing the whole vector therefore checks order and also that
    // nothing else was heard, which is why tests clear it before the part they look at.
    std::vector<std::string> lines;
    void OnConnected() override { lines.push_back("Connected"); }
    void OnConnectedToMaster() override { lines.push_back("ConnectedToMaster"); }
    void OnJoinedLobby() override { lines.push_back("JoinedLobby"); }
    void OnLeftLobby() override { lines.push_back("LeftLobby"); }
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override {
        // Only the number of rooms is written, so a list without rooms still leaves the line
        // "RoomList 0".
        lines.push_back("RoomList " + std::to_string(rooms.size()));
    }
    void OnCreatedRoom() override { lines.push_back("CreatedRoom"); }
    void OnCreateRoomFailed(short code, const std::string&) override {
        // The message text is dropped here and in the other failure callbacks, so expectations
        // depend on the code alone, as in "CreateRoomFailed 32766".
        lines.push_back("CreateRoomFailed " + std::to_string(code));
    }
    void OnJoinedRoom() override { lines.push_back("JoinedRoom"); }
    void OnJoinRoomFailed(short code, const std::string&) override {
        lines.push_back("JoinRoomFailed " + std::to_string(code));
    }
    void OnJoinRandomFailed(short code, const std::string&) override {
        lines.push_back("JoinRandomFailed " + std::to_string(code));
    }
    void OnLeftRoom() override { lines.push_back("LeftRoom"); }
    void OnPlayerEnteredRoom(const NetPlayer& p) override { lines.push_back("PlayerEntered " + p.nickName); }
    void OnPlayerLeftRoom(const NetPlayer& p) override { lines.push_back("PlayerLeft " + p.nickName); }
    void OnMasterClientSwitched(const NetPlayer& p) override {
        // Writes the actor number where the enter and leave callbacks write the nickname, so the
        // local client can be recognised as new master without a name.
        lines.push_back("MasterSwitched " + std::to_string(p.actorNumber));
    }
    void OnDisconnected(DisconnectCause c) override { lines.push_back("Disconnected " + EnumName(c)); }
    void OnConnectionFail(DisconnectCause c) override { lines.push_back("ConnectionFail " + EnumName(c)); }
    void OnFailedToConnect(DisconnectCause c) override { lines.push_back("FailedToConnect " + EnumName(c)); }
    void OnCustomAuthenticationFailed(const std::string&) override { lines.push_back("AuthFailed"); }
    void OnNetworkInstantiate(GameObject& o, int owner) override {
        lines.push_back("Instantiated " + o.name() + " " + std::to_string(owner));
    }
    // Matches a complete line, so "RoomList" does not find "RoomList 1". It suits tests where
    // other callbacks may surround the one of interest.
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

/// A service of its own with one listener, connected on demand.
class Net : public ::testing::Test {
protected:
    // The reset comes first because the listener must be registered on the service the test is
    // going to use; one added before the reset would belong to the previous service.
    void SetUp() override {
        NetService::ResetCurrent();
        service().AddCallbackTarget(&heard);
    }
    // Runs while heard still exists: googletest destroys the fixture after TearDown, and the
    // service was given the address of that member.
    void TearDown() override { NetService::ResetCurrent(); }
    // Looks the service up on every call, so tests that reset it in a loop never go on using a
    // reference to the previous one.
    static NetService& service() { return NetService::Current(); }
    /// Connects and waits in the lobby.
    void InLobby() {
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles only
        // because the helper returns void.
        ASSERT_TRUE(service().ConnectUsingSettings("5.3.2"));
        // Two seconds leave ample room: with the default profile the lobby is already reached
        // within 0.9 s, as the first test shows.
        service().Advance(2);
        ASSERT_TRUE(service().InLobby());
        // Removes the lines of connecting, so that tests begin with the answers to their own
        // requests.
        heard.lines.clear();
    }
    // The connection is made in here, so a test that needs a certain profile sets it before the
    // call. The local client ends up as creator of "Mine", with the lines of getting there
    // cleared.
    void InOwnRoom(RoomOptions options = TwoPlayers()) {
        InLobby();
        ASSERT_TRUE(service().CreateRoom("Mine", options));
        service().Advance(1);
        ASSERT_TRUE(service().InRoom());
        heard.lines.clear();
    }
    static RoomOptions TwoPlayers() {
        RoomOptions o;
        // The creator takes one of the two places, which leaves exactly one for the peer.
        o.maxPlayers = 2;
        return o;
    }
    static NetProfile WithPeer(PeerPlan plan) {
        NetProfile p;
        p.peer = std::move(plan);
        return p;
    }
    Heard heard;
};

TEST_F(Net, ConnectsAfterItsLatencyAndJoinsTheLobby) {
    ASSERT_TRUE(service().ConnectUsingSettings("5.3.2"));
    EXPECT_FALSE(service().ConnectUsingSettings("5.3.2")) << "a second connect while connecting is refused";
    service().Advance(0.4);
    // Nothing may arrive at 0.4 s, while at 0.9 s all three callbacks have. The two checks enclose
    // the delay without fixing its exact value.
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_FALSE(service().IsConnected());
    service().Advance(0.5);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Connected", "JoinedLobby", "RoomList 0"}))
        << "nobody else is online";
    EXPECT_EQ(service().gameVersion, "5.3.2");
    EXPECT_EQ(service().CloudRegion(), "eu");
}

TEST_F(Net, WithoutTheAutomaticLobbyItStopsOnTheMasterServer) {
    service().autoJoinLobby = false;
    service().ConnectUsingSettings("v");
    service().Advance(1);
    // ConnectedToMaster stands where JoinedLobby came in the test above: with the automatic lobby
    // on, that callback is not heard at all.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Connected", "ConnectedToMaster"}));
    EXPECT_TRUE(service().IsConnectedAndReady());
    EXPECT_TRUE(service().RoomList().empty());
    ASSERT_TRUE(service().JoinLobby());
    service().Advance(1);
    EXPECT_TRUE(heard.Has("JoinedLobby"));
}

TEST_F(Net, AConnectionThatCannotComeUpSaysWhy) {
    struct Case {
        const char* name;
        NetProfile profile;
        // scripted plans a failure on the service itself, on top of a profile that would connect.
        // withAuth supplies credentials, without which the refusing profile has nothing to refuse.
        bool scripted;
        bool withAuth;
        std::vector<std::string> expected;
    };
    NetProfile failing;
    failing.connectFails = true;
    failing.failCause = DisconnectCause::ServerTimeout;
    NetProfile refusing;
    refusing.authAccepts = false;
    // A failure to connect gives two lines, FailedToConnect and then Disconnected with the same
    // cause. Refused authentication replaces the first with AuthFailed. The last row uses the same
    // refusing profile without credentials and connects normally.
    const std::vector<Case> cases{
        {"offline", NetProfile::Offline(), false, false,
         {"FailedToConnect ExceptionOnConnect", "Disconnected ExceptionOnConnect"}},
        {"the service does not answer", failing, false, false,
         {"FailedToConnect ServerTimeout", "Disconnected ServerTimeout"}},
        {"scripted for this attempt", NetProfile{}, true, false,
         {"FailedToConnect MaxCcuReached", "Disconnected MaxCcuReached"}},
        {"authentication refused", refusing, false, true, {"AuthFailed", "Disconnected CustomAuthenticationFailed"}},
        {"authentication not asked for", refusing, false, false, {"Connected", "JoinedLobby", "RoomList 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetService::ResetCurrent();
        heard.lines.clear();
        // The listener has to be added again because the reset above put a new service in place.
        // Profile, script and credentials follow, all before the connect that uses them.
        service().AddCallbackTarget(&heard);
        service().SetProfile(c.profile);
        if (c.scripted) service().ScriptConnectFailure(DisconnectCause::MaxCcuReached);
        if (c.withAuth) service().authValues = AuthValues{AuthType::Facebook, "user", {}};
        service().ConnectUsingSettings("v");
        service().Advance(2);
        EXPECT_EQ(heard.lines, c.expected);
    }
    // A scripted failure is for one attempt only.
    heard.lines.clear();
    service().SetProfile(NetProfile{});
    service().ConnectUsingSettings("v");
    service().Advance(2);
    EXPECT_TRUE(service().InLobby());
}

TEST_F(Net, TheLobbyOffersOnlyRoomsThatCanBeJoined) {
    struct Case {
        const char* name;
        RoomInfo room;
        short joinByName;  // 0: joined
    };
    // Builds a room for two that differs only in what a case is about. Its name must stay the one
    // passed to JoinRoom below.
    auto room = [](int players, bool open, bool visible) {
        RoomInfo r;
        r.name = "Other";
        r.playerCount = players;
        r.maxPlayers = 2;
        r.isOpen = open;
        r.isVisible = visible;
        return r;
    };
    const std::vector<Case> cases{
        {"full", room(2, true, true), NetErrorCode::GameFull},
        {"closed", room(1, false, true), NetErrorCode::GameClosed},
        {"hidden but open", room(1, true, false), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetService::ResetCurrent();
        service().AddCallbackTarget(&heard);
        NetProfile p;
        p.rooms = {c.room};
        service().SetProfile(p);
        InLobby();
        ASSERT_TRUE(service().JoinRandomRoom({}, 2));
        service().Advance(1);
        // The same code in all three cases: the only room there is full, closed or hidden, so a
        // random join finds none. The hidden one differs only in the join by name that follows.
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"JoinRandomFailed 32760"}));
        EXPECT_TRUE(service().InLobby()) << "a refused join leaves the client in the lobby";
        heard.lines.clear();
        ASSERT_TRUE(service().JoinRoom("Other"));
        service().Advance(1);
        if (c.joinByName == 0) {
            EXPECT_EQ(heard.lines, (std::vector<std::string>{"JoinedRoom"}));
            // One player was there already and the local client is the second, which is also why
            // it is not the master.
            EXPECT_EQ(service().room()->playerCount(), 2);
            EXPECT_FALSE(service().IsMasterClient());
        } else {
            EXPECT_EQ(heard.lines, (std::vector<std::string>{"JoinRoomFailed " + std::to_string(c.joinByName)}));
        }
    }
}

TEST_F(Net, JoiningARoomThatDoesNotExistOrCreatingATakenNameFails) {
    NetProfile p;
    RoomInfo taken;
    taken.name = "Taken";
    p.rooms = {taken};
    service().SetProfile(p);
    InLobby();
    service().JoinRoom("Nowhere");
    service().Advance(1);
    service().CreateRoom("Taken", TwoPlayers());
    service().Advance(1);
    // Both refusals come as callbacks after time has passed. The second request is made from the
    // lobby after the first has failed, so a failed join does not block the next request.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"JoinRoomFailed 32758", "CreateRoomFailed 32766"}));
}

TEST_F(Net, OneRoomRequestAtATime) {
    InLobby();
    EXPECT_TRUE(service().CreateRoom("", TwoPlayers()));
    EXPECT_FALSE(service().CreateRoom("", TwoPlayers())) << "the first is still on its way";
    // A pending create holds back every kind of request tried here, not only another create.
    EXPECT_FALSE(service().JoinRandomRoom({}, 2));
    service().Advance(1);
    // One pair of callbacks for three requests: the two refused ones were not queued for later.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"CreatedRoom", "JoinedRoom"}));
    EXPECT_FALSE(service().room()->name.empty()) << "the server names a room created without a name";
    EXPECT_TRUE(service().IsMasterClient());
    // The creator gets actor number 1. Joining a room the peer hosts gives the local client 2, as
    // the next test shows.
    EXPECT_EQ(service().LocalActor(), 1);
}

TEST_F(Net, APeerWaitingInItsRoomIsFoundAtRandomAndIsTheMaster) {
    PeerPlan plan;
    plan.hostsRoom = "PeerRoom";
    plan.nickName = "Host";
    service().SetProfile(WithPeer(plan));
    // Connects by hand because InLobby would clear the "RoomList 1" line that is checked next.
    ASSERT_TRUE(service().ConnectUsingSettings("v"));
    service().Advance(2);
    EXPECT_TRUE(heard.Has("RoomList 1"));
    ASSERT_TRUE(service().JoinRandomRoom({}, 2));
    service().Advance(1);
    ASSERT_TRUE(service().InRoom());
    EXPECT_EQ(service().room()->name, "PeerRoom");
    EXPECT_EQ(service().room()->playerCount(), 2);
    EXPECT_FALSE(service().IsMasterClient());
    EXPECT_EQ(service().LocalActor(), 2);
    ASSERT_EQ(service().OtherPlayers().size(), 1u);
    EXPECT_EQ(service().OtherPlayers()[0].nickName, "Host");
    EXPECT_TRUE(service().OtherPlayers()[0].isMasterClient);
}

TEST_F(Net, APeerJoinsAnOpenRoomItCanFind) {
    struct Case {
        const char* name;
        bool open, visible, byName;
        bool joins;
    };
    const std::vector<Case> cases{
        {"open and listed", true, true, false, true},
        {"closed", false, true, false, false},
        {"hidden, found at random", true, false, false, false},
        {"hidden, invited by name", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetService::ResetCurrent();
        service().AddCallbackTarget(&heard);
        PeerPlan plan;
        // The delay runs from entering the room, not from connecting. InOwnRoom uses 2 s for the
        // lobby and 1 s for the room, so the checks below fall at 4.5 s and 5.5 s; counted from
        // the connect, 3 s would have passed before the first.
        plan.joinsAfter = 3;
        plan.byName = c.byName;
        service().SetProfile(WithPeer(plan));
        RoomOptions o = TwoPlayers();
        o.isOpen = c.open;
        o.isVisible = c.visible;
        InOwnRoom(o);
        service().Advance(1.5);
        EXPECT_TRUE(heard.lines.empty()) << testing::PrintToString(heard.lines);
        service().Advance(1);
        // The plan sets no nickname, so "Rival" is the default. The same name appears in the
        // PlayerLeft lines of later tests.
        EXPECT_EQ(heard.Has("PlayerEntered Rival"), c.joins);
        EXPECT_EQ(service().room()->playerCount(), c.joins ? 2 : 1);
        EXPECT_EQ(service().PeerInRoom(), c.joins);
    }
}

TEST_F(Net, UserIdsAreSeenOnlyWhenTheRoomPublishesThem) {
    for (bool publish : {false, true}) {
        NetService::ResetCurrent();
        PeerPlan plan;
        plan.userId = "rival-7";
        service().SetProfile(WithPeer(plan));
        RoomOptions o = TwoPlayers();
        o.publishUserId = publish;
        InOwnRoom(o);
        // This plan has no joining time of its own, so the test brings the peer in, half a second
        // from now. The check then reads the player list and needs no listener on the new service.
        service().PeerJoins(0.5);
        service().Advance(1);
        ASSERT_EQ(service().OtherPlayers().size(), 1u);
        EXPECT_EQ(service().OtherPlayers()[0].userId, publish ? "rival-7" : "");
    }
}

/// A world with a scene object that holds a view and a recorder, and an avatar template.
class NetInWorld : public Net {
protected:
    // The base part runs first so that the service is fresh before the pump and the scene's views
    // come to use it. The journal is shared between tests and outlives the fixture, hence the
    // clearing.
    void SetUp() override {
        Net::SetUp();
        testing_support::TheJournal().Clear();
        Recorder::nextLabel = "r";
        // The fixed viewID lets a peer address this object as "7" as well as by name, and the
        // label is the prefix of its journal lines, as in "spawner.Ping".
        w.content->AddScene("Room", R"({"objects": [
            {"name": "Spawner", "components": [{"type": "NetworkView", "viewID": 7}, {"type": "Recorder", "label": "spawner"}]}
        ]})");
        // The template's view has no id. It gets one when the service instantiates it, and that id
        // depends on the owner.
        w.content->AddTemplate("Avatars/Thief", R"({"object": {"name": "Thief", "components": [
            {"type": "NetworkView"}, {"type": "NetworkTransformView"}, {"type": "Recorder", "label": "thief"}]}})");
        // With the pump in the world, w->Step also moves the service's clock. Tests may call
        // Advance directly or step the world.
        w->GetOrAddSystem<NetServicePump>();
        w->LoadScene("Room");
        w.Frame();
        spawner = w->Find("Spawner")->GetComponent<NetworkView>();
        // Drops whatever loading and the first frame wrote, so journal checks see only calls made
        // by the test.
        testing_support::TheJournal().Clear();
    }
    testing_support::TestWorld w;
    NetworkView* spawner = nullptr;
    std::vector<std::string>& journal() { return testing_support::TheJournal().entries; }
    /// In a room of two with the peer, stepping the world.
    void WithPeerInRoom(PeerPlan plan = {}) {
        service().SetProfile(WithPeer(plan));
        InOwnRoom();
        // The peer enters at 0.1 s and 0.2 s are let pass, so about 0.1 s of the peer's time in
        // the room has gone when a test takes over. Its planned delays need checks with that much
        // slack.
        service().PeerJoins(0.1);
        service().Advance(0.2);
        ASSERT_TRUE(service().PeerInRoom());
        heard.lines.clear();
    }
};

TEST_F(NetInWorld, TheTargetDecidesWhereACallRuns) {
    WithPeerInRoom();
    struct Case {
        RpcTarget target;
        // atOnce means the call has run on this client before any time passes, afterRoundTrip that
        // it runs here only once the clock has moved. Both false means it never runs here.
        bool atOnce, afterRoundTrip;
    };
    // The local client created the room, so a call to the master client runs here straight away.
    // AllViaServer also reaches the sender, but only by way of the server.
    const std::vector<Case> cases{
        {RpcTarget::All, true, false},          {RpcTarget::AllBuffered, true, false},
        {RpcTarget::Others, false, false},      {RpcTarget::OthersBuffered, false, false},
        {RpcTarget::MasterClient, true, false}, {RpcTarget::AllViaServer, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.target));
        journal().clear();
        ASSERT_TRUE(spawner->RPC("PingInt", c.target, {3}));
        EXPECT_EQ(!journal().empty(), c.atOnce);
        service().Advance(1);
        // Exactly one entry, even after a second has passed: a call that ran at once is not
        // repeated when the network catches up.
        EXPECT_EQ(journal().size(), (c.atOnce || c.afterRoundTrip) ? 1u : 0u);
        if (!journal().empty()) {
            EXPECT_EQ(journal()[0], "spawner.PingInt 3");
        }
        // The service records the call for every target in the table, including the one for the
        // master client that runs on this side.
        EXPECT_EQ(service().sentRpcs().back().method, "PingInt");
        EXPECT_EQ(service().sentRpcs().back().target, c.target);
    }
}

TEST_F(NetInWorld, CallsOutsideARoomAreNotSent) {
    // The view refuses before running anything, so even RpcTarget::All leaves no local effect. A
    // caller has to look at the result to notice.
    EXPECT_FALSE(spawner->RPC("Ping", RpcTarget::All));
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(service().sentRpcs().empty());
}

TEST_F(NetInWorld, ThePeersCallsReachTheNamedViewWithTheirArguments) {
    PeerPlan plan;
    // A view may be named by its object or by its id written as text. Both calls here reach the
    // spawner.
    plan.calls = {PeerCall{1, "Spawner", "PingString", {std::string("hello")}},
                  PeerCall{2, "7", "Ping", {}}};
    WithPeerInRoom(plan);
    NetArgs got;
    RpcInfo info;
    // The arguments are copied out because they are examined after Advance has returned. A call
    // taken by this handler leaves no journal line, so the final comparison holds only the two
    // planned calls.
    spawner->SetRpcHandler("SendData", [&](const NetArgs& args, const RpcInfo& i) {
        got = args;
        info = i;
    });
    // Due at 0.5 s and checked after 0.6 s, ahead of the planned calls, which are awaited by the
    // longer Advance further down.
    service().PeerCalls(0.5, "Spawner", "SendData", {10, std::string("word"), 15.0f, true});
    service().Advance(0.6);
    ASSERT_EQ(got.size(), 4u);
    // The text form drops the fraction of a whole float, so 15.0f gives "15", and writes a bool as
    // "True".
    EXPECT_EQ(NetValueText(got[0]) + " " + NetValueText(got[1]) + " " + NetValueText(got[2]) + " " + NetValueText(got[3]),
              "10 word 15 True");
    EXPECT_EQ(info.sender, 2);
    service().Advance(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"spawner.PingString hello", "spawner.Ping"}));
}

TEST_F(NetInWorld, ThePeerAnswersTheCallsItReceives) {
    PeerPlan plan;
    plan.answers = {PeerAnswer{"Ping", {PeerCall{0.5, "Spawner", "PingString", {std::string("pong")}}}}};
    WithPeerInRoom(plan);
    spawner->RPC("Ping", RpcTarget::Others);
    // The answer waits 0.5 s after the peer has received the call, and travel time comes on top.
    // It is therefore still missing at 0.5 s and there by 0.7 s.
    service().Advance(0.5);
    EXPECT_TRUE(journal().empty());
    service().Advance(0.2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"spawner.PingString pong"}));
}

TEST_F(NetInWorld, NetworkedObjectsHaveOwnersAndLeaveWithThem) {
    PeerPlan plan;
    plan.spawns = {PeerSpawn{0.5, "Avatars/Thief", {1, 0, 2}, {0, 90, 0}, {std::string("teacher")}}};
    plan.moves = {PeerMove{1.0, {4, 0, 4}, {0, 0, 0}}};
    WithPeerInRoom(plan);
    GameObject* mine = service().Instantiate(*w, "Avatars/Thief", {0, 0, 0}, Quat::identity, 0, {1});
    ASSERT_NE(mine, nullptr);
    NetworkView* mineView = mine->GetComponent<NetworkView>();
    // The first view of actor 1 gets 1001 and that of actor 2 gets 2001 below, so two clients can
    // hand out ids without agreeing on them first.
    EXPECT_EQ(mineView->viewID, 1001);
    EXPECT_TRUE(mineView->IsMine());
    ASSERT_EQ(mineView->instantiationData().size(), 1u);
    ASSERT_EQ(service().sentInstantiations().size(), 1u);
    EXPECT_EQ(service().sentInstantiations()[0].viewIds, (std::vector<int>{1001}));
    // Stepping the world moves the service too, past the 0.5 s at which the peer spawns its
    // avatar.
    w->Step(0.6f);
    std::vector<NetworkTransformView*> thieves = w->FindObjectsOfType<NetworkTransformView>();
    ASSERT_EQ(thieves.size(), 2u);
    // Picks the avatar that is not ours by comparing addresses, so the test does not depend on the
    // order in which the world lists objects.
    GameObject* theirs = &thieves[0]->gameObject() == mine ? &thieves[1]->gameObject() : &thieves[0]->gameObject();
    NetworkView* theirView = theirs->GetComponent<NetworkView>();
    EXPECT_EQ(theirView->viewID, 2001);
    EXPECT_FALSE(theirView->IsMine());
    EXPECT_EQ(NetValueText(theirView->instantiationData().at(0)), "teacher");
    EXPECT_TRUE(heard.Has("Instantiated Thief(Clone) 2"));
    // Brings the time since the start of the steps to 1.1 s, past the move planned for 1.0 s. One
    // update is received, and the position is the move's target.
    w->Step(0.5f);
    EXPECT_FLOAT_EQ(theirs->transform().position().x, 4);
    EXPECT_EQ(theirs->GetComponent<NetworkTransformView>()->received(), 1);

    // The raw pointers must not be used once an object is destroyed. A Ref can still be asked, and
    // turns false when its object is gone.
    Ref<GameObject> theirRef(theirs), mineRef(mine);
    service().PeerLeaves(0);
    w.Frame();
    EXPECT_TRUE(heard.Has("PlayerLeft Rival"));
    EXPECT_FALSE(theirRef) << "a leaving player's objects are cleaned up";
    EXPECT_TRUE(mineRef);
    EXPECT_EQ(service().room()->playerCount(), 1);
}

TEST_F(NetInWorld, APeerThatDropsOffIsSeenLeavingOnlyAfterTheServersTimeout) {
    PeerPlan plan;
    plan.disconnectsAfter = 1;
    // Both this call and the answer below fall after the peer has dropped off at 1 s, so neither
    // may arrive.
    plan.calls = {PeerCall{2, "Spawner", "Ping", {}}};
    plan.answers = {PeerAnswer{"PingInt", {PeerCall{0.1, "Spawner", "PingString", {std::string("late")}}}}};
    WithPeerInRoom(plan);
    service().Advance(1.5);
    // Sent at about 1.6 s of the peer's time, when it is already silent, so the prepared answer is
    // not triggered.
    spawner->RPC("PingInt", RpcTarget::Others, {1});
    service().Advance(2);
    EXPECT_TRUE(heard.lines.empty()) << "still in the room until the timeout";
    EXPECT_TRUE(service().PeerInRoom());
    EXPECT_TRUE(journal().empty()) << "a silent peer sends and answers nothing";
    // The peer went silent before this point, so waiting the full timeout from here is certain to
    // cover what is left of it.
    service().Advance(NetService::kPeerTimeoutSeconds);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"PlayerLeft Rival"}));
    EXPECT_FALSE(service().PeerInRoom());
}

TEST_F(NetInWorld, WhenTheMasterLeavesTheOtherBecomesMaster) {
    PeerPlan plan;
    plan.hostsRoom = "PeerRoom";
    plan.leavesAfter = 2;
    service().SetProfile(WithPeer(plan));
    InLobby();
    service().JoinRoom("PeerRoom");
    service().Advance(1);
    EXPECT_FALSE(spawner->IsMine()) << "a scene view belongs to the master client";
    heard.lines.clear();
    service().Advance(2);
    // The departure is reported before the change of master. The local client joined second, so
    // the new master is actor 2, and the scene view passes to it as well.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"PlayerLeft Rival", "MasterSwitched 2"}));
    EXPECT_TRUE(service().IsMasterClient());
    EXPECT_TRUE(spawner->IsMine());
}

TEST_F(NetInWorld, ALostConnectionEndsTheRoomAndDropsWhatWasUnderWay) {
    PeerPlan plan;
    plan.calls = {PeerCall{5, "Spawner", "Ping", {}}};
    WithPeerInRoom(plan);
    GameObject* mine = service().Instantiate(*w, "Avatars/Thief", {0, 0, 0}, Quat::identity);
    Ref<GameObject> mineRef(mine);
    heard.lines.clear();
    // The loss is set for 1 s from now. The step of 1.1 s that follows passes it, and the extra
    // frame lets the removed objects go.
    service().DropConnection(DisconnectCause::ClientTimeout, 1);
    w->Step(1.1f);
    w.Frame();
    // A connection lost after it was up is reported as ConnectionFail, not FailedToConnect, and
    // the room is left before the final Disconnected.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"ConnectionFail ClientTimeout", "LeftRoom",
                                                     "Disconnected ClientTimeout"}));
    EXPECT_FALSE(service().IsConnected());
    EXPECT_FALSE(mineRef) << "leaving a room removes the networked objects here";
    // Takes the clock beyond 6 s since the peer came in, past the 5 s of its planned call. Without
    // this wait the check below would prove nothing.
    w->Step(5);
    EXPECT_FALSE(testing_support::TheJournal().Has("spawner.Ping")) << "the peer's call of the old room never arrives";
}

TEST_F(Net, LeavingTheRoomReturnsToTheLobbyAndDisconnectingSaysSo) {
    InOwnRoom();
    ASSERT_TRUE(service().LeaveRoom());
    // Checked before any time passes: the room is left at once, while the return to the lobby
    // needs the Advance below.
    EXPECT_FALSE(service().InRoom());
    service().Advance(1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"LeftRoom", "JoinedLobby", "RoomList 0"}));
    heard.lines.clear();
    service().CreateRoom("Again", TwoPlayers());
    service().Advance(1);
    service().Disconnect();
    EXPECT_FALSE(service().IsConnected());
    service().Advance(1);
    // A disconnect asked for by the client still leaves the room first, but no ConnectionFail is
    // heard as with a lost connection.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"CreatedRoom", "JoinedRoom", "LeftRoom",
                                                     "Disconnected DisconnectByClient"}));
}

TEST_F(Net, DisconnectingWhileConnectingDropsTheAnswer) {
    service().ConnectUsingSettings("v");
    service().Disconnect();
    service().Advance(2);
    // The answer to the connect was still on its way. Two seconds would be enough for it, so the
    // single line shows that it was discarded.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Disconnected DisconnectByClient"}));
}

TEST_F(Net, AListenerRemovedMidwayHearsNoMore) {
    struct Leaver : NetListener {
        int heard = 0;
        void OnConnected() override {
            ++heard;
            // Removes the listener while the service is calling it, so the service has to cope
            // with its list of targets changing during delivery. It also means the local object is
            // no longer registered when the test returns.
            NetService::Current().RemoveCallbackTarget(this);
        }
        void OnJoinedLobby() override { ++heard; }
    } leaver;
    service().AddCallbackTarget(&leaver);
    service().ConnectUsingSettings("v");
    service().Advance(2);
    // Only OnConnected was counted; a JoinedLobby reaching the removed listener would make it 2.
    EXPECT_EQ(leaver.heard, 1);
}

TEST_F(Net, TheWebAnswersAsTheProfileAllowsOrAsScripted) {
    EXPECT_TRUE(service().WebGet("https://example.org").ok);
    service().ScriptWebAnswer(NetWebResult{false, "timeout"});
    // The scripted answer serves one request. The next is answered by the profile again, and the
    // offline profile then refuses. Results are returned directly, so no Advance is needed.
    const NetWebResult scripted = service().WebGet("https://example.org");
    EXPECT_FALSE(scripted.ok);
    EXPECT_EQ(scripted.error, "timeout");
    EXPECT_TRUE(service().WebGet("https://example.org").ok);
    service().SetProfile(NetProfile::Offline());
    EXPECT_FALSE(service().WebGet("https://example.org").ok);
}

TEST(NetServicePump, DeliversOnTheWorldsFrameInUnscaledTime) {
    NetService::ResetCurrent();
    testing_support::TestWorld w;
    w->GetOrAddSystem<NetServicePump>();
    Heard heard;
    NetService::Current().AddCallbackTarget(&heard);
    NetService::Current().ConnectUsingSettings("v");
    // Scaled time stands still from here on, so a pump fed with it would never deliver. The
    // connection comes up between 0.4 s and 0.6 s of real steps.
    w->SetTimeScale(0);
    w->Step(0.4f);
    EXPECT_TRUE(heard.lines.empty());
    w->Step(0.2f);
    EXPECT_TRUE(heard.Has("Connected")) << "the game's pause does not stop the network";
    // This test has no fixture to do it, and the service must let go of the listener before the
    // local heard is destroyed.
    NetService::ResetCurrent();
}

TEST(NetProfile, ReadsEveryPartAndRefusesWhatItCannotUse) {
    std::vector<LoadError> errors;
    const Json good = Json::parse(R"({
        "internet": true, "latency": 0.1, "region": "asia",
        "connect": {"seconds": 1, "fails": true, "cause": "ServerTimeout", "dropsAfter": 30},
        "auth": {"accepts": false, "message": "no"},
        "rooms": [{"name": "Busy", "players": 2, "maxPlayers": 2, "open": false, "visible": true}],
        "peer": {"nickName": "Ann", "joinsAfter": 3, "byName": true, "leavesAfter": 9, "disconnectsAfter": 7,
                 "calls": [{"after": 1, "view": "Spawner", "method": "SendData", "args": [10, "w", 15.5, true]}],
                 "answers": [{"method": "Ping", "calls": [{"method": "Pong"}]}],
                 "spawns": [{"after": 0.5, "template": "Avatars/Thief", "position": [1, 2, 3]}],
                 "moves": [{"after": 2, "position": [4, 0, 4], "euler": [0, 90, 0]}]}
    })");
    const auto profile = NetProfile::Parse(good, "p.json", errors);
    ASSERT_TRUE(profile) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_EQ(profile->region, "asia");
    EXPECT_TRUE(profile->connectFails);
    EXPECT_EQ(profile->failCause, DisconnectCause::ServerTimeout);
    EXPECT_EQ(profile->dropsAfter, 30);
    EXPECT_FALSE(profile->authAccepts);
    ASSERT_EQ(profile->rooms.size(), 1u);
    EXPECT_FALSE(profile->rooms[0].isOpen);
    ASSERT_TRUE(profile->peer);
    EXPECT_EQ(profile->peer->joinsAfter, 3);
    EXPECT_EQ(profile->peer->disconnectsAfter, 7);
    ASSERT_EQ(profile->peer->calls.size(), 1u);
    const NetArgs& args = profile->peer->calls[0].args;
    ASSERT_EQ(args.size(), 4u);
    // The argument type follows the JSON value: 10 is read as int, 15.5 as float, and true stays a
    // bool instead of becoming a number.
    EXPECT_TRUE(std::holds_alternative<int>(args[0]));
    EXPECT_TRUE(std::holds_alternative<std::string>(args[1]));
    EXPECT_TRUE(std::holds_alternative<float>(args[2]));
    EXPECT_TRUE(std::holds_alternative<bool>(args[3]));
    EXPECT_EQ(profile->peer->calls[0].view, "Spawner");
    EXPECT_EQ(profile->peer->answers[0].calls[0].view, "avatar") << "a call goes through the peer's avatar by default";
    EXPECT_EQ(profile->peer->spawns[0].position, Vector3(1, 2, 3));

    struct Bad {
        const char* json;
        const char* field;
    };
    // Each profile breaks one rule, and the expected text is the path to the offending field, with
    // list positions in brackets. Unknown keys are refused too, at the top level as well as inside
    // the peer, so a misspelt setting cannot pass unnoticed.
    for (const Bad& b : std::vector<Bad>{
             {R"({"latency": -1})", "latency"},
             {R"({"connect": {"cause": "Sunspots"}})", "connect.cause"},
             {R"({"rooms": [{"name": "R", "players": 3, "maxPlayers": 2}]})", "rooms[0].players"},
             {R"({"rooms": [{"players": 1}]})", "rooms[0].name"},
             {R"({"peer": {"calls": [{"after": 1}]}})", "peer.calls[0].method"},
             {R"({"peer": {"calls": [{"method": "M", "args": [[1]]}]}})", "peer.calls[0].args[0]"},
             {R"({"peer": {"spawns": [{"template": "T", "position": [1, 2]}]}})", "peer.spawns[0].position"},
             {R"({"peer": {"wanders": true}})", "peer.wanders"},
             {R"({"colour": "red"})", "colour"},
         }) {
        SCOPED_TRACE(b.json);
        // The list is shared by all rounds, so without this the check of errors[0] would read the
        // error of an earlier one.
        errors.clear();
        EXPECT_FALSE(NetProfile::Parse(Json::parse(b.json), "p.json", errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].field, b.field);
    }
}

// Whole numbers are compared as the reader kept them: one past 64 bits signed is unsigned, and
// the most negative one has no absolute value.
TEST(NetProfile, WholeNumbersOutsideTheirFieldsTypeAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;  // "" when the profile is read
    };
    // The rows sit on both sides of the int limits: 2147483648 and -2147483649 are one step too
    // far, while 2147483647 and -2147483648 are read. A value such as 18446744073709551614 would
    // look like -2 if it were taken as a signed 64-bit number. New rows belong at the end, because
    // one is used by position below.
    const std::vector<Case> cases = {
        {R"({"peer": {"calls": [{"method": "M", "args": [-9223372036854775808]}]}})", "peer.calls[0].args[0]"},
        {R"({"peer": {"calls": [{"method": "M", "args": [18446744073709551615]}]}})", "peer.calls[0].args[0]"},
        {R"({"peer": {"calls": [{"method": "M", "args": [9223372036854775808]}]}})", "peer.calls[0].args[0]"},
        {R"({"peer": {"calls": [{"method": "M", "args": [2147483648]}]}})", "peer.calls[0].args[0]"},
        {R"({"peer": {"calls": [{"method": "M", "args": [-2147483649]}]}})", "peer.calls[0].args[0]"},
        {R"({"peer": {"calls": [{"method": "M", "args": [2147483647, -2147483648]}]}})", ""},
        {R"({"rooms": [{"name": "R", "maxPlayers": 18446744073709551615}]})", "rooms[0].maxPlayers"},
        {R"({"rooms": [{"name": "R", "maxPlayers": -9223372036854775808}]})", "rooms[0].maxPlayers"},
        {R"({"rooms": [{"name": "R", "players": 18446744073709551614}]})", "rooms[0].players"},
        {R"({"rooms": [{"name": "R", "maxPlayers": 255}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<LoadError> errors;
        const auto profile = NetProfile::Parse(Json::parse(c.json), "p.json", errors);
        if (*c.field == 0) {
            EXPECT_TRUE(profile) << (errors.empty() ? "" : errors[0].ToString());
            continue;
        }
        EXPECT_FALSE(profile);
        // One bad number gives exactly one error, with no follow-up messages.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].field, c.field);
    }
    std::vector<LoadError> errors;
    // Position 5 is the row with both int limits. Its values are read back here to show that they
    // arrive unchanged and are not merely accepted.
    const auto edges = NetProfile::Parse(Json::parse(cases[5].json), "p.json", errors);
    ASSERT_TRUE(edges);
    EXPECT_EQ(std::get<int>(edges->peer->calls[0].args[0]), 2147483647);
    EXPECT_EQ(std::get<int>(edges->peer->calls[0].args[1]), -2147483648);
}

// Calls due at the same moment keep the order they were queued in, whatever their number.
TEST_F(NetInWorld, ManyPeerCallsArriveByTimeThenInTheirOrder) {
    PeerPlan plan;
    // Odd numbers are due at 1.0 s and even ones at 2.0 s, so the calls are queued with their
    // times alternating and the service has to sort them.
    for (int i = 0; i < 400; ++i) plan.calls.push_back(PeerCall{i % 2 ? 1.0 : 2.0, "Spawner", "PingInt", {i}});
    WithPeerInRoom(plan);
    service().Advance(3);
    ASSERT_EQ(journal().size(), 400u);
    std::vector<std::string> expected;
    // Expected are 1, 3 up to 399 and then 0, 2 up to 398: the earlier moment first, and within
    // each moment the order of queueing.
    for (int parity : {1, 0})
        for (int i = 0; i < 400; ++i)
            if (i % 2 == parity) expected.push_back("spawner.PingInt " + std::to_string(i));
    EXPECT_EQ(journal(), expected);
    // Nothing may be left waiting after the last call.
    EXPECT_EQ(service().pending(), 0u);
}

}  // namespace
