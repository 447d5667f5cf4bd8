/*
 * Turns a JSON network profile into a NetProfile and gathers every problem it meets as a LoadError
 * instead of stopping at the first wrong value. Load reads the file and hands the JSON to Parse,
 * which walks it with a NetProfileReader; the reader's small methods each check one key and write
 * its value only when it is valid. They share one error list, and Parse returns a profile only if
 * that list did not grow during its own run. A missing key leaves the field's default, so an empty
 * object is a valid profile. RegisterNetProfileAssets runs the same Load over the content's
 * network directory.
 */
#include "platform/net/NetProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "platform/core/Content.h"

namespace platform::net {
namespace {

/// Reads one network profile strictly: every key known, every value of its type.
class NetProfileReader {
public:
    NetProfileReader(const std::string& file, std::vector<LoadError>& errors) : file_(file), errors_(errors) {}

    // Only records the problem and returns, so the caller goes on reading and one run can report
    // several mistakes. `where` is the path inside the JSON, and stays empty for the root.
    void Fail(const std::string& where, const std::string& message) {
        errors_.push_back(LoadError{file_, "", where, message});
    }
    // At the root there is no leading dot: "" and "latency" give "latency", while "peer" and
    // "nickName" give "peer.nickName".
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    // Callers read an object's values only when this returns true. An unknown key therefore hides
    // wrong values in the same object until it is corrected, but all unknown keys are reported
    // together.
    bool Keys(const Json& j, const std::string& where, std::initializer_list<const char*> known) {
        if (!j.is_object()) {
            Fail(where, "expected an object");
            return false;
        }
        bool ok = true;
        for (const auto& item : j.items())
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; })) {
                Fail(Join(where, item.key()), "unknown key");
                ok = false;
            }
        return ok;
    }
    // Both ends of the range are allowed. On a missing or refused value `out` keeps what it held,
    // which is how the defaults in the profile's structs survive.
    void Seconds(const Json& j, const std::string& where, const char* key, double& out) {
        if (!j.contains(key)) return;
        const Json& v = j.at(key);
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 3600)
            return Fail(Join(where, key), "expected a number of seconds from 0 to 3600");
        out = v.get<double>();
    }
    // The overload above returns nothing, so a grown error list is the only sign that it refused
    // the value. `out` then stays unset, which differs from a given 0: unset means the event never
    // gets a time, 0 means at once.
    void Seconds(const Json& j, const std::string& where, const char* key, std::optional<double>& out) {
        if (!j.contains(key)) return;
        double v = 0;
        const std::size_t before = errors_.size();
        Seconds(j, where, key, v);
        if (errors_.size() == before) out = v;
    }
    void Bool(const Json& j, const std::string& where, const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j.at(key).is_boolean()) return Fail(Join(where, key), "expected true or false");
        out = j.at(key).get<bool>();
    }
    /// A whole number from low to high. The JSON reader keeps one past 2^63 - 1 unsigned, so
    /// each sign is compared as it was read, never converted first.
    static bool WholeIn(const Json& v, long long low, long long high, int& out) {
        // Non-negative literals arrive here. A negative `high` is refused first and a negative
        // `low` raised to 0, because cast to unsigned either would wrap to a huge number: with low
        // -2147483648 and the value 7, the test is 7 >= 0 and passes. `out` is written before the
        // lower bound is tested, so callers pass a scratch variable and use it only on true.
        if (v.is_number_unsigned()) {
            const unsigned long long u = v.get<unsigned long long>();
            if (high < 0 || u > static_cast<unsigned long long>(high)) return false;
            out = static_cast<int>(u);
            return u >= static_cast<unsigned long long>(std::max(low, 0LL));
        }
        // Negative whole numbers continue from here. A number written with a fraction, even 2.0,
        // is held as floating point and is refused.
        if (!v.is_number_integer()) return false;
        const long long s = v.get<long long>();
        if (s < low || s > high) return false;
        out = static_cast<int>(s);
        return true;
    }
    void Int(const Json& j, const std::string& where, const char* key, int& out, int low, int high) {
        if (!j.contains(key)) return;
        int v = 0;
        if (!WholeIn(j.at(key), low, high, v))
            return Fail(Join(where, key), "expected a whole number from " + std::to_string(low) + " to " +
                                              std::to_string(high));
        out = v;
    }
    void Text(const Json& j, const std::string& where, const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (!j.at(key).is_string()) return Fail(Join(where, key), "expected a text");
        out = j.at(key).get<std::string>();
    }
    // All three elements are checked before `out` is written, so a bad one never leaves a
    // half-read vector. Each must lie strictly between -1000000 and 1000000.
    void Vector(const Json& j, const std::string& where, const char* key, Vector3& out) {
        if (!j.contains(key)) return;
        const Json& v = j.at(key);
        if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const Json& e) {
                return e.is_number() && std::isfinite(e.get<double>()) && std::abs(e.get<double>()) < 1e6;
            }))
            return Fail(Join(where, key), "expected three numbers");
        out = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    // The way a number is written picks its type in the call: 15 becomes an int and 15.0 a float.
    // Elements are appended to `out`, and a refused one is left out, which would shift those after
    // it; the recorded error makes Parse drop the whole profile, so such a list is never used.
    void Values(const Json& j, const std::string& where, const char* key, NetArgs& out) {
        if (!j.contains(key)) return;
        const Json& v = j.at(key);
        if (!v.is_array()) return Fail(Join(where, key), "expected a list");
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Json& e = v[i];
            const std::string w = Join(where, key) + "[" + std::to_string(i) + "]";
            int whole = 0;
            if (e.is_boolean()) out.emplace_back(e.get<bool>());
            else if (e.is_number_integer() && WholeIn(e, INT32_MIN, INT32_MAX, whole)) out.emplace_back(whole);
            else if (e.is_number_integer()) Fail(w, "expected a whole number from -2147483648 to 2147483647");
            else if (e.is_number_float() && std::isfinite(e.get<double>())) out.emplace_back(e.get<float>());
            else if (e.is_string()) out.emplace_back(e.get<std::string>());
            else Fail(w, "expected a whole number, a number, true or false, or a text");
        }
    }
    // Calls `each` at once for every element, with a path such as "peer.calls[0]", so callers may
    // capture locals by reference. A missing list means no calls.
    template <typename F>
    void List(const Json& j, const std::string& where, const char* key, F each) {
        if (!j.contains(key)) return;
        const Json& v = j.at(key);
        if (!v.is_array()) return Fail(Join(where, key), "expected a list");
        for (std::size_t i = 0; i < v.size(); ++i) each(v[i], Join(where, key) + "[" + std::to_string(i) + "]");
    }

    // The method is the one required key. Without it the error is recorded and the arguments are
    // still read, so their mistakes show up in the same run.
    PeerCall Call(const Json& j, const std::string& where) {
        PeerCall c;
        if (!Keys(j, where, {"after", "view", "method", "args"})) return c;
        Seconds(j, where, "after", c.after);
        Text(j, where, "view", c.view);
        Text(j, where, "method", c.method);
        if (c.method.empty()) Fail(Join(where, "method"), "expected the name of the method");
        Values(j, where, "args", c.args);
        return c;
    }

    // On a bad key it returns a plan of defaults. That is harmless because Keys has recorded an
    // error and Parse will return nothing.
    PeerPlan Peer(const Json& j, const std::string& where) {
        PeerPlan p;
        if (!Keys(j, where, {"nickName", "userId", "hostsRoom", "joinsAfter", "byName", "calls", "answers", "spawns",
                             "moves", "leavesAfter", "disconnectsAfter"}))
            return p;
        Text(j, where, "nickName", p.nickName);
        Text(j, where, "userId", p.userId);
        Text(j, where, "hostsRoom", p.hostsRoom);
        Seconds(j, where, "joinsAfter", p.joinsAfter);
        Bool(j, where, "byName", p.byName);
        Seconds(j, where, "leavesAfter", p.leavesAfter);
        Seconds(j, where, "disconnectsAfter", p.disconnectsAfter);
        List(j, where, "calls", [&](const Json& e, const std::string& w) { p.calls.push_back(Call(e, w)); });
        List(j, where, "answers", [&](const Json& e, const std::string& w) {
            PeerAnswer a;
            if (!Keys(e, w, {"method", "calls"})) return;
            Text(e, w, "method", a.method);
            // Paths nest with the lists, so a mistake in here is reported as, for example,
            // "peer.answers[0].calls[1].method".
            List(e, w, "calls", [&](const Json& c, const std::string& cw) { a.calls.push_back(Call(c, cw)); });
            p.answers.push_back(std::move(a));
        });
        List(j, where, "spawns", [&](const Json& e, const std::string& w) {
            PeerSpawn s;
            if (!Keys(e, w, {"after", "template", "position", "euler", "data"})) return;
            Seconds(e, w, "after", s.after);
            Text(e, w, "template", s.templateName);
            if (s.templateName.empty()) Fail(Join(w, "template"), "expected the template's path");
            Vector(e, w, "position", s.position);
            Vector(e, w, "euler", s.euler);
            Values(e, w, "data", s.data);
            p.spawns.push_back(std::move(s));
        });
        List(j, where, "moves", [&](const Json& e, const std::string& w) {
            PeerMove m;
            if (!Keys(e, w, {"after", "position", "euler"})) return;
            Seconds(e, w, "after", m.after);
            Vector(e, w, "position", m.position);
            Vector(e, w, "euler", m.euler);
            p.moves.push_back(m);
        });
        return p;
    }

    SocialProfile Social(const Json& j, const std::string& where) {
        SocialProfile s;
        if (!Keys(j, where, {"initializes", "seconds", "acceptsLogin", "loggedIn", "user", "picturesLoad", "requests",
                            "appLink"}))
            return s;
        Bool(j, where, "initializes", s.initializes);
        Seconds(j, where, "seconds", s.seconds);
        Bool(j, where, "acceptsLogin", s.acceptsLogin);
        Bool(j, where, "loggedIn", s.loggedIn);
        Bool(j, where, "picturesLoad", s.picturesLoad);
        Text(j, where, "appLink", s.appLink);
        // The nested "user" object is flattened into the profile's own fields. Each key stands
        // alone: giving only "first_name" keeps the default id, last name, email and picture.
        if (j.contains("user")) {
            const Json& u = j.at("user");
            const std::string w = Join(where, "user");
            if (Keys(u, w, {"id", "first_name", "last_name", "email", "picture"})) {
                Text(u, w, "id", s.userId);
                Text(u, w, "first_name", s.firstName);
                Text(u, w, "last_name", s.lastName);
                Text(u, w, "email", s.email);
                Text(u, w, "picture", s.picture);
            }
        }
        List(j, where, "requests", [&](const Json& e, const std::string& w) {
            SocialRequestInfo q;
            if (!Keys(e, w, {"id", "data", "from", "message"})) return;
            Text(e, w, "id", q.id);
            if (q.id.empty()) Fail(Join(w, "id"), "expected the request's id");
            Text(e, w, "data", q.data);
            Text(e, w, "message", q.message);
            if (e.contains("from")) {
                const Json& f = e.at("from");
                if (Keys(f, Join(w, "from"), {"name", "id"})) {
                    Text(f, Join(w, "from"), "name", q.fromName);
                    Text(f, Join(w, "from"), "id", q.fromId);
                }
            }
            s.requests.push_back(std::move(q));
        });
        return s;
    }

private:
    // Held by reference, so the name and the list must outlive the reader. Parse keeps its reader
    // as a local, which lets Load pass a temporary string.
    const std::string& file_;
    std::vector<LoadError>& errors_;
};

}  // namespace

NetProfile NetProfile::Offline() {
    NetProfile p;
    p.internet = false;
    return p;
}

std::optional<NetProfile> NetProfile::Parse(const Json& json, const std::string& file, std::vector<LoadError>& errors) {
    // The list may already hold errors from other files, so success is judged by growth from here,
    // not by emptiness.
    const std::size_t before = errors.size();
    NetProfileReader r(file, errors);
    NetProfile p;
    if (!r.Keys(json, "", {"internet", "latency", "region", "connect", "auth", "rooms", "peer", "social"}))
        return std::nullopt;
    r.Bool(json, "", "internet", p.internet);
    r.Seconds(json, "", "latency", p.latency);
    // A tighter limit on top of the general one. 20 passes Seconds and is refused here; 5000 is
    // refused by Seconds, leaves the default 0.05 in place and so gives one message, not two.
    if (p.latency > 10) r.Fail("latency", "expected at most 10 seconds");
    r.Text(json, "", "region", p.region);
    if (json.contains("connect")) {
        const Json& c = json.at("connect");
        if (r.Keys(c, "connect", {"seconds", "fails", "cause", "dropsAfter"})) {
            r.Seconds(c, "connect", "seconds", p.connectSeconds);
            r.Bool(c, "connect", "fails", p.connectFails);
            r.Seconds(c, "connect", "dropsAfter", p.dropsAfter);
            if (c.contains("cause")) {
                const Json& v = c.at("cause");
                // A value that is not a string and a string that names no cause both end as an
                // empty result and share one message.
                const auto cause = v.is_string() ? EnumParse<DisconnectCause>(v.get<std::string>()) : std::nullopt;
                if (!cause) r.Fail("connect.cause", "expected a disconnect cause such as ExceptionOnConnect");
                else p.failCause = *cause;
            }
        }
    }
    if (json.contains("auth")) {
        const Json& a = json.at("auth");
        if (r.Keys(a, "auth", {"accepts", "message"})) {
            r.Bool(a, "auth", "accepts", p.authAccepts);
            r.Text(a, "auth", "message", p.authMessage);
        }
    }
    r.List(json, "", "rooms", [&](const Json& e, const std::string& w) {
        RoomInfo room;
        if (!r.Keys(e, w, {"name", "players", "maxPlayers", "open", "visible"})) return;
        r.Text(e, w, "name", room.name);
        if (room.name.empty()) r.Fail(NetProfileReader::Join(w, "name"), "expected the room's name");
        r.Int(e, w, "maxPlayers", room.maxPlayers, 0, 255);
        // Replaces RoomInfo's default of 0, which the range below would refuse: a listed room that
        // names no players has one in it.
        room.playerCount = 1;
        r.Int(e, w, "players", room.playerCount, 1, 255);
        r.Bool(e, w, "open", room.isOpen);
        r.Bool(e, w, "visible", room.isVisible);
        // A maximum of 0 means no limit, so the comparison is skipped. With a maximum of 2, 3
        // players are refused.
        if (room.maxPlayers > 0 && room.playerCount > room.maxPlayers)
            r.Fail(NetProfileReader::Join(w, "players"), "more players than the room holds");
        p.rooms.push_back(std::move(room));
    });
    if (json.contains("peer")) p.peer = r.Peer(json.at("peer"), "peer");
    if (json.contains("social")) p.social = r.Social(json.at("social"), "social");
    if (errors.size() != before) return std::nullopt;
    return p;
}

std::optional<NetProfile> NetProfile::Load(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    std::string problem;
    const std::optional<Json> json = ReadContentJson(file, problem);
    if (!json) {
        // Falls back to a general message when the reader gave no reason, so a failed load never
        // leaves an empty one.
        errors.push_back(LoadError{file.string(), "", "", problem.empty() ? "not valid JSON" : problem});
        return std::nullopt;
    }
    return Parse(*json, file.string(), errors);
}

void RegisterNetProfileAssets() {
    Content::RegisterAssetKind("network profile", [](const Content& content, std::vector<LoadError>& errors) {
        std::vector<std::string> names;
        const auto dir = content.root() / "network";
        std::error_code ec;
        // A project without this directory simply has no profiles; that is not an error.
        if (!std::filesystem::is_directory(dir, ec)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            // Subdirectories are not searched, and the comparison is case-sensitive, so "a.JSON"
            // is passed over.
            if (entry.path().extension() != ".json") continue;
            std::string problem;
            // A file refused here is reported and skipped before it is opened, and the loop goes
            // on with the rest.
            if (!content.FileInside(std::filesystem::path("network") / entry.path().filename(), problem)) {
                errors.push_back(LoadError{entry.path().string(), "", "", "the network profile " + problem});
                continue;
            }
            // Only profiles that load are named, by file name without extension: "offline.json"
            // gives "offline". The others leave their errors in the shared list.
            if (NetProfile::Load(entry.path(), errors)) names.push_back(entry.path().stem().string());
        }
        // Directory iteration has no fixed order, so sorting keeps the result the same from one
        // machine to the next.
        std::sort(names.begin(), names.end());
        return names;
    });
}

}  // namespace platform::net
