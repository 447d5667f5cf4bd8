#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/net/NetRecords.h"

namespace platform::net {

/// A remote call the simulated peer makes, `after` seconds after the moment its list starts.
/// `view` names the network view it goes through: a view id ("1001"), "avatar" (the first
/// object the peer created over the network) or the name of the object that holds the view.
struct PeerCall {
    double after = 0;
    std::string view = "avatar";
    std::string method;
    NetArgs args;
};

/// How the peer answers a call it receives: its own calls, timed from the receipt.
struct PeerAnswer {
    std::string method;
    std::vector<PeerCall> calls;
};

/// An object the peer creates over the network, `after` seconds after it entered the room.
struct PeerSpawn {
    double after = 0;
    std::string templateName;
    Vector3 position{0, 0, 0};
    Vector3 euler{0, 0, 0};
    NetArgs data;
};

/// Where the peer's avatar is seen, `after` seconds after it entered the room.
struct PeerMove {
    double after = 0;
    Vector3 position{0, 0, 0};
    Vector3 euler{0, 0, 0};
};

/// The other player, as the service plays it.
struct PeerPlan {
    std::string nickName = "Rival";
    std::string userId = "rival";
    /// Waits alone in an open, listed room of this name (2 players) from the start.
    std::string hostsRoom;
    /// Joins the local player's room this many seconds after the local player entered it.
    std::optional<double> joinsAfter;
    /// Joins rooms the lobby does not list too, as an invited friend does by name.
    bool byName = false;
    /// Timed from the moment both are in the room.
    std::vector<PeerCall> calls;
    std::vector<PeerAnswer> answers;
    std::vector<PeerSpawn> spawns;
    std::vector<PeerMove> moves;
    /// Leaves the room this many seconds after both were in it.
    std::optional<double> leavesAfter;
    /// Drops off the network this many seconds after both were in the room: it sends and
    /// answers nothing from then, and the room sees it leave once the server's timeout ends.
    std::optional<double> disconnectsAfter;
};

/// One app request the social network holds for this user.
struct SocialRequestInfo {
    std::string id;
    /// The payload: for an invitation, the name of the room to join.
    std::string data;
    std::string fromName;
    std::string fromId;
    std::string message;
};

/// How the social network answers.
struct SocialProfile {
    bool initializes = true;
    /// How long each answer takes.
    double seconds = 0.2;
    /// The player confirms the login dialog.
    bool acceptsLogin = true;
    /// The device kept this user's login from before: the kit is logged in once initialised,
    /// unless the preference store remembers a later logout (SocialNetwork).
    bool loggedIn = false;
    std::string userId = "10001";
    std::string firstName = "Sam";
    std::string lastName = "Reed";
    std::string email = "sam@example.org";
    std::string picture = "https://graph.example.org/10001/picture.jpg";
    bool picturesLoad = true;
    std::vector<SocialRequestInfo> requests;
    /// The link that opened the application; empty when it was opened plainly.
    std::string appLink;
};

/// How the network around this device behaves. Read from a JSON file (content/network/):
///
///   {"internet": true, "latency": 0.05, "region": "eu",
///    "connect": {"seconds": 0.5, "fails": false, "cause": "ExceptionOnConnect", "dropsAfter": 30},
///    "auth": {"accepts": true, "message": "..."},
///    "rooms": [{"name": "Busy", "players": 2, "maxPlayers": 2, "open": true, "visible": true}],
///    "peer": {"nickName": "Rival", "joinsAfter": 3, "calls": [{"after": 1, "view": "avatar",
///             "method": "SendData", "args": [10, "word", 15.0, true]}], "leavesAfter": 20,
///             "disconnectsAfter": 30},
///    "social": {"initializes": true, "seconds": 0.2, "acceptsLogin": true, "loggedIn": false,
///               "user": {"id": "10001", "first_name": "Sam", "last_name": "Reed", "email": "...",
///                        "picture": "https://..."}, "picturesLoad": true,
///               "requests": [{"id": "5001", "data": "_PrivateRaceRoom_1700000000", "from": {"name": "Ann", "id": "7"}}],
///               "appLink": "https://example.org/?request_ids=5001"}}
///
/// Every key is optional. The default: online, connected after 0.5 s, and nobody else online.
struct NetProfile {
    /// Whether web requests and connections reach anything.
    bool internet = true;
    /// One way, server to client, in seconds.
    double latency = 0.05;
    std::string region = "eu";
    double connectSeconds = 0.5;
    bool connectFails = false;
    DisconnectCause failCause = DisconnectCause::ExceptionOnConnect;
    /// The connection is lost this long after it came up.
    std::optional<double> dropsAfter;
    bool authAccepts = true;
    std::string authMessage = "Authentication failed";
    /// Rooms that other players hold; they never change.
    std::vector<RoomInfo> rooms;
    std::optional<PeerPlan> peer;
    SocialProfile social;

    /// No internet: probes fail and connections never come up.
    static NetProfile Offline();
    static std::optional<NetProfile> Parse(const Json& json, const std::string& file, std::vector<LoadError>& errors);
    static std::optional<NetProfile> Load(const std::filesystem::path& file, std::vector<LoadError>& errors);
};

/// Lets `pranklore validate` check every network profile under content/network/.
void RegisterNetProfileAssets();

}  // namespace platform::net
