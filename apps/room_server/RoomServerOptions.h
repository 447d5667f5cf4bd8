#pragma once

#include <string>
#include <vector>

#include "roomserver/RoomServerCore.h"

/// The room server's command line, read into settings.
struct RoomServerOptions {
    std::string bind = "127.0.0.1";
    int port = 0;
    int maxClients = 4000;
    double heartbeat = 10;
    roomserver::RateLimit reliable{60, 120};
    roomserver::RateLimit transforms{40, 80};
    int overLimitSeconds = 3;
    /// Connections (held or being made) one source address may have at once.
    int perAddress = 32;
    double helloTimeout = 5;
    int keptCreations = 64;
    int keptBytes = 64 * 1024;
    int creationData = 1024;
    int queueBytes = 256 * 1024;
    std::string policyFile;
    /// "none" or "tokens" (with tokensFile).
    std::string auth = "none";
    std::string tokensFile;
    /// 0: run until a signal; otherwise stop after this many seconds (bounded test runs).
    double exitAfter = 0;
    bool help = false;
};

/// Nonempty error text when the arguments are not valid.
std::string ParseRoomServerOptions(const std::vector<std::string>& args, RoomServerOptions& out);
extern const char* kRoomServerHelp;
