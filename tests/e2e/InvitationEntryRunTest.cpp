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

/// The name of a private room made now, as the friend's game makes it.
std::string FreshRoomName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return PhotonConnectionManager::PrivateRoomName(PhotonConnectionManager::ToUnixTimestamp(
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min));
}

/// A network profile: the friend's room, the request naming it, the link that names the request.
std::filesystem::path InvitedProfile(const testsupport::TempDir& temp, const std::string& name, const std::string& room,
                                     bool loggedIn, bool acceptsLogin, const std::string& linkedId = "5001") {
    const nlohmann::json profile = {
        {"rooms", {{{"name", room}, {"players", 1}, {"maxPlayers", 2}, {"open", true}, {"visible", false}}}},
        {"social",
         {{"loggedIn", loggedIn},
          {"acceptsLogin", acceptsLogin},
          {"requests", {{{"id", "5001"}, {"data", room}, {"from", {{"name", "Ann Cole"}, {"id", "10002"}}}}}},
          {"appLink", "https://pranklore.example.org/app/?request_ids=" + linkedId}}}};
    const std::filesystem::path file = temp / (name + ".json");
    testsupport::WriteBytes(file, profile.dump());
    return file;
}

RunResult PlayEntry(const std::filesystem::path& profile, const std::filesystem::path& store) {
    return Runner("play --scene InvitationEntry --seconds 20 --network " + profile.string() + " --save " + store.string());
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

}  // namespace
