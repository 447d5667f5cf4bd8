#pragma once

#include <string>
#include <vector>

#include "platform/net/wire/RoomPolicy.h"

namespace platform::net {

/// A remote call the game sends and handles, with its argument types in order.
struct RemoteCallSignature {
    std::string method;
    std::vector<wire::ArgType> args;
};

/// The game registers each remote call it uses (in its subsystem's registration), so the
/// room server's policy can be checked against them both ways.
void RegisterRemoteCall(std::string method, std::vector<wire::ArgType> args);
const std::vector<RemoteCallSignature>& RegisteredRemoteCalls();

/// Every disagreement between the policy and the registered calls: a call the policy lacks or
/// lists with other argument types, and a policy call the game does not register.
std::vector<std::string> CheckPolicyAgainstRegistered(const wire::RoomPolicy& policy);

}  // namespace platform::net
