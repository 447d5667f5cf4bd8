/*
 * Covers logging in to the simulated social network and following invitations into a private race
 * room. A network profile scripts what the network answers, the social kit is brought up from it,
 * and components such as the login panel and the invitation entry act on the result. Answers
 * arrive only while the world is stepped. The kit, the profile, the stored login and the player's
 * name are shared by the whole process, so tests reset them between cases, and the profile is set
 * before the kit is initialised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"
#include "platform/net/SocialNetwork.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FBInitializer.h"
#include "services/FBManager.h"
#include "services/FacebookDeepLinking.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using platform::net::NetProfile;
using platform::net::NetService;
using platform::net::SocialNetwork;

// Pairs a small test world with a default network profile. The pump added to the world delivers
// the network's answers as time is stepped, so a request checked without a step in between would
// still look unanswered.
class SocialLogin : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        NetService::Current().SetProfile(NetProfile{});
        w->GetOrAddSystem<platform::net::NetServicePump>();
    }
    // The player's name and the room to join are static, so they are reset here before the base
    // fixture is taken down.
    void TearDown() override {
        ResetMultiplayerState();
        GameCoreFixture::TearDown();
    }
    // Returns the ids of all recorded events whatever their kind, in order, so a comparison also
    // catches an event that should not have been sent.
    std::vector<std::string> Designs() {
        std::vector<std::string> out;
        for (const auto& e : events()) out.push_back(e.eventId);
        return out;
    }
    /// The login panel as the menu places it: the login button, and the hidden info button
    /// with its name text and its picture "DP".
    FBManager& Panel() {
        GameObject* root = w->CreateGameObject("SocialLoginPanel");
        loginButton = w->CreateGameObject("LogInButton");
        loginButton->transform().SetParent(&root->transform());
        info = w->CreateGameObject("FBLoggedInInfoButton");
        info->transform().SetParent(&root->transform());
        GameObject* name = w->CreateGameObject("Name");
        name->transform().SetParent(&info->transform());
        name->AddComponent<platform::Text>();
        GameObject* dp = w->CreateGameObject("DP");
        dp->transform().SetParent(&info->transform());
        dp->AddComponent<platform::Image>();
        // Hidden before the panel component is added, so the panel starts in the logged-out state.
        info->SetActive(false);
        auto* panel = root->AddComponent<FBManager>();
        // The two buttons are assigned before the frame below, in which the panel starts. The name
        // text and the picture are not assigned here: the panel finds them itself under the info
        // button, so their names and places in the tree matter.
        panel->LogInButton = loginButton;
        panel->FBLoggedInInfoButton = info;
        w->StepFrames(1);
        return *panel;
    }
    testing_support::TestWorld w;
    GameObject* loginButton = nullptr;
    GameObject* info = nullptr;
};

TEST_F(SocialLogin, TheInitializerReportsEachActivationAndInitialisesOnce) {
    GameObject* o = w->CreateGameObject("FBInitializer");
    o->AddComponent<FBInitializer>();
    // Gives the kit time to come up; the activation is reported after the initialisation, not
    // together with it.
    w->Step(0.5f);
    EXPECT_EQ(Designs(), (std::vector<std::string>{"Facebook:Initialized", "Facebook:ActivateApp"}));
    w->SendApplicationPause(true);
    w->SendApplicationPause(false);
    w->Step(0.5f);
    EXPECT_EQ(Designs(), (std::vector<std::string>{"Facebook:Initialized", "Facebook:ActivateApp", "Facebook:ActivateApp"}))
        << "a resume with the kit up only reports the activation";
    // One activation at the start and one on the resume. The kit's own count must agree with the
    // events, which show a single initialisation.
    EXPECT_EQ(SocialNetwork::Current().activations(), 2);
}

TEST_F(SocialLogin, ThePanelShowsTheLoggedInPlayerAndHandsTheNameToTheMatch) {
    struct Case {
        const char* name;
        bool acceptsLogin, picturesLoad;
        bool loggedIn;
        const char* picture;
    };
    for (const Case& c : std::vector<Case>{{"logged in", true, true, true, "ProfilePicture"},
                                           {"no picture", true, false, true, "PictureNA"},
                                           {"cancelled", false, true, false, ""}}) {
        SCOPED_TRACE(c.name);
        SocialNetwork::ResetCurrent();
        // Each case is a device of its own: none remembers the login of the case before.
        platform::PreferenceStore::Current().DeleteKey(SocialNetwork::kLoginKey);
        // Run again after the stored login is removed, so the preferences are initialised for this
        // case's device.
        PreferenceManager::Initialize();
        NetProfile p;
        p.social.acceptsLogin = c.acceptsLogin;
        p.social.picturesLoad = c.picturesLoad;
        NetService::Current().SetProfile(p);
        // The kit must be up before the panel is built, because the panel logs in through it and
        // does not get a separate initialisation here.
        SocialNetwork::Current().Init(nullptr);
        w->Step(0.5f);
        FBManager& panel = Panel();
        EXPECT_EQ(panel.permissions, (std::vector<std::string>{"public_profile", "email", "user_friends"}));
        panel.LogInFacebook();
        // Longer than the steps elsewhere, because two answers follow one another: first the
        // login, then the picture.
        w->Step(1.5f);
        EXPECT_EQ(info->activeSelf(), c.loggedIn);
        EXPECT_EQ(loginButton->activeSelf(), !c.loggedIn) << "a cancelled login leaves the panel as it was";
        if (c.loggedIn) {
            EXPECT_EQ(PhotonConnectionManager::PlayerName, "Sam Reed");
            // The match gets the full name "Sam Reed", while the panel shows just the first name,
            // "Sam".
            EXPECT_EQ(NetService::Current().nickName, "Sam Reed");
            EXPECT_EQ(panel.username->text, "Sam");
            // If the picture cannot be loaded, the panel falls back to "PictureNA" and the login
            // still counts.
            EXPECT_EQ(panel.img->sprite.name, c.picture);
            EXPECT_EQ(panel.imageURL, "https://graph.example.org/10001/picture.jpg");
            EXPECT_TRUE(PreferenceManager::HasFacebookRegister());
        }
        // Removes the panel, and the frame lets the destruction take effect before the next case
        // builds another one.
        w->Destroy(&panel.gameObject());
        w->StepFrames(1);
        // The names outlive the panel, so they are cleared; otherwise the next case could pass on
        // the name this one left.
        PhotonConnectionManager::PlayerName.clear();
        NetService::Current().nickName.clear();
    }
}

// A device keeps its login across runs: the kit comes up as the store remembers it, and as the
// network profile says only where the store remembers nothing.
TEST_F(SocialLogin, TheKitComesUpLoggedInAsTheStoreRemembersElseAsTheProfileSays) {
    // A null "remembered" means the key is absent, while an empty string means a stored logout.
    // The two lead to different results when the profile says logged in.
    struct Case {
        const char* what;
        bool profileLoggedIn;
        const char* remembered;  // nullptr: nothing stored
        bool loggedIn;
    };
    const Case cases[] = {
        {"a fresh store, a profile logged out", false, nullptr, false},
        {"a fresh store, a profile logged in", true, nullptr, true},
        {"this user's login remembered", false, "10001", true},
        {"another account's login remembered", false, "10002", false},
        {"a logout remembered", true, "", false},
    };
    platform::PreferenceStore& store = platform::PreferenceStore::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SocialNetwork::ResetCurrent();
        store.DeleteKey(SocialNetwork::kLoginKey);
        // Tests the pointer, not the text, so the empty string of the logout case is stored as
        // well.
        if (c.remembered) store.SetString(SocialNetwork::kLoginKey, c.remembered);
        NetProfile p;
        p.social.loggedIn = c.profileLoggedIn;
        NetService::Current().SetProfile(p);
        // The stored login is not applied until the kit has been initialised and its answer has
        // arrived.
        EXPECT_FALSE(SocialNetwork::Current().IsLoggedIn()) << "not before the kit is up";
        SocialNetwork::Current().Init(nullptr);
        w->Step(0.5f);
        EXPECT_EQ(SocialNetwork::Current().IsLoggedIn(), c.loggedIn);
    }

    // What this run does is what the next one finds.
    SocialNetwork::Current().LogInWithReadPermissions({"public_profile"}, nullptr);
    w->Step(0.5f);
    // The user's id is stored, not a yes or no. That is why "10002" left by another account does
    // not log this user in.
    EXPECT_EQ(store.GetString(SocialNetwork::kLoginKey), "10001");
    SocialNetwork::Current().LogOut();
    EXPECT_TRUE(store.HasKey(SocialNetwork::kLoginKey));
    // A logout keeps the key with an empty value. Deleting it would let the profile decide on the
    // next run and could log the player in again. The default "unset" tells an empty value from a
    // missing key.
    EXPECT_EQ(store.GetString(SocialNetwork::kLoginKey, "unset"), "");
}

TEST_F(SocialLogin, AnInvitationLinkStoresTheRoomLogsInAndGoesToTheMenu) {
    // The invitation ends by loading the menu, so the world needs a scene of that name.
    w.content->AddScene("Menu", R"({"objects": []})");
    NetProfile p;
    // "%2C" is an encoded comma, so the link carries the ids 5001 and 5002. Just 5002 exists in
    // the profile, and the component must decode the list and pick its last entry.
    p.social.appLink = "https://fb.example/app/?request_ids=5001%2C5002";
    p.social.requests = {{"5002", "_PrivateRaceRoom_1790000000", "Ann", "7", "join me"}};
    NetService::Current().SetProfile(p);
    SocialNetwork::Current().Init(nullptr);
    w->Step(0.5f);
    // Logs in before the invitation entry exists, so the component meets a player who is already
    // logged in.
    SocialNetwork::Current().LogInWithReadPermissions({"public_profile"}, nullptr);
    w->Step(0.5f);
    GameObject* o = w->CreateGameObject("InvitationEntry");
    o->AddComponent<FacebookDeepLinking>();
    // Two seconds cover the chain of answers: the app link, the request behind it, and then the
    // load of the menu.
    w->Step(2);
    const std::vector<std::string>& paths = SocialNetwork::Current().graphPaths();
    ASSERT_FALSE(paths.empty());
    // The first graph call already asks for the chosen request, so the older id was not tried
    // before it.
    EXPECT_EQ(paths.front(), "/5002") << "the last of the ids";
    EXPECT_EQ(PhotonConnectionManager::RoomNameToJoin, "_PrivateRaceRoom_1790000000");
    EXPECT_EQ(PhotonConnectionManager::PlayerName, "Sam Reed");
    ASSERT_TRUE(NetService::Current().authValues);
    // The network is given the user's id as its user name, not the name shown to other players.
    EXPECT_EQ(NetService::Current().authValues->parameters.at("username"), "10001");
    EXPECT_EQ(w->activeScene(), "Menu");
}

TEST_F(SocialLogin, AnInvitationThatNamesNoPrivateRoomIsNotFollowed) {
    NetProfile p;
    p.social.appLink = "https://fb.example/app/?request_ids=5001";
    // The request exists and can be read, but its room lacks the "_PrivateRaceRoom_" beginning
    // seen in the followed invitation, so the name alone decides the outcome.
    p.social.requests = {{"5001", "SomeoneElsesRoom", "Ann", "7", ""}};
    NetService::Current().SetProfile(p);
    SocialNetwork::Current().Init(nullptr);
    w->Step(0.5f);
    SocialNetwork::Current().LogInWithReadPermissions({"public_profile"}, nullptr);
    w->Step(0.5f);
    w->CreateGameObject("InvitationEntry")->AddComponent<FacebookDeepLinking>();
    w->Step(2);
    // Neither a room nor login values for the network may be left behind, since either would carry
    // over into a later match.
    EXPECT_TRUE(PhotonConnectionManager::RoomNameToJoin.empty());
    EXPECT_FALSE(NetService::Current().authValues);
}

/// Two games on one machine as two users of the social network, one after the other in this
/// process: each is a fresh kit of its user, logged in, on the shared request folder.
class RequestFolder : public SocialLogin {
protected:
    // Switches the process to another user by replacing the kit. The folder is attached before the
    // kit comes up. The explicit login is needed because the store may still remember the previous
    // user, and a login remembered for another account leaves this one logged out.
    void As(const std::string& user) {
        SocialNetwork::ResetCurrent();
        NetProfile p;
        p.social.userId = user;
        p.social.firstName = user == "10001" ? "Sam" : "Ann";
        NetService::Current().SetProfile(p);
        std::string problem;
        ASSERT_TRUE(SocialNetwork::Current().UseRequestFolder(dir / "requests", problem)) << problem;
        SocialNetwork::Current().Init(nullptr);
        w->Step(0.5f);
        SocialNetwork::Current().LogInWithReadPermissions({"public_profile"}, nullptr);
        w->Step(0.5f);
    }
    // Turns a call with a callback into a plain return value: it passes a callback that copies the
    // result, then steps the world. The result starts with the error "no answer", so a callback
    // that does not run within the half second shows up as that text.
    platform::net::SocialResult Answer(const std::function<void(SocialNetwork::Done)>& ask) {
        platform::net::SocialResult out;
        out.error = "no answer";
        ask([&](const platform::net::SocialResult& r) { out = r; });
        w->Step(0.5f);
        return out;
    }
    std::string Link() {
        return Answer([](SocialNetwork::Done d) { SocialNetwork::Current().GetAppLink(std::move(d)); }).rawResult;
    }
    platform::net::SocialResult Get(const std::string& path) {
        return Answer([&](SocialNetwork::Done d) { SocialNetwork::Current().GraphGet(path, std::move(d)); });
    }
    // Sends an invitation whose data is the room name and returns the id from the answer. Parsing
    // runs without exceptions, so malformed text gives a value that is not an object, and the
    // function returns an empty string.
    std::string Send(const std::string& room) {
        platform::net::SocialAppRequest request;
        request.data = room;
        request.message = "join me";
        const auto r = Answer([&](SocialNetwork::Done d) { SocialNetwork::Current().AppRequest(request, std::move(d)); });
        EXPECT_TRUE(r.ok()) << r.error;
        const nlohmann::json j = nlohmann::json::parse(r.rawResult, nullptr, false);
        return j.is_object() && j.contains("request") ? j["request"].get<std::string>() : std::string();
    }
    void SetUp() override {
        SocialLogin::SetUp();
        // The request folder is a subfolder of the temporary one, which lets a test put a file
        // beside it, outside the folder the kit is given.
        std::filesystem::create_directory(dir / "requests");
    }
    testsupport::TempDir dir;
};

TEST_F(RequestFolder, AnInvitationSentByOneUserOpensTheOthersGame) {
    As("10001");
    const std::string first = Send("_PrivateRaceRoom_1790000000");
    // The id is the sender's user id, an underscore and a running number, and it also names the
    // file.
    EXPECT_EQ(first, "10001_1");
    EXPECT_TRUE(std::filesystem::exists(dir / "requests" / "10001_1.json"));
    // The folder now holds a request, but its sender is the current user, so no link is offered.
    EXPECT_EQ(Link(), "") << "nobody invites themselves";

    As("10002");
    EXPECT_EQ(Link(), "https://pranklore.example.org/app/?request_ids=10001_1");
    const platform::net::SocialResult r = Get("/10001_1");
    ASSERT_TRUE(r.ok()) << r.error;
    const nlohmann::json j = nlohmann::json::parse(r.rawResult);
    EXPECT_EQ(j["data"], "_PrivateRaceRoom_1790000000");
    EXPECT_EQ(j["from"]["id"], "10001");
    // The request was sent without naming a receiver; whoever reads it is entered as one.
    EXPECT_EQ(j["to"]["id"], "10002");

    As("10001");
    const std::string second = Send("_PrivateRaceRoom_1790000060");
    // The kit was rebuilt in between, so the number cannot come from its memory. It continues from
    // what the folder holds: after 10001_1 comes 10001_2.
    EXPECT_EQ(second, "10001_2") << "a fresh id beside the first one";
    As("10002");
    // The order matters because the invitation entry follows the last id in the link, which takes
    // the player to the newest room.
    EXPECT_EQ(Link(), "https://pranklore.example.org/app/?request_ids=10001_1%2C10001_2") << "the newest last";
}

TEST_F(RequestFolder, WhatCannotBeReadIsAnErrorAndNoFileOutsideIsReached) {
    const auto write = [&](const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; };
    // Complete and well formed, so when it cannot be fetched the reason is its place and not its
    // content.
    const std::string valid =
        R"({"id": "escape", "data": "_PrivateRaceRoom_1", "message": "", "from": {"id": "7", "name": "Eve"}, "created": 1})";
    write(dir / "escape.json", valid);
    write(dir / "requests" / "7_1.json", "not json");
    // Valid JSON, but the id inside, 7_3, does not match the file name 7_2, and that alone makes
    // it malformed.
    write(dir / "requests" / "7_2.json", R"({"id": "7_3", "data": "_PrivateRaceRoom_1", "message": "",
                                             "from": {"id": "7", "name": "Eve"}, "created": 1})");
    // Here the id matches, but the data is a number instead of a string and the sender has no
    // name.
    write(dir / "requests" / "7_4.json", R"({"id": "7_4", "data": 12, "message": "", "from": {"id": "7"}, "created": 1})");
    As("10002");
    EXPECT_EQ(Link(), "") << "no request in the folder can be read";
    // The messages tell three situations apart: a file that exists but cannot be used, an id with
    // no file, and a path that is not a plain request id. The path leading to the parent folder is
    // refused by its form, so the answer does not reveal whether the file exists.
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"/7_1", "The app request 7_1 is malformed"},
        {"/7_2", "The app request 7_2 is malformed"},
        {"/7_4", "The app request 7_4 is malformed"},
        {"/7_9", "No app request 7_9"},
        {"/../escape", "Unsupported get request"},
        {"/", "Unsupported get request"},
    };
    for (const auto& c : cases) {
        const platform::net::SocialResult r = Get(c.path);
        EXPECT_FALSE(r.ok()) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
    }
    std::string problem;
    // A separate kit, so the attempts below do not change the folder of the current one.
    SocialNetwork other;
    // The path exists but is a file. A path that does not exist is refused too, instead of being
    // created.
    EXPECT_FALSE(other.UseRequestFolder(dir / "escape.json", problem));
    EXPECT_EQ(problem, "not a folder");
    EXPECT_FALSE(other.UseRequestFolder(dir / "missing", problem));
}

}  // namespace
