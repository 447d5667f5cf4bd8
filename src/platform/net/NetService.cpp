/*
 * Runs the multiplayer session (connection, lobby, rooms, remote calls, networked objects), either
 * simulated in process from a profile or, once UseServer has made one, through a RoomClient. In
 * the simulation a request checks state_ and puts its outcome in queue_ with a delay; Advance,
 * called by the pump every frame, runs what is due, and those entries change the state and notify
 * the listeners. Connection and room epochs tie queued entries to the session that made them, so
 * leaving or disconnecting cancels leftovers. A caller connects first, then enters a room; remote
 * calls and networked creation are refused outside one.
 */
#include "platform/net/NetService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/NetListener.h"
#include "platform/net/NetServicePump.h"
#include "platform/net/NetworkTransformView.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomClient.h"

namespace platform::net {
namespace {

// Built on first use and handed out by reference, so ResetCurrent can put a fresh service into the
// same slot.
std::unique_ptr<NetService>& NetServiceSlot() {
    static std::unique_ptr<NetService> service = std::make_unique<NetService>();
    return service;
}

// At most nine digits pass, so the largest value, 999999999, still fits an int and std::stoi in
// PeerDeliver cannot overflow. An empty string is not a number here.
bool NetServiceAllDigits(const std::string& s) {
    // The lambda takes unsigned char because std::isdigit is undefined for negative char values.
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A subset test: each expected key must exist with an equal value, while extra keys in actual are
// ignored. An empty expected map therefore matches every room. The held type counts too, so an int
// 1 does not match a float 1.
bool NetServicePropertiesMatch(const std::map<std::string, NetValue>& expected,
                               const std::map<std::string, NetValue>& actual) {
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        if (it == actual.end() || it->second != value) return false;
    }
    return true;
}

}  // namespace

std::string NetValueText(const NetValue& value) {
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        // std::to_string writes six decimals, so anything smaller is lost: 0.0000001 becomes
        // "0.000000" and ends as "0".
        std::string operator()(float v) const {
            std::string s = std::to_string(v);
            // 15.000000 reads as 15, 0.250000 as 0.25.
            s.erase(s.find_last_not_of('0') + 1);
            // The decimal point stops the stripping of zeros, so those of the whole part survive:
            // 100.000000 becomes "100." and then "100".
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

NetService::NetService() = default;

// Choosing a server is possible only while disconnected, because the client may not be swapped
// under a running session. On either refusal the current client_ stays as it was.
bool NetService::UseServer(const std::string& address, std::string& problem) {
    std::string host;
    int port = 0;
    if (!RoomClient::ParseAddress(address, host, port, problem)) return false;
    if (state_ != NetState::Disconnected) {
        problem = "the service is connected";
        return false;
    }
    // Any earlier client is destroyed here. From now on a set client_ makes the lobby, room and
    // call methods take the server path instead of the simulated one.
    client_ = std::make_unique<RoomClient>(*this, host, port);
    return true;
}

void NetService::SetServerHeartbeat(double seconds) {
    if (client_) client_->SetHeartbeat(seconds);
}

void NetService::LetGoOfServerInCopy() {
    if (client_) client_->LetGoInCopy();
}

std::string NetService::serverAddress() const { return client_ ? client_->address() : std::string(); }

// Poses matter only to a real server; without one, or outside a room, the call does nothing.
void NetService::SendPose(int viewId, const Vector3& position, const Quaternion& rotation) {
    if (client_ && InRoom()) client_->SendPose(viewId, position, rotation);
}
NetService::~NetService() = default;

// Replaces the whole simulated surroundings: rooms added earlier with AddForeignRoom are lost, but
// the room the player is in stays. Entries already queued keep their due times, since delays were
// worked out when they were queued.
void NetService::SetProfile(NetProfile profile) {
    profile_ = std::move(profile);
    foreignRooms_ = profile_.rooms;
    peerRoom_.reset();
    // A peer that hosts a room is shown waiting there as one player of two, which leaves exactly
    // one place for the local player.
    if (profile_.peer && !profile_.peer->hostsRoom.empty()) {
        RoomInfo r;
        r.name = profile_.peer->hostsRoom;
        r.playerCount = 1;
        r.maxPlayers = 2;
        peerRoom_ = r;
    }
    LobbyChanged();
}

// The key is due time, then a running number, so entries due at the same moment run in the order
// they were queued. A negative delay counts as zero.
void NetService::Queue(double seconds, Bound bound, std::function<void()> run) {
    Pending p;
    p.due = now_ + std::max(0.0, seconds);
    p.order = nextOrder_++;
    // Epoch 0 means "not tied" and is never compared in Advance. Bound::Room takes both epochs, so
    // such an entry dies with the room or with the connection; Bound::Connection survives leaving
    // a room.
    p.roomEpoch = bound == Bound::Room ? roomEpoch_ : 0;
    p.connectionEpoch = bound == Bound::None ? 0 : connectionEpoch_;
    p.run = std::move(run);
    // Built before the emplace, so the key is not read from p in the same call that moves p away.
    const std::pair<double, std::uint64_t> key{p.due, p.order};
    queue_.emplace(key, std::move(p));
}

template <typename F>
void NetService::Notify(F&& f) {
    // A listener may add or remove listeners: walk a copy, skipping those removed meanwhile.
    const std::vector<NetListener*> targets = listeners_;
    // The check comes before each call, so a pointer that a listener removed during the walk is
    // not touched again. A listener added during the walk first hears the next notice.
    for (NetListener* l : targets)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void NetService::NotifyAll(const std::function<void(NetListener&)>& f) { Notify(f); }

// Null and repeated registrations are ignored, so one removal is enough and no listener hears an
// event twice. The list holds plain pointers: a listener has to be removed before it is destroyed.
void NetService::AddCallbackTarget(NetListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void NetService::RemoveCallbackTarget(NetListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// --- connection ---

bool NetService::ConnectUsingSettings(const std::string& version) {
    // Only a disconnected service may connect. A true result means the attempt has started;
    // success or failure comes later through the listeners.
    if (state_ != NetState::Disconnected) {
        Log::Warning("Room service: connect asked while " + EnumName(state_));
        return false;
    }
    gameVersion = version;
    state_ = NetState::Connecting;
    // A new number per attempt makes every entry still queued for an earlier connection stale.
    ++connectionEpoch_;
    // Taken at the start of the attempt, so replacing authValues while connecting does not change
    // how this attempt is judged.
    connectionAuth_ = authValues;
    if (client_) {
        Log::Debug("Room service: connecting to " + client_->address() + " with version " + version);
        // Even an immediate failure is queued with zero delay, so listeners hear it from the next
        // Advance and not from inside this call. Passing false leaves out OnConnectionFail, which
        // is for connections that were up and got lost.
        if (!client_->Connect())
            Queue(0, Bound::Connection, [this] { DisconnectNow(DisconnectCause::ExceptionOnConnect, false); });
        return true;
    }
    // The outcome is settled now and carried in the queued entry. A scripted failure wins and is
    // used up by this one attempt; then a profile without internet, then the profile's own failure
    // cause.
    std::optional<DisconnectCause> failure;
    if (scriptedConnectFailure_) {
        failure = scriptedConnectFailure_;
        scriptedConnectFailure_.reset();
    } else if (!profile_.internet) {
        failure = DisconnectCause::ExceptionOnConnect;
    } else if (profile_.connectFails) {
        failure = profile_.failCause;
    }
    Log::Debug("Room service: connecting with version " + version);
    Queue(profile_.connectSeconds, Bound::Connection, [this, failure] {
        if (failure) {
            // The state is reset before the notices go out, so a listener may ask to connect again
            // from inside its callback.
            state_ = NetState::Disconnected;
            ++connectionEpoch_;
            Notify([&](NetListener& l) { l.OnFailedToConnect(*failure); });
            Notify([&](NetListener& l) { l.OnDisconnected(*failure); });
            return;
        }
        // Authentication is judged only once the connection itself has succeeded, and only if a
        // type other than None was asked for.
        if (connectionAuth_ && connectionAuth_->authType != AuthType::None && !profile_.authAccepts) {
            state_ = NetState::Disconnected;
            ++connectionEpoch_;
            const std::string message = profile_.authMessage;
            Notify([&](NetListener& l) { l.OnCustomAuthenticationFailed(message); });
            Notify([&](NetListener& l) { l.OnDisconnected(DisconnectCause::CustomAuthenticationFailed); });
            return;
        }
        // The order listeners see is OnConnected, then the authentication response if one was
        // asked for, then what ArrivedOnMaster sends.
        state_ = NetState::ConnectedToMaster;
        Notify([](NetListener& l) { l.OnConnected(); });
        if (connectionAuth_ && connectionAuth_->authType != AuthType::None)
            Notify([](NetListener& l) { l.OnCustomAuthenticationResponse({}); });
        // The drop is timed from this moment and tied to this connection, so disconnecting earlier
        // cancels it.
        if (profile_.dropsAfter) DropConnection(DisconnectCause::ClientTimeout, *profile_.dropsAfter);
        ArrivedOnMaster();
    });
    return true;
}

// Shared by connecting and by leaving a room. With autoJoinLobby set, listeners get OnJoinedLobby
// after the wait and no OnConnectedToMaster at all.
void NetService::ArrivedOnMaster() {
    if (!autoJoinLobby) {
        Notify([](NetListener& l) { l.OnConnectedToMaster(); });
        return;
    }
    // Holds off other lobby and room requests until the automatic join is answered, since state_
    // still says ConnectedToMaster during the wait.
    requestInFlight_ = true;
    // Two latencies make one round trip: with a latency of 0.05 the answer comes after 0.1
    // seconds. Requests that need an answer all use this delay.
    Queue(2 * profile_.latency, Bound::Connection, [this] {
        requestInFlight_ = false;
        if (state_ != NetState::ConnectedToMaster) return;
        state_ = NetState::JoinedLobby;
        Notify([](NetListener& l) { l.OnJoinedLobby(); });
        LobbyChanged();
    });
}

void NetService::Disconnect() {
    if (state_ == NetState::Disconnected) return;
    // Read before the state changes, because both the client and the later notice need to know
    // whether a room was left.
    const bool wasInRoom = InRoom();
    if (wasInRoom) LeaveRoomNow(false);
    if (client_) client_->Disconnect(wasInRoom);
    state_ = NetState::Disconnected;
    requestInFlight_ = false;
    // Cancels everything queued for this connection, such as a pending join answer or a planned
    // drop.
    ++connectionEpoch_;
    Log::Debug("Room service: disconnecting");
    // Bound::None lets the notices arrive even if the program connects again within the latency;
    // tied to a connection, they would be cancelled by the new attempt's epoch.
    Queue(profile_.latency, Bound::None, [this, wasInRoom] {
        if (wasInRoom) Notify([](NetListener& l) { l.OnLeftRoom(); });
        Notify([](NetListener& l) { l.OnDisconnected(DisconnectCause::DisconnectByClient); });
    });
}

// The sudden counterpart of Disconnect: listeners hear at once, not after a latency. With lost
// set, OnConnectionFail comes before OnLeftRoom and OnDisconnected. A second call while
// disconnected does nothing.
void NetService::DisconnectNow(DisconnectCause cause, bool lost) {
    if (state_ == NetState::Disconnected) return;
    const bool wasInRoom = InRoom();
    if (wasInRoom) LeaveRoomNow(false);
    state_ = NetState::Disconnected;
    requestInFlight_ = false;
    ++connectionEpoch_;
    if (lost) Notify([&](NetListener& l) { l.OnConnectionFail(cause); });
    if (wasInRoom) Notify([](NetListener& l) { l.OnLeftRoom(); });
    Notify([&](NetListener& l) { l.OnDisconnected(cause); });
}

void NetService::DropConnection(DisconnectCause cause, double seconds) {
    Queue(seconds, Bound::Connection, [this, cause] { DisconnectNow(cause, true); });
}

void NetService::ScriptConnectFailure(DisconnectCause cause) { scriptedConnectFailure_ = cause; }

// --- lobby ---

bool NetService::JoinLobby() {
    if (client_) return client_->JoinLobby();

    // state_ does not change until the answer arrives, so requestInFlight_ is what keeps a second
    // request out.
    if (state_ != NetState::ConnectedToMaster || requestInFlight_) return false;
    requestInFlight_ = true;
    Queue(2 * profile_.latency, Bound::Connection, [this] {
        requestInFlight_ = false;
        if (state_ != NetState::ConnectedToMaster) return;
        state_ = NetState::JoinedLobby;
        Notify([](NetListener& l) { l.OnJoinedLobby(); });
        LobbyChanged();
    });
    return true;
}

bool NetService::LeaveLobby() {
    if (client_) return client_->LeaveLobby();

    if (state_ != NetState::JoinedLobby || requestInFlight_) return false;
    // Unlike joining, leaving takes effect at once and only the notice is delayed.
    // requestInFlight_ stays clear, so the next request may follow immediately.
    state_ = NetState::ConnectedToMaster;
    Queue(profile_.latency, Bound::Connection, [this] { Notify([](NetListener& l) { l.OnLeftLobby(); }); });
    return true;
}

// Hidden rooms and those removed from the list are left out. The peer's room comes first, which
// also makes it the first candidate in JoinRandomRoom.
std::vector<RoomInfo> NetService::ListedRooms() const {
    std::vector<RoomInfo> out;
    auto add = [&](const RoomInfo& r) {
        if (r.isVisible && !r.removedFromList) out.push_back(r);
    };
    if (peerRoom_) add(*peerRoom_);
    for (const RoomInfo& r : foreignRooms_) add(r);
    return out;
}

std::vector<RoomInfo> NetService::RoomList() const {
    if (!InLobby()) return {};
    return client_ ? client_->rooms() : ListedRooms();
}

// The list is read when the entry runs, not when it is queued. With a latency of 0.1, changes at
// 1.00 and 1.05 give notices at 1.10 and 1.15, and both already show both changes.
void NetService::LobbyChanged() {
    if (!InLobby()) return;
    Queue(profile_.latency, Bound::Connection, [this] {
        // The player may have left the lobby during the latency, and then no list is sent.
        if (!InLobby()) return;
        const std::vector<RoomInfo> rooms = ListedRooms();
        Notify([&](NetListener& l) { l.OnRoomListUpdate(rooms); });
    });
}

void NetService::AddForeignRoom(const RoomInfo& room) {
    // Removing the old entry first keeps names unique among the foreign rooms. Replacing a listed
    // room thus calls LobbyChanged twice, once here and once below.
    RemoveForeignRoom(room.name);
    foreignRooms_.push_back(room);
    LobbyChanged();
}

void NetService::RemoveForeignRoom(const std::string& name) {
    const auto before = foreignRooms_.size();
    foreignRooms_.erase(std::remove_if(foreignRooms_.begin(), foreignRooms_.end(),
                                       [&](const RoomInfo& r) { return r.name == name; }),
                        foreignRooms_.end());
    if (foreignRooms_.size() != before) LobbyChanged();
}

// --- rooms ---

bool NetService::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (client_) return client_->CreateRoom(name, options);

    if (!IsConnectedAndReady() || InRoom() || requestInFlight_) {
        Log::Warning("Room service: create room asked while " + EnumName(state_));
        return false;
    }
    // Creating is allowed from the master server or the lobby, so the starting state is kept and
    // restored if the request fails.
    const NetState back = state_;
    state_ = NetState::Joining;
    requestInFlight_ = true;
    Queue(2 * profile_.latency, Bound::Connection, [this, name, options, back] {
        requestInFlight_ = false;
        // An empty name gets a numbered one when the answer is worked out. The name test below
        // covers it too, so a generated name that is already in use fails like a given one.
        const std::string roomName = name.empty() ? "Room" + std::to_string(nextRoomNumber_++) : name;
        const bool taken = (peerRoom_ && peerRoom_->name == roomName) ||
                           std::any_of(foreignRooms_.begin(), foreignRooms_.end(),
                                       [&](const RoomInfo& r) { return r.name == roomName; });
        if (taken) {
            state_ = back;
            Notify([](NetListener& l) {
                l.OnCreateRoomFailed(NetErrorCode::GameIdAlreadyExists, "A game with the specified id already exist.");
            });
            return;
        }
        // Starts from an empty room so that no player or property of an earlier one carries over.
        room_ = NetRoom{};
        room_.name = roomName;
        room_.options = options;
        room_.maxPlayers = options.maxPlayers;
        room_.isOpen = options.isOpen;
        room_.isVisible = options.isVisible;
        // The creator is actor 1 and master, and the next to enter becomes actor 2. These must be
        // set before EnterRoom, which builds the local player from them.
        localActor_ = 1;
        nextActor_ = 2;
        room_.masterActor = 1;
        EnterRoom(true);
    });
    return true;
}

bool NetService::JoinRoom(const std::string& name) {
    if (client_) return client_->JoinRoom(name);

    if (!IsConnectedAndReady() || InRoom() || requestInFlight_) {
        Log::Warning("Room service: join room asked while " + EnumName(state_));
        return false;
    }
    const NetState back = state_;
    state_ = NetState::Joining;
    requestInFlight_ = true;
    Queue(2 * profile_.latency, Bound::Connection, [this, name, back] {
        requestInFlight_ = false;
        // The room is looked up when the answer is due, so changes made during the round trip
        // count. Visibility is not tested: a hidden room can be joined by name.
        const RoomInfo* found = nullptr;
        if (peerRoom_ && peerRoom_->name == name) found = &*peerRoom_;
        for (const RoomInfo& r : foreignRooms_)
            if (!found && r.name == name) found = &r;
        short code = 0;
        std::string message;
        // The checks run from missing to closed to full, and the first that applies is reported. A
        // maxPlayers of 0 means no limit; a room with 4 of 4 players is full.
        if (!found) {
            code = NetErrorCode::GameDoesNotExist;
            message = "Game does not exist";
        } else if (!found->isOpen) {
            code = NetErrorCode::GameClosed;
            message = "Game closed";
        } else if (found->maxPlayers > 0 && found->playerCount >= found->maxPlayers) {
            code = NetErrorCode::GameFull;
            message = "Game full";
        }
        if (code != 0) {
            state_ = back;
            Notify([&](NetListener& l) { l.OnJoinRoomFailed(code, message); });
            return;
        }
        // A copy is needed because found points into peerRoom_ or foreignRooms_, and the branches
        // below reset the one or erase from the other.
        const RoomInfo info = *found;
        room_ = NetRoom{};
        room_.name = info.name;
        room_.maxPlayers = info.maxPlayers;
        room_.isOpen = info.isOpen;
        room_.isVisible = info.isVisible;
        room_.options.maxPlayers = info.maxPlayers;
        room_.options.customProperties = info.customProperties;
        if (peerRoom_ && peerRoom_->name == info.name) {
            // The peer waits in its own room: it is the master client there.
            peerRoom_.reset();
            // Set before PeerPlayer, which reads peerActor_ for the player's number. The master
            // flag it returns is settled later, in EnterRoom.
            peerActor_ = 1;
            room_.players[peerActor_] = PeerPlayer();
            room_.masterActor = peerActor_;
            localActor_ = 2;
            nextActor_ = 3;
        } else {
            // Others hold it; they do nothing but count.
            for (int i = 1; i <= info.playerCount; ++i) {
                NetPlayer p;
                p.actorNumber = i;
                p.nickName = "Player" + std::to_string(i);
                room_.players[i] = p;
            }
            // With three players inside, placeholders 1 to 3 are listed, actor 1 is master, the
            // local player becomes 4 and the next newcomer 5. In an empty room the local player is
            // actor 1 and so master.
            room_.masterActor = info.playerCount > 0 ? 1 : info.playerCount + 1;
            localActor_ = info.playerCount + 1;
            nextActor_ = localActor_ + 1;
            // From here on the room lives in room_ alone; leaving it does not put it back among
            // the foreign rooms.
            RemoveForeignRoom(info.name);
        }
        EnterRoom(false);
    });
    return true;
}

bool NetService::JoinRandomRoom(const std::map<std::string, NetValue>& expectedProperties, int expectedMaxPlayers) {
    if (client_) return client_->JoinRandomRoom(expectedProperties, expectedMaxPlayers);

    if (!IsConnectedAndReady() || InRoom() || requestInFlight_) {
        Log::Warning("Room service: join random room asked while " + EnumName(state_));
        return false;
    }
    std::string match;
    // The first listed room that is open, has space and fits wins. An expectedMaxPlayers above 0
    // must match exactly, so asking for 4 passes over a room for 6.
    for (const RoomInfo& r : ListedRooms()) {
        if (!r.isOpen || (r.maxPlayers > 0 && r.playerCount >= r.maxPlayers)) continue;
        if (expectedMaxPlayers > 0 && r.maxPlayers != expectedMaxPlayers) continue;
        if (!NetServicePropertiesMatch(expectedProperties, r.customProperties)) continue;
        match = r.name;
        break;
    }
    // JoinRoom checks the room again when its answer is due, so a match that closes or fills up
    // meanwhile ends in OnJoinRoomFailed, not OnJoinRandomFailed.
    if (!match.empty()) return JoinRoom(match);
    // Finding nothing still costs a full round trip before the listeners hear of it.
    const NetState back = state_;
    state_ = NetState::Joining;
    requestInFlight_ = true;
    Queue(2 * profile_.latency, Bound::Connection, [this, back] {
        requestInFlight_ = false;
        state_ = back;
        Notify([](NetListener& l) { l.OnJoinRandomFailed(NetErrorCode::NoRandomMatchFound, "No match found"); });
    });
    return true;
}

// The last step of creating and joining. The caller must already have set room_ with its master,
// localActor_ and nextActor_; this adds the local player, tells the listeners and then starts the
// peer.
void NetService::EnterRoom(bool created) {
    // Opens a new room epoch, so Bound::Room entries queued from here on belong to this visit.
    ++roomEpoch_;
    state_ = NetState::Joined;
    NetPlayer local;
    local.actorNumber = localActor_;
    local.nickName = nickName;
    local.userId = authValues ? authValues->userId : std::string();
    local.isLocal = true;
    room_.players[localActor_] = local;
    // The flags of all players are derived from masterActor in one place, so exactly the player
    // with that number is marked.
    for (auto& [actor, p] : room_.players) p.isMasterClient = actor == room_.masterActor;
    // View numbers restart with each room: slot 0 counts for the local player, slot 1 for the
    // other owners.
    nextViewNumber_[0] = nextViewNumber_[1] = 1;
    Log::Debug("Room service: in room " + room_.name);
    if (created) Notify([](NetListener& l) { l.OnCreatedRoom(); });
    Notify([](NetListener& l) { l.OnJoinedRoom(); });
    StartPeerInRoom();
}

bool NetService::LeaveRoom() {
    if (client_) return client_->LeaveRoom();

    if (!InRoom() || requestInFlight_) return false;
    // Room data and networked objects go at once, while the answer takes a round trip. The Joining
    // state and this flag cover the gap, so no new room can be entered before it.
    requestInFlight_ = true;
    LeaveRoomNow(false);
    state_ = NetState::Joining;
    Queue(2 * profile_.latency, Bound::Connection, [this] {
        requestInFlight_ = false;
        state_ = NetState::ConnectedToMaster;
        Notify([](NetListener& l) { l.OnLeftRoom(); });
        ArrivedOnMaster();
    });
    return true;
}

// Clears the room side only; state_ is left to the caller, which must set it afterwards. The
// raised epoch cancels all calls, moves and arrivals still queued for the room.
void NetService::LeaveRoomNow(bool notify) {
    ++roomEpoch_;
    // Actor 0 means every owner, so the local player's networked objects are destroyed as well.
    DestroyOwnedBy(0);
    peerActor_ = 0;
    peerSilent_ = false;
    peerViews_.clear();
    room_ = NetRoom{};
    localActor_ = 0;
    if (notify) Notify([](NetListener& l) { l.OnLeftRoom(); });
}

// The pointer leads into room_.players and must not be kept past leaving the room, when room_ is
// replaced.
const NetPlayer* NetService::LocalPlayer() const {
    if (!InRoom()) return nullptr;
    const auto it = room_.players.find(localActor_);
    return it == room_.players.end() ? nullptr : &it->second;
}

std::vector<NetPlayer> NetService::OtherPlayers() const {
    std::vector<NetPlayer> out;
    if (!InRoom()) return out;
    for (const auto& [actor, p] : room_.players)
        if (actor != localActor_) out.push_back(p);
    return out;
}

void NetService::SetRoomOpen(bool open) {
    // The simulated peer reads these flags at the moment it tries to enter, so closing the room
    // before then keeps it out.
    if (InRoom()) room_.isOpen = open;
    if (client_ && InRoom()) client_->SendRoomFlags();
}
void NetService::SetRoomVisible(bool visible) {
    if (InRoom()) room_.isVisible = visible;
    if (client_ && InRoom()) client_->SendRoomFlags();
}
void NetService::SetRoomRemovedFromList(bool removed) {
    if (InRoom()) room_.removedFromList = removed;
    if (client_ && InRoom()) client_->SendRoomFlags();
}

// --- remote calls and networked objects ---

bool NetService::Rpc(int viewId, const std::string& method, RpcTarget target, const NetArgs& args) {
    if (!InRoom()) {
        Log::Warning("Room service: the remote call " + method + " was not sent: not in a room");
        return false;
    }
    // The view must exist here even when the call is meant only for others.
    if (!FindView(viewId)) {
        Log::Warning("Room service: the remote call " + method + " names no view " + std::to_string(viewId));
        return false;
    }
    // Every accepted call is recorded, with a server or without, and before any delivery, so calls
    // made in reply come later in the list.
    sentRpcs_.push_back(SentRpc{now_, viewId, method, target, args});
    const int sender = localActor_;
    const double sentAt = now_;
    if (client_) {
        // All runs here at once; the ViaServer targets run here when the server relays them back.
        if (target == RpcTarget::All || target == RpcTarget::AllBuffered) DeliverLocally(viewId, method, args, sender, sentAt);
        // A master calling itself is served here alone: nothing goes to the server and
        // OnRemoteCall is not raised.
        if (target == RpcTarget::MasterClient && IsMasterClient()) {
            DeliverLocally(viewId, method, args, sender, sentAt);
            return true;
        }
        client_->SendRpc(viewId, method, target, args);
        // The last argument marks a call going out; ReceivedRpc passes false for one coming in.
        Notify([&](NetListener& l) { l.OnRemoteCall(method, args, sender, true); });
        return true;
    }
    const bool peerIsMaster = peerActor_ != 0 && room_.masterActor == peerActor_;
    bool toPeer = true;
    switch (target) {
        case RpcTarget::All:
        case RpcTarget::AllBuffered: DeliverLocally(viewId, method, args, sender, sentAt); break;
        case RpcTarget::MasterClient:
            if (IsMasterClient()) {
                DeliverLocally(viewId, method, args, sender, sentAt);
                toPeer = false;
            } else {
                // The peer gets the call only if it is the master. Where a placeholder player is
                // master, the call runs nowhere.
                toPeer = peerIsMaster;
            }
            break;
        case RpcTarget::AllViaServer:
        case RpcTarget::AllBufferedViaServer:
            // The local copy takes the way through the server and back: with a latency of 0.05 the
            // peer gets the call after 0.05 seconds and this side after 0.1. Leaving the room in
            // between drops both.
            Queue(2 * profile_.latency, Bound::Room,
                  [this, viewId, method, args, sender, sentAt] { DeliverLocally(viewId, method, args, sender, sentAt); });
            break;
        case RpcTarget::Others:
        case RpcTarget::OthersBuffered: break;
    }
    if (toPeer && peerActor_ != 0) Queue(profile_.latency, Bound::Room, [this, method] { PeerReceives(method); });
    return true;
}

// The view is looked up at delivery, as it may have gone since the call was sent; the call is then
// only logged.
void NetService::DeliverLocally(int viewId, const std::string& method, const NetArgs& args, int sender, double sentAt) {
    NetworkView* view = FindView(viewId);
    if (!view) {
        Log::Warning("Room service: the remote call " + method + " arrived for the unknown view " + std::to_string(viewId));
        return;
    }
    view->Receive(method, args, RpcInfo{sender, sentAt});
}

GameObject* NetService::Instantiate(World& world, const std::string& templateName, const Vector3& position,
                                    const Quaternion& rotation, int group, const NetArgs& data) {
    if (!InRoom()) {
        Log::Error("Room service: cannot create " + templateName + " over the network: not in a room");
        return nullptr;
    }
    // A component may create another networked object while it wakes: keep the outer claim.
    std::optional<Claim> outer = std::move(claim_);
    // While claim_ is set, each view of the new object takes its owner, id and data from it
    // through ClaimInstantiatedView, which also collects the ids.
    claim_ = Claim{localActor_, data, {}};
    GameObject* object = world.Instantiate(templateName, position, rotation);
    // Views that did not wake (inactive in the template) are claimed here, before they do.
    if (object)
        for (NetworkView* v : object->GetComponentsInChildren<NetworkView>(true))
            if (v->ownerActor_ == 0) ClaimInstantiatedView(*v);
    // The ids are taken out before the outer claim is put back, since they are still needed for
    // the record and the server. The outer claim is restored even when creation failed.
    const Claim claim = std::move(*claim_);
    claim_ = std::move(outer);
    if (!object) return nullptr;
    // Remembered with its owner, so that Destroy can check who owns it and leaving the room can
    // clean it up.
    instantiated_.emplace_back(Ref<GameObject>(object), localActor_);
    sentInstantiations_.push_back(SentInstantiation{now_, templateName, position, rotation, group, data, claim.ids});
    // The ids travel along so that receivers can give their copies the same ones, in the same
    // order, as CreateFromNetwork does.
    if (client_) client_->SendInstantiate(templateName, claim.ids, position, rotation, group, data);
    Notify([&](NetListener& l) { l.OnNetworkInstantiate(*object, localActor_); });
    return object;
}

void NetService::ClaimInstantiatedView(NetworkView& view) {
    if (!claim_) return;
    const int slot = claim_->owner == localActor_ ? 0 : 1;
    view.ownerActor_ = claim_->owner;
    // Given ids are used up in claiming order: with {3001, 3002} and one view claimed, the next
    // gets 3002. Without them the id is made from owner and counter, so the first view of player 2
    // gets 2001.
    if (claim_->ids.size() < claim_->given.size()) view.viewID = claim_->given[claim_->ids.size()];
    else view.viewID = claim_->owner * 1000 + nextViewNumber_[slot]++;
    view.instantiationData_ = claim_->data;
    // The length of ids doubles as the index of the next given id, so each claim must add exactly
    // one.
    claim_->ids.push_back(view.viewID);
}

bool NetService::IsClaiming() const { return claim_.has_value(); }

void NetService::Destroy(GameObject& object) {
    for (auto& [ref, owner] : instantiated_) {
        if (ref.get() != &object) continue;
        // Only objects created by the local player may be removed this way; those of others go
        // when their owner removes them or leaves.
        if (owner != localActor_) {
            Log::Warning("Room service: cannot remove " + object.name() + ": another player owns it");
            return;
        }
        // The id has to be read and sent while the object still exists. An object without a view
        // is removed here without telling the server.
        if (client_)
            if (const NetworkView* v = object.GetComponentInChildren<NetworkView>(true)) client_->SendDestroy(v->viewID);
        object.world().Destroy(&object);
        // The entry is only emptied; the next DestroyOwnedBy or DestroyView erases it.
        ref = nullptr;
        return;
    }
    Log::Warning("Room service: " + object.name() + " was not created over the network");
}

// Actor 0 selects every owner. Entries are emptied in the loop and erased after it, so the vector
// keeps its shape while it is walked.
void NetService::DestroyOwnedBy(int actor) {
    for (auto& [ref, owner] : instantiated_) {
        if (actor != 0 && owner != actor) continue;
        if (GameObject* o = ref.get()) o->world().Destroy(o);
        ref = nullptr;
    }
    instantiated_.erase(std::remove_if(instantiated_.begin(), instantiated_.end(),
                                       [](const auto& e) { return !e.first; }),
                        instantiated_.end());
}

// Null and repeated views are ignored, so FindView meets each view once. The pointers are plain
// ones, so a view must be unregistered before it dies.
void NetService::RegisterView(NetworkView* view) {
    if (view && std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void NetService::UnregisterView(NetworkView* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

NetworkView* NetService::FindView(int viewId) const {
    for (NetworkView* v : views_)
        if (v->viewID == viewId) return v;
    return nullptr;
}

int NetService::NextSceneViewId() {
    // Authored scene views keep theirs; the rest count down from the top of the scene range.
    for (;;) {
        // Scene ids lie between 1 and 999, below the first player id, 1001, so the two kinds do
        // not meet. After 1 the count starts again at 999, skipping ids in use; at least one must
        // be free for the loop to end.
        const int id = nextSceneView_--;
        if (nextSceneView_ < 1) nextSceneView_ = 999;
        if (!FindView(id)) return id;
    }
}

// --- what the room server relays ---

void NetService::CreateFromNetwork(int owner, const std::string& templateName, const Vector3& position,
                                   const Quaternion& rotation, const NetArgs& data, const std::vector<int>& viewIds) {
    // Without an attached world there is nowhere to put the object, so the creation is logged and
    // dropped.
    if (!world_) {
        Log::Debug("Room service: player " + std::to_string(owner) + " created " + templateName + " (no world to show it)");
        return;
    }
    std::optional<Claim> outer = std::move(claim_);
    // viewIds makes the views here take the ids their owner sent, so that later calls and removals
    // naming those ids find them.
    claim_ = Claim{owner, data, {}, viewIds};
    GameObject* object = world_->Instantiate(templateName, position, rotation);
    if (object)
        for (NetworkView* v : object->GetComponentsInChildren<NetworkView>(true))
            if (v->ownerActor_ == 0) ClaimInstantiatedView(*v);
    claim_ = std::move(outer);
    if (!object) {
        Log::Warning("Room service: player " + std::to_string(owner) + " created " + templateName +
                     ", which this game does not have");
        return;
    }
    instantiated_.emplace_back(Ref<GameObject>(object), owner);
    Notify([&](NetListener& l) { l.OnNetworkInstantiate(*object, owner); });
}

void NetService::DestroyView(int viewId) {
    NetworkView* view = FindView(viewId);
    if (!view) return;
    // Removing one view removes the whole networked object that holds it. A view outside every
    // such object, such as one placed in the scene, is left alone.
    for (auto& [ref, owner] : instantiated_) {
        GameObject* o = ref.get();
        if (!o) continue;
        // After the destroy, view is only compared as a pointer and not read again, so the loop
        // may go on.
        const auto views = o->GetComponentsInChildren<NetworkView>(true);
        if (std::find(views.begin(), views.end(), view) == views.end()) continue;
        o->world().Destroy(o);
        ref = nullptr;
    }
    instantiated_.erase(std::remove_if(instantiated_.begin(), instantiated_.end(),
                                       [](const auto& e) { return !e.first; }),
                        instantiated_.end());
}

void NetService::ReceivedRpc(int viewId, const std::string& method, const NetArgs& args, int sender) {
    // Listeners hear of the call before the view runs it, and even if no view has that id. The
    // time passed on is the local arrival time, not the sender's.
    Notify([&](NetListener& l) { l.OnRemoteCall(method, args, sender, false); });
    DeliverLocally(viewId, method, args, sender, now_);
}

// --- the simulated peer ---

NetPlayer NetService::PeerPlayer() const {
    NetPlayer p;
    p.actorNumber = peerActor_;
    if (profile_.peer) {
        p.nickName = profile_.peer->nickName;
        if (room_.options.publishUserId) p.userId = profile_.peer->userId;
    }
    p.isMasterClient = InRoom() && room_.masterActor == peerActor_;
    return p;
}

void NetService::StartPeerInRoom() {
    // The peer is already inside when the player joined the room it hosted, so its plan starts
    // right away.
    if (peerActor_ != 0) {
        PeerBothIn();
        return;
    }
    std::optional<double> after;
    bool byName = false;
    // A scripted arrival wins over the profile's and is used up here, so it holds for one room
    // only.
    if (scriptedPeerJoin_) {
        after = scriptedPeerJoin_;
        byName = scriptedPeerByName_;
        scriptedPeerJoin_.reset();
    } else if (profile_.peer && profile_.peer->joinsAfter) {
        after = profile_.peer->joinsAfter;
        byName = profile_.peer->byName;
    }
    if (!after) return;
    Queue(*after, Bound::Room, [this, byName] {
        // Whether the peer gets in is decided on arrival. A closed or full room stops it in any
        // case; a hidden or unlisted one stops it only if it does not come by name. One player in
        // a room for two leaves space.
        const bool space = room_.maxPlayers <= 0 || room_.playerCount() < room_.maxPlayers;
        if (!room_.isOpen || !space || (!byName && (!room_.isVisible || room_.removedFromList))) {
            Log::Debug("Room service: the other player finds no way into room " + room_.name);
            return;
        }
        PeerEnter();
    });
}

// Asked outside a room, the arrival is kept until EnterRoom starts the peer. Asked inside one
// without the peer, it is queued at once and timed from now.
void NetService::PeerJoins(double seconds, bool byName) {
    if (!InRoom()) {
        scriptedPeerJoin_ = seconds;
        scriptedPeerByName_ = byName;
        return;
    }
    scriptedPeerJoin_ = seconds;
    scriptedPeerByName_ = byName;
    if (peerActor_ == 0) StartPeerInRoom();
}

void NetService::PeerEnter() {
    // The peer cannot wait in its own room and be here too, so that room disappears from the list.
    peerRoom_.reset();
    // Numbers are not reused within a room: a peer that left as 2 and comes back is 3.
    peerActor_ = nextActor_++;
    room_.players[peerActor_] = PeerPlayer();
    const NetPlayer peer = room_.players[peerActor_];
    Log::Debug("Room service: " + peer.nickName + " entered room " + room_.name);
    Notify([&](NetListener& l) { l.OnPlayerEnteredRoom(peer); });
    PeerBothIn();
}

// The plan's times count from the moment both players are in the room, not from connecting. All
// entries are tied to the room, so leaving it drops the rest of the plan.
void NetService::PeerBothIn() {
    if (!profile_.peer) return;
    const PeerPlan& plan = *profile_.peer;
    for (const PeerSpawn& s : plan.spawns) Queue(s.after, Bound::Room, [this, s] { PeerSpawnNow(s); });
    for (const PeerMove& m : plan.moves) Queue(m.after, Bound::Room, [this, m] { PeerMoveNow(m); });
    PeerPlayCalls(plan.calls);
    if (plan.leavesAfter) Queue(*plan.leavesAfter, Bound::Room, [this] { PeerLeave(); });
    if (plan.disconnectsAfter) Queue(*plan.disconnectsAfter, Bound::Room, [this] { PeerGoSilent(); });
}

void NetService::PeerDisconnects(double seconds) {
    Queue(seconds, Bound::Room, [this] { PeerGoSilent(); });
}

// A silent peer stays listed as a player but neither calls, answers, spawns nor moves. It leaves
// only after kPeerTimeoutSeconds, like a lost player whom the others notice late.
void NetService::PeerGoSilent() {
    if (peerActor_ == 0 || peerSilent_) return;
    peerSilent_ = true;
    Log::Debug("Room service: the other player stopped answering");
    Queue(kPeerTimeoutSeconds, Bound::Room, [this] { PeerLeave(); });
}

// Serves both the plan and the answers in PeerReceives; each delay counts from the moment of this
// call.
void NetService::PeerPlayCalls(const std::vector<PeerCall>& calls) {
    for (const PeerCall& c : calls) Queue(c.after, Bound::Room, [this, c] { PeerDeliver(c); });
}

void NetService::PeerCalls(double seconds, const std::string& view, const std::string& method, const NetArgs& args) {
    // The 0 fills the call's own delay, which is not used here because seconds goes to Queue.
    Queue(seconds, Bound::Room, [this, c = PeerCall{0, view, method, args}] { PeerDeliver(c); });
}

void NetService::PeerSpawns(double seconds, const std::string& templateName, const Vector3& position,
                            const Vector3& euler, const NetArgs& data) {
    Queue(seconds, Bound::Room, [this, s = PeerSpawn{0, templateName, position, euler, data}] { PeerSpawnNow(s); });
}

void NetService::PeerLeaves(double seconds) {
    Queue(seconds, Bound::Room, [this] { PeerLeave(); });
}

void NetService::PeerLeave() {
    // Several departures can be queued, for instance a timeout and a planned leave; the first one
    // counts and the others find no peer.
    if (peerActor_ == 0 || !InRoom()) return;
    peerSilent_ = false;
    // Taken while peerActor_ and the master are still in place, so listeners get the player as it
    // was before leaving.
    const NetPlayer peer = PeerPlayer();
    const bool wasMaster = room_.masterActor == peerActor_;
    room_.players.erase(peerActor_);
    // Must come before peerActor_ is cleared: DestroyOwnedBy(0) would destroy the local player's
    // objects too.
    if (room_.options.cleanupCacheOnLeave && autoCleanUpPlayerObjects) DestroyOwnedBy(peerActor_);
    peerActor_ = 0;
    peerViews_.clear();
    Log::Debug("Room service: " + peer.nickName + " left room " + room_.name);
    if (wasMaster) {
        // The local player takes over as master. This is finished before OnPlayerLeftRoom goes
        // out, so listeners already see the new master.
        room_.masterActor = localActor_;
        for (auto& [actor, p] : room_.players) p.isMasterClient = actor == localActor_;
    }
    Notify([&](NetListener& l) { l.OnPlayerLeftRoom(peer); });
    if (wasMaster) {
        const NetPlayer local = *LocalPlayer();
        Notify([&](NetListener& l) { l.OnMasterClientSwitched(local); });
    }
}

void NetService::PeerDeliver(const PeerCall& call) {
    if (peerActor_ == 0 || peerSilent_ || !InRoom()) return;
    int viewId = 0;
    // A call names its view in one of three ways: digits are the id itself, "avatar" is the first
    // view the peer created, and other text is the name of a game object, where the first
    // registered match wins. An id of 0 means nothing was found.
    if (NetServiceAllDigits(call.view)) {
        viewId = std::stoi(call.view);
    } else if (call.view == "avatar") {
        if (!peerViews_.empty()) viewId = peerViews_.front();
    } else {
        for (NetworkView* v : views_)
            if (v->gameObject().name() == call.view) {
                viewId = v->viewID;
                break;
            }
    }
    if (viewId == 0) {
        Log::Warning("Room service: the other player's call " + call.method + " names no view '" + call.view + "'");
        return;
    }
    DeliverLocally(viewId, call.method, call.args, peerActor_, now_);
}

// Answers are chosen by method name alone, whatever the arguments, and every matching answer is
// played.
void NetService::PeerReceives(const std::string& method) {
    if (peerActor_ == 0 || peerSilent_ || !profile_.peer) return;
    for (const PeerAnswer& a : profile_.peer->answers)
        if (a.method == method) PeerPlayCalls(a.calls);
}

void NetService::PeerSpawnNow(const PeerSpawn& spawn) {
    if (peerActor_ == 0 || peerSilent_ || !InRoom()) return;
    if (!world_) {
        Log::Debug("Room service: the other player created " + spawn.templateName + " (no world to show it)");
        return;
    }
    std::optional<Claim> outer = std::move(claim_);
    // No ids are given, so they are made from the peer's number: as actor 2 its first view gets
    // 2001.
    claim_ = Claim{peerActor_, spawn.data, {}};
    GameObject* object = world_->Instantiate(spawn.templateName, spawn.position, Quat::Euler(spawn.euler));
    if (object)
        for (NetworkView* v : object->GetComponentsInChildren<NetworkView>(true))
            if (v->ownerActor_ == 0) ClaimInstantiatedView(*v);
    const Claim claim = std::move(*claim_);
    claim_ = std::move(outer);
    if (!object) return;
    instantiated_.emplace_back(Ref<GameObject>(object), peerActor_);
    // The order is kept because the front entry is the peer's avatar, used by PeerDeliver and
    // PeerMoveNow.
    peerViews_.insert(peerViews_.end(), claim.ids.begin(), claim.ids.end());
    // Copied because a listener may leave the room during the notice, which sets peerActor_ to 0.
    const int owner = peerActor_;
    Notify([&](NetListener& l) { l.OnNetworkInstantiate(*object, owner); });
}

// Moves go to the peer's first view only, and have an effect only if its object carries a
// NetworkTransformView. A move due before the first spawn is dropped.
void NetService::PeerMoveNow(const PeerMove& move) {
    if (peerViews_.empty() || peerSilent_) return;
    NetworkView* view = FindView(peerViews_.front());
    if (!view) return;
    if (auto* sync = view->gameObject().GetComponent<NetworkTransformView>())
        sync->ApplyRemote(move.position, Quat::Euler(move.euler));
}

// --- the web ---

NetWebResult NetService::WebGet(std::string_view url) {
    (void)url;
    // Scripted answers are used up one per request in the order they were added, whatever the url,
    // and count even when the profile has no internet.
    if (!scriptedWeb_.empty()) {
        NetWebResult r = std::move(scriptedWeb_.front());
        scriptedWeb_.pop_front();
        return r;
    }
    if (!profile_.internet) return NetWebResult{false, "Cannot resolve destination host"};
    return NetWebResult{true, ""};
}

void NetService::ScriptWebAnswer(NetWebResult result) { scriptedWeb_.push_back(std::move(result)); }

// --- the clock ---

void NetService::Advance(double seconds) {
    if (client_) client_->Pump();
    // A negative step counts as zero, so the clock does not run backwards, yet entries already due
    // still run.
    const double until = now_ + std::max(0.0, seconds);
    // One at a time, earliest first, with the clock at each event's moment: what a listener
    // starts is timed from then, and is delivered in this same pass when due.
    for (;;) {
        // Looked up anew each round, because the entry just run may have added earlier ones.
        const auto next = queue_.begin();
        // The small margin absorbs rounding in summed times: 0.1 + 0.2 lies just above 0.3 in a
        // double, and an entry due then still runs at 0.3.
        if (next == queue_.end() || next->second.due > until + 1e-9) break;
        // Taken out of the queue before it runs, so what it queues or cancels cannot disturb it.
        Pending p = std::move(next->second);
        queue_.erase(next);
        now_ = std::max(now_, p.due);
        // Stale entries are dropped only here, when they come due; nothing searches the queue on
        // leaving or disconnecting.
        if (p.roomEpoch != 0 && p.roomEpoch != roomEpoch_) continue;
        if (p.connectionEpoch != 0 && p.connectionEpoch != connectionEpoch_) continue;
        p.run();
    }
    now_ = until;
}

NetService& NetService::Current() { return *NetServiceSlot(); }
// Destroys the old service, so references obtained from Current before this call must not be used
// again. Listeners and the attached world have to be set anew.
void NetService::ResetCurrent() { NetServiceSlot() = std::make_unique<NetService>(); }

NetServicePump::NetServicePump(World& world) : world_(world) { NetService::Current().AttachWorld(&world_); }

NetServicePump::~NetServicePump() {
    // Detaches only its own world, so a pump that goes away after another has attached does not
    // cut off the newer one.
    if (NetService::Current().attachedWorld() == &world_) NetService::Current().AttachWorld(nullptr);
}

void NetServicePump::Animate(float dt, float unscaledDt) {
    (void)dt;
    NetService& service = NetService::Current();
    // The service may have been replaced (a test's fresh start): attach again each frame.
    service.AttachWorld(&world_);
    // Unscaled time keeps delays and timeouts running while game time is slowed or paused.
    service.Advance(unscaledDt);
}

}  // namespace platform::net
