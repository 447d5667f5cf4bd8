#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Math.h"
#include "platform/net/NetRecords.h"

// The room protocol's frames, shared by the room server and the game's client. A frame is a
// one-byte message tag followed by typed fields: each field is a one-byte type and its value
// (int32, bool, float32, a length-prefixed UTF-8 string, a vector3, a quaternion, or a list of
// fields). Numbers are little-endian. Every limit is an error, never a truncation, and the
// decoder never reads past the bytes it is given.
namespace platform::net::wire {

/// Bumped whenever a frame's layout changes; the hello carries it.
inline constexpr int kProtocolVersion = 1;
/// The largest frame either side sends or accepts (the transport's own limit is set to match).
inline constexpr std::size_t kMaxFrameBytes = 64 * 1024;
/// Room, player, template, method and property names, versions and user ids.
inline constexpr std::size_t kMaxNameBytes = 64;
/// String arguments of remote calls and property values, and authentication values.
inline constexpr std::size_t kMaxStringBytes = 1024;
inline constexpr std::size_t kMaxArgs = 16;
inline constexpr std::size_t kMaxProperties = 16;
/// View ids one networked creation may claim.
inline constexpr std::size_t kMaxViewIds = 16;
/// Players a room holds at most (a join frame lists them).
inline constexpr int kMaxRoomPlayers = 16;
/// Rooms one room-list frame carries; more are left out of the listing, not cut mid-room.
inline constexpr std::size_t kMaxListedRooms = 256;
/// Authentication parameters ("username", "token").
inline constexpr std::size_t kMaxAuthParams = 4;

/// Why a frame was refused.
PL_ENUM(FrameError, None = 0, Empty = 1, TooLarge = 2, UnknownTag = 3, Truncated = 4, WrongFieldType = 5,
        StringTooLong = 6, InvalidUtf8 = 7, NotFinite = 8, BadBool = 9, TooManyArgs = 10, TooManyProperties = 11,
        ListTooLong = 12, TrailingBytes = 13, BadValue = 14)

/// Operations a refused room request names.
PL_ENUM(RoomOp, Create = 0, Join = 1, JoinRandom = 2)

/// Why a player left a room, as the others are told.
PL_ENUM(LeaveReason, Left = 0, Dropped = 1, TimedOut = 2, ProtocolError = 3)

/// Codes of a refused or closed connection.
namespace CloseCode {
inline constexpr int ProtocolMismatch = 4001;
inline constexpr int AuthenticationFailed = 4002;
inline constexpr int MalformedFrame = 4003;
inline constexpr int RateLimited = 4004;
inline constexpr int ServerFull = 4005;
inline constexpr int HelloExpected = 4006;
inline constexpr int TimedOut = 4007;
/// A hello whose version or nickname holds control characters.
inline constexpr int InvalidHello = 4008;
/// A frame over kMaxFrameBytes.
inline constexpr int FrameTooLarge = 4009;
/// More was waiting to go to the client than the server keeps for one peer.
inline constexpr int SendQueueFull = 4010;
}  // namespace CloseCode

using Properties = std::map<std::string, NetValue>;

// Client to server.
struct Hello {
    int protocol = kProtocolVersion;
    std::string gameVersion;
    std::string nickName;
    int authType = 0;
    std::string userId;
    /// "username", "token"; never logged or relayed.
    std::map<std::string, std::string> authParams;
};
struct JoinLobby {};
struct LeaveLobby {};
struct CreateRoom {
    std::string name;
    RoomOptions options;
};
struct JoinRoom {
    std::string name;
};
struct JoinRandom {
    int expectedMaxPlayers = 0;
    Properties expected;
};
struct LeaveRoom {};
struct SetRoomFlags {
    bool open = true;
    bool visible = true;
    bool removedFromList = false;
};
struct Instantiate {
    std::string templateName;
    std::vector<int> viewIds;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    int group = 0;
    NetArgs data;
};
struct Destroy {
    int viewId = 0;
};
struct Rpc {
    int viewId = 0;
    std::string method;
    int target = 0;
    NetArgs args;
};
struct Transform {
    int viewId = 0;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};
struct Ping {
    int seq = 0;
};
struct SetPlayerProps {
    Properties props;
};

// Server to client.
struct Welcome {
    /// The verified subject, or empty for an anonymous client.
    std::string userId;
};
struct Refused {
    int code = 0;
    std::string message;
};
struct LobbyJoined {};
struct LobbyLeft {};
struct RoomList {
    std::vector<RoomInfo> rooms;
};
struct WirePlayer {
    int actor = 0;
    std::string nickName;
    std::string userId;
};
struct JoinedRoom {
    bool created = false;
    std::string name;
    int localActor = 0;
    int masterActor = 0;
    int maxPlayers = 0;
    bool open = true;
    bool visible = true;
    Properties props;
    std::vector<WirePlayer> players;
};
struct OpFailed {
    int op = 0;
    int code = 0;
    std::string message;
};
struct LeftRoom {};
struct PlayerEntered {
    WirePlayer player;
};
struct PlayerLeft {
    int actor = 0;
    int reason = 0;
};
struct MasterSwitched {
    int actor = 0;
};
struct PlayerPropsChanged {
    int actor = 0;
    Properties props;
};
struct Instantiated {
    int owner = 0;
    Instantiate what;
};
struct Destroyed {
    std::vector<int> viewIds;
};
struct RpcIn {
    int sender = 0;
    Rpc call;
};
struct TransformIn {
    int sender = 0;
    Transform pose;
};
struct Pong {
    int seq = 0;
};

using Message = std::variant<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinRandom, LeaveRoom, SetRoomFlags,
                             Instantiate, Destroy, Rpc, Transform, Ping, SetPlayerProps, Welcome, Refused, LobbyJoined,
                             LobbyLeft, RoomList, JoinedRoom, OpFailed, LeftRoom, PlayerEntered, PlayerLeft,
                             MasterSwitched, PlayerPropsChanged, Instantiated, Destroyed, RpcIn, TransformIn, Pong>;

/// The frame's tag: its message's index in `Message` plus one (0 is no message).
std::uint8_t TagOf(const Message& message);
/// The message's name for logs and counters ("Rpc", "TransformIn").
const char* MessageName(std::uint8_t tag);
/// The highest tag in use.
std::uint8_t MaxTag();

/// Encoding fails only when the message breaks a limit (an over-long name, too many
/// arguments, a non-finite float, a frame over kMaxFrameBytes): then `bytes` is empty.
struct Encoded {
    std::vector<std::uint8_t> bytes;
    FrameError error = FrameError::None;
    bool ok() const { return error == FrameError::None; }
};
Encoded Encode(const Message& message);

struct Decoded {
    std::optional<Message> message;
    FrameError error = FrameError::None;
    /// Where the decoder stopped (the byte offset of the fault).
    std::size_t offset = 0;
    bool ok() const { return message.has_value(); }
};
Decoded Decode(std::span<const std::uint8_t> frame);

/// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace platform::net::wire
