#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Math.h"
#include "platform/net/NetRecords.h"

namespace platform::net::wire {

/// Why the room server refused what a client sent. Each is counted and never delivered.
PL_ENUM(Rejection, Malformed = 0, NotInRoom = 1, UnknownView = 2, NotOwner = 3, ViewIdOutOfRange = 4,
        ViewIdInUse = 5, TemplateNotAllowed = 6, SecondAvatar = 7, MethodNotAllowed = 8, TargetNotAllowed = 9,
        BadArguments = 10, SenderNotAllowed = 11, ValueOutOfRange = 12, OutOfBounds = 13, BadRotation = 14,
        RateLimited = 15, NotAllowedNow = 16, CacheFull = 17, DataTooLarge = 18, BadName = 19,
        ListRateLimited = 20)

/// The type of one remote-call argument as the policy and the game name it.
PL_ENUM(ArgType, Int = 0, Bool = 1, Float = 2, String = 3)

/// Which member of a room may send a call.
PL_ENUM(SenderRule, Any = 0, Master = 1, NotMaster = 2)

/// One argument's rule: its type and, for closed ranges, the values it may take.
struct ArgRule {
    ArgType type = ArgType::Int;
    std::optional<int> min, max;
    /// Strings: the longest accepted (never above the frame's own string limit).
    std::optional<int> maxLength;
    /// Strings: decimal indexes within [min, max], comma separated, no trailing comma; empty
    /// allowed.
    bool indexList = false;
};

struct CallRule {
    std::string method;
    std::vector<ArgRule> args;
    std::vector<RpcTarget> targets;
    SenderRule sender = SenderRule::Any;
    /// When not empty, the integer arguments taken together must be one of these tuples.
    std::vector<std::vector<int>> oneOf;
};

struct TemplateRule {
    std::string name;
    /// An avatar: one per actor in a room.
    bool avatar = false;
};

/// What the room server lets through: the remote calls with their signatures, targets, sender
/// and value rules, the templates a client may create, and the world's bounds for poses. It is
/// content (content/server/room_policy.json), checked by `pranklore validate` against the
/// remote calls the game registers.
class RoomPolicy {
public:
    /// Nullopt with the reason in `problem` when the text is not a valid policy.
    static std::optional<RoomPolicy> Parse(std::string_view text, std::string& problem);

    const CallRule* FindCall(std::string_view method) const;
    const TemplateRule* FindTemplate(std::string_view name) const;

    /// None when the call may pass; otherwise the reason it is refused.
    std::optional<Rejection> CheckCall(std::string_view method, int target, const NetArgs& args,
                                       bool senderIsMaster) const;
    /// None when the pose is finite, inside the bounds and its rotation is of unit length.
    std::optional<Rejection> CheckPose(const Vector3& position, const Quaternion& rotation) const;

    const std::vector<CallRule>& calls() const { return calls_; }
    const std::vector<TemplateRule>& templates() const { return templates_; }
    Vector3 boundsMin() const { return min_; }
    Vector3 boundsMax() const { return max_; }

private:
    std::vector<CallRule> calls_;
    std::vector<TemplateRule> templates_;
    Vector3 min_{-1000, -1000, -1000};
    Vector3 max_{1000, 1000, 1000};
};

/// The type name the policy uses for an argument value ("int", "bool", "float", "string").
std::string ArgTypeName(ArgType type);

}  // namespace platform::net::wire
