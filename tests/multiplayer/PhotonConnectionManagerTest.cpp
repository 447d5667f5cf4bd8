/*
 * Runs the connection manager against a simulated room service and social network, and checks
 * which room it enters, which events it raises and which error it shows. A test describes the
 * network as a profile, then calls Connect() or one of the login and invitation methods, and lets
 * game time pass with Run(), since logging in and entering a room finish on later frames. The
 * fixture's listeners write the events into one ordered list for the tests to compare. Private
 * rooms carry a Unix stamp in their name, and an invitation's age is judged by it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "multiplayer/PhotonEventHandler.h"
#include "platform/net/NetService.h"
#include "platform/net/SocialNetwork.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using platform::net::NetProfile;
using platform::net::NetService;
using platform::net::PeerPlan;
using platform::net::RoomInfo;
using platform::net::SocialNetwork;

/// A connection manager in a plain world over an online network with nobody else on it;
/// the hub's events and the deep-link answers are written down as they come.
class Connection : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        NetService::Current().SetProfile(NetProfile{});
        // These strings are the whole vocabulary of heard; the flag tells a start against the bot
        // from one against an opponent. The listeners hold this fixture while the events are
        // static, so they must not stay registered after it.
        PhotonEventHandler::startGame.AddListener([this](bool local) { heard.push_back(local ? "start bot" : "start"); });
        PhotonEventHandler::master.AddListener([this](bool m) { heard.push_back(m ? "master" : "not master"); });
        PhotonEventHandler::OpponentLeft.AddListener([this] { heard.push_back("opponent left"); });
        PhotonEventHandler::ConnectionDisconnected.AddListener([this] { heard.push_back("left room"); });
        PhotonConnectionManager::DeepLinkingOrNotEvent.AddListener([this](std::string s) { heard.push_back("link " + s); });
    }
    void TearDown() override {
        ResetMultiplayerState();
        GameCoreFixture::TearDown();
    }
    // Creates the manager on the first call and returns the same one afterwards. The tests use the
    // manager member directly, which is null until this has run. Adding the component sets
    // GAME_TYPE to multi, so a test that wants another type sets it after this call.
    PhotonConnectionManager& Manager() {
        if (!manager) {
            GameObject* o = w->CreateGameObject("PhotonConnectionManager");
            manager = o->AddComponent<PhotonConnectionManager>();
            text = o->AddComponent<platform::Text>();
            manager->errorText = text;
        }
        return *manager;
    }
    /// Game time on the world's frames.
    void Run(float seconds) { w->Step(seconds); }
    // Tells only that a line came, not when or how often; tests that care about order or extra
    // events compare the whole list.
    bool Heard(const std::string& line) const {
        for (const auto& l : heard)
            if (l == line) return true;
        return false;
    }
    bool Event(const std::string& id) {
        for (const auto& e : events())
            if (e.eventId == id) return true;
        return false;
    }
    // Replaces the whole profile, so anything not passed here goes back to its default.
    static void Peer(PeerPlan plan, std::vector<RoomInfo> rooms = {}) {
        NetProfile p;
        p.peer = std::move(plan);
        p.rooms = std::move(rooms);
        NetService::Current().SetProfile(p);
    }
    testing_support::TestWorld w;
    PhotonConnectionManager* manager = nullptr;
    platform::Text* text = nullptr;
    std::vector<std::string> heard;
};

TEST_F(Connection, EnablingItSetsTheMatchTypeAndItStaysTheOnlyOne) {
    PhotonConnectionManager& first = Manager();
    EXPECT_EQ(CentralVariables::GAME_TYPE, CentralVariables::gType::multi);
    EXPECT_EQ(PhotonConnectionManager::instance.get(), &first);
    EXPECT_TRUE(NetService::Current().automaticallySyncScene);
    GameObject* second = w->CreateGameObject("Second");
    // A raw pointer would dangle once the object is destroyed; the Ref turns false instead.
    Ref<GameObject> secondRef(second);
    second->AddComponent<PhotonConnectionManager>();
    w->StepFrames(1);
    EXPECT_FALSE(secondRef) << "a later copy removes itself";
    EXPECT_EQ(PhotonConnectionManager::instance.get(), &first);
}

TEST_F(Connection, AQuickMatchAloneCreatesARoomAndStartsWhenTheOpponentArrives) {
    PeerPlan plan;
    // The opponent comes after 5 s. The first check, 2 s in, finds the room made and the player
    // alone in it; after 7 s in all the opponent is there.
    plan.joinsAfter = 5;
    Peer(plan);
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::QuickMatch;
    Manager().Connect();
    Run(2);
    NetService& service = NetService::Current();
    ASSERT_TRUE(service.InRoom());
    EXPECT_TRUE(Event("Multiplayer:Connect:CreateRoom"));
    // Two is what makes the room full as soon as the opponent enters, and so starts the match and
    // closes the room.
    EXPECT_EQ(service.room()->maxPlayers, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"master"})) << "alone in the room, the match does not start";
    EXPECT_TRUE(service.room()->isOpen);
    Run(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"master", "start"}));
    EXPECT_FALSE(service.room()->isOpen) << "a full room is closed";
    EXPECT_FALSE(service.room()->isVisible);
}

TEST_F(Connection, AQuickMatchJoinsAWaitingOpponentOrCreatesWhenAllListedRoomsAreFull) {
    struct Case {
        const char* name;
        bool peerWaits;
        std::vector<std::string> expected;
        const char* event;
    };
    RoomInfo full;
    full.name = "Full";
    full.playerCount = 2;
    full.maxPlayers = 2;
    // A waiting opponent owns the room, so joining it fills it at once: the match starts and the
    // player is not master. With nothing but a full room listed, the player ends up master of a
    // new one and, being alone, hears no start.
    const std::vector<Case> cases{
        {"an opponent waits", true, {"start", "not master"}, "Multiplayer:Connect:JoinRoom"},
        {"only full rooms", false, {"master"}, "Multiplayer:Connect:JoinRoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeerPlan plan;
        if (c.peerWaits) plan.hostsRoom = "Waiting";
        Peer(plan, c.peerWaits ? std::vector<RoomInfo>{} : std::vector<RoomInfo>{full});
        CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::QuickMatch;
        Manager().Connect();
        Run(3);
        EXPECT_TRUE(NetService::Current().InRoom());
        EXPECT_EQ(heard, c.expected);
        EXPECT_TRUE(Event(c.event));
        EXPECT_NE(NetService::Current().room()->name, "Full");
        // Next case: a fresh service and manager.
        heard.clear();
        // The service, the object and the static instance all have to go. Manager() creates a new
        // one only when its pointer is null, and a manager that finds another instance in place
        // removes itself.
        NetService::ResetCurrent();
        w->Destroy(&manager->gameObject());
        w->StepFrames(1);
        manager = nullptr;
        PhotonConnectionManager::instance = nullptr;
    }
}

TEST_F(Connection, TheOpponentLeavingAndTheConnectionDroppingReachTheMatch) {
    PeerPlan plan;
    plan.joinsAfter = 1;
    plan.leavesAfter = 2;
    Peer(plan);
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::QuickMatch;
    Manager().Connect();
    // Covers both the arrival after 1 s and the departure that follows it.
    Run(5);
    EXPECT_TRUE(Heard("opponent left"));
    EXPECT_TRUE(NetService::Current().room()->removedFromList);
    NetService::Current().DropConnection(platform::net::DisconnectCause::ClientTimeout, 0);
    // The drop is asked for without delay but reaches the manager on a frame, so a short run is
    // needed before the checks.
    Run(0.1f);
    EXPECT_TRUE(Heard("left room"));
    EXPECT_EQ(manager->errorMessage(), "Network Failure, Please Check Your Internet.");
    EXPECT_EQ(text->text, manager->errorMessage()) << "the error shows in its text";
    EXPECT_FALSE(manager->isConnecting);
}

TEST_F(Connection, WithoutInternetTheProbeSaysSoAndNothingConnects) {
    NetService::Current().SetProfile(NetProfile::Offline());
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::QuickMatch;
    Manager().Connect();
    // Checked without a Run() in between: the probes have answered by the time Connect() returns.
    EXPECT_FALSE(manager->isInternetAvailable);
    EXPECT_EQ(manager->errorMessage(), "Internet Not Available");
    EXPECT_EQ(platform::sdk::WebProbe::Requests().size(), 2u) << "a second probe before giving up";
    // Two seconds are enough for a quick match to stand in its room online, so three without a
    // connection show that none was tried.
    Run(3);
    EXPECT_FALSE(NetService::Current().IsConnected());
}

TEST_F(Connection, OutsideTheMatchConnectSendsBackToTheMenu) {
    Manager();
    // Set after Manager(), because adding the component has just made it multi.
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    manager->Connect();
    Run(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"link OpenMainMenu"}));
    EXPECT_FALSE(NetService::Current().IsConnected());
}

TEST_F(Connection, APrivateMatchLogsInReadsTheProfileAndInvitesOnceItsRoomExists) {
    NetService& service = NetService::Current();
    SocialNetwork& kit = SocialNetwork::Current();
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::PrivateMatch;
    Manager().IsPrivateRoom = true;
    // The login and the connection are two separate steps here; the second Connect() below is what
    // enters a room.
    manager->ConnectToFaceBook();
    Run(2);
    ASSERT_TRUE(kit.IsLoggedIn());
    EXPECT_EQ(kit.askedPermissions(), (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_EQ(PhotonConnectionManager::PlayerName, "Sam");
    EXPECT_EQ(service.nickName, "Sam");
    EXPECT_TRUE(PreferenceManager::HasFacebookRegister());
    // Fatal, because the next lines dereference the values.
    ASSERT_TRUE(service.authValues);
    EXPECT_EQ(service.authValues->parameters.at("username"), "10001");
    // Only its presence is checked, since the token is made up by the social network.
    EXPECT_FALSE(service.authValues->parameters.at("token").empty());
    EXPECT_FALSE(service.IsConnected()) << "without the automatic connect the login only logs in";

    manager->Connect();
    Run(3);
    ASSERT_TRUE(service.InRoom());
    // Read after the run, so the comparison holds as long as the stamp does not change between the
    // creation of the room and this line.
    const int stamp = PhotonConnectionManager::GetUnixTimestampNow();
    EXPECT_EQ(service.room()->name, "_PrivateRaceRoom_" + std::to_string(stamp));
    EXPECT_EQ(PhotonConnectionManager::RoomNameToJoin, service.room()->name);
    EXPECT_TRUE(service.room()->options.publishUserId);
    // Fatal, because the lines below index the first request.
    ASSERT_EQ(kit.sentRequests().size(), 1u);
    // The invitation carries the room's name as its data, the same field that
    // JoinRoomAndUpdateUI() reads on the invited side.
    EXPECT_EQ(kit.sentRequests()[0].data, service.room()->name);
    EXPECT_EQ(kit.sentRequests()[0].title, "Let's Race!");
    EXPECT_EQ(kit.sentRequests()[0].maxRecipients, 10);
    EXPECT_FALSE(manager->isAppBackgroundForFacebook) << "the request's answer clears the background mark";
}

TEST_F(Connection, AfterARefusedLoginInviteSendsNoInvitationAndSaysWhy) {
    NetProfile refusing;
    refusing.authAccepts = false;
    NetService::Current().SetProfile(refusing);
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::PrivateMatch;
    // With this flag the login goes straight on to connect, so the room service gets to refuse it
    // without a call to Connect().
    Manager().AutoFBPhoton = true;
    manager->ConnectToFaceBook();
    Run(3);
    ASSERT_TRUE(SocialNetwork::Current().IsLoggedIn()) << "the social login itself went through";
    EXPECT_FALSE(NetService::Current().InRoom()) << "the room service refused it";
    manager->InviteFriends();
    EXPECT_TRUE(SocialNetwork::Current().sentRequests().empty()) << "an invitation that names no room";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and leaves the rest of the message open.
    EXPECT_EQ(manager->errorMessage().rfind("Login refused", 0), 0u) << manager->errorMessage();
}

/// Invitations opened at 09:30 of the fixture's day, sent some seconds before.
TEST_F(Connection, AnInvitationIsJoinedWhileFreshAndRefusedOnceStale) {
    // Read once, so that the ages below are all measured from the same moment.
    const int now = PhotonConnectionManager::GetUnixTimestampNow();
    // Builds the answer to a request query, with the room's name in its data field.
    auto reply = [](const std::string& data) {
        platform::net::SocialResult r;
        r.rawResult = nlohmann::json{{"id", "5001"}, {"data", data}}.dump();
        return r;
    };
    struct Case {
        int age;
        bool joins;
    };
    // Ages in seconds. The limit includes 180: a stamp of now - 180 still joins, while now - 240
    // is refused.
    for (const Case& c : {Case{0, true}, Case{120, true}, Case{180, true}, Case{240, false}}) {
        SCOPED_TRACE(c.age);
        heard.clear();
        // One manager serves all the ages, so the flag and the error of the previous one are
        // cleared before each.
        Manager().isRoomNameRecievedFromFacebook = false;
        manager->errorMessage("");
        manager->JoinRoomAndUpdateUI(reply(PhotonConnectionManager::PrivateRoomName(now - c.age)));
        EXPECT_EQ(manager->isRoomNameRecievedFromFacebook, c.joins);
        EXPECT_EQ(Heard("link Deep Linking Data Recieved"), c.joins);
        EXPECT_EQ(manager->errorMessage(), c.joins ? "" : "Request Timeout");
        // Holds for the refused age as well: the invitation sets the match type before or
        // regardless of the age check.
        EXPECT_EQ(CentralVariables::MULTIPLAYER_TYPE, CentralVariables::MP_TYPE::PrivateMatch);
    }
    // The stale one opened again goes back to the match menu and counts as played.
    heard.clear();
    // The id moves from the pending field to the list of played matches, so the field is empty
    // afterwards.
    manager->recievedRequestId = "5001";
    manager->JoinRoomAndUpdateUI(reply(PhotonConnectionManager::PrivateRoomName(now - 240)));
    EXPECT_EQ(heard, (std::vector<std::string>{"link OpenMainMenu"}));
    EXPECT_EQ(manager->matchesPlayedIds, (std::vector<std::string>{"5001"}));
    EXPECT_TRUE(manager->recievedRequestId.empty());

    // A failed query and a payload that names no private room are refused.
    heard.clear();
    platform::net::SocialResult failed;
    failed.error = "Unsupported get request";
    manager->JoinRoomAndUpdateUI(failed);
    // Ends in an underscore and a digit like a real name but lacks the private prefix, so it must
    // not become a room to join. It leads to the menu, whereas the failed query leads to the
    // login.
    manager->JoinRoomAndUpdateUI(reply("Lobby/../AnyRoom_1"));
    EXPECT_EQ(heard, (std::vector<std::string>{"link Login", "link OpenMainMenu"}));
}

TEST_F(Connection, AnInvitationWhoseRoomIsGoneSaysSoAndLeadsNowhereAgain) {
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::PrivateMatch;
    Manager();
    // The kit has to finish its start before it can log in, and the login takes time too, hence a
    // run after each.
    SocialNetwork::Current().Init(nullptr);
    Run(0.5f);
    SocialNetwork::Current().LogInWithReadPermissions({"public_profile"}, nullptr);
    Run(0.5f);
    // Puts the manager where a fresh invitation would leave it. Without this flag a private match
    // would create its own room instead of looking for the named one.
    manager->isRoomNameRecievedFromFacebook = true;
    manager->recievedRequestId = "5001";
    // A well-formed name for a room that nobody in this profile hosts, so the join has to fail.
    PhotonConnectionManager::RoomNameToJoin = PhotonConnectionManager::PrivateRoomName(1790000000);
    manager->Connect();
    Run(3);
    EXPECT_FALSE(NetService::Current().InRoom());
    EXPECT_EQ(manager->errorMessage(), "Match not found. Plaease try again");
    // The failed join still uses the invitation up: the flag falls and the id counts as played, so
    // the next Connect() does not chase the same room.
    EXPECT_FALSE(manager->isRoomNameRecievedFromFacebook);
    EXPECT_EQ(manager->matchesPlayedIds, (std::vector<std::string>{"5001"}));
}

TEST_F(Connection, TheInvitationLinkGivesItsLastRequestId) {
    struct Case {
        const char* url;
        bool found;
        const char* id;
    };
    // %2C is an encoded comma, so the first link lists 111 and 222 and the last one wins; when the
    // whole parameter is repeated, the first one wins, giving 444. A parameter with no value or
    // with a second equals sign counts as found but gives no id. Text without a question mark is
    // read as the query itself.
    for (const Case& c : std::vector<Case>{
             {"https://fb.example/app/?request_ids=111%2C222&ref=notif", true, "222"},
             {"https://fb.example/app/?ref=notif&request_ids=333", true, "333"},
             {"https://fb.example/app/?request_ids", true, ""},
             {"https://fb.example/app/?request_ids=1=2", true, ""},
             {"https://fb.example/app/?request_ids=444&request_ids=555", true, "444"},
             {"https://fb.example/app/?ref=notif", false, ""},
             {"request_ids=666", true, "666"},
         }) {
        SCOPED_TRACE(c.url);
        bool found = false;
        EXPECT_EQ(PhotonConnectionManager::LastRequestId(c.url, &found), c.id);
        EXPECT_EQ(found, c.found);
    }
    // An id is digits only, so text from a link cannot add a path or a query of its own to the
    // request made with it.
    EXPECT_TRUE(PhotonConnectionManager::IsRequestId("5001"));
    EXPECT_FALSE(PhotonConnectionManager::IsRequestId("me?fields=email"));
    EXPECT_FALSE(PhotonConnectionManager::IsRequestId("5001/friends"));
    EXPECT_TRUE(PhotonConnectionManager::IsPrivateRoomName("_PrivateRaceRoom_1700000000"));
    EXPECT_FALSE(PhotonConnectionManager::IsPrivateRoomName("_PrivateRaceRoom_"));
    EXPECT_FALSE(PhotonConnectionManager::IsPrivateRoomName("Room1"));
    // This stamp has ten digits like the accepted 1700000000, so it is refused for its value and
    // not its length.
    EXPECT_FALSE(PhotonConnectionManager::IsPrivateRoomName("_PrivateRaceRoom_9999999999")) << "beyond any stamp";
    EXPECT_FALSE(PhotonConnectionManager::IsPrivateRoomName("_PrivateRaceRoom_12a"));
}

// Whether or not a probe had already found the internet (a fresh start has run none), the
// invitation is followed: the menu hands it to the match scene, whose screens join its room.
struct ResumeInMenu : Connection, ::testing::WithParamInterface<bool> {};

// The link, the request and the room have to agree for this to work: the link names request 5001,
// that request's data is the room's name, and the opponent hosts a room of exactly that name.
TEST_P(ResumeInMenu, FollowsTheLinkThatOpenedTheGameIntoTheMatchScene) {
    NetProfile p;
    p.social.appLink = "https://fb.example/app/?request_ids=5001";
    const int now = PhotonConnectionManager::GetUnixTimestampNow();
    p.social.requests = {{"5001", PhotonConnectionManager::PrivateRoomName(now), "Ann", "7", "join me"}};
    PeerPlan plan;
    plan.hostsRoom = PhotonConnectionManager::PrivateRoomName(now);
    p.peer = plan;
    NetService::Current().SetProfile(p);
    // A player who can pay the match's fee.
    PreferenceManager::SetCurrentBalance(Constant::MultiplayerFees);
    Manager();
    // The kit needs a login for its graph queries.
    SocialNetwork::Current().Init(nullptr);
    Run(0.5f);
    SocialNetwork::Current().LogInWithReadPermissions({"public_profile"}, nullptr);
    Run(0.5f);
    // The two scenes hold only what the path needs: an empty menu to start in, and a match scene
    // whose screens do the joining.
    w.content->AddScene("Menu", R"({"objects": []})");
    w.content->AddScene("GamePlayMulti",
                        R"({"objects": [{"name": "MatchScreens", "components": [{"type": "MultiplayerUIController"}]}]})");
    w->LoadScene("Menu");
    w->StepFrames(1);
    ASSERT_EQ(w->activeScene(), "Menu");
    // Fatal, because the lines below go on using the manager.
    ASSERT_TRUE(PhotonConnectionManager::instance) << "the manager outlives scene loads";
    // The type the menu plays under. Connect() would only send the player back to the menu with
    // it, so the match scene has to come first.
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    manager->isInternetAvailable = GetParam();
    // Coming back to the foreground is what makes the manager look at the link, so a pause and a
    // resume stand for opening the game from it.
    w->SendApplicationPause(true);
    w->SendApplicationPause(false);
    Run(2);
    EXPECT_TRUE(Heard("link Deep Linking Data Recieved"));
    EXPECT_EQ(w->activeScene(), "GamePlayMulti") << "the menu plays no match";
    Run(3);
    EXPECT_EQ(CentralVariables::MULTIPLAYER_TYPE, CentralVariables::MP_TYPE::PrivateMatch)
        << "the match screens keep the invitation's match";
    ASSERT_TRUE(NetService::Current().InRoom()) << "the invited player joins the named room";
    EXPECT_EQ(NetService::Current().room()->name, PhotonConnectionManager::PrivateRoomName(now));
    // The opponent is already in the room, so entering it fills it and starts the match.
    EXPECT_TRUE(Heard("start"));
    EXPECT_FALSE(manager->isRoomNameRecievedFromFacebook) << "the invitation is used";
    EXPECT_EQ(manager->matchesPlayedIds, (std::vector<std::string>{"5001"}));
}

// Bool() gives false and then true. The names become part of the test names, where gtest allows
// only letters, digits and underscores, and they have to differ.
INSTANTIATE_TEST_SUITE_P(Connection, ResumeInMenu, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "InternetKnown" : "InternetNotProbedYet");
});

TEST_F(Connection, ResetClearsTheConnectionState) {
    Manager().isConnecting = true;
    manager->isRoomNameRecievedFromFacebook = true;
    manager->recievedRequestId = "1";
    // The room and player names are static and would outlive the manager, so Reset() has to clear
    // them along with its own fields.
    PhotonConnectionManager::RoomNameToJoin = "_PrivateRaceRoom_1";
    PhotonConnectionManager::PlayerName = "Sam";
    // Gives the text something to lose, so that the empty text at the end proves something.
    manager->errorMessage("Request Timeout");
    manager->Reset();
    EXPECT_FALSE(manager->isConnecting);
    EXPECT_FALSE(manager->isRoomNameRecievedFromFacebook);
    EXPECT_EQ(CentralVariables::GAME_TYPE, CentralVariables::gType::none);
    EXPECT_TRUE(PhotonConnectionManager::RoomNameToJoin.empty());
    EXPECT_TRUE(PhotonConnectionManager::PlayerName.empty());
    EXPECT_TRUE(manager->recievedRequestId.empty());
    EXPECT_EQ(text->text, "");
}

// The conversion is static and needs neither world nor fixture. One minute past the epoch gives
// 60.
TEST(PrivateRoomStamp, ClampsTheCalendarAndCountsFrom1970) {
    EXPECT_EQ(PhotonConnectionManager::ToUnixTimestamp(1970, 1, 1, 0, 1), 60);
    // A day beyond the month's end becomes its last day, which depends on the year: 31 February is
    // the 28th in 2026 and the 29th in the leap year 2024.
    EXPECT_EQ(PhotonConnectionManager::ToUnixTimestamp(2026, 2, 31, 0, 0),
              PhotonConnectionManager::ToUnixTimestamp(2026, 2, 28, 0, 0));
    EXPECT_EQ(PhotonConnectionManager::ToUnixTimestamp(2024, 2, 31, 0, 0),
              PhotonConnectionManager::ToUnixTimestamp(2024, 2, 29, 0, 0));
    // Month 14 becomes December of the same year and does not run over into February of the next.
    EXPECT_EQ(PhotonConnectionManager::ToUnixTimestamp(2026, 14, 1, 0, 0),
              PhotonConnectionManager::ToUnixTimestamp(2026, 12, 1, 0, 0));
}

}  // namespace
