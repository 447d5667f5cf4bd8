#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Math.h"

namespace platform::net {

/// Where the local client stands with the room service.
PL_ENUM(NetState, Disconnected = 0, Connecting = 1, ConnectedToMaster = 2, JoinedLobby = 3, Joining = 4,
        Joined = 5)

/// Who runs a remote call. All runs it here at once and on the others; the ViaServer forms run
/// it everywhere, here too, once the server has relayed it.
PL_ENUM(RpcTarget, All = 0, Others = 1, MasterClient = 2, AllBuffered = 3, OthersBuffered = 4, AllViaServer = 5,
        AllBufferedViaServer = 6)

/// Why a connection ended or never came up.
PL_ENUM(DisconnectCause, None = 0, ExceptionOnConnect = 1, ServerTimeout = 2, ClientTimeout = 3,
        DisconnectByServer = 4, DisconnectByClient = 5, MaxCcuReached = 6, InvalidAuthentication = 7,
        CustomAuthenticationFailed = 8)

/// The kinds of custom authentication the service accepts.
PL_ENUM(AuthType, None = 0, Custom = 1, Facebook = 2)

/// One value of a remote call or of instantiation data, as the service serialises it.
using NetValue = std::variant<int, float, bool, std::string>;
using NetArgs = std::vector<NetValue>;

/// The value as plain text: 10, 15, True, word.
std::string NetValueText(const NetValue& value);

/// Error codes of refused room operations.
namespace NetErrorCode {
inline constexpr short GameDoesNotExist = 32758;
inline constexpr short NoRandomMatchFound = 32760;
inline constexpr short GameClosed = 32764;
inline constexpr short GameFull = 32765;
inline constexpr short GameIdAlreadyExists = 32766;
}  // namespace NetErrorCode

/// A player in the current room.
struct NetPlayer {
    int actorNumber = 0;
    std::string nickName;
    /// Empty unless the room publishes user ids.
    std::string userId;
    bool isLocal = false;
    bool isMasterClient = false;
};

/// What a room is created with.
struct RoomOptions {
    /// 0: no limit.
    int maxPlayers = 0;
    bool isVisible = true;
    bool isOpen = true;
    bool publishUserId = false;
    /// A leaving player's networked objects are removed from the room.
    bool cleanupCacheOnLeave = true;
    std::map<std::string, NetValue> customProperties;
};

/// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool removedFromList = false;
    std::map<std::string, NetValue> customProperties;
};

/// Custom authentication sent with the next connection.
struct AuthValues {
    AuthType authType = AuthType::None;
    std::string userId;
    std::map<std::string, std::string> parameters;
    void AddAuthParameter(const std::string& key, const std::string& value) { parameters[key] = value; }
    bool operator==(const AuthValues&) const = default;
};

/// Who sent a remote call that is being run, and when it was sent.
struct RpcInfo {
    int sender = 0;
    double sentAt = 0;
};

/// A remote call the local client sent, as tests and the timeline read it.
struct SentRpc {
    double time = 0;
    int viewId = 0;
    std::string method;
    RpcTarget target = RpcTarget::All;
    NetArgs args;
};

/// A networked creation the local client made.
struct SentInstantiation {
    double time = 0;
    std::string templateName;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    int group = 0;
    NetArgs data;
    std::vector<int> viewIds;
};

}  // namespace platform::net
