#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "roomserver/RoomServerCore.h"

namespace wire = platform::net::wire;
using platform::net::RpcTarget;
using roomserver::Channel;
using roomserver::ClientId;
using roomserver::RoomServerCore;
using wire::Rejection;

namespace {

constexpr int kOthers = static_cast<int>(RpcTarget::Others);
constexpr int kAll = static_cast<int>(RpcTarget::All);
constexpr int kViaServer = static_cast<int>(RpcTarget::AllViaServer);

wire::RoomPolicy ShippedPolicy() {
    std::ifstream in(std::string(PRANKLORE_CONTENT_DIR) + "/server/room_policy.json");
    std::ostringstream s;
    s << in.rdbuf();
    std::string problem;
    auto policy = wire::RoomPolicy::Parse(s.str(), problem);
    EXPECT_TRUE(policy) << problem;
    return policy ? *policy : wire::RoomPolicy{};
}

// Records what the core sends, decoded, per client.
struct Recorder : roomserver::RoomServerOutput {
    std::map<ClientId, std::vector<wire::Message>> got;
    std::map<ClientId, int> closed;
    std::vector<std::string> lines;
    std::vector<std::uint8_t> allBytes;
    void Send(ClientId c, Channel, const std::vector<std::uint8_t>& frame) override {
        allBytes.insert(allBytes.end(), frame.begin(), frame.end());
        auto d = wire::Decode(frame);
        ASSERT_TRUE(d.ok()) << "the server sent a frame it cannot read";
        got[c].push_back(*d.message);
    }
    void Close(ClientId c, int code) override { closed[c] = code; }
    void LogLine(const std::string& json) override { lines.push_back(json); }
};

class RoomServerCoreTest : public ::testing::Test {
protected:
    Recorder out;
    roomserver::RoomServerConfig config;
    std::unique_ptr<RoomServerCore> core;
    double now = 0;

    void SetUp() override {
        config.policy = ShippedPolicy();
        Start();
    }
    void Start() { core = std::make_unique<RoomServerCore>(config, out); }

    void Frame(ClientId c, const wire::Message& m, Channel ch = Channel::Reliable) {
        const auto e = wire::Encode(m);
        ASSERT_TRUE(e.ok());
        core->Frame(c, ch, e.bytes, now);
    }
    void Greet(ClientId c, const std::string& version = "5.3.2", wire::Hello hello = {}) {
        ASSERT_TRUE(core->Connect(c, now));
        hello.gameVersion = version;
        if (hello.nickName.empty()) hello.nickName = "P" + std::to_string(c);
        Frame(c, hello);
    }
    template <typename T>
    std::vector<T> All(ClientId c) const {
        std::vector<T> out_;
        if (auto it = out.got.find(c); it != out.got.end())
            for (const auto& m : it->second)
                if (auto* t = std::get_if<T>(&m)) out_.push_back(*t);
        return out_;
    }
    template <typename T>
    T Last(ClientId c) const {
        auto all = All<T>(c);
        EXPECT_FALSE(all.empty()) << "client " << c << " got no " << typeid(T).name();
        return all.empty() ? T{} : all.back();
    }
    std::size_t Count(ClientId c) const {
        auto it = out.got.find(c);
        return it == out.got.end() ? 0 : it->second.size();
    }
    void Create(ClientId c, const std::string& name = "", int maxPlayers = 2, bool visible = true) {
        wire::CreateRoom m;
        m.name = name;
        m.options.maxPlayers = maxPlayers;
        m.options.isVisible = visible;
        m.options.publishUserId = true;
        Frame(c, m);
    }
    /// Two players in one room, each with an avatar: 1 the master (the thief), 2 the teacher.
    void Match() {
        Greet(1);
        Greet(2);
        Create(1, "Match");
        Frame(2, wire::JoinRoom{"Match"});
        Frame(1, wire::Instantiate{"Multiplayer/Thief", {1001}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}});
        Frame(2, wire::Instantiate{"Multiplayer/Teacher", {2001}, {5, 0, 5}, {1, 0, 0, 0}, 0, {}});
    }
};

TEST_F(RoomServerCoreTest, QuickMatchFirstCreatesSecondJoinsAtRandomAndAFullLobbyMakesANewRoom) {
    Greet(1);
    Frame(1, wire::JoinLobby{});
    ASSERT_EQ(All<wire::LobbyJoined>(1).size(), 1u);
    EXPECT_TRUE(Last<wire::RoomList>(1).rooms.empty()) << "the lobby lists its rooms on joining, even none";
    Create(1);
    const auto created = Last<wire::JoinedRoom>(1);
    EXPECT_TRUE(created.created);
    EXPECT_EQ(created.localActor, 1);
    EXPECT_EQ(created.masterActor, 1);

    Greet(2);
    Frame(2, wire::JoinLobby{});
    const auto listed = Last<wire::RoomList>(2).rooms;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].playerCount, 1);
    EXPECT_EQ(listed[0].maxPlayers, 2);
    Frame(2, wire::JoinRandom{2, {}});
    const auto joined = Last<wire::JoinedRoom>(2);
    EXPECT_FALSE(joined.created);
    EXPECT_EQ(joined.name, created.name);
    EXPECT_EQ(joined.localActor, 2);
    EXPECT_EQ(joined.masterActor, 1) << "the creator stays master and plays the thief";
    ASSERT_EQ(joined.players.size(), 2u);
    EXPECT_EQ(Last<wire::PlayerEntered>(1).player.actor, 2);

    // A third finds the only room full: the random join fails and it makes its own.
    Greet(3);
    Frame(3, wire::JoinLobby{});
    now = 0.1;
    core->Tick(now);
    ASSERT_EQ(Last<wire::RoomList>(3).rooms.size(), 1u);
    EXPECT_EQ(Last<wire::RoomList>(3).rooms[0].playerCount, 2);
    Frame(3, wire::JoinRandom{2, {}});
    EXPECT_EQ(Last<wire::OpFailed>(3).code, platform::net::NetErrorCode::NoRandomMatchFound);
    Create(3);
    EXPECT_TRUE(Last<wire::JoinedRoom>(3).created);
    EXPECT_NE(Last<wire::JoinedRoom>(3).name, created.name);
    EXPECT_EQ(core->roomCount(), 2u);
}

TEST_F(RoomServerCoreTest, RandomJoinTakesTheLongestWaitingMatchingRoom) {
    for (ClientId c : {1u, 2u, 3u, 4u}) Greet(c);
    wire::CreateRoom big;
    big.name = "Big";
    big.options.maxPlayers = 4;
    Frame(1, big);
    Create(2, "Older");
    Create(3, "Newer");
    Frame(4, wire::JoinRandom{2, {}});
    EXPECT_EQ(Last<wire::JoinedRoom>(4).name, "Older");
}

TEST_F(RoomServerCoreTest, NamesAreUniqueAndAnInvisibleRoomIsJoinableOnlyByItsName) {
    Greet(1);
    Greet(2);
    Greet(3);
    Create(1, "Secret", 2, false);
    Create(2, "Secret");
    EXPECT_EQ(Last<wire::OpFailed>(2).code, platform::net::NetErrorCode::GameIdAlreadyExists);
    Frame(3, wire::JoinLobby{});
    EXPECT_TRUE(Last<wire::RoomList>(3).rooms.empty());
    Frame(3, wire::JoinRandom{0, {}});
    EXPECT_EQ(Last<wire::OpFailed>(3).code, platform::net::NetErrorCode::NoRandomMatchFound);
    Frame(3, wire::JoinRoom{"Secret"});
    EXPECT_EQ(Last<wire::JoinedRoom>(3).name, "Secret");
}

TEST_F(RoomServerCoreTest, JoinByNameRefusalsHaveTheirOwnCodes) {
    struct Case {
        const char* what;
        bool close;
        bool fill;
        std::string name;
        short code;
    };
    const Case cases[] = {{"no such room", false, false, "Missing", platform::net::NetErrorCode::GameDoesNotExist},
                          {"closed", true, false, "R", platform::net::NetErrorCode::GameClosed},
                          {"full", false, true, "R", platform::net::NetErrorCode::GameFull}};
    for (const Case& c : cases) {
        out = Recorder{};
        Start();
        Greet(1);
        Greet(2);
        Greet(3);
        Create(1, "R");
        if (c.close) Frame(1, wire::SetRoomFlags{false, true, false});
        if (c.fill) Frame(2, wire::JoinRoom{"R"});
        Frame(3, wire::JoinRoom{c.name});
        EXPECT_EQ(Last<wire::OpFailed>(3).code, c.code) << c.what;
        EXPECT_TRUE(All<wire::JoinedRoom>(3).empty()) << c.what;
    }
}

TEST_F(RoomServerCoreTest, TheLastSeatGoesToOneOfTwoRacingJoins) {
    Greet(1);
    Greet(2);
    Greet(3);
    Create(1, "R");
    Frame(2, wire::JoinRoom{"R"});
    Frame(3, wire::JoinRoom{"R"});
    EXPECT_EQ(All<wire::JoinedRoom>(2).size(), 1u);
    EXPECT_EQ(Last<wire::OpFailed>(3).code, platform::net::NetErrorCode::GameFull);
    EXPECT_EQ(All<wire::PlayerEntered>(1).size(), 1u);
}

TEST_F(RoomServerCoreTest, OneRoomPerClient) {
    Greet(1);
    Create(1, "A");
    Create(1, "B");
    EXPECT_NE(Last<wire::OpFailed>(1).code, 0);
    EXPECT_EQ(core->roomCount(), 1u);
}

TEST_F(RoomServerCoreTest, TheRemainingMemberBecomesMasterAndAnEmptyRoomIsDeleted) {
    Match();
    Greet(3);
    Frame(3, wire::JoinLobby{});
    Frame(1, wire::LeaveRoom{});
    EXPECT_EQ(All<wire::LeftRoom>(1).size(), 1u);
    const auto left = Last<wire::PlayerLeft>(2);
    EXPECT_EQ(left.actor, 1);
    EXPECT_EQ(left.reason, static_cast<int>(wire::LeaveReason::Left));
    EXPECT_EQ(Last<wire::MasterSwitched>(2).actor, 2);
    EXPECT_EQ(Last<wire::Destroyed>(2).viewIds, std::vector<int>{1001}) << "the leaver's avatar goes with it";
    Frame(2, wire::LeaveRoom{});
    EXPECT_EQ(core->roomCount(), 0u);
    now = 1;
    core->Tick(now);
    EXPECT_TRUE(Last<wire::RoomList>(3).rooms.empty()) << "the lobby hears of the deletion";
}

TEST_F(RoomServerCoreTest, RoomListChangesAreCoalescedUntilTheTick) {
    Greet(9);
    Frame(9, wire::JoinLobby{});
    const std::size_t before = All<wire::RoomList>(9).size();
    for (ClientId c = 1; c <= 4; ++c) {
        Greet(c);
        Create(c);
    }
    EXPECT_EQ(All<wire::RoomList>(9).size(), before);
    core->Tick(now);
    EXPECT_EQ(All<wire::RoomList>(9).size(), before + 1);
    EXPECT_EQ(Last<wire::RoomList>(9).rooms.size(), 4u);
    core->Tick(now);
    EXPECT_EQ(All<wire::RoomList>(9).size(), before + 1) << "no change, no list";
}

TEST_F(RoomServerCoreTest, ClientsOfDifferentVersionsNeverMeet) {
    Greet(1, "5.3.2");
    Greet(2, "5.3.3");
    Create(1, "R");
    Frame(2, wire::JoinLobby{});
    EXPECT_TRUE(Last<wire::RoomList>(2).rooms.empty());
    Frame(2, wire::JoinRoom{"R"});
    EXPECT_EQ(Last<wire::OpFailed>(2).code, platform::net::NetErrorCode::GameDoesNotExist);
    Frame(2, wire::JoinRandom{0, {}});
    EXPECT_EQ(Last<wire::OpFailed>(2).code, platform::net::NetErrorCode::NoRandomMatchFound);
    Create(2, "R");
    EXPECT_TRUE(Last<wire::JoinedRoom>(2).created) << "the same name is free in another version";
}

TEST_F(RoomServerCoreTest, CreationsAreKeptForLateJoinersAndScenesViewsNeedNoClaim) {
    Greet(1);
    Greet(2);
    Create(1, "R");
    Frame(1, wire::Instantiate{"NetworkTest/MasterCube", {1001}, {0, 1, 0}, {1, 0, 0, 0}, 0, {}});
    Frame(2, wire::JoinRoom{"R"});
    const auto cached = All<wire::Instantiated>(2);
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].owner, 1);
    EXPECT_EQ(cached[0].what.templateName, "NetworkTest/MasterCube");
    // The scene's own view (the test scene's "Spawner") carries the client's calls.
    Frame(2, wire::Rpc{3, "SendData", kViaServer, {10, std::string("word"), 15.0f, true}});
    EXPECT_EQ(Last<wire::RpcIn>(1).call.args, (platform::net::NetArgs{10, std::string("word"), 15.0f, true}));
    EXPECT_EQ(Last<wire::RpcIn>(2).sender, 2) << "AllViaServer comes back to its sender";
}

TEST_F(RoomServerCoreTest, EveryLegitimateCallOfTheMatchAndTheTestScenePasses) {
    Match();
    struct Case {
        ClientId from;
        wire::Rpc call;
    };
    const Case cases[] = {
        {2, {2001, "interactWithDoor", kOthers, {std::string("MainDoor")}}},
        {1, {1001, "ChangeAnimation", kOthers, {2}}},
        {2, {2001, "ChangeAnimation", kOthers, {6}}},
        {1, {1001, "ChangeHandAnimation", kOthers, {true}}},
        {1, {2, "ObjectCollected", kOthers, {}}},
        {2, {1, "SpawnTrapsRemote", kOthers, {std::string("0,3,9")}}},
        {1, {1, "remoteMissionComplete", kViaServer, {0, 4}}},
        {2, {1, "remoteMissionComplete", kViaServer, {1, 3}}},
        {1, {1, "remoteMissionComplete", kViaServer, {2, 2}}},
        {1, {1, "ReplayConfirmationPopup", kOthers, {}}},
        {2, {1, "IsRematch", kOthers, {true}}},
        {2, {3, "StartCounting", kViaServer, {}}},
        {2, {3, "Names", kViaServer, {}}},
        {2, {3, "SendData", kViaServer, {10, std::string("word"), 15.0f, true}}},
    };
    for (const Case& c : cases) {
        const ClientId other = c.from == 1 ? 2 : 1;
        const std::size_t before = All<wire::RpcIn>(other).size();
        Frame(c.from, c.call);
        ASSERT_EQ(All<wire::RpcIn>(other).size(), before + 1) << c.call.method;
        EXPECT_EQ(Last<wire::RpcIn>(other).call.method, c.call.method);
        EXPECT_EQ(Last<wire::RpcIn>(other).sender, static_cast<int>(c.from));
    }
    Frame(1, wire::Transform{1001, {3, 0, 4}, {1, 0, 0, 0}}, Channel::Unreliable);
    EXPECT_EQ(Last<wire::TransformIn>(2).pose.viewId, 1001);
    EXPECT_TRUE(core->counters().rejections.empty());
}

TEST_F(RoomServerCoreTest, EveryCheckRefusesCountsAndDeliversNothing) {
    Match();
    Greet(3);  // in no room
    Greet(4);
    Create(4, "Bystander");
    const platform::Quaternion skew{0.9f, 0.9f, 0, 0};
    struct Case {
        const char* what;
        ClientId from;
        wire::Message message;
        Rejection reason;
    };
    const Case cases[] = {
        {"a call from outside the room", 3, wire::Rpc{1, "IsRematch", kOthers, {true}}, Rejection::NotInRoom},
        {"a pose from outside the room", 3, wire::Transform{1001, {0, 0, 0}, {1, 0, 0, 0}}, Rejection::NotInRoom},
        {"a call through the other's avatar", 2, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}}, Rejection::NotOwner},
        {"a pose for the other's avatar", 2, wire::Transform{1001, {0, 0, 0}, {1, 0, 0, 0}}, Rejection::NotOwner},
        {"a pose for a scene view from the non-master", 2, wire::Transform{2, {0, 0, 0}, {1, 0, 0, 0}},
         Rejection::NotOwner},
        {"removing the other's avatar", 2, wire::Destroy{1001}, Rejection::NotOwner},
        {"a view nobody made", 1, wire::Rpc{1555, "ChangeAnimation", kOthers, {1}}, Rejection::UnknownView},
        {"ids in another actor's range", 2,
         wire::Instantiate{"NetworkTest/ClientCube", {1005}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}},
         Rejection::ViewIdOutOfRange},
        {"an id in use", 1, wire::Instantiate{"NetworkTest/MasterCube", {1001}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}},
         Rejection::ViewIdInUse},
        {"an id twice in one creation", 1,
         wire::Instantiate{"NetworkTest/MasterCube", {1007, 1007}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}},
         Rejection::ViewIdInUse},
        {"a template off the list", 1, wire::Instantiate{"Evil/Thing", {1002}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}},
         Rejection::TemplateNotAllowed},
        {"a second avatar", 1, wire::Instantiate{"Multiplayer/Teacher", {1003}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}},
         Rejection::SecondAvatar},
        {"a method off the policy", 1, wire::Rpc{1, "GiveCoins", kOthers, {1000}}, Rejection::MethodNotAllowed},
        {"a target no call uses", 1, wire::Rpc{1001, "ChangeAnimation", static_cast<int>(RpcTarget::AllBuffered), {1}},
         Rejection::TargetNotAllowed},
        {"the wrong target for the call", 1, wire::Rpc{1, "remoteMissionComplete", kAll, {0, 4}},
         Rejection::TargetNotAllowed},
        {"an argument of the wrong type", 1, wire::Rpc{1001, "ChangeAnimation", kOthers, {std::string("2")}},
         Rejection::BadArguments},
        {"an argument too many", 1, wire::Rpc{1001, "ChangeAnimation", kOthers, {2, 3}}, Rejection::BadArguments},
        {"the gift taken by the teacher", 2, wire::Rpc{2, "ObjectCollected", kOthers, {}}, Rejection::SenderNotAllowed},
        {"traps sent by the thief", 1, wire::Rpc{1, "SpawnTrapsRemote", kOthers, {std::string("1")}},
         Rejection::SenderNotAllowed},
        {"an animation state past the last", 1, wire::Rpc{1001, "ChangeAnimation", kOthers, {7}},
         Rejection::ValueOutOfRange},
        {"a result pair no end gives", 1, wire::Rpc{1, "remoteMissionComplete", kViaServer, {0, 3}},
         Rejection::ValueOutOfRange},
        {"a left end sent over the wire", 1, wire::Rpc{1, "remoteMissionComplete", kViaServer, {0, 5}},
         Rejection::ValueOutOfRange},
        {"a trap list with a trailing comma", 2, wire::Rpc{1, "SpawnTrapsRemote", kOthers, {std::string("1,2,")}},
         Rejection::ValueOutOfRange},
        {"a trap index past the last", 2, wire::Rpc{1, "SpawnTrapsRemote", kOthers, {std::string("12")}},
         Rejection::ValueOutOfRange},
        {"a door name of 65 bytes", 2, wire::Rpc{2001, "interactWithDoor", kOthers, {std::string(65, 'd')}},
         Rejection::ValueOutOfRange},
        {"a pose outside the world", 1, wire::Transform{1001, {1e6f, 0, 0}, {1, 0, 0, 0}}, Rejection::OutOfBounds},
        {"a rotation not of unit length", 1, wire::Transform{1001, {0, 0, 0}, skew}, Rejection::BadRotation},
        {"a creation outside the world", 1,
         wire::Instantiate{"NetworkTest/MasterCube", {1009}, {0, -5000, 0}, {1, 0, 0, 0}, 0, {}},
         Rejection::OutOfBounds},
    };
    for (const Case& c : cases) {
        const auto before = core->counters().RejectionCount(c.reason);
        const auto mine = core->RejectionsOf(c.from);
        const std::size_t delivered1 = Count(1), delivered2 = Count(2), bystander = Count(4);
        Frame(c.from, c.message, std::holds_alternative<wire::Transform>(c.message) ? Channel::Unreliable
                                                                                     : Channel::Reliable);
        EXPECT_EQ(core->counters().RejectionCount(c.reason), before + 1) << c.what;
        EXPECT_EQ(core->RejectionsOf(c.from), mine + 1) << c.what;
        EXPECT_EQ(Count(1), delivered1) << c.what << ": delivered";
        EXPECT_EQ(Count(2), delivered2) << c.what << ": delivered";
        EXPECT_EQ(Count(4), bystander) << c.what << ": reached the bystander room";
        ASSERT_FALSE(out.lines.empty());
        EXPECT_NE(out.lines.back().find("\"reason\":\"" + platform::EnumName(c.reason) + "\""), std::string::npos)
            << out.lines.back();
    }
    EXPECT_TRUE(out.closed.empty()) << "a refused call does not cost the connection";
}

TEST_F(RoomServerCoreTest, AFloodIsDroppedAndAClientThatStaysOverIsDisconnected) {
    config.reliable = {10, 20};
    config.overLimitSeconds = 3;
    Start();
    Match();
    const std::size_t before = All<wire::RpcIn>(2).size();
    for (int i = 0; i < 100; ++i) Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}});
    const std::size_t passed = All<wire::RpcIn>(2).size() - before;
    EXPECT_LE(passed, 20u);
    EXPECT_GE(core->counters().RejectionCount(Rejection::RateLimited), 80u);
    EXPECT_TRUE(out.closed.empty()) << "one burst costs frames, not the connection";
    for (int second = 1; second <= 4 && !out.closed.count(1); ++second) {
        now = second;
        for (int i = 0; i < 100; ++i) Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}});
        core->Tick(now);
    }
    EXPECT_EQ(out.closed[1], wire::CloseCode::RateLimited);
    EXPECT_EQ(Last<wire::PlayerLeft>(2).reason, static_cast<int>(wire::LeaveReason::ProtocolError));
    EXPECT_EQ(Last<wire::Refused>(1).code, wire::CloseCode::RateLimited);
}

TEST_F(RoomServerCoreTest, TransformsHaveTheirOwnBucketSoTheyNeverStarveCalls) {
    Match();
    for (int i = 0; i < 200; ++i) Frame(1, wire::Transform{1001, {0, 0, 0}, {1, 0, 0, 0}}, Channel::Unreliable);
    const std::size_t before = All<wire::RpcIn>(2).size();
    Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}});
    EXPECT_EQ(All<wire::RpcIn>(2).size(), before + 1);
}

TEST_F(RoomServerCoreTest, AMalformedFrameClosesTheConnectionAndTheOtherIsTold) {
    Match();
    const std::vector<std::uint8_t> garbage{wire::TagOf(wire::Rpc{}), 1, 2};
    core->Frame(1, Channel::Reliable, garbage, now);
    EXPECT_EQ(out.closed[1], wire::CloseCode::MalformedFrame);
    EXPECT_EQ(Last<wire::PlayerLeft>(2).reason, static_cast<int>(wire::LeaveReason::ProtocolError));
    EXPECT_EQ(Last<wire::MasterSwitched>(2).actor, 2);
    EXPECT_EQ(core->counters().RejectionCount(Rejection::Malformed), 1u);
}

TEST_F(RoomServerCoreTest, LeaveReasonsAsTheOtherMemberHearsThem) {
    struct Case {
        const char* what;
        int how;  // 0 leave, 1 hang up, 2 transport timeout, 3 heartbeat, 4 a server's frame
        wire::LeaveReason reason;
    };
    const Case cases[] = {{"left", 0, wire::LeaveReason::Left},
                          {"hung up", 1, wire::LeaveReason::Dropped},
                          {"the transport timed out", 2, wire::LeaveReason::TimedOut},
                          {"silent past the heartbeat", 3, wire::LeaveReason::TimedOut},
                          {"sent a server's frame", 4, wire::LeaveReason::ProtocolError}};
    for (const Case& c : cases) {
        out = Recorder{};
        now = 0;
        Start();
        Match();
        switch (c.how) {
            case 0: Frame(2, wire::LeaveRoom{}); break;
            case 1: core->Disconnect(2, now, false); break;
            case 2: core->Disconnect(2, now, true); break;
            case 3:
                now = config.heartbeatTimeout + 1;
                Frame(1, wire::Ping{1});
                core->Tick(now);
                EXPECT_EQ(out.closed[2], wire::CloseCode::TimedOut) << c.what;
                break;
            case 4: Frame(2, wire::Welcome{}); break;
        }
        EXPECT_EQ(Last<wire::PlayerLeft>(1).reason, static_cast<int>(c.reason)) << c.what;
        EXPECT_EQ(Last<wire::Destroyed>(1).viewIds, std::vector<int>{2001}) << c.what;
    }
}

TEST_F(RoomServerCoreTest, TheHelloComesFirstAndCarriesTheProtocolVersion) {
    ASSERT_TRUE(core->Connect(1, now));
    Frame(1, wire::JoinLobby{});
    EXPECT_EQ(out.closed[1], wire::CloseCode::HelloExpected);
    ASSERT_TRUE(core->Connect(2, now));
    wire::Hello old;
    old.protocol = wire::kProtocolVersion + 1;
    old.gameVersion = "5.3.2";
    Frame(2, old);
    EXPECT_EQ(Last<wire::Refused>(2).code, wire::CloseCode::ProtocolMismatch);
    EXPECT_EQ(out.closed[2], wire::CloseCode::ProtocolMismatch);
    EXPECT_EQ(core->clientCount(), 0u);
}

TEST_F(RoomServerCoreTest, AFullServerRefusesTheConnection) {
    config.maxClients = 2;
    Start();
    EXPECT_TRUE(core->Connect(1, now));
    EXPECT_TRUE(core->Connect(2, now));
    EXPECT_FALSE(core->Connect(3, now));
    EXPECT_EQ(out.closed[3], wire::CloseCode::ServerFull);
}

TEST_F(RoomServerCoreTest, AuthenticationAndNoTokenInAnyOutput) {
    const std::string table = R"({"tokens": [{"user": "1001", "token": "tok-1001-abcdef"}]})";
    std::string problem;
    auto tokens = roomserver::TokenTableAuthenticator::Parse(table, problem);
    ASSERT_TRUE(tokens) << problem;
    struct Case {
        const char* what;
        bool tokenTable;
        std::string userId;
        std::map<std::string, std::string> params;
        bool ok;
        std::string subject;
    };
    const Case cases[] = {
        {"anonymous, nothing verified", false, "claimed", {{"token", "tok-1001-abcdef"}}, true, ""},
        {"a valid token", true, "1001", {{"username", "1001"}, {"token", "tok-1001-abcdef"}}, true, "1001"},
        {"a valid token, no claimed id", true, "", {{"token", "tok-1001-abcdef"}}, true, "1001"},
        {"a wrong token", true, "1001", {{"token", "tok-1001-abcdeX"}}, false, ""},
        {"a claimed id that is not the token's", true, "1002", {{"token", "tok-1001-abcdef"}}, false, ""},
        {"a username that is not the token's", true, "", {{"username", "7"}, {"token", "tok-1001-abcdef"}}, false, ""},
        {"no token", true, "1001", {{"username", "1001"}}, false, ""},
        {"a username without a token", true, "", {{"username", "1001"}}, false, ""},
        // A player who never logged in claims nothing: he plays under the id the server gives.
        {"nothing claimed: a guest", true, "", {}, true, "guest-1"},
    };
    for (const Case& c : cases) {
        out = Recorder{};
        if (c.tokenTable) config.auth = std::make_shared<roomserver::TokenTableAuthenticator>(*tokens);
        else config.auth = std::make_shared<roomserver::NoAuthenticator>();
        Start();
        wire::Hello hello;
        hello.authType = 2;
        hello.userId = c.userId;
        hello.authParams = c.params;
        Greet(1, "5.3.2", hello);
        if (c.ok) {
            ASSERT_EQ(All<wire::Welcome>(1).size(), 1u) << c.what;
            EXPECT_EQ(Last<wire::Welcome>(1).userId, c.subject) << c.what;
            Create(1, "R");
            ASSERT_EQ(Last<wire::JoinedRoom>(1).players.size(), 1u);
            EXPECT_EQ(Last<wire::JoinedRoom>(1).players[0].userId, c.subject)
                << c.what << ": a room publishes the verified subject only";
        } else {
            EXPECT_EQ(Last<wire::Refused>(1).code, wire::CloseCode::AuthenticationFailed) << c.what;
            EXPECT_EQ(out.closed[1], wire::CloseCode::AuthenticationFailed) << c.what;
        }
        const std::string sent(out.allBytes.begin(), out.allBytes.end());
        EXPECT_EQ(sent.find("tok-1001"), std::string::npos) << c.what << ": a token was sent back";
        for (const std::string& line : out.lines)
            EXPECT_EQ(line.find("tok-1001"), std::string::npos) << c.what << ": " << line;
        EXPECT_EQ(core->counters().ToJson().find("tok-1001"), std::string::npos);
    }
}

TEST_F(RoomServerCoreTest, TheTokenTableRefusesABadFileWithoutQuotingATokenInItsReason) {
    struct Case {
        const char* text;
    };
    const Case cases[] = {{"not json"},
                          {R"({"tokens": {}})"},
                          {R"({"tokens": [{"user": "", "token": "tok-secret-1"}]})"},
                          {R"({"tokens": [{"user": "1", "token": "short"}]})"},
                          {R"({"tokens": [{"user": "1", "token": "tok-secret-1"}, {"user": "2", "token": "tok-secret-1"}]})"},
                          // Guests' ids are the server's to give.
                          {R"({"tokens": [{"user": "guest-3", "token": "tok-secret-1"}]})"}};
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(roomserver::TokenTableAuthenticator::Parse(c.text, problem)) << c.text;
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(problem.find("tok-secret"), std::string::npos) << problem;
    }
}

}  // namespace
