#include "RoomServerOptions.h"

#include <charconv>
#include <cmath>

const char* kRoomServerHelp =
    "usage: room_server [options]\n"
    "\n"
    "Serves rooms of the game over UDP (ENet). The first line it prints is the address it bound,\n"
    "\"listening HOST:PORT\"; every later line is one JSON object: room and member changes,\n"
    "rejections, and the counters at exit and on SIGUSR1.\n"
    "\n"
    "  --bind ADDR              address to bind (default 127.0.0.1)\n"
    "  --port N                 UDP port, 0 picks a free one (default 0)\n"
    "  --max-clients N          connections at most, 1 to 4000 (default 4000)\n"
    "  --heartbeat SECONDS      a silent client is dropped after this, 1 to 120 (default 10)\n"
    "  --rate RATE:BURST        reliable frames a second per client (default 60:120)\n"
    "  --transform-rate RATE:BURST  transforms a second per client (default 40:80)\n"
    "  --over-limit SECONDS     seconds running over a rate before a client is dropped (default 3)\n"
    "  --policy FILE            the remote-call policy (default content/server/room_policy.json)\n"
    "  --auth none|tokens       how clients are verified (default none)\n"
    "  --tokens FILE            the token table for --auth tokens\n"
    "  --exit-after SECONDS     stop by itself after this long (0: run until SIGINT or SIGTERM)\n";

namespace {

bool Number(const std::string& s, double& out, double min, double max) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < min || v > max) return false;
    out = v;
    return true;
}

bool Whole(const std::string& s, int& out, int min, int max) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool Rate(const std::string& s, roomserver::RateLimit& out) {
    const auto colon = s.find(':');
    if (colon == std::string::npos) return false;
    double rate = 0, burst = 0;
    if (!Number(s.substr(0, colon), rate, 1, 100000) || !Number(s.substr(colon + 1), burst, 1, 100000)) return false;
    out = roomserver::RateLimit{rate, burst};
    return true;
}

}  // namespace

std::string ParseRoomServerOptions(const std::vector<std::string>& args, RoomServerOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        if (i + 1 >= args.size()) return a + " needs a value";
        const std::string& v = args[++i];
        if (a == "--bind") out.bind = v;
        else if (a == "--port") {
            if (!Whole(v, out.port, 0, 65535)) return "--port takes 0 to 65535";
        } else if (a == "--max-clients") {
            if (!Whole(v, out.maxClients, 1, 4000)) return "--max-clients takes 1 to 4000";
        } else if (a == "--heartbeat") {
            if (!Number(v, out.heartbeat, 1, 120)) return "--heartbeat takes 1 to 120 seconds";
        } else if (a == "--rate") {
            if (!Rate(v, out.reliable)) return "--rate takes RATE:BURST, each 1 to 100000";
        } else if (a == "--transform-rate") {
            if (!Rate(v, out.transforms)) return "--transform-rate takes RATE:BURST, each 1 to 100000";
        } else if (a == "--over-limit") {
            if (!Whole(v, out.overLimitSeconds, 1, 600)) return "--over-limit takes 1 to 600 seconds";
        } else if (a == "--policy") out.policyFile = v;
        else if (a == "--auth") {
            if (v != "none" && v != "tokens") return "--auth is none or tokens";
            out.auth = v;
        } else if (a == "--tokens") out.tokensFile = v;
        else if (a == "--exit-after") {
            if (!Number(v, out.exitAfter, 0, 86400)) return "--exit-after takes 0 to 86400 seconds";
        } else {
            return "unknown option " + a;
        }
    }
    if (out.auth == "tokens" && out.tokensFile.empty()) return "--auth tokens needs --tokens FILE";
    if (out.auth == "none" && !out.tokensFile.empty()) return "--tokens is for --auth tokens";
    return {};
}
