/*
 * Runs the room server's core without sockets or a real clock. Tests hand it connections and
 * encoded frames together with the time, and a recorder takes the place of the transport, keeping
 * decoded messages, close codes and log lines for each test to read. Replies to a frame are there
 * as soon as the call returns, while room list changes, timeouts and the summed-up log lines need
 * a Tick at a later or equal time. A test that changes the configuration builds a new core
 * afterwards. Most start from a two-player match in which client and actor numbers agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "roomserver/RoomServerCore.h"

namespace wire = platform::net::wire;
using platform::net::RpcTarget;
using roomserver::Channel;
using roomserver::ClientId;
using roomserver::RoomServerCore;
using wire::Rejection;

namespace {

// A wire::Rpc carries its target as a plain int, hence the casts.
constexpr int kOthers = static_cast<int>(RpcTarget::Others);
constexpr int kAll = static_cast<int>(RpcTarget::All);
constexpr int kViaServer = static_cast<int>(RpcTarget::AllViaServer);

// Reads the policy from the content directory, so the tests fail if that file stops allowing a
// call of the match. A file that can't be opened gives an empty text, which Parse refuses. EXPECT
// is used because ASSERT can't return from a function with a result; the empty policy then lets
// the set-up finish.
wire::RoomPolicy ShippedPolicy() {
    std::ifstream in(std::string(PRANKLORE_CONTENT_DIR) + "/server/room_policy.json");
    std::ostringstream s;
    s << in.rdbuf();
    std::string problem;
    auto policy = wire::RoomPolicy::Parse(s.str(), problem);
    EXPECT_TRUE(policy) << problem;
    return policy ? *policy : wire::RoomPolicy{};
}

// Records what the core sends, decoded, per client. A stalled client reads nothing: what is sent
// to it stays queued.
struct Recorder : roomserver::RoomServerOutput {
    std::map<ClientId, std::vector<wire::Message>> got;
    std::map<ClientId, int> closed;
    std::vector<std::string> lines;
    // The frames of all clients in the order sent, as raw bytes. Tests search them for tokens and
    // measure how much went out.
    std::vector<std::uint8_t> allBytes;
    std::set<ClientId> stalled;
    // Bytes held for each stalled client. Nothing here drains them; a test sets the entry to 0 to
    // play a client that has caught up.
    std::map<ClientId, std::size_t> queued;
    std::size_t maxQueued = 0;
    // The core asks this to learn how far behind a client is. A client that isn't stalled has no
    // entry and reads as 0.
    std::size_t Queued(ClientId c) const override {
        const auto it = queued.find(c);
        return it == queued.end() ? 0 : it->second;
    }
    void Send(ClientId c, Channel, const std::vector<std::uint8_t>& frame) override {
        // The += yields the client's new total, so maxQueued is the highest level that any one
        // queue reached, not a sum over clients.
        if (stalled.count(c)) maxQueued = std::max(maxQueued, queued[c] += frame.size());
        allBytes.insert(allBytes.end(), frame.begin(), frame.end());
        // Decoding each frame makes every test check that the server's output can be read. A
        // failed ASSERT returns from Send alone: the test goes on, but is marked as failed.
        auto d = wire::Decode(frame);
        ASSERT_TRUE(d.ok()) << "the server sent a frame it cannot read";
        got[c].push_back(*d.message);
    }
    // Records the code and nothing more; it doesn't call back into the core. A second close of the
    // same client would overwrite the first code.
    void Close(ClientId c, int code) override { closed[c] = code; }
    void LogLine(const std::string& json) override { lines.push_back(json); }
};

class RoomServerCoreTest : public ::testing::Test {
protected:
    Recorder out;
    roomserver::RoomServerConfig config;
    std::unique_ptr<RoomServerCore> core;
    // The clock in seconds, handed to the core with each call. Tests move it by hand, so a timeout
    // of minutes takes no real time.
    double now = 0;

    void SetUp() override {
        config.policy = ShippedPolicy();
        Start();
    }
    // A new core has no clients, rooms or counts, but the recorder keeps what it has. Tests that
    // restart in a loop therefore also assign a fresh Recorder, or Last() could return a message
    // from the round before.
    void Start() { core = std::make_unique<RoomServerCore>(config, out); }

    // Goes through the real encoder, so this can send only well-formed frames; tests for broken
    // ones call core->Frame with their own bytes. As a helper's ASSERT, a failed encode ends this
    // call and not the test.
    void Frame(ClientId c, const wire::Message& m, Channel ch = Channel::Reliable) {
        const auto e = wire::Encode(m);
        ASSERT_TRUE(e.ok());
        core->Frame(c, ch, e.bytes, now);
    }
    void Greet(ClientId c, const std::string& version = "5.3.2", wire::Hello hello = {}) {
        ASSERT_TRUE(core->Connect(c, now));
        // The version argument replaces whatever the given hello holds, so a caller with its own
        // hello must still pass the version here. A nickname, by contrast, is filled in only when
        // it is empty.
        hello.gameVersion = version;
        if (hello.nickName.empty()) hello.nickName = "P" + std::to_string(c);
        Frame(c, hello);
    }
    // Picks the messages of one type out of a client's record, in the order they came. A client
    // that got nothing gives an empty list, so tests can also use it to show that a message was
    // not sent.
    template <typename T>
    std::vector<T> All(ClientId c) const {
        std::vector<T> out_;
        if (auto it = out.got.find(c); it != out.got.end())
            for (const auto& m : it->second)
                if (auto* t = std::get_if<T>(&m)) out_.push_back(*t);
        return out_;
    }
    // When there is no such message it records a failure and returns a default T, so the lines
    // after it can read fields without touching an empty vector.
    template <typename T>
    T Last(ClientId c) const {
        auto all = All<T>(c);
        EXPECT_FALSE(all.empty()) << "client " << c << " got no " << typeid(T).name();
        return all.empty() ? T{} : all.back();
    }
    // Counts messages of every type, which lets a test show that nothing at all was delivered.
    std::size_t Count(ClientId c) const {
        auto it = out.got.find(c);
        return it == out.got.end() ? 0 : it->second.size();
    }
    // An empty name leaves the naming to the server. User ids are published so that a test can see
    // which id the room shows to its members.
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
        // The order fixes the numbers: client 1 creates the room and becomes actor 1, client 2
        // joins as actor 2. The view ids must fit, since an actor may create only in its own
        // range: 1001 for actor 1, 2001 for actor 2.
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
    // Asks for a room of two seats, which is the size that Create gives by default.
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
    // A full room stays in the list with 2 of 2 players, so it is the random join itself that has
    // to pass it over.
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
    // The oldest room, but it has four seats and the join below asks for two, so age alone must
    // not decide. Of the two rooms that match, "Older" was created first.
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
    // The name is taken even though the room that holds it can't be seen. The creation fails; it
    // doesn't turn into a join.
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
        // Each case needs a clean start: the room "R" of the case before would still exist in the
        // old core, and its replies would still be in the recorder.
        out = Recorder{};
        Start();
        Greet(1);
        Greet(2);
        Greet(3);
        Create(1, "R");
        // The first flag says whether the room is open, so this closes it while a seat is still
        // free. That keeps GameClosed apart from GameFull.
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
    // The core handles one frame at a time, so the race is settled by the order of arrival: the
    // room has two seats, client 1 holds one, and client 2's frame comes first.
    Frame(2, wire::JoinRoom{"R"});
    Frame(3, wire::JoinRoom{"R"});
    EXPECT_EQ(All<wire::JoinedRoom>(2).size(), 1u);
    EXPECT_EQ(Last<wire::OpFailed>(3).code, platform::net::NetErrorCode::GameFull);
    // The creator hears of one newcomer, so the failed join left no trace in the room.
    EXPECT_EQ(All<wire::PlayerEntered>(1).size(), 1u);
}

TEST_F(RoomServerCoreTest, OneRoomPerClient) {
    Greet(1);
    Create(1, "A");
    Create(1, "B");
    // Any error will do here; the test doesn't fix which one. What counts is that the first room
    // is left as it was and no second one appears.
    EXPECT_NE(Last<wire::OpFailed>(1).code, 0);
    EXPECT_EQ(core->roomCount(), 1u);
}

TEST_F(RoomServerCoreTest, TheRemainingMemberBecomesMasterAndAnEmptyRoomIsDeleted) {
    Match();
    // A third client watches from the lobby, to see later that the room leaves the list.
    Greet(3);
    Frame(3, wire::JoinLobby{});
    // The master leaves, so one frame has three effects for client 2: the departure with its
    // reason, the new master, and the removal of view 1001.
    Frame(1, wire::LeaveRoom{});
    EXPECT_EQ(All<wire::LeftRoom>(1).size(), 1u);
    const auto left = Last<wire::PlayerLeft>(2);
    EXPECT_EQ(left.actor, 1);
    EXPECT_EQ(left.reason, static_cast<int>(wire::LeaveReason::Left));
    EXPECT_EQ(Last<wire::MasterSwitched>(2).actor, 2);
    EXPECT_EQ(Last<wire::Destroyed>(2).viewIds, std::vector<int>{1001}) << "the leaver's avatar goes with it";
    Frame(2, wire::LeaveRoom{});
    // The room is gone as soon as its last member leaves, before any tick. Only the news to the
    // lobby waits for the Tick below.
    EXPECT_EQ(core->roomCount(), 0u);
    now = 1;
    core->Tick(now);
    EXPECT_TRUE(Last<wire::RoomList>(3).rooms.empty()) << "the lobby hears of the deletion";
}

TEST_F(RoomServerCoreTest, RoomListChangesAreCoalescedUntilTheTick) {
    Greet(9);
    Frame(9, wire::JoinLobby{});
    // Joining the lobby has already sent one list, so the count starts from there.
    const std::size_t before = All<wire::RoomList>(9).size();
    for (ClientId c = 1; c <= 4; ++c) {
        Greet(c);
        Create(c);
    }
    EXPECT_EQ(All<wire::RoomList>(9).size(), before);
    // Four rooms were created since, yet one list goes out and holds all four. The clock stands
    // still between the two ticks, so it is the lack of a change that keeps the second one quiet.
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
    // Each way to find the room is tried in turn: the list, the name and the random join. The
    // answers are the same as if the room did not exist, so the other version isn't revealed.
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
    // Client 2 joins after the cube was made, so the Instantiated it gets can only come from what
    // the room kept.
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
    // Views 1001 and 2001 are the avatars, and each is used only by its owner. Views 1, 2 and 3
    // belong to the scene: nobody creates them, and both players may call through them. The result
    // pairs 0,4 and 1,3 and 2,2 are accepted, while the next test shows 0,3 and 0,5 refused.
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
        // Counted afresh for each case, since the same client receives several of these calls and
        // Last() alone could return an older one.
        const std::size_t before = All<wire::RpcIn>(other).size();
        Frame(c.from, c.call);
        ASSERT_EQ(All<wire::RpcIn>(other).size(), before + 1) << c.call.method;
        EXPECT_EQ(Last<wire::RpcIn>(other).call.method, c.call.method);
        EXPECT_EQ(Last<wire::RpcIn>(other).sender, static_cast<int>(c.from));
    }
    // Poses travel on the unreliable channel, as they do in the refusal test below.
    Frame(1, wire::Transform{1001, {3, 0, 4}, {1, 0, 0, 0}}, Channel::Unreliable);
    EXPECT_EQ(Last<wire::TransformIn>(2).pose.viewId, 1001);
    // Shows that none of the calls was counted as refused on its way through.
    EXPECT_TRUE(core->counters().rejections.empty());
}

TEST_F(RoomServerCoreTest, EveryCheckRefusesCountsAndDeliversNothing) {
    // Each case is a second of its own: rejections are logged a line per client, reason and second.
    config.heartbeatTimeout = 120;
    // The clock moves one second for each of the 28 cases, and client 4 stays silent throughout.
    // The longer heartbeat keeps it and the others from timing out in the middle of the table.
    Start();
    Match();
    Greet(3);  // in no room
    Greet(4);
    Create(4, "Bystander");
    // Its length is the root of 0.81 + 0.81, about 1.27, with all parts finite. The codec lets it
    // pass, and the core has to notice.
    const platform::Quaternion skew{0.9f, 0.9f, 0, 0};
    struct Case {
        const char* what;
        ClientId from;
        wire::Message message;
        Rejection reason;
    };
    // Each message is valid but for the one thing named, because the core reports one reason. The
    // creation with an id twice uses 1007, which is free and in actor 1's range, while actor 2's
    // 1005 is free but lies in the range of actor 1. A new row must keep to this, or another check
    // may answer first.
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
        // Taken just before the frame, so any delivery shows up, whatever its type. Client 4 sits
        // in another room and catches a message sent to the wrong place.
        const std::size_t delivered1 = Count(1), delivered2 = Count(2), bystander = Count(4);
        Frame(c.from, c.message, std::holds_alternative<wire::Transform>(c.message) ? Channel::Unreliable
                                                                                     : Channel::Reliable);
        EXPECT_EQ(core->counters().RejectionCount(c.reason), before + 1) << c.what;
        EXPECT_EQ(core->RejectionsOf(c.from), mine + 1) << c.what;
        EXPECT_EQ(Count(1), delivered1) << c.what << ": delivered";
        EXPECT_EQ(Count(2), delivered2) << c.what << ": delivered";
        EXPECT_EQ(Count(4), bystander) << c.what << ": reached the bystander room";
        // The log line for a rejection is written by a tick once its second is over. Moving the
        // clock for each case also keeps two cases with the same client and reason from sharing
        // one line, which would then say 2.
        now += 1;
        core->Tick(now);
        ASSERT_FALSE(out.lines.empty());
        EXPECT_NE(out.lines.back().find("\"reason\":\"" + platform::EnumName(c.reason) + "\""), std::string::npos)
            << out.lines.back();
        EXPECT_NE(out.lines.back().find("\"count\":1"), std::string::npos) << out.lines.back();
    }
    EXPECT_TRUE(out.closed.empty()) << "a refused call does not cost the connection";
}

TEST_F(RoomServerCoreTest, AFloodIsDroppedAndAClientThatStaysOverIsDisconnected) {
    // Ten frames a second with a burst of 20, small enough for 100 frames at one instant to go far
    // over.
    config.reliable = {10, 20};
    config.overLimitSeconds = 3;
    Start();
    Match();
    const std::size_t before = All<wire::RpcIn>(2).size();
    // The clock doesn't move, so nothing refills: at most 20 of the 100 pass and at least 80 are
    // refused. The set-up frames of client 1 came out of the same allowance, so fewer than 20 may
    // be left.
    for (int i = 0; i < 100; ++i) Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}});
    const std::size_t passed = All<wire::RpcIn>(2).size() - before;
    EXPECT_LE(passed, 20u);
    EXPECT_GE(core->counters().RejectionCount(Rejection::RateLimited), 80u);
    EXPECT_TRUE(out.closed.empty()) << "one burst costs frames, not the connection";
    // Each second brings back about ten frames and 100 are sent, so every one of these seconds is
    // over the limit. With overLimitSeconds at 3 the connection must end within the four rounds,
    // and the loop stops as soon as it does.
    for (int second = 1; second <= 4 && !out.closed.count(1); ++second) {
        now = second;
        for (int i = 0; i < 100; ++i) Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}});
        core->Tick(now);
    }
    EXPECT_EQ(out.closed[1], wire::CloseCode::RateLimited);
    // The other player hears a reason too: being cut off for flooding counts as a protocol error,
    // not as a drop.
    EXPECT_EQ(Last<wire::PlayerLeft>(2).reason, static_cast<int>(wire::LeaveReason::ProtocolError));
    EXPECT_EQ(Last<wire::Refused>(1).code, wire::CloseCode::RateLimited);
}

TEST_F(RoomServerCoreTest, TransformsHaveTheirOwnBucketSoTheyNeverStarveCalls) {
    Match();
    // 200 poses at one instant. How many of them pass isn't checked; the point is that they use up
    // nothing of what the call below needs.
    for (int i = 0; i < 200; ++i) Frame(1, wire::Transform{1001, {0, 0, 0}, {1, 0, 0, 0}}, Channel::Unreliable);
    const std::size_t before = All<wire::RpcIn>(2).size();
    Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}});
    EXPECT_EQ(All<wire::RpcIn>(2).size(), before + 1);
}

TEST_F(RoomServerCoreTest, AMalformedFrameClosesTheConnectionAndTheOtherIsTold) {
    Match();
    // A call's tag, the int type, and one of the four value bytes, so the decoder runs out of
    // data. The encoder can't make this, so it goes to the core directly.
    const std::vector<std::uint8_t> garbage{wire::TagOf(wire::Rpc{}), 1, 2};
    core->Frame(1, Channel::Reliable, garbage, now);
    EXPECT_EQ(out.closed[1], wire::CloseCode::MalformedFrame);
    EXPECT_EQ(Last<wire::PlayerLeft>(2).reason, static_cast<int>(wire::LeaveReason::ProtocolError));
    // Client 1 was the master, so closing its connection also has to hand the room over.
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
        // Set back before Start, since the heartbeat case moves the clock and the next core must
        // begin at 0.
        now = 0;
        Start();
        Match();
        switch (c.how) {
            case 0: Frame(2, wire::LeaveRoom{}); break;
            case 1: core->Disconnect(2, now, false); break;
            case 2: core->Disconnect(2, now, true); break;
            case 3:
                now = config.heartbeatTimeout + 1;
                // Client 1 speaks at the new time and so stays alive. Without this ping both would
                // be past the heartbeat, and nobody would be left to hear the reason.
                Frame(1, wire::Ping{1});
                core->Tick(now);
                EXPECT_EQ(out.closed[2], wire::CloseCode::TimedOut) << c.what;
                break;
            // A Welcome is well-formed and decodes without error, but it is a message that the
            // server sends. The core has to refuse it by its type.
            case 4: Frame(2, wire::Welcome{}); break;
        }
        EXPECT_EQ(Last<wire::PlayerLeft>(1).reason, static_cast<int>(c.reason)) << c.what;
        // However client 2 goes, its avatar must go with it.
        EXPECT_EQ(Last<wire::Destroyed>(1).viewIds, std::vector<int>{2001}) << c.what;
    }
}

TEST_F(RoomServerCoreTest, TheHelloComesFirstAndCarriesTheProtocolVersion) {
    ASSERT_TRUE(core->Connect(1, now));
    // A lobby request from a connected client that has not greeted yet: the connection ends
    // instead of the request being queued.
    Frame(1, wire::JoinLobby{});
    EXPECT_EQ(out.closed[1], wire::CloseCode::HelloExpected);
    ASSERT_TRUE(core->Connect(2, now));
    wire::Hello old;
    old.protocol = wire::kProtocolVersion + 1;
    old.gameVersion = "5.3.2";
    Frame(2, old);
    EXPECT_EQ(Last<wire::Refused>(2).code, wire::CloseCode::ProtocolMismatch);
    EXPECT_EQ(out.closed[2], wire::CloseCode::ProtocolMismatch);
    // Both refused clients have given up their places, with no Disconnect from the transport.
    EXPECT_EQ(core->clientCount(), 0u);
}

TEST_F(RoomServerCoreTest, AFullServerRefusesTheConnection) {
    config.maxClients = 2;
    Start();
    EXPECT_TRUE(core->Connect(1, now));
    EXPECT_TRUE(core->Connect(2, now));
    EXPECT_FALSE(core->Connect(3, now));
    // The refused client is closed with a code of its own, though it never became a client of the
    // core.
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
    // The subject is the id that the server has verified, and it may differ from the one claimed.
    // Without a token table it stays empty even if an id is claimed. With one, a claimed id or
    // username must match the token's user, and a claim without a token fails.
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
        // The table was parsed once above, and the ASSERT there makes this dereference valid. Each
        // case gets its own copy.
        if (c.tokenTable) config.auth = std::make_shared<roomserver::TokenTableAuthenticator>(*tokens);
        else config.auth = std::make_shared<roomserver::NoAuthenticator>();
        Start();
        wire::Hello hello;
        hello.authType = 2;
        hello.userId = c.userId;
        hello.authParams = c.params;
        // The version is passed again because Greet overwrites the one in the hello.
        Greet(1, "5.3.2", hello);
        if (c.ok) {
            ASSERT_EQ(All<wire::Welcome>(1).size(), 1u) << c.what;
            EXPECT_EQ(Last<wire::Welcome>(1).userId, c.subject) << c.what;
            // The subject is read a second time from the room's player list, where other members
            // would see it, and not only from the client's own Welcome.
            Create(1, "R");
            ASSERT_EQ(Last<wire::JoinedRoom>(1).players.size(), 1u);
            EXPECT_EQ(Last<wire::JoinedRoom>(1).players[0].userId, c.subject)
                << c.what << ": a room publishes the verified subject only";
        } else {
            EXPECT_EQ(Last<wire::Refused>(1).code, wire::CloseCode::AuthenticationFailed) << c.what;
            EXPECT_EQ(out.closed[1], wire::CloseCode::AuthenticationFailed) << c.what;
        }
        // Searches the raw bytes and not the decoded fields, so a token in any message to any
        // client is found. The short form "tok-1001" also matches the wrong token of the fourth
        // case.
        const std::string sent(out.allBytes.begin(), out.allBytes.end());
        EXPECT_EQ(sent.find("tok-1001"), std::string::npos) << c.what << ": a token was sent back";
        for (const std::string& line : out.lines)
            EXPECT_EQ(line.find("tok-1001"), std::string::npos) << c.what << ": " << line;
        // The counters are exported as text too, so they are searched like the log lines.
        EXPECT_EQ(core->counters().ToJson().find("tok-1001"), std::string::npos);
    }
}

TEST_F(RoomServerCoreTest, TheTokenTableRefusesABadFileWithoutQuotingATokenInItsReason) {
    struct Case {
        const char* text;
    };
    // The short token is refused for its length. Two users with the same token are refused because
    // the token alone couldn't tell which of them is meant.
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
        // The reason may end up in a log, so it has to describe the entry without repeating the
        // token.
        EXPECT_EQ(problem.find("tok-secret"), std::string::npos) << problem;
    }
}

// --- what stays on the server and what it sends ---

/// The parsed log lines of one event.
std::vector<nlohmann::json> LinesOf(const Recorder& out, const std::string& event) {
    std::vector<nlohmann::json> found;
    for (const std::string& l : out.lines) {
        // Parses every line before looking at its event, and parse throws on bad JSON. A broken
        // line of any event therefore fails the test that calls this.
        auto j = nlohmann::json::parse(l);
        if (j.value("event", "") == event) found.push_back(std::move(j));
    }
    return found;
}

TEST_F(RoomServerCoreTest, ARoomKeepsBoundedCreationsAndRefusesPastThemWithAReason) {
    // Sixteen clients in a room that keeps a leaver's creations, leaving and rejoining for fresh
    // view ids, each creation as large as its data may be.
    struct Case {
        const char* what;
        int keptCreations;
        std::size_t keptBytes;
        std::size_t dataBytes;  // of each creation
        Rejection reason;
    };
    // Each case makes one bound bite: 20 creations of 16 bytes stay far below 64 KiB, while 8 KiB
    // holds at most eight of 1000 bytes, far below the count of 4096. The last case must fail on
    // size although both bounds leave room.
    const Case cases[] = {
        {"the count bound", 20, 64 * 1024, 16, Rejection::CacheFull},
        {"the bytes bound", 4096, 8 * 1024, 1000, Rejection::CacheFull},
        {"data past what one creation may carry", 64, 64 * 1024, 1025, Rejection::DataTooLarge},
    };
    for (const Case& c : cases) {
        out = Recorder{};
        config.maxKeptCreations = c.keptCreations;
        config.maxKeptBytes = c.keptBytes;
        config.heartbeatTimeout = 1000;
        Start();
        Greet(100);
        wire::CreateRoom keep;
        keep.name = "Keeps";
        // Sixteen seats hold client 100, who stays throughout, and the fifteen who come and go.
        keep.options.maxPlayers = 16;
        // Keeps a creation after its maker has left. With the clean-up on, each LeaveRoom would
        // empty the store again and neither bound would ever be reached.
        keep.options.cleanupCacheOnLeave = false;
        Frame(100, keep);
        for (ClientId id = 1; id <= 15; ++id) Greet(id);
        std::size_t made = 0;
        for (int round = 0; round < 20; ++round) {
            now += 1;
            for (ClientId id = 1; id <= 15; ++id) {
                Frame(id, wire::JoinRoom{"Keeps"});
                // Each join gives a new actor number, even to the same client. The first joiner is
                // actor 2 and creates view 2001, so no id is used twice and a refusal can't be for
                // an id in use.
                const int actor = Last<wire::JoinedRoom>(id).localActor;
                const std::size_t before = All<wire::Instantiated>(100).size();
                // The data is a string of dataBytes - 4 characters and one int. For 1025 that is a
                // string of 1021, which the codec lets through, so it is the core's own limit on a
                // whole creation that refuses it.
                Frame(id, wire::Instantiate{"NetworkTest/ClientCube", {actor * 1000 + 1}, {0, 1, 0}, {1, 0, 0, 0}, 0,
                                            {std::string(c.dataBytes - 4, 'x'), 7}});
                // Client 100 never leaves, so what it receives tells how many creations were
                // accepted. A refused one adds 0.
                made += All<wire::Instantiated>(100).size() - before;
                Frame(id, wire::LeaveRoom{});
            }
            core->Tick(now);
            // Checked after each of the 20 rounds, so a bound that is passed for a while and then
            // restored is noticed as well.
            for (const auto& k : core->Kept()) {
                ASSERT_LE(k.count, static_cast<std::size_t>(c.keptCreations)) << c.what;
                ASSERT_LE(k.bytes, c.keptBytes) << c.what;
            }
        }
        EXPECT_GT(core->counters().RejectionCount(c.reason), 0u) << c.what;
        // Without the second check the two bounds could pass with a store that takes nothing. In
        // the size case it is the other way round: not one creation may get through.
        if (c.reason == Rejection::DataTooLarge) EXPECT_EQ(made, 0u) << c.what;
        else EXPECT_GT(made, 0u) << c.what << ": nothing was kept at all";
        EXPECT_FALSE(LinesOf(out, "rejected").empty()) << c.what;
        // A joiner is sent what the room kept, and no more.
        Greet(200);
        Frame(200, wire::JoinRoom{"Keeps"});
        // The late joiner gets exactly as many creations as client 100 was sent while they were
        // made. So whatever was passed on was also kept, and a refused creation was neither.
        EXPECT_EQ(All<wire::Instantiated>(200).size(), made) << c.what;
    }
}

TEST_F(RoomServerCoreTest, StalledLobbyMembersHoldOneListEachWhileABystanderRoomPlaysOn) {
    config.heartbeatTimeout = 1000;
    Start();
    Match();
    // Thirty lobby members that stop reading, one that reads, and a room whose flags toggle
    // at the rate.
    // Lists of some size: rooms with long names.
    for (ClientId id = 100; id < 140; ++id) {
        Greet(id);
        // Sixty letters and a three-digit id make 63 characters, just within the codec's 64. Forty
        // such names are 2520 bytes, which is why the list can be expected to exceed 2000.
        Create(id, std::string(60, static_cast<char>('A' + id % 26)) + std::to_string(id));
    }
    for (ClientId id = 10; id < 40; ++id) {
        // Marked before the greeting, so the Welcome and the first list already count towards its
        // queue.
        out.stalled.insert(id);
        Greet(id);
        Frame(id, wire::JoinLobby{});
    }
    Greet(50);
    Frame(50, wire::JoinLobby{});
    Greet(60);
    // The room whose flags change below. It is created after the others, and the test later reads
    // it as rooms.back().
    Create(60, std::string(60, 'L'));
    // Measured from the list that client 50 got on joining, when the other rooms were already
    // there. It serves as the size of one list in the bound further down.
    const std::size_t listBytes = wire::Encode(Last<wire::RoomList>(50)).bytes.size();
    ASSERT_GT(listBytes, 2000u);
    int sent = 0;
    // 160 ticks of 0.05 s are 8 s of play, with 20 changes a second.
    for (int tick = 1; tick <= 160; ++tick) {
        now = tick * 0.05;
        // Closed on odd ticks and open on even ones, so each tick brings a real change. Tick 160
        // is even, so the last state is open.
        Frame(60, wire::SetRoomFlags{tick % 2 == 0, true, false});
        if (tick % 10 == 0) {
            // One call each half second. The remainder keeps the animation state between 0 and 6,
            // since the policy refuses 7: tick 70 sends 0 again.
            Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {tick / 10 % 7}});
            ++sent;
            // Read before the tick, so the call has to be passed on at once, whatever the lobby is
            // waiting for.
            ASSERT_EQ(All<wire::RpcIn>(2).size(), static_cast<std::size_t>(sent)) << "the bystander's call waited";
            EXPECT_EQ(Last<wire::RpcIn>(2).call.args[0], platform::net::NetValue(tick / 10 % 7));
        }
        core->Tick(now);
    }
    // Each stalled member holds what it was sent until it fell behind, and one list more.
    for (ClientId id = 10; id < 40; ++id)
        EXPECT_LE(out.Queued(id), config.listBacklogBytes + 2 * listBytes) << "lists pile up for " << id;
    // There were 160 changes, so 100 lists show that the stalled members don't slow down one that
    // reads.
    EXPECT_GE(All<wire::RoomList>(50).size(), 100u) << "a member that reads gets every change";
    EXPECT_EQ(Last<wire::RoomList>(50).rooms.back().isOpen, true) << "the last change: open";
    // Once a stalled member catches up, it gets the newest list, once.
    out.queued[10] = 0;
    const std::size_t lists = All<wire::RoomList>(10).size();
    // One list makes up for all the changes missed, and the next tick sends nothing, since nothing
    // has changed since then.
    core->Tick(now += 0.05);
    ASSERT_EQ(All<wire::RoomList>(10).size(), lists + 1);
    EXPECT_EQ(Last<wire::RoomList>(10).rooms.back().isOpen, true);
    core->Tick(now += 0.05);
    EXPECT_EQ(All<wire::RoomList>(10).size(), lists + 1);
}

TEST_F(RoomServerCoreTest, APeerWhoseQueuePassesItsBoundIsDroppedWithItsOwnReason) {
    config.maxQueuedBytes = 16 * 1024;
    // High enough that the 2000 calls below, sent at one instant, aren't stopped by the rate limit
    // before they can fill the queue.
    config.reliable = {100000, 100000};
    Start();
    Match();
    // Stalled only after the match is set up, so its queue starts from 0.
    out.stalled.insert(2);
    for (int i = 0; i < 2000 && !out.closed.count(2); ++i) Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}});
    EXPECT_EQ(out.closed[2], wire::CloseCode::SendQueueFull);
    // The bound is tested before a frame is sent: the one that would pass it is not queued, and
    // the client is dropped instead.
    EXPECT_LE(out.maxQueued, config.maxQueuedBytes) << "a frame went out past the bound";
    EXPECT_EQ(core->counters().GoneCount(roomserver::GoneReason::SendQueueFull), 1u);
    // The sender learns that its partner is gone, though it did nothing wrong itself and stays
    // connected.
    EXPECT_EQ(Last<wire::PlayerLeft>(1).actor, 2) << "the other member is told";
    const auto gone = LinesOf(out, "client_gone");
    ASSERT_FALSE(gone.empty());
    EXPECT_EQ(gone.back()["reason"], "SendQueueFull");
}

TEST_F(RoomServerCoreTest, ListRequestsAreRateLimitedSoAFewBytesInCannotAskForMegabytesOut) {
    Greet(60);
    // A room with a long name, so that each list sent is much larger than the request for it.
    Create(60, std::string(60, 'L'));
    Greet(1);
    const std::size_t before = out.allBytes.size();
    // The clock stands still, so only the burst can be spent and nothing refills.
    for (int i = 0; i < 440; ++i) Frame(1, wire::JoinLobby{});
    const std::size_t lists = All<wire::RoomList>(1).size();
    EXPECT_LE(lists, static_cast<std::size_t>(config.listRequests.burst));
    EXPECT_GT(core->counters().RejectionCount(Rejection::ListRateLimited), 100u);
    // Each of the 440 requests is either answered or counted once. Two limits are at work, the one
    // for lists and the general one for frames, and a request stopped by either must not be
    // counted by both.
    EXPECT_EQ(core->counters().RejectionCount(Rejection::ListRateLimited) +
                  core->counters().RejectionCount(Rejection::RateLimited),
              440u - lists);
    // The bytes sent for all 440 requests together, answers and refusals included.
    EXPECT_LT(out.allBytes.size() - before, 5000u);
    // Two seconds later a single request is answered again, so the limit delays the client and
    // doesn't shut it out.
    now = 2;
    Frame(1, wire::JoinLobby{});
    EXPECT_EQ(All<wire::RoomList>(1).size(), lists + 1) << "the rate refills";
}

TEST_F(RoomServerCoreTest, ConnectionsThatNeverSayHelloFreeTheirSlots) {
    config.maxClients = 4;
    config.helloTimeout = 2;
    Start();
    // Four connections from one address take all the places and then stay silent.
    for (ClientId id = 1; id <= 4; ++id) ASSERT_TRUE(core->Connect(id, now, "10.0.0.9"));
    EXPECT_FALSE(core->Connect(5, now, "10.0.0.1")) << "the slots are held";
    // Half a second past the helloTimeout of 2. The slots are freed by the Tick, not by the clock
    // alone.
    now = 2.5;
    core->Tick(now);
    EXPECT_EQ(core->clientCount(), 0u);
    for (ClientId id = 1; id <= 4; ++id) EXPECT_EQ(out.closed[id], wire::CloseCode::HelloExpected);
    EXPECT_EQ(core->counters().GoneCount(roomserver::GoneReason::HelloTimeout), 4u);
    const auto gone = LinesOf(out, "client_gone");
    // The fifth client, turned away at the door, isn't part of this: it came from another source
    // and was never one of the core's clients. The four that were let in are summed up in one line
    // with their count.
    ASSERT_EQ(gone.size(), 1u) << "one line for the source, not one a connection";
    EXPECT_EQ(gone[0]["source"], "10.0.0.9");
    EXPECT_EQ(gone[0]["count"], 4);
    // A new client can take one of the freed places and is welcomed.
    Greet(6);
    EXPECT_EQ(All<wire::Welcome>(6).size(), 1u);
}

TEST_F(RoomServerCoreTest, AClientPastTheCapIsToldTheServerIsFull) {
    config.maxClients = 1;
    Start();
    Greet(1);
    EXPECT_FALSE(core->Connect(2, now, "10.0.0.2"));
    // The client gets a message as well as the close code, although Connect returned false and it
    // was never taken in.
    EXPECT_EQ(Last<wire::Refused>(2).code, wire::CloseCode::ServerFull);
    EXPECT_EQ(out.closed[2], wire::CloseCode::ServerFull);
    EXPECT_EQ(core->counters().RefusedCount(roomserver::ConnectRefusal::ServerFull), 1u);
    now = 1;
    // Refusals are summed up by source and written at a tick, so the line appears only now.
    core->Tick(now);
    const auto refused = LinesOf(out, "refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["reason"], "ServerFull");
}

TEST_F(RoomServerCoreTest, AFloodLogsALineAPerSecondAndBurstsInMostSecondsOfAMinuteEndTheConnection) {
    config.heartbeatTimeout = 1000;
    Start();
    Match();
    // 0.9 s of every 3 s, straddling two seconds: never three over in a row.
    bool closed = false;
    double closedAt = 0;
    // Up to 90 s in 1800 steps of 0.05 s. The loop ends at the close, and closedAt keeps the
    // moment for the checks below.
    for (int step = 0; step < 20 * 90 && !closed; ++step) {
        now = step * 0.05;
        const double phase = std::fmod(now, 3.0);
        // In the first cycle the frames fall between 0.5 and 1.4, so seconds 0 and 1 are over the
        // limit and second 2 is quiet. That breaks any run of seconds in a row before it reaches
        // three, so only a count over a longer stretch can end this connection.
        if (phase >= 0.5 && phase < 1.4)
            for (int i = 0; i < 50; ++i) Frame(1, wire::Rpc{1001, "ChangeAnimation", kOthers, {1}});
        core->Tick(now);
        if (out.closed.count(1)) {
            closed = true;
            closedAt = now;
        }
    }
    ASSERT_TRUE(closed) << "a client over the rate in two seconds of every three stays connected";
    // Two seconds of every three make about 40 in a minute, so a minute is enough to tell, with a
    // little room for the step size.
    EXPECT_LE(closedAt, 62.0);
    EXPECT_EQ(out.closed[1], wire::CloseCode::RateLimited);
    // Counted as Flooding and not as RateLimited, though the close code is the same: the two ways
    // over the limit stay apart in the counters.
    EXPECT_EQ(core->counters().GoneCount(roomserver::GoneReason::Flooding), 1u);
    const auto rejected = LinesOf(out, "rejected");
    // One client and one reason can give at most one line for each second begun, and the + 1
    // stands for second 0.
    EXPECT_LE(rejected.size(), static_cast<std::size_t>(closedAt) + 1) << "more than a line a second";
    std::uint64_t counted = 0;
    // The default is 0ull because value() returns the type of its default; a plain 0 would read
    // the counts as int.
    for (const auto& j : rejected) counted += j.value("count", 0ull);
    // Frames refused in the last second before the close must be in a line too, or the sum would
    // fall short.
    EXPECT_EQ(counted, core->counters().RejectionCount(Rejection::RateLimited)) << "the lines' counts add up";
}

TEST_F(RoomServerCoreTest, ControlCharactersAreRefusedSoVersionsNeverMeet) {
    // Before, a room was keyed by version, a newline and name: "5.3.2\nX" and "X\nY" met.
    Greet(1, "5.3.2");
    Create(1, "X\nY");
    // A bad room name costs the request and not the connection: the same client creates "Y" right
    // after.
    EXPECT_EQ(All<wire::JoinedRoom>(1).size(), 0u);
    EXPECT_EQ(core->counters().RejectionCount(Rejection::BadName), 1u);
    Create(1, "Y");
    ASSERT_EQ(All<wire::JoinedRoom>(1).size(), 1u);
    struct Case {
        const char* what;
        std::string version, nick;
    };
    // DEL is 0x7F, and C2 85 is the UTF-8 form of U+0085, a control character beyond ASCII. In the
    // last row the Q also ends the hex escape; a letter from A to F there would be read as part of
    // it.
    const Case cases[] = {{"a newline in the version", "5.3.2\nX", "P"},
                          {"a DEL in the version", "5.3.2\x7f", "P"},
                          {"a tab in the nickname", "5.3.2", "P\tQ"},
                          {"a C1 control in the nickname", "5.3.2", "P\xc2\x85Q"}};
    ClientId id = 10;
    for (const Case& c : cases) {
        wire::Hello hello;
        hello.nickName = c.nick;
        Greet(id, c.version, hello);
        EXPECT_EQ(Last<wire::Refused>(id).code, wire::CloseCode::InvalidHello) << c.what;
        EXPECT_EQ(out.closed[id], wire::CloseCode::InvalidHello) << c.what;
        // The client goes on sending after it was refused. The frame must have no effect, even
        // though the room has a free seat.
        Frame(id, wire::JoinRoom{"Y"});
        EXPECT_TRUE(All<wire::JoinedRoom>(id).empty()) << c.what;
        ++id;
    }
    // Each bad hello is counted once, and the later JoinRoom frames add nothing.
    EXPECT_EQ(core->counters().GoneCount(roomserver::GoneReason::BadHello), std::size(cases));
    EXPECT_EQ(Last<wire::JoinedRoom>(1).players.size(), 1u) << "nobody else reached the room";
    wire::Hello fine;
    fine.nickName = "Zoë Ünal";
    Greet(20, "5.3.2", fine);
    EXPECT_EQ(All<wire::Welcome>(20).size(), 1u) << "letters beyond ASCII are not control characters";
}

TEST_F(RoomServerCoreTest, EveryWayAClientIsTurnedAwayHasItsOwnReasonAndCounter) {
    using roomserver::GoneReason;
    // A reason, its close code, and the steps that bring a connected client there. Each play
    // starts from a client that has not said hello yet.
    struct Case {
        GoneReason reason;
        int code;
        std::function<void(ClientId)> play;
    };
    // The reasons are finer than the codes: a missing version shares its code with a wrong
    // protocol, and a late hello shares its code with a wrong first frame. So a client can't tell
    // these apart, while the counters and the log can.
    const std::vector<Case> cases = {
        {GoneReason::HelloExpected, wire::CloseCode::HelloExpected,
         [this](ClientId c) { Frame(c, wire::JoinLobby{}); }},
        {GoneReason::ProtocolMismatch, wire::CloseCode::ProtocolMismatch,
         [this](ClientId c) {
             wire::Hello h;
             h.protocol = wire::kProtocolVersion + 1;
             h.gameVersion = "5.3.2";
             Frame(c, h);
         }},
        {GoneReason::NoGameVersion, wire::CloseCode::ProtocolMismatch,
         [this](ClientId c) { Frame(c, wire::Hello{}); }},
        {GoneReason::AuthenticationFailed, wire::CloseCode::AuthenticationFailed,
         [this](ClientId c) {
             wire::Hello h;
             h.gameVersion = "bad-auth";
             Frame(c, h);
         }},
        {GoneReason::Malformed, wire::CloseCode::MalformedFrame,
         [this](ClientId c) {
             // The lambda is called on the spot and gives a hello with just a version, enough to
             // be let in. Without it the garbage would be the first frame, and the case would no
             // longer test a client that has already been welcomed.
             Frame(c, [] { wire::Hello h; h.gameVersion = "5.3.2"; return h; }());
             const std::vector<std::uint8_t> garbage{wire::TagOf(wire::Rpc{}), 1, 2};
             core->Frame(c, Channel::Reliable, garbage, now);
         }},
        {GoneReason::UnexpectedFrame, wire::CloseCode::MalformedFrame,
         [this](ClientId c) {
             Frame(c, [] { wire::Hello h; h.gameVersion = "5.3.2"; return h; }());
             Frame(c, wire::Welcome{});
         }},
        {GoneReason::RateLimited, wire::CloseCode::RateLimited,
         [this](ClientId c) {
             Frame(c, [] { wire::Hello h; h.gameVersion = "5.3.2"; return h; }());
             // Pings are enough to go over the limit, and they need no room. 200 a second for up
             // to four seconds do it with the default settings, and the loop stops once the client
             // is closed.
             for (int s = 1; s <= 4 && !out.closed.count(c); ++s) {
                 now += 1;
                 for (int i = 0; i < 200; ++i) Frame(c, wire::Ping{i});
                 core->Tick(now);
             }
         }},
        {GoneReason::HelloTimeout, wire::CloseCode::HelloExpected,
         [this](ClientId) {
             // The client sends nothing at all; only the clock moves past the time it has for its
             // hello.
             now += config.helloTimeout + 1;
             core->Tick(now);
         }},
        {GoneReason::FrameTooLarge, wire::CloseCode::FrameTooLarge,
         [this](ClientId c) {
             Frame(c, [] { wire::Hello h; h.gameVersion = "5.3.2"; return h; }());
             // Only the size is reported, not the bytes, so the core can act on a frame that was
             // never read in full.
             core->Oversized(c, 70000, now);
         }},
    };
    // Refuses only the version "bad-auth", to reach the verifier's refusal without a token table.
    struct PickyAuth : roomserver::Authenticator {
        // Refuses whatever it is given. The loop below puts it in place for the
        // AuthenticationFailed case alone, and the others get the authenticator that lets them in.
        roomserver::AuthResult Verify(int, std::string_view, const std::map<std::string, std::string>&) const override {
            return {false, {}, "refused"};
        }
        const char* name() const override { return "picky"; }
    };
    for (const Case& c : cases) {
        out = Recorder{};
        now = 0;
        // The two branches make pointers of unrelated types, so the first is converted to the
        // common base by name; without that the conditional would not compile.
        config.auth = c.reason == GoneReason::AuthenticationFailed
                          ? std::shared_ptr<const roomserver::Authenticator>(std::make_shared<PickyAuth>())
                          : std::make_shared<roomserver::NoAuthenticator>();
        Start();
        ASSERT_TRUE(core->Connect(7, now, "10.0.0.7"));
        c.play(7);
        const std::string name = platform::EnumName(c.reason);
        EXPECT_EQ(out.closed[7], c.code) << name;
        EXPECT_EQ(core->counters().GoneCount(c.reason), 1u) << name;
        // The map has one entry for each reason that occurred, so a size of 1 shows that the
        // client was not counted a second time under another one.
        EXPECT_EQ(core->counters().gone.size(), 1u) << name << ": counted under another reason too";
        // Lines about lost clients are summed up and written at a tick, so the clock moves on
        // before they are read.
        now += 1;
        core->Tick(now);
        bool lined = false;
        // Gathers over all the lines, so the place of the right one among them doesn't matter.
        for (const auto& j : LinesOf(out, "client_gone")) lined |= j["reason"] == name;
        EXPECT_TRUE(lined) << name << ": no client_gone line with its reason";
        // The name must also appear in the exported counters, with its count of 1, since that text
        // is what can be read from outside.
        EXPECT_NE(core->counters().ToJson().find("\"" + name + "\":1"), std::string::npos) << name;
    }
}

TEST_F(RoomServerCoreTest, AnOversizedFrameClosesItsSenderAtOnceAndTheOtherIsTold) {
    Match();
    // Here client 2 sits in a room with a partner, which the table above doesn't cover.
    core->Oversized(2, 70000, now);
    EXPECT_EQ(out.closed[2], wire::CloseCode::FrameTooLarge);
    EXPECT_EQ(Last<wire::Refused>(2).code, wire::CloseCode::FrameTooLarge);
    EXPECT_EQ(Last<wire::PlayerLeft>(1).actor, 2);
    // No tick is needed for this line: it is written at once and carries the size that was
    // reported.
    const auto lines = LinesOf(out, "oversized");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["bytes"], 70000);
}

}  // namespace
