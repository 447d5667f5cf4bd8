// The invitation entry played through the runner, as a friend's link opens the game: the link
// names an app request whose room a friend holds, and the entry goes through the menu into the
// match scene and that room. The device keeps its social login across runs in the store.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "multiplayer/PhotonConnectionManager.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::Runner;
using testsupport::RunResult;

/// The name of a private room made `minutes` ago, as the friend's game names it.
std::string RoomNameMadeAgo(int minutes) {
    const std::time_t then = std::time(nullptr) - minutes * 60;
    std::tm local{};
    localtime_r(&then, &local);
    return PhotonConnectionManager::PrivateRoomName(PhotonConnectionManager::ToUnixTimestamp(
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min));
}

/// The name of a private room made now.
std::string FreshRoomName() { return RoomNameMadeAgo(0); }

/// A network profile: the friend's room (unless it is gone), the request naming it, the link
/// that names the request.
std::filesystem::path InvitedProfile(const testsupport::TempDir& temp, const std::string& name, const std::string& room,
                                     bool loggedIn, bool acceptsLogin, const std::string& linkedId = "5001",
                                     bool roomGone = false) {
    nlohmann::json rooms = nlohmann::json::array();
    if (!roomGone) rooms.push_back({{"name", room}, {"players", 1}, {"maxPlayers", 2}, {"open", true}, {"visible", false}});
    const nlohmann::json profile = {
        {"rooms", rooms},
        {"social",
         {{"loggedIn", loggedIn},
          {"acceptsLogin", acceptsLogin},
          {"requests", {{{"id", "5001"}, {"data", room}, {"from", {{"name", "Ann Cole"}, {"id", "10002"}}}}}},
          {"appLink", "https://pranklore.example.org/app/?request_ids=" + linkedId}}}};
    const std::filesystem::path file = temp / (name + ".json");
    testsupport::WriteBytes(file, profile.dump());
    return file;
}

RunResult PlayEntry(const std::filesystem::path& profile, const std::filesystem::path& store, int seconds = 20,
                    const std::string& more = "", bool consentAnswered = true) {
    // A player who can pay the match's fee (short of it, an invitation stops in the menu) and,
    // unless the run answers it, answered the privacy panel on an earlier start.
    const std::string save = consentAnswered ? testsupport::ConsentAnsweredSave(store) : "--save " + store.string();
    const RunResult coins = Runner("prefs " + save + " set CURRENTBALANCE 50 --int");
    EXPECT_EQ(coins.code, 0) << coins.out;
    return Runner("play --scene InvitationEntry --seconds " + std::to_string(seconds) + " --network " + profile.string() +
                  " " + save + more);
}

/// Where `line` stands in the timeline, after `from`; npos when it is not there.
std::size_t Find(const RunResult& r, const std::string& line, std::size_t from = 0) { return r.out.find(line, from); }

TEST(InvitationEntryRun, ALinkWithARequestGoesThroughTheMenuIntoTheMatchAndTheRoomItNames) {
    struct Case {
        const char* what;
        bool loggedIn;
        bool acceptsLogin;
        const char* linkedId;
        const char* why;  // nullptr: it joins
    };
    const Case cases[] = {
        {"logged in on this device", true, false, "5001", nullptr},
        {"logged out: it logs in first", false, true, "5001", nullptr},
        {"logged out, and the login is refused", false, false, "5001", "Log in to join your friend's match."},
        {"a request the network no longer holds", true, false, "5009", "The invitation could not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir temp;
        const std::string room = FreshRoomName();
        const std::filesystem::path profile = InvitedProfile(temp, "invited", room, c.loggedIn, c.acceptsLogin, c.linkedId);
        const RunResult r = PlayEntry(profile, temp / "prefs.db");
        ASSERT_EQ(r.code, 0) << r.out;
        const std::size_t menu = Find(r, "scene     Menu");
        ASSERT_NE(menu, std::string::npos) << r.out;
        if (!c.why) {
            const std::size_t match = Find(r, "scene     GamePlayMulti", menu);
            ASSERT_NE(match, std::string::npos) << "the menu goes on into the match:\n" << r.out;
            EXPECT_NE(Find(r, "in room " + room, match), std::string::npos) << "and into the friend's room:\n" << r.out;
        } else {
            const std::size_t why = Find(r, std::string("toast     ") + c.why);
            EXPECT_NE(why, std::string::npos) << "it says why it goes no further:\n" << r.out;
            EXPECT_LT(why, menu) << r.out;
            EXPECT_EQ(Find(r, "scene     GamePlayMulti"), std::string::npos) << r.out;
        }
    }
}

// Opened plainly, or through a link that names no request of someone else: there is nothing to
// follow, and the entry, which has no screen of its own, says so and goes on to the menu.
TEST(InvitationEntryRun, ALinkWithNothingInItSaysSoAndGoesOnToTheMenu) {
    struct Case {
        const char* what;
        bool folder;          // --app-requests given
        bool ownRequest;      // the folder holds a request the player sent
        const char* appLink;  // the link of the network profile; nullptr: no profile
    };
    const Case cases[] = {
        {"no request folder and no link", false, false, nullptr},
        {"an empty request folder", true, false, nullptr},
        {"only the player's own request in the folder", true, true, nullptr},
        {"a link without request ids", false, false, "https://pranklore.example.org/app/?ref=bookmark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir temp;
        std::string more;
        if (c.folder) {
            std::filesystem::create_directory(temp / "requests");
            more += " --app-requests " + (temp / "requests").string();
        }
        if (c.ownRequest) {
            const nlohmann::json own = {{"id", "10001_1"},
                                        {"data", FreshRoomName()},
                                        {"message", "join me"},
                                        {"from", {{"name", "Sam Reed"}, {"id", "10001"}}},
                                        {"created", 1790000000000}};
            testsupport::WriteBytes(temp / "requests" / "10001_1.json", own.dump());
        }
        if (c.appLink) {
            testsupport::WriteBytes(temp / "network.json", nlohmann::json{{"social", {{"appLink", c.appLink}}}}.dump());
            more += " --network " + (temp / "network.json").string();
        }
        const RunResult r = Runner("play --scene InvitationEntry --seconds 8 " +
                                   testsupport::ConsentAnsweredSave(temp / "prefs.db") + more);
        ASSERT_EQ(r.code, 0) << r.out;
        const std::size_t why = Find(r, "toast     The link holds no invitation.");
        ASSERT_NE(why, std::string::npos) << "it says why:\n" << r.out;
        EXPECT_NE(Find(r, "scene     Menu", why), std::string::npos) << "and goes on to the menu:\n" << r.out;
        EXPECT_EQ(Find(r, "scene     GamePlayMulti"), std::string::npos) << r.out;
    }
}

TEST(InvitationEntryRun, ALoginMadeInOneRunHoldsInTheNextFromTheStore) {
    testsupport::TempDir temp;
    const std::filesystem::path store = temp / "prefs.db";
    const std::string room = FreshRoomName();
    // The first run logs in on the menu's panel; the next one's dialog would be refused.
    const std::filesystem::path script = temp / "log_in.json";
    testsupport::WriteBytes(script, R"([
      {"waitFor": "GDPR/GDPR_Panel/AcceptButton"}, {"click": "GDPR/GDPR_Panel/AcceptButton"},
      {"waitFor": "SocialLoginPanel/LogInButton"}, {"wait": 1.0}, {"click": "SocialLoginPanel/LogInButton"},
      {"waitFor": "SocialLoginPanel/FBLoggedInInfoButton"}])");
    const RunResult first = Runner("play --seconds 20 --script " + script.string() + " --network " +
                                   InvitedProfile(temp, "plain", room, false, true).string() + " --save " + store.string());
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_EQ(Find(first, "script    not ended"), std::string::npos) << first.out;

    const RunResult next = PlayEntry(InvitedProfile(temp, "refusing", room, false, false), store);
    ASSERT_EQ(next.code, 0) << next.out;
    EXPECT_EQ(Find(next, "Log in to join"), std::string::npos) << next.out;
    const std::size_t match = Find(next, "scene     GamePlayMulti");
    ASSERT_NE(match, std::string::npos) << next.out;
    EXPECT_NE(Find(next, "in room " + room, match), std::string::npos) << next.out;

    // Without the first run's store, the same refusing dialog leads nowhere.
    testsupport::TempDir other;
    const RunResult fresh = PlayEntry(InvitedProfile(other, "refusing", room, false, false), other / "prefs.db");
    EXPECT_EQ(Find(fresh, "scene     GamePlayMulti"), std::string::npos) << fresh.out;
}

TEST(InvitationEntryRun, AnInvitationThatLeadsToNoMatchSaysWhyAndLeavesThePlayerInTheMenu) {
    struct Case {
        const char* what;
        int madeMinutesAgo;
        bool roomGone;
        const char* why;
        bool reachesTheMatchScene;
    };
    const Case cases[] = {
        // The friend's room closed before the invitation was opened: its join by name fails.
        {"its room is gone", 0, true, "Match not found. Plaease try again", true},
        // Made ten minutes ago: refused as too old before any room is looked for.
        {"it is too old", 10, false, "Request Timeout", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir temp;
        const std::string room = RoomNameMadeAgo(c.madeMinutesAgo);
        const std::filesystem::path profile = InvitedProfile(temp, "invited", room, true, false, "5001", c.roomGone);
        // Long enough for the search's 30 s to have ended in a match against the bot.
        const RunResult r = PlayEntry(profile, temp / "prefs.db", 50);
        ASSERT_EQ(r.code, 0) << r.out;
        const std::size_t menu = Find(r, "scene     Menu");
        ASSERT_NE(menu, std::string::npos) << r.out;
        std::size_t from = menu;
        if (c.reachesTheMatchScene) {
            const std::size_t match = Find(r, "scene     GamePlayMulti", menu);
            ASSERT_NE(match, std::string::npos) << "the invitation is followed into the match scene:\n" << r.out;
            from = Find(r, "scene     Menu", match);
            ASSERT_NE(from, std::string::npos) << "and back to the menu:\n" << r.out;
        } else {
            EXPECT_EQ(Find(r, "scene     GamePlayMulti"), std::string::npos) << r.out;
        }
        EXPECT_NE(Find(r, std::string("toast     ") + c.why, from), std::string::npos)
            << "the menu says why:\n" << r.out;
        EXPECT_EQ(Find(r, "Multiplayer:Connect:MatchNotFound"), std::string::npos) << "no bot stands in for the friend:\n"
                                                                                   << r.out;
        EXPECT_EQ(Find(r, "Multiplayer:MatchStart"), std::string::npos) << r.out;
    }
}

TEST(InvitationEntryRun, AFirstPlayInvitedIntoAMatchLeavesTheStoryInTheMenuForTheNextFirstPlay) {
    testsupport::TempDir temp;
    const std::filesystem::path store = temp / "prefs.db";
    const std::string room = FreshRoomName();
    // A fresh install: the menu the invitation goes through shows the story. Over the match
    // screens, the player tries the story's next button.
    const std::filesystem::path overTheMatch = temp / "over_the_match.json";
    testsupport::WriteBytes(overTheMatch, R"([
      {"click": "GDPR/GDPR_Panel/AcceptButton", "ifShown": true}, {"waitFor": "StoryBoard/NextButton"},
      {"waitFor": "MatchSet/MatchScreens/ConnectingPopup"}, {"wait": 0.5}, {"click": "StoryBoard/NextButton"}])");
    const RunResult r = PlayEntry(InvitedProfile(temp, "invited", room, true, false), store, 20,
                                  " --script " + overTheMatch.string(), false);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(Find(r, "script    not ended"), std::string::npos) << "the menu showed the story:\n" << r.out;
    const std::size_t match = Find(r, "scene     GamePlayMulti");
    ASSERT_NE(match, std::string::npos) << r.out;
    EXPECT_NE(Find(r, "no object at StoryBoard/NextButton", match), std::string::npos)
        << "the story is not over the match:\n" << r.out;
    EXPECT_EQ(Find(r, "Today she took my comic", match), std::string::npos) << "its page did not turn:\n" << r.out;

    // The story was never finished: the next start's menu shows it again. The privacy panel
    // was answered in the first start.
    const std::filesystem::path nextStart = temp / "next_start.json";
    testsupport::WriteBytes(nextStart, R"([{"waitFor": "StoryBoard/NextButton"}])");
    const RunResult next = Runner("play --seconds 20 --script " + nextStart.string() + " --network " +
                                  InvitedProfile(temp, "plain", room, true, false, "").string() + " --save " + store.string());
    ASSERT_EQ(next.code, 0) << next.out;
    EXPECT_EQ(Find(next, "script    not ended"), std::string::npos) << "the next first play shows the story:\n" << next.out;
}

}  // namespace
