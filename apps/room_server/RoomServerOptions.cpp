/*
 * Turns the room server's argument list into settings, one option and its value at a time. The
 * parser checks the name first, then passes numeric values to small helpers that test syntax and
 * range together and write the target only on success; addresses and paths are stored as typed.
 * The first bad argument ends the parse with a text for the user, and an empty text means success.
 * Rules that tie two options together are checked after the loop, so the order of options on the
 * command line does not matter.
 */
#include "RoomServerOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// The defaults and ranges here are written by hand: a change to a default in RoomServerOptions or
// to a limit in the parser has to be repeated in this text.
const char* kRoomServerHelp =
    "usage: room_server [options]\n"
    "\n"
    "Serves rooms of the game over UDP (ENet). The first line it prints is the address it bound,\n"
    "\"listening HOST:PORT\"; every later line is one JSON object: room and member changes,\n"
    "rejections, and the counters at exit and on SIGUSR1.\n"
    "\n"
    "  --bind ADDR              address to bind (default 127.0.0.1)\n"
    "  --port N                 UDP port, 0 picks a free one (default 0)\n"
    "  --max-clients N          clients at most, 1 to 4000 (default 4000); a few more connections\n"
    "                           are kept to tell those past it that the server is full\n"
    "  --per-address N          connections one source address may hold, 1 to 4000 (default 32)\n"
    "  --heartbeat SECONDS      a silent client is dropped after this, 1 to 120 (default 10)\n"
    "  --hello-timeout SECONDS  a connection that has not said hello is dropped after this,\n"
    "                           1 to 60 (default 5)\n"
    "  --rate RATE:BURST        reliable frames a second per client (default 60:120)\n"
    "  --transform-rate RATE:BURST  transforms a second per client (default 40:80)\n"
    "  --over-limit SECONDS     seconds running over a rate before a client is dropped (default 3)\n"
    "  --kept-creations N       networked creations a room keeps for joiners, 1 to 4096 (default 64)\n"
    "  --kept-bytes N           their bytes at most, 1024 to 1048576 (default 65536)\n"
    "  --creation-data N        data bytes one creation may carry, 0 to 16384 (default 1024)\n"
    "  --queue-bytes N          bytes queued for one peer before it is dropped, 65536 to 16777216\n"
    "                           (default 262144; at least --kept-bytes plus one frame)\n"
    "  --policy FILE            the remote-call policy (default content/server/room_policy.json)\n"
    "  --auth none|tokens       how clients are verified (default none)\n"
    "  --tokens FILE            the token table for --auth tokens\n"
    "  --exit-after SECONDS     stop by itself after this long (0: run until SIGINT or SIGTERM)\n";

namespace {

bool Number(const std::string& s, double& out, double min, double max) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing must use up the whole string, so "10s" and an empty value are refused. The finite
    // check is needed because from_chars accepts "nan", and a NaN would pass both range
    // comparisons.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < min || v > max) return false;
    out = v;
    return true;
}

// Like Number, but for integers: "1.5" stops at the point and is refused, and a value too large
// for int comes back as an error instead of wrapping.
bool Whole(const std::string& s, int& out, int min, int max) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// Splits at the first colon: "60:120" gives rate 60 and burst 120. In "60:120:5" the burst part is
// "120:5", which Number refuses, as it does the empty part of "60:".
bool Rate(const std::string& s, roomserver::RateLimit& out) {
    const auto colon = s.find(':');
    if (colon == std::string::npos) return false;
    double rate = 0, burst = 0;
    if (!Number(s.substr(0, colon), rate, 1, 100000) || !Number(s.substr(colon + 1), burst, 1, 100000)) return false;
    out = roomserver::RateLimit{rate, burst};
    return true;
}

}  // namespace

// On an error, out keeps what was read before it. An option given twice keeps the later value.
std::string ParseRoomServerOptions(const std::vector<std::string>& args, RoomServerOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so an error may still be returned with help set; main
            // looks at help first. With "--port x --help" the error returns before help is seen.
            out.help = true;
            continue;
        }
        // Every option takes a value: a name it does not know is told as such, not as one missing its value.
        static const char* const kOptions[] = {"--bind",        "--port",           "--max-clients",  "--heartbeat",
                                               "--rate",        "--transform-rate", "--over-limit",   "--per-address",
                                               "--hello-timeout", "--kept-creations", "--kept-bytes", "--creation-data",
                                               "--queue-bytes", "--policy",         "--auth",         "--tokens",
                                               "--exit-after"};
        // The rfind call tests whether the argument starts with a dash. A new option needs an
        // entry in this table as well as a branch below.
        if (std::find(std::begin(kOptions), std::end(kOptions), a) == std::end(kOptions))
            return a.rfind("-", 0) == 0 ? a + " is no option"
                                        : "unexpected argument '" + a + "': every argument is an --option and its value";
        if (i + 1 >= args.size()) return a + " needs a value";
        // Steps past the value, so the next round starts at a name. The value is taken even when
        // it begins with a dash.
        const std::string& v = args[++i];
        if (a == "--bind") out.bind = v;
        else if (a == "--port") {
            // The upper bound keeps main's cast to a 16-bit port from losing bits.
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
        } else if (a == "--per-address") {
            if (!Whole(v, out.perAddress, 1, 4000)) return "--per-address takes 1 to 4000";
        } else if (a == "--hello-timeout") {
            if (!Number(v, out.helloTimeout, 1, 60)) return "--hello-timeout takes 1 to 60 seconds";
        } else if (a == "--kept-creations") {
            if (!Whole(v, out.keptCreations, 1, 4096)) return "--kept-creations takes 1 to 4096";
        } else if (a == "--kept-bytes") {
            if (!Whole(v, out.keptBytes, 1024, 1 << 20)) return "--kept-bytes takes 1024 to 1048576";
        } else if (a == "--creation-data") {
            if (!Whole(v, out.creationData, 0, 16384)) return "--creation-data takes 0 to 16384";
        } else if (a == "--queue-bytes") {
            // This range alone is not enough: with --kept-bytes at 1048576, the check after the
            // loop asks for at least 1114112.
            if (!Whole(v, out.queueBytes, 1 << 16, 1 << 24)) return "--queue-bytes takes 65536 to 16777216";
        } else if (a == "--policy") out.policyFile = v;
        else if (a == "--auth") {
            if (v != "none" && v != "tokens") return "--auth is none or tokens";
            out.auth = v;
        } else if (a == "--tokens") out.tokensFile = v;
        else if (a == "--exit-after") {
            if (!Number(v, out.exitAfter, 0, 86400)) return "--exit-after takes 0 to 86400 seconds";
        } else {
            // Reached only by a name that is in the table but has no branch above.
            return a + " is no option";
        }
    }
    // A joiner is sent the whole cache at once: it must fit in its queue.
    if (out.queueBytes < out.keptBytes + static_cast<int>(platform::net::wire::kMaxFrameBytes))
        return "--queue-bytes must be at least --kept-bytes plus 65536";
    if (out.auth == "tokens" && out.tokensFile.empty()) return "--auth tokens needs --tokens FILE";
    // With auth left at "none" main never reads the table, so a forgotten --auth is reported here
    // instead of starting a server that ignores the file.
    if (out.auth == "none" && !out.tokensFile.empty()) return "--tokens is for --auth tokens";
    return {};
}
