/*
 * Applies the room server's rules to client frames, with the transport behind RoomServerOutput and
 * the time passed in by the caller. Connect admits a client, and Frame decodes one message, which
 * must be a hello before lobby, room or object requests are taken. Rooms relay messages between
 * members and keep creations for later joiners. Sending only marks a peer whose queue is full;
 * Settle removes it once the frame or tick is handled. Tick ends silent and flooding connections,
 * sends due room lists and writes the counted log lines.
 */
#include "roomserver/RoomServerCore.h"

#include <algorithm>
#include <bit>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>
#include <utility>

namespace roomserver {

namespace wire = platform::net::wire;
using platform::net::NetErrorCode::GameClosed;
using platform::net::NetErrorCode::GameDoesNotExist;
using platform::net::NetErrorCode::GameFull;
using platform::net::NetErrorCode::GameIdAlreadyExists;
using platform::net::NetErrorCode::NoRandomMatchFound;
using platform::net::RpcTarget;
using Json = nlohmann::json;

namespace {

/// A room request made at the wrong moment (a second room, a join from inside a room).
constexpr short kOperationNotAllowed = 32762;
/// Scene views (placed in the scene, the same on every client) have ids below this; an actor's
/// networked creations take ids from actor * kViewRange + 1 up.
constexpr int kViewRange = 1000;

// A token bucket: it holds at most `burst` tokens, gains `rate` of them a second and pays one for
// each accepted request.
struct Bucket {
    double tokens = 0;
    double last = 0;
    bool started = false;
    // The first call starts with a full bucket. With a burst of 10 and a rate of 5, ten calls at
    // one moment pass, the eleventh fails, and 0.2 s later one more passes.
    bool Take(const RateLimit& limit, double now) {
        // A rate of zero or less means no limit.
        if (limit.rate <= 0) return true;
        if (!started) {
            started = true;
            tokens = limit.burst;
            last = now;
        }
        tokens = std::min(limit.burst, tokens + (now - last) * limit.rate);
        last = now;
        // A refused call costs nothing and keeps the fraction gained so far: at a rate of 5, an
        // empty bucket holds 0.5 after 0.1 s and pays again after 0.2 s.
        if (tokens < 1) return false;
        tokens -= 1;
        return true;
    }
};

/// Rooms are keyed by game version and name as a pair: no text of either can make another's key.
using RoomKey = std::pair<std::string, std::string>;

// One connection, from Connect until Remove. `version`, `nick` and `userId` stay empty until Greet
// accepts the hello.
struct Client {
    ClientId id = 0;
    std::string source;
    bool greeted = false;
    std::string version, nick, userId;
    bool inLobby = false;
    /// A room list is due but waits for the peer to take the one before.
    bool listOwed = false;
    // Set and cleared together with `actor`, by EnterRoom and LeaveRoomOf. It is a key, not a
    // pointer, so each use looks the room up again.
    std::optional<RoomKey> roomKey;
    int actor = 0;
    double connectedAt = 0;
    double lastHeard = 0;
    // Poses and all other messages have separate allowances; a lobby join pays from `reliable` and
    // from `lists`.
    Bucket reliable, transforms, lists;
    // Frames refused by a rate limit since the last window ended; Tick reads it and sets it back
    // to 0.
    int droppedThisWindow = 0;
    // Windows in a row with refused frames; one window without any sets it back to 0.
    int overWindows = 0;
    /// One bit a second, the newest lowest: whether frames were dropped in that second.
    std::uint64_t overHistory = 0;
    // Total for the whole connection, unlike the log tallies, which are emptied every second.
    std::uint64_t rejections = 0;
};

// A room lives as long as it has members: Create puts its first one in at once, and LeaveRoomOf
// erases the room with the last.
struct Room {
    RoomKey key;
    std::string name, version;
    platform::net::RoomOptions options;
    // `open` decides whether anyone may join. The other two only take the room out of lists and
    // random matching, so it can still be joined by name.
    bool open = true, visible = true, removedFromList = false;
    // Keyed by actor number. Numbers only grow, so the first entry is the member who has been here
    // longest.
    std::map<int, ClientId> members;
    int master = 0;
    int nextActor = 1;
    // Order of creation across the server; it sorts the room list and picks the oldest match for a
    // random join.
    std::uint64_t seq = 0;
    // Creations still alive, in the order they were made, which is the order a joiner receives
    // them.
    std::vector<wire::Instantiated> cache;
    /// The cache's encoded bytes.
    std::size_t cacheBytes = 0;
    // Owners of networked views only; OwnerOf works out the owner of scene views.
    std::map<int, int> viewOwner;
    // Actors with a living avatar creation, so that Instantiate can refuse a second one.
    std::set<int> avatars;
};

/// Control characters (C0, DEL, C1) in UTF-8 text: they would break log lines and shown names.
bool HasControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Made unsigned first: as a negative char, any byte from 0x80 up would be below 0x20 and
        // every accented letter would count as a control character.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) return true;
        // U+0080..U+009F are C2 80..C2 9F.
        if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
    }
    return false;
}

/// What a creation's data costs to keep: string bytes, four for any other value.
std::size_t DataBytes(const platform::net::NetArgs& data) {
    std::size_t n = 0;
    for (const auto& v : data) n += std::holds_alternative<std::string>(v) ? std::get<std::string>(v).size() : 4;
    return n;
}

// Members learn only a coarse reason. Whatever is neither a hang-up nor a timeout, such as a full
// send queue or a rate limit, is reported as a protocol error.
wire::LeaveReason AsOthersHearIt(GoneReason reason) {
    switch (reason) {
        case GoneReason::HungUp: return wire::LeaveReason::Dropped;
        case GoneReason::TimedOut:
        case GoneReason::HelloTimeout: return wire::LeaveReason::TimedOut;
        default: return wire::LeaveReason::ProtocolError;
    }
}

}  // namespace

// Each sample goes into one bucket, the first whose bound is not below it. With bounds of 100 and
// 500, a latency of 300 counts only under 500; the buckets are not cumulative.
void RoomServerCounters::RecordLatency(std::uint64_t us) {
    for (std::size_t i = 0; i < kLatencyBoundsUs.size(); ++i)
        if (us <= kLatencyBoundsUs[i]) {
            ++latency[i];
            break;
        }
    latencyMaxUs = std::max(latencyMaxUs, us);
}

// Uses find rather than an index, so asking for a reason that never occurred gives 0 and adds no
// entry. The next two lookups work the same way.
std::uint64_t RoomServerCounters::RejectionCount(Rejection reason) const {
    const auto it = rejections.find(platform::EnumName(reason));
    return it == rejections.end() ? 0 : it->second;
}

std::uint64_t RoomServerCounters::GoneCount(GoneReason reason) const {
    const auto it = gone.find(platform::EnumName(reason));
    return it == gone.end() ? 0 : it->second;
}

std::uint64_t RoomServerCounters::RefusedCount(ConnectRefusal reason) const {
    const auto it = refused.find(platform::EnumName(reason));
    return it == refused.end() ? 0 : it->second;
}

std::string RoomServerCounters::ToJson() const {
    Json j;
    j["event"] = "counters";
    j["clients"] = clients;
    j["peak_clients"] = peakClients;
    j["clients_total"] = clientsTotal;
    j["rooms"] = rooms;
    j["rooms_total"] = roomsTotal;
    j["frames_in"] = framesIn;
    j["bytes_in"] = bytesIn;
    j["frames_out"] = framesOut;
    j["bytes_out"] = bytesOut;
    // Set to an empty object first, so the key appears as {} even when nothing was counted.
    j["rejections"] = Json::object();
    for (const auto& [reason, n] : rejections) j["rejections"][reason] = n;
    j["gone"] = Json::object();
    for (const auto& [reason, n] : gone) j["gone"][reason] = n;
    j["refused"] = Json::object();
    for (const auto& [reason, n] : refused) j["refused"][reason] = n;
    Json hist = Json::object();
    for (std::size_t i = 0; i < kLatencyBoundsUs.size(); ++i) {
        // The last bucket is named "more" instead of by its bound.
        const std::string key = i + 1 == kLatencyBoundsUs.size() ? "more"
                                                                  : "le_" + std::to_string(kLatencyBoundsUs[i]) + "us";
        hist[key] = latency[i];
    }
    j["relay_latency"] = hist;
    j["relay_latency_max_us"] = latencyMaxUs;
    return j.dump();
}

// The server's whole state and its rules. The public methods set `now` before calling in, because
// the buckets and the log lines read it.
struct RoomServerCore::Impl {
    RoomServerConfig config;
    RoomServerOutput& out;
    RoomServerCounters& counters;
    std::map<ClientId, Client> clients;
    std::map<RoomKey, Room> rooms;
    // Game versions whose room list changed since the last FlushLobbies. Many changes between two
    // ticks become one new list.
    std::set<std::string> dirtyVersions;
    /// Clients with a room list owed.
    std::set<ClientId> owedLists;
    /// Peers whose queue would pass its bound: nothing more goes to them, and they are dropped
    /// once the current frame or tick is done (never in the middle of a broadcast).
    std::set<ClientId> overQueued;
    std::uint64_t nextRoomSeq = 1;
    // Shared by all versions and only raised, to name rooms created without a name.
    std::uint64_t nextRoomNumber = 1;
    double windowStart = 0;
    double now = 0;

    /// Log lines gathered over the current second: one per client and reason (rejections) and
    /// one per source, event and reason (refused connections, hello timeouts), with a count.
    struct Tally {
        // The line of the first event; later ones only raise `count`.
        Json line;
        std::uint64_t count = 0;
    };
    // Ordered by client id first, so the entries of one client lie together for FlushClientTally.
    std::map<std::pair<ClientId, std::string>, Tally> clientTally;
    std::map<std::tuple<std::string, std::string, std::string>, Tally> sourceTally;

    Impl(RoomServerConfig c, RoomServerOutput& o, RoomServerCounters& k) : config(std::move(c)), out(o), counters(k) {}

    // --- output ---

    /// Hands a frame to the transport unless the peer's queue would pass its bound.
    void Deliver(ClientId to, Channel channel, const std::vector<std::uint8_t>& bytes) {
        // Once a frame was withheld, later ones are too, even small ones that would fit: the peer
        // would otherwise go on with a gap in what it received.
        if (overQueued.count(to)) return;
        // Counts the new frame as well: with a bound of 1000 and 900 bytes queued, 100 more pass
        // and 101 do not.
        if (out.Queued(to) + bytes.size() > config.maxQueuedBytes) {
            overQueued.insert(to);
            return;
        }
        ++counters.framesOut;
        counters.bytesOut += bytes.size();
        out.Send(to, channel, bytes);
    }
    // A message that can't be encoded is logged and not sent; the client stays connected.
    void Send(ClientId to, const wire::Message& m, Channel channel = Channel::Reliable) {
        const wire::Encoded e = wire::Encode(m);
        if (!e.ok()) {
            Log({{"event", "encode_failed"}, {"message", wire::MessageName(wire::TagOf(m))},
                 {"error", platform::EnumName(e.error)}});
            return;
        }
        Deliver(to, channel, e.bytes);
    }
    void Log(Json j) {
        j["t"] = now;
        out.LogLine(j.dump());
    }
    // Counts and logs a refused message. It sends nothing and leaves the client connected, so a
    // caller that wants an answer or an end to the connection must add it.
    void Reject(Client& c, Rejection reason, std::uint8_t tag, const std::string& method = {}) {
        const std::string name = platform::EnumName(reason);
        ++counters.rejections[name];
        ++c.rejections;
        Tally& t = clientTally[{c.id, name}];
        // Fifty equal rejections in one second thus give a single line with a count of 50.
        if (t.count++ > 0) return;
        Json j{{"event", "rejected"}, {"client", c.id}, {"reason", name}, {"message", wire::MessageName(tag)}};
        // Only a method the policy knows is named: anything else a client sends stays out of the log.
        if (!method.empty() && config.policy.FindCall(method)) j["method"] = method;
        if (c.roomKey) j["room"] = c.roomKey->second;
        t.line = std::move(j);
    }
    // Keyed by source rather than client, since a refused connection has no client record.
    void TallySource(const std::string& source, const std::string& event, const std::string& reason) {
        Tally& t = sourceTally[{source, event, reason}];
        if (t.count++ > 0) return;
        t.line = Json{{"event", event}, {"source", source}, {"reason", reason}};
    }
    // Moves the line out, so the caller must drop the tally afterwards, as both flush methods do.
    void FlushTally(Tally& t) {
        t.line["count"] = t.count;
        Log(std::move(t.line));
    }
    void FlushClientTally(ClientId id) {
        // Jumps to the client's first entry; the loop stops at the next id and steps with what
        // erase returns.
        auto it = clientTally.lower_bound({id, std::string()});
        while (it != clientTally.end() && it->first.first == id) {
            FlushTally(it->second);
            it = clientTally.erase(it);
        }
    }
    void FlushTallies() {
        for (auto& [key, t] : clientTally) FlushTally(t);
        clientTally.clear();
        for (auto& [key, t] : sourceTally) FlushTally(t);
        sourceTally.clear();
    }

    // --- clients ---

    void Remove(ClientId id, GoneReason reason, int closeCode) {
        // An id that is already gone is ignored, so a late Disconnect after the server dropped the
        // client does no harm.
        const auto it = clients.find(id);
        if (it == clients.end()) return;
        Client& c = it->second;
        // The room is left while the client record still exists, because LeaveRoomOf needs its
        // actor number and id.
        if (c.roomKey) LeaveRoomOf(c, AsOthersHearIt(reason));
        if (c.inLobby) c.inLobby = false;
        // Written before the farewell line, so the log shows the last rejections ahead of the
        // client's end.
        FlushClientTally(id);
        ++counters.gone[platform::EnumName(reason)];
        // Connections that never said hello come in numbers: one line a second for their source.
        if (reason == GoneReason::HelloTimeout) TallySource(c.source, "client_gone", platform::EnumName(reason));
        else Log({{"event", "client_gone"}, {"client", id}, {"reason", platform::EnumName(reason)}});
        owedLists.erase(id);
        clients.erase(it);
        counters.clients = clients.size();
        // A code of 0 leaves the transport alone; Disconnect passes it for a connection that has
        // already ended.
        if (closeCode != 0) out.Close(id, closeCode);
    }

    // Tells the client why, then removes it and closes with the same code. `c` is destroyed here,
    // so callers must return without touching it again.
    void Refuse(Client& c, int code, const std::string& message, GoneReason reason) {
        Send(c.id, wire::Refused{code, message});
        Remove(c.id, reason, code);
    }

    /// Drops the peers that could not take more; their leaving may stop others in turn.
    void Settle() {
        // Takes the first mark anew on each pass, because Remove broadcasts the leave and may mark
        // further peers. Each pass clears one mark, and a removed client gets no new one, so the
        // loop ends.
        while (!overQueued.empty()) {
            const ClientId id = *overQueued.begin();
            // The peer may be gone already, for example through Refuse; its mark must still be
            // cleared.
            if (clients.count(id)) Remove(id, GoneReason::SendQueueFull, wire::CloseCode::SendQueueFull);
            overQueued.erase(id);
        }
    }

    // --- lobby ---

    std::vector<platform::net::RoomInfo> Listed(const std::string& version) const {
        std::vector<const Room*> listed;
        for (const auto& [key, r] : rooms)
            if (r.version == version && r.visible && !r.removedFromList) listed.push_back(&r);
        // The map is ordered by name, so the rooms are sorted by age here. The cap below then
        // leaves out the newest ones.
        std::sort(listed.begin(), listed.end(), [](const Room* a, const Room* b) { return a->seq < b->seq; });
        std::vector<platform::net::RoomInfo> infos;
        for (const Room* r : listed) {
            if (infos.size() == wire::kMaxListedRooms) break;
            platform::net::RoomInfo info;
            info.name = r->name;
            info.playerCount = static_cast<int>(r->members.size());
            info.maxPlayers = r->options.maxPlayers;
            // Closed and full rooms are listed too; the client sees their state in these fields.
            info.isOpen = r->open;
            info.isVisible = r->visible;
            info.customProperties = r->options.customProperties;
            infos.push_back(std::move(info));
        }
        return infos;
    }

    std::vector<std::uint8_t> EncodedList(const std::string& version) const {
        wire::RoomList list{Listed(version)};
        // Rooms with many large properties can outgrow one frame: list fewer, never cut one.
        for (;;) {
            wire::Encoded e = wire::Encode(list);
            // Each failure halves the list from its end: 100 rooms, then 50, then 25, with the
            // oldest kept. If even an empty list can't be encoded, OfferList sends nothing when
            // there are no bytes.
            if (e.ok() || list.rooms.empty()) return std::move(e.bytes);
            list.rooms.resize(list.rooms.size() / 2);
        }
    }

    /// Sends the client its version's list now, or owes it while the one before is still queued.
    void OfferList(Client& c, std::map<std::string, std::vector<std::uint8_t>>& encoded) {
        // A slow peer thus doesn't pile up outdated lists. The one it gets later is built from the
        // rooms of that moment.
        if (out.Queued(c.id) > config.listBacklogBytes) {
            c.listOwed = true;
            owedLists.insert(c.id);
            return;
        }
        c.listOwed = false;
        owedLists.erase(c.id);
        // `encoded` is shared over one flush, so a list is built once per version, however many
        // clients wait for it.
        auto it = encoded.find(c.version);
        if (it == encoded.end()) it = encoded.emplace(c.version, EncodedList(c.version)).first;
        if (!it->second.empty()) Deliver(c.id, Channel::Reliable, it->second);
    }

    // First marks every lobby client whose version changed, then tries all that are owed a list,
    // including those left over from earlier ticks.
    void FlushLobbies() {
        std::map<std::string, std::vector<std::uint8_t>> encoded;
        if (!dirtyVersions.empty()) {
            std::set<std::string> versions;
            versions.swap(dirtyVersions);
            for (auto& [id, c] : clients)
                if (c.inLobby && versions.count(c.version)) {
                    c.listOwed = true;
                    owedLists.insert(id);
                }
        }
        // A copy, because OfferList and the erase below change `owedLists` during the loop.
        const std::vector<ClientId> owed(owedLists.begin(), owedLists.end());
        for (ClientId id : owed) {
            const auto it = clients.find(id);
            // The client may have left the lobby or entered a room since it was marked, and then
            // no longer wants the list.
            if (it == clients.end() || !it->second.inLobby) {
                owedLists.erase(id);
                continue;
            }
            OfferList(it->second, encoded);
        }
    }

    // --- rooms ---

    static wire::WirePlayer PlayerOf(const Room& r, const Client& c, int actor) {
        // The user id is left empty unless the room was created to publish it.
        return wire::WirePlayer{actor, c.nick, r.options.publishUserId ? c.userId : std::string()};
    }

    // Encodes once and hands the same bytes to each member. `except` is an actor number; 0 skips
    // nobody, as actors start at 1. Deliver only marks full peers, so `members` doesn't change
    // during the loop.
    void Broadcast(const Room& r, int except, const wire::Message& m, Channel channel = Channel::Reliable) {
        const wire::Encoded e = wire::Encode(m);
        if (!e.ok()) return;
        for (const auto& [actor, id] : r.members) {
            if (actor == except) continue;
            Deliver(id, channel, e.bytes);
        }
    }

    // Seats the client and brings everyone up to date. The newcomer hears the room's state first,
    // then its kept creations; the others then hear of the newcomer. Callers check beforehand that
    // the room is open and has space.
    void EnterRoom(Client& c, Room& r, bool created) {
        // Numbers are not reused: if actors 1 and 2 joined and 2 left, the next is 3. View ids
        // derive from them, so a newcomer can't meet those of an earlier member.
        const int actor = r.nextActor++;
        r.members[actor] = c.id;
        if (created) r.master = actor;
        c.roomKey = r.key;
        c.actor = actor;
        c.inLobby = false;
        wire::JoinedRoom joined;
        joined.created = created;
        joined.name = r.name;
        joined.localActor = actor;
        joined.masterActor = r.master;
        joined.maxPlayers = r.options.maxPlayers;
        joined.open = r.open;
        joined.visible = r.visible;
        joined.props = r.options.customProperties;
        // The newcomer is already in `members` and so appears in its own list. `at` finds every
        // member, because Remove leaves the room before it erases the client.
        for (const auto& [a, id] : r.members) joined.players.push_back(PlayerOf(r, clients.at(id), a));
        Send(c.id, joined);
        // Objects created before this member came, so it sees them too.
        for (const wire::Instantiated& i : r.cache) Send(c.id, i);
        Broadcast(r, actor, wire::PlayerEntered{PlayerOf(r, c, actor)});
        dirtyVersions.insert(r.version);
        Log({{"event", "member_joined"}, {"room", r.name}, {"client", c.id}, {"actor", actor},
             {"players", r.members.size()}});
    }

    static std::size_t EncodedSize(const wire::Instantiated& i) { return wire::Encode(i).bytes.size(); }

    // Undoes EnterRoom. The remaining members hear in turn of the destroyed objects, the leave
    // and, if needed, the new master; an empty room is then deleted.
    void LeaveRoomOf(Client& c, wire::LeaveReason reason) {
        // Looked up before the reset below, which destroys the key.
        const auto rit = c.roomKey ? rooms.find(*c.roomKey) : rooms.end();
        const int actor = c.actor;
        c.roomKey.reset();
        c.actor = 0;
        if (rit == rooms.end()) return;
        Room& r = rit->second;
        // Taken out before any broadcast, so the leaver is sent none of them and `except` can be
        // 0.
        r.members.erase(actor);
        // Without cleanup the creations stay in the cache, and later joiners still receive them.
        if (r.options.cleanupCacheOnLeave) {
            wire::Destroyed gone;
            std::vector<wire::Instantiated> kept;
            for (wire::Instantiated& i : r.cache) {
                if (i.owner != actor) {
                    kept.push_back(std::move(i));
                    continue;
                }
                // The sizes are unsigned; taking at most what is there keeps the total from
                // wrapping below 0.
                r.cacheBytes -= std::min(r.cacheBytes, EncodedSize(i));
                for (int id : i.what.viewIds) {
                    gone.viewIds.push_back(id);
                    r.viewOwner.erase(id);
                }
            }
            r.cache = std::move(kept);
            r.avatars.erase(actor);
            if (!gone.viewIds.empty()) Broadcast(r, 0, gone);
        }
        Broadcast(r, 0, wire::PlayerLeft{actor, static_cast<int>(reason)});
        Log({{"event", "member_left"}, {"room", r.name}, {"client", c.id}, {"actor", actor},
             {"reason", platform::EnumName(reason)}, {"players", r.members.size()}});
        if (r.master == actor && !r.members.empty()) {
            // The lowest number left takes over: when 1 leaves 2, 5 and 7 behind, 2 becomes
            // master.
            r.master = r.members.begin()->first;
            Broadcast(r, 0, wire::MasterSwitched{r.master});
            Log({{"event", "master_switched"}, {"room", r.name}, {"actor", r.master}});
        }
        dirtyVersions.insert(r.version);
        if (r.members.empty()) {
            Log({{"event", "room_deleted"}, {"room", r.name}});
            // `r` is invalid from here on, so everything that reads the room comes before.
            rooms.erase(rit);
            counters.rooms = rooms.size();
        }
    }

    // Null means the client is in no room. The pointer stays good while other rooms come and go,
    // but not after this one is erased.
    Room* RoomOf(Client& c) {
        if (!c.roomKey) return nullptr;
        const auto it = rooms.find(*c.roomKey);
        return it == rooms.end() ? nullptr : &it->second;
    }

    void Create(Client& c, const wire::CreateRoom& m, std::uint8_t tag) {
        const int op = static_cast<int>(wire::RoomOp::Create);
        if (c.roomKey) return Send(c.id, wire::OpFailed{op, kOperationNotAllowed, "Already in a room"});
        if (HasControl(m.name)) {
            Reject(c, Rejection::BadName, tag);
            return Send(c.id, wire::OpFailed{op, kOperationNotAllowed, "Room names hold no control characters"});
        }
        std::string name = m.name;
        if (name.empty()) {
            // Names already taken in this version are skipped: if a player made "Room3", the next
            // unnamed room after "Room2" is "Room4".
            do name = "Room" + std::to_string(nextRoomNumber++);
            while (rooms.count(RoomKey{c.version, name}));
        }
        const RoomKey key{c.version, name};
        // The key holds the client's version, so the same name may exist once in each version.
        if (rooms.count(key)) return Send(c.id, wire::OpFailed{op, GameIdAlreadyExists, "A room with that name exists"});
        Room r;
        r.key = key;
        r.name = name;
        r.version = c.version;
        r.options = m.options;
        // Every room has a size: none asked, or more than a join can list, is the most a room holds.
        if (r.options.maxPlayers <= 0 || r.options.maxPlayers > wire::kMaxRoomPlayers)
            r.options.maxPlayers = wire::kMaxRoomPlayers;
        r.open = m.options.isOpen;
        r.visible = m.options.isVisible;
        r.seq = nextRoomSeq++;
        // A map doesn't move its entries, so this reference holds while EnterRoom works on the
        // room.
        Room& placed = rooms.emplace(key, std::move(r)).first->second;
        counters.rooms = rooms.size();
        ++counters.roomsTotal;
        Log({{"event", "room_created"}, {"room", name}, {"version", c.version}, {"max_players", placed.options.maxPlayers},
             {"visible", placed.visible}, {"open", placed.open}});
        // The creator becomes actor 1 and master.
        EnterRoom(c, placed, true);
    }

    void JoinByName(Client& c, const std::string& name) {
        const int op = static_cast<int>(wire::RoomOp::Join);
        if (c.roomKey) return Send(c.id, wire::OpFailed{op, kOperationNotAllowed, "Already in a room"});
        // A room of another game version is not found, even with the same name.
        const auto it = rooms.find(RoomKey{c.version, name});
        if (it == rooms.end()) return Send(c.id, wire::OpFailed{op, GameDoesNotExist, "Game does not exist"});
        Room& r = it->second;
        // Tested before the size, so a room both closed and full is reported as closed.
        if (!r.open) return Send(c.id, wire::OpFailed{op, GameClosed, "Game closed"});
        if (static_cast<int>(r.members.size()) >= r.options.maxPlayers)
            return Send(c.id, wire::OpFailed{op, GameFull, "Game full"});
        EnterRoom(c, r, false);
    }

    // Scans all rooms for the oldest one that fits. The result may be any open, listed room of the
    // client's version with a free place.
    void JoinRandomRoom(Client& c, const wire::JoinRandom& m) {
        const int op = static_cast<int>(wire::RoomOp::JoinRandom);
        if (c.roomKey) return Send(c.id, wire::OpFailed{op, kOperationNotAllowed, "Already in a room"});
        Room* best = nullptr;
        for (auto& [key, r] : rooms) {
            if (r.version != c.version || !r.open || !r.visible || r.removedFromList) continue;
            if (static_cast<int>(r.members.size()) >= r.options.maxPlayers) continue;
            // Zero or less asks for no particular size; otherwise the size must be equal, so a
            // request for 4 doesn't match a room for 8.
            if (m.expectedMaxPlayers > 0 && r.options.maxPlayers != m.expectedMaxPlayers) continue;
            bool match = true;
            // Every expected property must be present with the same value. Further properties of
            // the room don't matter, and an empty request matches any room.
            for (const auto& [k, v] : m.expected) {
                const auto p = r.options.customProperties.find(k);
                if (p == r.options.customProperties.end() || p->second != v) match = false;
            }
            if (!match) continue;
            // The room that has waited longest goes first.
            if (!best || r.seq < best->seq) best = &r;
        }
        if (!best) return Send(c.id, wire::OpFailed{op, NoRandomMatchFound, "No match found"});
        EnterRoom(c, *best, false);
    }

    // --- networked objects, calls, poses ---

    int OwnerOf(const Room& r, int viewId) const {
        // Ids 1 to 999 belong to whoever is master now, so they change hands with the master and
        // need no records. A result of 0 means the view is unknown.
        if (viewId > 0 && viewId < kViewRange) return r.master;
        const auto it = r.viewOwner.find(viewId);
        return it == r.viewOwner.end() ? 0 : it->second;
    }

    // All checks come before the first change to the room, so a rejected creation leaves no view
    // ids, avatar mark or bytes behind.
    void Instantiate(Client& c, Room& r, const wire::Instantiate& m, std::uint8_t tag) {
        const wire::TemplateRule* t = config.policy.FindTemplate(m.templateName);
        if (!t) return Reject(c, Rejection::TemplateNotAllowed, tag);
        if (m.viewIds.empty()) return Reject(c, Rejection::ViewIdOutOfRange, tag);
        // Actor 3 may use 3001 to 3999. Computed in long long, so a large actor number can't
        // overflow.
        const long long lo = static_cast<long long>(c.actor) * kViewRange + 1;
        const long long hi = static_cast<long long>(c.actor) * kViewRange + kViewRange - 1;
        std::set<int> seen;
        for (int id : m.viewIds) {
            if (id < lo || id > hi) return Reject(c, Rejection::ViewIdOutOfRange, tag);
            // Catches ids in use in the room as well as one named twice in this request.
            if (r.viewOwner.count(id) || !seen.insert(id).second) return Reject(c, Rejection::ViewIdInUse, tag);
        }
        if (t->avatar && r.avatars.count(c.actor)) return Reject(c, Rejection::SecondAvatar, tag);
        if (auto bad = config.policy.CheckPose(m.position, m.rotation)) return Reject(c, *bad, tag);
        if (DataBytes(m.data) > config.maxCreationDataBytes) return Reject(c, Rejection::DataTooLarge, tag);
        // The owner is the server's own number for the sender, not something the frame claims.
        wire::Instantiated made{c.actor, m};
        const std::size_t bytes = EncodedSize(made);
        // Every joiner is sent the whole cache: it stays within what one peer's queue holds.
        if (static_cast<int>(r.cache.size()) >= config.maxKeptCreations || r.cacheBytes + bytes > config.maxKeptBytes)
            return Reject(c, Rejection::CacheFull, tag);
        for (int id : m.viewIds) r.viewOwner[id] = c.actor;
        if (t->avatar) r.avatars.insert(c.actor);
        r.cache.push_back(made);
        r.cacheBytes += bytes;
        // The creator is left out; only the other members are told.
        Broadcast(r, c.actor, made);
    }

    // One view id names the whole creation it belongs to: all its views go together, and the other
    // members get the full list.
    void DestroyView(Client& c, Room& r, int viewId, std::uint8_t tag) {
        const int owner = OwnerOf(r, viewId);
        // Scene views have an owner but can't be destroyed, so they are answered as unknown.
        if (owner == 0 || viewId < kViewRange) return Reject(c, Rejection::UnknownView, tag);
        if (owner != c.actor) return Reject(c, Rejection::NotOwner, tag);
        for (auto it = r.cache.begin(); it != r.cache.end(); ++it) {
            if (std::find(it->what.viewIds.begin(), it->what.viewIds.end(), viewId) == it->what.viewIds.end()) continue;
            // Copied, because the ids are still needed for the broadcast after the cache entry is
            // erased.
            wire::Destroyed gone{it->what.viewIds};
            for (int id : gone.viewIds) r.viewOwner.erase(id);
            // Frees the actor to create another avatar.
            if (const wire::TemplateRule* t = config.policy.FindTemplate(it->what.templateName); t && t->avatar)
                r.avatars.erase(c.actor);
            r.cacheBytes -= std::min(r.cacheBytes, EncodedSize(*it));
            r.cache.erase(it);
            Broadcast(r, c.actor, gone);
            // The erase ended the iterator's life, and a view id belongs to one creation, so the
            // search stops here.
            return;
        }
    }

    void Call(Client& c, Room& r, const wire::Rpc& m, std::uint8_t tag) {
        if (m.viewId <= 0) return Reject(c, Rejection::UnknownView, tag, m.method);
        // Views below the range are scene views, on which any member may call; networked ones take
        // calls only from their owner.
        if (m.viewId >= kViewRange) {
            const int owner = OwnerOf(r, m.viewId);
            if (owner == 0) return Reject(c, Rejection::UnknownView, tag, m.method);
            if (owner != c.actor) return Reject(c, Rejection::NotOwner, tag, m.method);
        }
        // The policy is also told whether the caller is master.
        if (auto bad = config.policy.CheckCall(m.method, m.target, m.args, r.master == c.actor))
            return Reject(c, *bad, tag, m.method);
        const wire::RpcIn relayed{c.actor, m};
        // AllViaServer comes back to its sender too, in the order the server relays.
        Broadcast(r, m.target == static_cast<int>(RpcTarget::AllViaServer) ? 0 : c.actor, relayed);
    }

    void Pose(Client& c, Room& r, const wire::Transform& m, std::uint8_t tag) {
        // For a scene view this is the master, so only the master may move it.
        const int owner = OwnerOf(r, m.viewId);
        if (owner == 0) return Reject(c, Rejection::UnknownView, tag);
        if (owner != c.actor) return Reject(c, Rejection::NotOwner, tag);
        if (auto bad = config.policy.CheckPose(m.position, m.rotation)) return Reject(c, *bad, tag);
        // Poses are not kept: a joiner receives a creation as it was first made, then whatever
        // poses follow.
        Broadcast(r, c.actor, wire::TransformIn{c.actor, m}, Channel::Unreliable);
    }

    // --- one frame ---

    void Greet(Client& c, const wire::Hello& h) {
        // The fields of `c` are filled only after every check has passed, so a refused hello
        // leaves the client ungreeted.
        if (h.protocol != wire::kProtocolVersion)
            return Refuse(c, wire::CloseCode::ProtocolMismatch,
                          "Protocol " + std::to_string(h.protocol) + " is not " +
                              std::to_string(wire::kProtocolVersion),
                          GoneReason::ProtocolMismatch);
        if (h.gameVersion.empty())
            return Refuse(c, wire::CloseCode::ProtocolMismatch, "No game version", GoneReason::NoGameVersion);
        if (HasControl(h.gameVersion) || HasControl(h.nickName))
            return Refuse(c, wire::CloseCode::InvalidHello, "Control characters in the version or the nickname",
                          GoneReason::BadHello);
        const AuthResult auth = config.auth->Verify(h.authType, h.userId, h.authParams);
        if (!auth.ok) {
            // The exact reason goes to the log; the client hears only that authentication failed.
            Log({{"event", "auth_failed"}, {"client", c.id}, {"verifier", config.auth->name()}, {"why", auth.reason}});
            return Refuse(c, wire::CloseCode::AuthenticationFailed, "Authentication failed",
                          GoneReason::AuthenticationFailed);
        }
        c.greeted = true;
        c.version = h.gameVersion;
        c.nick = h.nickName;
        // Client 7 becomes "guest-7" if let in as a guest. A verifier that checks nothing leaves
        // the id empty.
        c.userId = auth.guest ? std::string(kGuestPrefix) + std::to_string(c.id) : auth.subject;
        Log({{"event", "client_ready"}, {"client", c.id}, {"version", c.version}, {"verified", !auth.subject.empty()},
             {"guest", auth.guest}});
        Send(c.id, wire::Welcome{c.userId});
    }

    void Handle(Client& c, wire::Message& message, Channel channel) {
        const std::uint8_t tag = wire::TagOf(message);
        // Tested before the rate limits, so the hello costs no token and anything else ends the
        // connection.
        if (!c.greeted) {
            if (auto* h = std::get_if<wire::Hello>(&message)) return Greet(c, *h);
            return Refuse(c, wire::CloseCode::HelloExpected, "Hello expected", GoneReason::HelloExpected);
        }
        // Rate limits: poses have their own bucket so they never starve the reliable channel.
        const bool pose = std::holds_alternative<wire::Transform>(message);
        Bucket& bucket = pose ? c.transforms : c.reliable;
        if (!bucket.Take(pose ? config.transforms : config.reliable, now)) {
            // Tick reads this count to find clients that keep exceeding their limits.
            ++c.droppedThisWindow;
            return Reject(c, Rejection::RateLimited, tag);
        }
        (void)channel;
        // Looked up once for all branches and null outside a room. Leaving or refusing can erase
        // the room, so nothing may use the pointer after those calls.
        Room* room = RoomOf(c);
        std::visit(
            [&](auto& m) {
                using T = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<T, wire::Hello>) {
                    // A second hello is rejected, but the connection goes on.
                    Reject(c, Rejection::NotAllowedNow, tag);
                } else if constexpr (std::is_same_v<T, wire::JoinLobby>) {
                    if (room) return Reject(c, Rejection::NotAllowedNow, tag);
                    // Each join is answered with the whole list: far more out than in.
                    if (!c.lists.Take(config.listRequests, now)) {
                        ++c.droppedThisWindow;
                        return Reject(c, Rejection::ListRateLimited, tag);
                    }
                    // Joining again while in the lobby is allowed and offers the list afresh,
                    // within the limit above.
                    c.inLobby = true;
                    Send(c.id, wire::LobbyJoined{});
                    std::map<std::string, std::vector<std::uint8_t>> encoded;
                    OfferList(c, encoded);
                } else if constexpr (std::is_same_v<T, wire::LeaveLobby>) {
                    if (!c.inLobby) return Reject(c, Rejection::NotAllowedNow, tag);
                    c.inLobby = false;
                    Send(c.id, wire::LobbyLeft{});
                } else if constexpr (std::is_same_v<T, wire::CreateRoom>) {
                    Create(c, m, tag);
                } else if constexpr (std::is_same_v<T, wire::JoinRoom>) {
                    JoinByName(c, m.name);
                } else if constexpr (std::is_same_v<T, wire::JoinRandom>) {
                    JoinRandomRoom(c, m);
                } else if constexpr (std::is_same_v<T, wire::LeaveRoom>) {
                    if (!room) return Reject(c, Rejection::NotInRoom, tag);
                    LeaveRoomOf(c, wire::LeaveReason::Left);
                    // Sent after the room is left, so no broadcast of that room follows it.
                    Send(c.id, wire::LeftRoom{});
                } else if constexpr (std::is_same_v<T, wire::SetRoomFlags>) {
                    if (!room) return Reject(c, Rejection::NotInRoom, tag);
                    // The frame carries all three flags, and each replaces the old value, even if
                    // only one was meant to change.
                    room->open = m.open;
                    room->visible = m.visible;
                    room->removedFromList = m.removedFromList;
                    dirtyVersions.insert(room->version);
                    Log({{"event", "room_changed"}, {"room", room->name}, {"open", m.open}, {"visible", m.visible},
                         {"listed", !m.removedFromList}});
                } else if constexpr (std::is_same_v<T, wire::Instantiate>) {
                    if (!room) return Reject(c, Rejection::NotInRoom, tag);
                    Instantiate(c, *room, m, tag);
                } else if constexpr (std::is_same_v<T, wire::Destroy>) {
                    if (!room) return Reject(c, Rejection::NotInRoom, tag);
                    DestroyView(c, *room, m.viewId, tag);
                } else if constexpr (std::is_same_v<T, wire::Rpc>) {
                    if (!room) return Reject(c, Rejection::NotInRoom, tag, m.method);
                    Call(c, *room, m, tag);
                } else if constexpr (std::is_same_v<T, wire::Transform>) {
                    if (!room) return Reject(c, Rejection::NotInRoom, tag);
                    Pose(c, *room, m, tag);
                } else if constexpr (std::is_same_v<T, wire::Ping>) {
                    // Echoes the number. As with any frame, its arrival has already renewed
                    // `lastHeard`.
                    Send(c.id, wire::Pong{m.seq});
                } else if constexpr (std::is_same_v<T, wire::SetPlayerProps>) {
                    if (!room) return Reject(c, Rejection::NotInRoom, tag);
                    // Passed on to the others but not stored in the room.
                    Broadcast(*room, c.actor, wire::PlayerPropsChanged{c.actor, m.props});
                } else {
                    // A frame only the server sends: the client does not speak this protocol.
                    Reject(c, Rejection::Malformed, tag);
                    // Must come after the rejection, because it destroys `c`.
                    Refuse(c, wire::CloseCode::MalformedFrame, "Unexpected frame", GoneReason::UnexpectedFrame);
                }
            },
            message);
    }
};

// Impl keeps references to `out` and to the counters held here, so `out` must outlive the core.
RoomServerCore::RoomServerCore(RoomServerConfig config, RoomServerOutput& out)
    : impl_(std::make_unique<Impl>(std::move(config), out, counters_)) {}

// Defined here, where Impl is a complete type, as its deletion requires.
RoomServerCore::~RoomServerCore() = default;

std::size_t RoomServerCore::roomCount() const { return impl_->rooms.size(); }
std::size_t RoomServerCore::clientCount() const { return impl_->clients.size(); }

// The count goes with the client, so it reads 0 once the client is removed.
std::uint64_t RoomServerCore::RejectionsOf(ClientId client) const {
    const auto it = impl_->clients.find(client);
    return it == impl_->clients.end() ? 0 : it->second.rejections;
}

std::vector<RoomServerCore::KeptCreations> RoomServerCore::Kept() const {
    std::vector<KeptCreations> kept;
    for (const auto& [key, r] : impl_->rooms) kept.push_back({r.version, r.name, r.cache.size(), r.cacheBytes});
    return kept;
}

// Returns whether the client is in. An id already connected is accepted again without a reset of
// its state or its timers.
bool RoomServerCore::Connect(ClientId client, double now, const std::string& source) {
    Impl& s = *impl_;
    s.now = now;
    if (s.clients.count(client)) return true;
    if (static_cast<int>(s.clients.size()) >= s.config.maxClients) {
        // Told, so that the game can say the server is full rather than seem to find none.
        s.Send(client, wire::Refused{wire::CloseCode::ServerFull, "Server full"});
        // A refused peer has no client record and Settle isn't called here. A mark left behind
        // would withhold every frame from a later connection with the same id.
        s.overQueued.erase(client);
        s.out.Close(client, wire::CloseCode::ServerFull);
        RefuseConnection(source, ConnectRefusal::ServerFull, now);
        return false;
    }
    Client c;
    c.id = client;
    c.source = source;
    c.connectedAt = now;
    // Starts the heartbeat at the connection; otherwise the first tick could take the client for a
    // silent one.
    c.lastHeard = now;
    s.clients.emplace(client, std::move(c));
    counters_.clients = s.clients.size();
    counters_.peakClients = std::max(counters_.peakClients, counters_.clients);
    ++counters_.clientsTotal;
    return true;
}

// Only counts and logs the refusal; closing the connection is left to the caller.
void RoomServerCore::RefuseConnection(const std::string& source, ConnectRefusal reason, double now) {
    Impl& s = *impl_;
    s.now = now;
    ++counters_.refused[platform::EnumName(reason)];
    s.TallySource(source, "refused", platform::EnumName(reason));
}

void RoomServerCore::Frame(ClientId client, Channel channel, std::span<const std::uint8_t> bytes, double now) {
    Impl& s = *impl_;
    s.now = now;
    // Counted before the lookup, so frames that arrive after a client was dropped still show in
    // the totals.
    ++counters_.framesIn;
    counters_.bytesIn += bytes.size();
    const auto it = s.clients.find(client);
    if (it == s.clients.end()) return;
    Client& c = it->second;
    // Any frame proves the peer alive, even one that turns out malformed or over its limit.
    c.lastHeard = now;
    wire::Decoded decoded = wire::Decode(bytes);
    if (!decoded.ok()) {
        // The first byte stands in for the tag, since there is no decoded message to take it from;
        // an empty frame gives 0.
        s.Reject(c, Rejection::Malformed, bytes.empty() ? 0 : bytes[0]);
        s.Log({{"event", "malformed"}, {"client", client}, {"error", platform::EnumName(decoded.error)},
               {"offset", decoded.offset}});
        s.Refuse(c, wire::CloseCode::MalformedFrame, "Malformed frame", GoneReason::Malformed);
    } else {
        s.Handle(c, *decoded.message, channel);
    }
    // Runs last, because it may destroy `c` or any other client.
    s.Settle();
}

// Takes only the size of the frame, and ends the connection for it.
void RoomServerCore::Oversized(ClientId client, std::size_t bytes, double now) {
    Impl& s = *impl_;
    s.now = now;
    const auto it = s.clients.find(client);
    if (it == s.clients.end()) return;
    s.Log({{"event", "oversized"}, {"client", client}, {"bytes", bytes}, {"limit", wire::kMaxFrameBytes}});
    s.Refuse(it->second, wire::CloseCode::FrameTooLarge, "Frame too large", GoneReason::FrameTooLarge);
    s.Settle();
}

void RoomServerCore::Disconnect(ClientId client, double now, bool timedOut) {
    impl_->now = now;
    // The close code is 0, as there is no connection left to close.
    impl_->Remove(client, timedOut ? GoneReason::TimedOut : GoneReason::HungUp, 0);
    impl_->Settle();
}

// Collects the clients to drop, removes them, then sends room lists, settles full queues and
// writes the tallies.
void RoomServerCore::Tick(double now) {
    Impl& s = *impl_;
    s.now = now;
    // Removing erases from `clients`, which would break the loop over it, so the loop only notes
    // whom to drop.
    std::vector<std::pair<ClientId, GoneReason>> drop;
    // A window lasts at least one second. After a late tick it is longer, but it still counts as
    // one.
    const bool windowEnds = now - s.windowStart >= 1.0;
    const int history = std::clamp(s.config.floodWindowSeconds, 1, 64);
    // Shifting a 64-bit value by 64 is undefined, so the full mask is a case of its own. A history
    // of 10 gives ten one bits.
    const std::uint64_t mask = history == 64 ? ~0ull : (1ull << history) - 1;
    for (auto& [id, c] : s.clients) {
        if (!c.greeted && now - c.connectedAt > s.config.helloTimeout) {
            drop.emplace_back(id, GoneReason::HelloTimeout);
            continue;
        }
        if (now - c.lastHeard > s.config.heartbeatTimeout) {
            drop.emplace_back(id, GoneReason::TimedOut);
            continue;
        }
        if (!windowEnds) continue;
        const bool over = c.droppedThisWindow > 0;
        c.overWindows = over ? c.overWindows + 1 : 0;
        // With a history of 4, 0101 followed by a window over the limit becomes 1011. Three of
        // four bits are set, 6 is more than 4, and the client counts as flooding.
        c.overHistory = ((c.overHistory << 1) | (over ? 1 : 0)) & mask;
        c.droppedThisWindow = 0;
        if (c.overWindows >= s.config.overLimitSeconds) drop.emplace_back(id, GoneReason::RateLimited);
        // Flooding in bursts that stop short of the running limit still ends the connection.
        else if (2 * std::popcount(c.overHistory) > history) drop.emplace_back(id, GoneReason::Flooding);
    }
    if (windowEnds) s.windowStart = now;
    for (const auto& [id, reason] : drop) {
        const auto it = s.clients.find(id);
        if (it == s.clients.end()) continue;
        switch (reason) {
            // Timeouts close with a code alone, while a client over its limits is first sent the
            // reason.
            case GoneReason::HelloTimeout: s.Remove(id, reason, wire::CloseCode::HelloExpected); break;
            case GoneReason::TimedOut: s.Remove(id, reason, wire::CloseCode::TimedOut); break;
            default: s.Refuse(it->second, wire::CloseCode::RateLimited, "Too many frames", reason); break;
        }
    }
    // After the removals, so the lists already show who left.
    s.FlushLobbies();
    // After the lists, because sending them can fill a peer's queue.
    s.Settle();
    // Last, so the removals of this tick are in the lines.
    if (windowEnds) s.FlushTallies();
}

}  // namespace roomserver
