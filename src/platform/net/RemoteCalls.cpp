/*
 * Keeps a process-wide table of the game's remote calls and compares it with a room policy.
 * RegisterRemoteCall fills the table; CheckPolicyAgainstRegistered reads it in both directions and
 * returns one text per mismatch. Register calls before checking, or the policy's rules for them
 * are reported as unused.
 */
#include "platform/net/RemoteCalls.h"

#include <algorithm>

namespace platform::net {
namespace {

std::vector<RemoteCallSignature>& RemoteCallTable() {
    // Built on first use, so a registration that runs during static initialisation of another
    // source file still finds a constructed table.
    static std::vector<RemoteCallSignature> table;
    return table;
}

std::string RemoteCallTypes(const std::vector<wire::ArgType>& types) {
    std::string s = "(";
    for (std::size_t i = 0; i < types.size(); ++i) s += (i ? ", " : "") + wire::ArgTypeName(types[i]);
    return s + ")";
}

}  // namespace

void RegisterRemoteCall(std::string method, std::vector<wire::ArgType> args) {
    auto& table = RemoteCallTable();
    // Registering a name again replaces its argument types, which keeps one entry per method.
    for (RemoteCallSignature& s : table)
        if (s.method == method) {
            s.args = std::move(args);
            return;
        }
    table.push_back(RemoteCallSignature{std::move(method), std::move(args)});
}

const std::vector<RemoteCallSignature>& RegisteredRemoteCalls() { return RemoteCallTable(); }

std::vector<std::string> CheckPolicyAgainstRegistered(const wire::RoomPolicy& policy) {
    std::vector<std::string> problems;
    for (const RemoteCallSignature& s : RegisteredRemoteCalls()) {
        const wire::CallRule* rule = policy.FindCall(s.method);
        if (!rule) {
            problems.push_back("the game's remote call " + s.method + " is not in the policy: the server refuses it");
            continue;
        }
        std::vector<wire::ArgType> types;
        for (const wire::ArgRule& a : rule->args) types.push_back(a.type);
        // Count and order both matter: the same two types the other way round are reported as a
        // mismatch.
        if (types != s.args)
            problems.push_back("remote call " + s.method + ": the policy takes " + RemoteCallTypes(types) +
                               ", the game sends " + RemoteCallTypes(s.args));
    }
    // The reverse direction: rules whose method name was never registered.
    for (const wire::CallRule& rule : policy.calls())
        if (std::none_of(RegisteredRemoteCalls().begin(), RegisteredRemoteCalls().end(),
                         [&](const RemoteCallSignature& s) { return s.method == rule.method; }))
            problems.push_back("the policy lets through " + rule.method + ", which the game does not use");
    // Empty when both sides have the same methods with the same argument types.
    return problems;
}

}  // namespace platform::net
