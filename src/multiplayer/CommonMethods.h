#pragma once

#include <string>

#include "game_core/state/CentralVariables.h"
#include "platform/net/NetRecords.h"

namespace platform::net {
class NetworkView;
}

/// The match's static helpers: debug lines, the one way remote calls leave, and result texts.
class CommonMethods {
public:
    CommonMethods() = delete;

    /// A debug line.
    static void Log(const std::string& msg);
    /// Sends `methodname` with `args` to `target` through `view`. A match against the bot sends
    /// nothing; so does a missing view (logged).
    static void Call_RPC(platform::net::NetworkView* view, const std::string& methodname,
                         platform::net::RpcTarget target, const platform::net::NetArgs& args = {});
    /// The result line for a match that ended in `pMissionStats` with `pWinner`, read from the
    /// local role's side; empty for a state that is no end.
    static std::string GetResultStringForStatus(CentralVariables::MP_MODE pWinner,
                                                CentralVariables::Mission_State pMissionStats);
};
