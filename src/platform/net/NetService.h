#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/net/NetProfile.h"
#include "platform/net/NetRecords.h"

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace platform::net {

class NetListener;
class NetworkView;
class RoomClient;

/// How one web request ended: `ok`, or the error text.
struct NetWebResult {
    bool ok = false;
    std::string error;
};

/// The room the local client is in.
struct NetRoom {
    std::string name;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    /// Set by the game once the room should no longer be offered; the lobby then drops it.
    bool removedFromList = false;
    RoomOptions options;
    /// By actor number, the local player among them.
    std::map<int, NetPlayer> players;
    int masterActor = 0;
    int playerCount() const { return static_cast<int>(players.size()); }
};

/// The room-based real-time networking service: a network on this machine that behaves as a
/// real one at its interface. There is one local client; the other players are played by the
/// service from a profile and from what tests script. Requests are answered after a latency,
/// and everything is delivered by Advance, which the world's frame calls with unscaled time
/// (`NetServicePump`), so listeners and remote calls run on the main loop. Deterministic: game
/// time only, no threads, no sockets.
class NetService {
public:
    NetService();
    NetService(const NetService&) = delete;
    NetService& operator=(const NetService&) = delete;
    ~NetService();

    /// Speaks to the room server at `address` ("HOST:PORT") instead of simulating the network:
    /// the next connection goes there. False, with the reason, for an address it cannot use.
    bool UseServer(const std::string& address, std::string& problem);
    /// Connected to a real room server rather than the simulation.
    bool usesServer() const { return client_ != nullptr; }
    /// How long the server may stay silent before its connection counts as lost (its own
    /// heartbeat; the room server's default unless set).
    void SetServerHeartbeat(double seconds);
    std::string serverAddress() const;
    /// In a forked copy of the process (the explorer's tries of a press): the room server's
    /// connection stays the parent's alone (RoomClient::LetGoInCopy).
    void LetGoOfServerInCopy();
    /// The owner's pose of a synchronised view, sent on the unreliable channel (real server only).
    void SendPose(int viewId, const Vector3& position, const Quaternion& rotation);

    /// Replaces the profile; the peer and the rooms others hold start over from it.
    void SetProfile(NetProfile profile);
    const NetProfile& profile() const { return profile_; }

    // Settings of the local client.
    std::string gameVersion;
    /// After connecting, join the lobby at once (OnJoinedLobby instead of OnConnectedToMaster).
    bool autoJoinLobby = true;
    /// The master client's scene loads are followed by the others.
    bool automaticallySyncScene = false;
    std::string nickName;
    std::optional<AuthValues> authValues;
    /// What the connection that is made or under way greets the server with: authValues as
    /// they stood when it was asked for. A later login reaches the server only by a new one.
    const std::optional<AuthValues>& connectionAuthValues() const { return connectionAuth_; }

    // Connection.
    /// Connects with `version`; false (nothing sent) unless disconnected.
    bool ConnectUsingSettings(const std::string& version);
    /// Leaves the room if in one, then disconnects.
    void Disconnect();
    NetState state() const { return state_; }
    bool IsConnected() const { return state_ != NetState::Disconnected && state_ != NetState::Connecting; }
    bool IsConnectedAndReady() const {
        return state_ == NetState::ConnectedToMaster || state_ == NetState::JoinedLobby || state_ == NetState::Joined;
    }
    bool InLobby() const { return state_ == NetState::JoinedLobby; }
    bool InRoom() const { return state_ == NetState::Joined; }
    std::string CloudRegion() const { return IsConnected() ? profile_.region : std::string(); }

    // Lobby and rooms. Each returns false, and sends nothing, when the client cannot ask now.
    bool JoinLobby();
    bool LeaveLobby();
    /// The rooms the lobby lists now (empty outside the lobby).
    std::vector<RoomInfo> RoomList() const;
    /// An empty name lets the server make one up.
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    /// An open, listed room with space; `expectedMaxPlayers` 0 matches any size, and every
    /// expected property must match.
    bool JoinRandomRoom(const std::map<std::string, NetValue>& expectedProperties, int expectedMaxPlayers);
    bool LeaveRoom();
    /// The room the client is in, or nullptr.
    NetRoom* room() { return InRoom() ? &room_ : nullptr; }
    const NetRoom* room() const { return InRoom() ? &room_ : nullptr; }
    /// Opening, closing and hiding go to the server: the lobby changes for everybody.
    void SetRoomOpen(bool open);
    void SetRoomVisible(bool visible);
    void SetRoomRemovedFromList(bool removed);
    /// The local player's actor number in the room (-1 outside).
    int LocalActor() const { return InRoom() ? localActor_ : -1; }
    bool IsMasterClient() const { return InRoom() && room_.masterActor == localActor_; }
    const NetPlayer* LocalPlayer() const;
    /// The other players of the room.
    std::vector<NetPlayer> OtherPlayers() const;

    // Remote calls and networked objects.
    /// Sends `method` through the view `viewId`; false outside a room or for an unknown view.
    bool Rpc(int viewId, const std::string& method, RpcTarget target, const NetArgs& args);
    /// Creates the template `templateName` (a resource path) in `world`, owned by the local
    /// client, on every client. Nullptr outside a room or for an unknown template.
    GameObject* Instantiate(World& world, const std::string& templateName, const Vector3& position,
                            const Quaternion& rotation, int group = 0, const NetArgs& data = {});
    /// Removes an object this client created over the network, everywhere.
    void Destroy(GameObject& object);
    const std::vector<SentRpc>& sentRpcs() const { return sentRpcs_; }
    const std::vector<SentInstantiation>& sentInstantiations() const { return sentInstantiations_; }

    // Listeners and views.
    void AddCallbackTarget(NetListener* listener);
    void RemoveCallbackTarget(NetListener* listener);
    void RegisterView(NetworkView* view);
    void UnregisterView(NetworkView* view);
    NetworkView* FindView(int viewId) const;
    /// Gives a view created during Instantiate its owner, id and data (from NetworkView::Awake).
    void ClaimInstantiatedView(NetworkView& view);
    /// A networked creation is under way (its views are claimed, not given scene ids).
    bool IsClaiming() const;
    /// An id for a scene view that has none authored.
    int NextSceneViewId();
    /// The world peer creations go into (the pump's); nullptr: they are only recorded.
    void AttachWorld(World* world) { world_ = world; }
    World* attachedWorld() const { return world_; }

    // The web, through the same network.
    /// A GET of `url`: answered as the profile's internet allows, or by a scripted answer.
    NetWebResult WebGet(std::string_view url);
    void ScriptWebAnswer(NetWebResult result);

    // What tests script, on top of the profile.
    /// The next connection attempt fails (or succeeds) regardless of the profile.
    void ScriptConnectFailure(DisconnectCause cause);
    /// The connection is lost after `seconds`.
    void DropConnection(DisconnectCause cause, double seconds);
    /// The peer joins the local player's room (or the next one it enters) after `seconds`.
    void PeerJoins(double seconds, bool byName = false);
    /// The peer, in the room, sends `method` through `view` after `seconds`.
    void PeerCalls(double seconds, const std::string& view, const std::string& method, const NetArgs& args = {});
    /// The peer creates `templateName` over the network after `seconds`.
    void PeerSpawns(double seconds, const std::string& templateName, const Vector3& position,
                    const Vector3& euler = {0, 0, 0}, const NetArgs& data = {});
    /// The peer leaves the room after `seconds`.
    void PeerLeaves(double seconds);
    /// The peer drops off the network after `seconds`; the room sees it leave
    /// `kPeerTimeoutSeconds` later.
    void PeerDisconnects(double seconds);
    static constexpr double kPeerTimeoutSeconds = 4.0;
    /// A room others hold appears in (or, by name, leaves) the lobby.
    void AddForeignRoom(const RoomInfo& room);
    void RemoveForeignRoom(const std::string& name);
    bool PeerInRoom() const { return peerActor_ != 0; }

    /// Runs `run` on the main loop after `seconds` (the social kit's answers travel this way).
    void Post(double seconds, std::function<void()> run) { Queue(seconds, Bound::None, std::move(run)); }
    /// A leaving player's networked objects are removed here (with the room's clean-up option).
    bool autoCleanUpPlayerObjects = true;

    /// Moves the clock on and delivers everything due, in order.
    void Advance(double seconds);
    double now() const { return now_; }
    std::size_t pending() const { return queue_.size(); }

    /// The process-wide service.
    static NetService& Current();
    /// A fresh service with the default profile, nothing connected.
    static void ResetCurrent();

private:
    friend class RoomClient;
    /// What the room server relays: an object another client created, a removal, a call.
    void CreateFromNetwork(int owner, const std::string& templateName, const Vector3& position,
                           const Quaternion& rotation, const NetArgs& data, const std::vector<int>& viewIds);
    void DestroyView(int viewId);
    void NotifyAll(const std::function<void(NetListener&)>& f);
    void ReceivedRpc(int viewId, const std::string& method, const NetArgs& args, int sender);

    struct Pending {
        double due = 0;
        std::uint64_t order = 0;
        /// Room-bound events are dropped once the client left that room.
        std::uint64_t roomEpoch = 0;
        /// Connection-bound events are dropped once the client disconnected.
        std::uint64_t connectionEpoch = 0;
        std::function<void()> run;
    };
    enum class Bound { None, Connection, Room };
    void Queue(double seconds, Bound bound, std::function<void()> run);
    template <typename F>
    void Notify(F&& f);
    void EnterRoom(bool created);
    void LeaveRoomNow(bool notify);
    void DisconnectNow(DisconnectCause cause, bool lost);
    void ArrivedOnMaster();
    void LobbyChanged();
    void PeerEnter();
    void PeerLeave();
    void PeerGoSilent();
    void PeerPlayCalls(const std::vector<PeerCall>& calls);
    void PeerDeliver(const PeerCall& call);
    void PeerSpawnNow(const PeerSpawn& spawn);
    void PeerMoveNow(const PeerMove& move);
    void PeerReceives(const std::string& method);
    void StartPeerInRoom();
    void PeerBothIn();
    void DeliverLocally(int viewId, const std::string& method, const NetArgs& args, int sender, double sentAt);
    void DestroyOwnedBy(int actor);
    std::vector<RoomInfo> ListedRooms() const;
    NetPlayer PeerPlayer() const;

    NetProfile profile_;
    NetState state_ = NetState::Disconnected;
    bool requestInFlight_ = false;
    std::optional<AuthValues> connectionAuth_;
    std::optional<DisconnectCause> scriptedConnectFailure_;
    std::deque<NetWebResult> scriptedWeb_;
    NetRoom room_;
    int localActor_ = 0;
    int nextActor_ = 1;
    int peerActor_ = 0;
    /// The peer dropped off the network and awaits the server's timeout.
    bool peerSilent_ = false;
    /// The peer's room while it waits alone in it.
    std::optional<RoomInfo> peerRoom_;
    std::optional<double> scriptedPeerJoin_;
    bool scriptedPeerByName_ = false;
    std::vector<RoomInfo> foreignRooms_;
    int nextRoomNumber_ = 1;
    std::vector<NetListener*> listeners_;
    std::vector<NetworkView*> views_;
    struct Claim {
        int owner = 0;
        NetArgs data;
        std::vector<int> ids;
        /// Ids the creator chose (a creation relayed by the room server), taken in order.
        std::vector<int> given;
    };
    std::optional<Claim> claim_;
    int nextViewNumber_[2] = {1, 1};  // per actor slot: local, peer
    /// Views the peer created: its avatar is the first.
    std::vector<int> peerViews_;
    /// Objects created over the network, with their owners.
    std::vector<std::pair<Ref<GameObject>, int>> instantiated_;
    int nextSceneView_ = 999;
    std::vector<SentRpc> sentRpcs_;
    std::vector<SentInstantiation> sentInstantiations_;
    World* world_ = nullptr;
    /// By moment, then by order of queueing: the next due is always the first.
    std::map<std::pair<double, std::uint64_t>, Pending> queue_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t roomEpoch_ = 1;
    std::uint64_t connectionEpoch_ = 1;
    double now_ = 0;
    std::unique_ptr<RoomClient> client_;
};

}  // namespace platform::net
