#include "multiplayer/PhotonConnectionManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <functional>
#include <nlohmann/json.hpp>

#include "game_core/hud/Toast.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/story/Paging.h"
#include "multiplayer/FreeMultiplayerEntryHandler.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/PhotonEventHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetService.h"
#include "platform/net/SocialNetwork.h"
#include "platform/sdk/WebProbe.h"
#include "platform/ui/Text.h"

PL_REGISTER(PhotonConnectionManager)

using platform::net::NetService;
using platform::net::SocialNetwork;
using platform::net::SocialResult;

namespace {

const char* const kConnectionGameVersion = "5.3.2";
const char* const kConnectionProfileQuery = "/me?fields=id,first_name,last_name,email,picture";

void ConnectionLog(const std::string& line) { platform::Log::Debug(line); }

platform::net::RoomOptions ConnectionTwoPlayers() {
    platform::net::RoomOptions o;
    o.maxPlayers = CentralVariables::MaxPlayers;
    return o;
}

bool ConnectionIsPrivateMatch() {
    return CentralVariables::MULTIPLAYER_TYPE == CentralVariables::MP_TYPE::PrivateMatch;
}
bool ConnectionIsQuickMatch() { return CentralVariables::MULTIPLAYER_TYPE == CentralVariables::MP_TYPE::QuickMatch; }

}  // namespace

void PhotonConnectionManager::errorMessage(const std::string& value) {
    _errorMessage = value;
    if (errorText) errorText->text = value;
}

void PhotonConnectionManager::ShowErrorMessage(std::string message) { errorMessage(message); }

// --- lifecycle ---

void PhotonConnectionManager::Awake() {
    if (!instance) {
        instance = this;
        if (!transform().parent()) platform::DontDestroyOnLoad(&gameObject());
    } else if (instance.get() != this) {
        // The first one keeps the connection.
        world().Destroy(&gameObject());
    }
    NetService::Current().automaticallySyncScene = true;
    recievedRequestTimes.clear();
}

void PhotonConnectionManager::OnEnable() {
    if (instance.get() != this) return;  // a later copy on its way out
    NetworkCallbacks::OnEnable();
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    NetService::Current().Disconnect();
}

// --- the internet probe ---

bool PhotonConnectionManager::Probe() { return platform::sdk::WebProbe::Get(probePage).ok; }

void PhotonConnectionManager::InternetConnectionDoubleCheck() {
    isInternetAvailable = Probe();
    if (isInternetAvailable) return;
    isInternetAvailable = Probe();
    if (isInternetAvailable) return;
    PhotonEventHandler::RaiseMyCallback(CentralVariables::CallBacks::NetworkIssue);
    errorMessage("Internet Not Available");
}

Routine PhotonConnectionManager::MakeSureInternetIsAvaialble() {
    const bool available = Probe() || Probe();
    float waited = 0;
    while (!available && waited <= 5.0f) {
        co_await WaitForSeconds{0.2f};
        waited += 0.2f;
    }
    // The player came back through an invitation: with internet, its check runs now, or it
    // would be lost (the flag that lets the next resume check is set by that check only).
    if (available) WaitingPanelChecks();
}

// --- matchmaking ---

void PhotonConnectionManager::Connect() {
    InternetConnectionDoubleCheck();
    isConnecting = true;
    if (CentralVariables::GAME_TYPE != CentralVariables::gType::multi) {
        RaiseDeepLinking("OpenMainMenu");
        return;
    }
    NetService& service = NetService::Current();
    if (GreetAgainWithLogin()) return;
    if (service.IsConnected()) {
        CreateRoom();
        return;
    }
    service.ConnectUsingSettings(kConnectionGameVersion);
    PhotonEventHandler::RaiseMyCallback(CentralVariables::CallBacks::Connecting);
}

void PhotonConnectionManager::DisableConnection() {
    reconnectWithLogin_ = false;
    inviteOnceMade_ = false;
    // A connection still on its way is dropped too: left to arrive, it would carry on the
    // road it was started for.
    if (NetService::Current().state() != platform::net::NetState::Disconnected) NetService::Current().Disconnect();
}

void PhotonConnectionManager::CloseRoom() {
    NetService& service = NetService::Current();
    if (!service.InRoom()) return;
    service.SetRoomOpen(false);
    service.SetRoomVisible(false);
}

void PhotonConnectionManager::CreateRoom() {
    NetService::Current().autoCleanUpPlayerObjects = true;
    // A quick match starts from the lobby's room list instead.
    if (ConnectionIsPrivateMatch()) CreateFBRoom();
}

void PhotonConnectionManager::CreateFBRoom() {
    if (!SocialNetwork::Current().IsLoggedIn()) {
        FacebookLogin();
        return;
    }
    // Logged in while the profile is still being read: the room is made under the login.
    UseSocialLoginForRooms();
    if (GreetAgainWithLogin()) return;
    CreatePrivateRoom();
}

bool PhotonConnectionManager::GreetAgainWithLogin() {
    NetService& service = NetService::Current();
    if (service.state() == platform::net::NetState::Disconnected ||
        service.connectionAuthValues() == service.authValues)
        return false;
    // A login came after this connection greeted the server (or while it was on its way
    // there, as a guest's): the server learns it only from a new greeting, so the connection
    // is made again, whatever came first, and its end connects anew (OnDisconnected).
    ConnectionLog("Reconnecting with the login");
    reconnectWithLogin_ = true;
    service.Disconnect();
    return true;
}

void PhotonConnectionManager::CreatePrivateRoom() {
    isLoadWaitTimeCompleted = false;
    platform::net::RoomOptions options = ConnectionTwoPlayers();
    options.isVisible = IsPrivateRoom;
    options.isOpen = true;
    options.publishUserId = true;
    options.cleanupCacheOnLeave = true;
    NetService& service = NetService::Current();
    if (isRoomNameRecievedFromFacebook) {
        service.JoinRoom(RoomNameToJoin);
        return;
    }
    // A repeated login finds its room made (or being made): the room stays, with the name the
    // invitations carry.
    if (service.InRoom() || service.state() == platform::net::NetState::Joining) {
        ConnectionLog("The private room " + RoomNameToJoin + " is kept");
        return;
    }
    const std::string name = PrivateRoomName(GetUnixTimestampNow());
    if (service.CreateRoom(name, options)) RoomNameToJoin = name;
}

void PhotonConnectionManager::AnyQuickMatch() {
    NetService& service = NetService::Current();
    if (service.RoomList().empty()) {
        service.CreateRoom("", ConnectionTwoPlayers());
        Constant::LogDesignEvent("Multiplayer:Connect:CreateRoom");
    } else {
        service.JoinRandomRoom({}, CentralVariables::MaxPlayers);
        Constant::LogDesignEvent("Multiplayer:Connect:JoinRoom");
    }
}

// --- time stamps of private rooms ---

int PhotonConnectionManager::ToUnixTimestamp(int year, int month, int day, int hour, int minute) {
    month = std::clamp(month, 1, 12);
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = month == 2 && leap ? 29 : kDays[month - 1];
    day = std::clamp(day, 1, length);
    const std::int64_t seconds = platform::DateTime{year, month, day, hour, minute, 0}.ToSeconds();
    return static_cast<int>(seconds);
}

int PhotonConnectionManager::GetUnixTimestampNow() {
    const platform::DateTime now = platform::Clock::Current().Now();
    return ToUnixTimestamp(now.year, now.month, now.day, now.hour, now.minute);
}

bool PhotonConnectionManager::IsPrivateRoomName(const std::string& name) {
    const std::string prefix = "_PrivateRaceRoom_";
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 10 || name.rfind(prefix, 0) != 0) return false;
    if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](unsigned char c) { return c >= '0' && c <= '9'; }))
        return false;
    // A creation time this game can have written: it fits the stamp's int.
    return std::strtoll(name.c_str() + prefix.size(), nullptr, 10) <= std::numeric_limits<int>::max();
}

bool PhotonConnectionManager::IsRequestId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
}

std::string PhotonConnectionManager::DisplayName(const std::string& name) {
    std::string out;
    for (unsigned char c : name)
        if (c >= 0x20 && c != 0x7f) out.push_back(static_cast<char>(c));
    // Cut at 32 characters, never inside a UTF-8 sequence.
    std::size_t cut = 0, count = 0;
    while (cut < out.size() && count < 32) {
        ++cut;
        while (cut < out.size() && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) ++cut;
        ++count;
    }
    out.resize(cut);
    return out;
}

std::string PhotonConnectionManager::LastRequestId(const std::string& url, bool* found) {
    if (found) *found = false;
    const std::size_t q = url.find('?');
    const std::string query = q == std::string::npos ? url : url.substr(q + 1);
    std::string value;
    bool seen = false;
    std::size_t start = 0;
    while (start <= query.size()) {
        const std::size_t amp = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, amp - start);
        std::vector<std::string> pieces;
        std::size_t from = 0;
        for (;;) {
            const std::size_t eq = pair.find('=', from);
            pieces.push_back(pair.substr(from, eq == std::string::npos ? std::string::npos : eq - from));
            if (eq == std::string::npos) break;
            from = eq + 1;
        }
        // The first occurrence of a repeated key counts.
        if (pieces[0] == "request_ids" && !seen) {
            seen = true;
            value = pieces.size() == 2 ? pieces[1] : std::string();
        }
        start = amp + 1;
    }
    if (found) *found = seen;
    const std::string comma = "%2C";
    const std::size_t last = value.rfind(comma);
    return last == std::string::npos ? value : value.substr(last + comma.size());
}

// --- social login and invitations ---

void PhotonConnectionManager::ConnectToFaceBook() {
    SocialNetwork& kit = SocialNetwork::Current();
    if (kit.IsInitialized()) {
        FacebookLogin();
        return;
    }
    kit.Init([self = Ref<PhotonConnectionManager>(this)] {
        if (!self) return;
        if (SocialNetwork::Current().IsInitialized()) self->FacebookLogin();
        else ConnectionLog("Failed to Initialize the Facebook SDK");
    });
}

void PhotonConnectionManager::FacebookLogin() {
    SocialNetwork& kit = SocialNetwork::Current();
    if (kit.IsLoggedIn()) {
        GetPlayerDeatailsFromFacebook();
        return;
    }
    isAppBackgroundForFacebook = true;
    kit.LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                 [self = Ref<PhotonConnectionManager>(this)](const SocialResult& r) {
                                     if (self) self->OnLoginResult(r);
                                 });
}

void PhotonConnectionManager::OnLoginResult(const SocialResult& result) {
    if (SocialNetwork::Current().IsLoggedIn()) {
        GetPlayerDeatailsFromFacebook();
    } else if (!Probe()) {
        if (!Probe()) errorMessage("Internet Not Available");
        else if (!result.error.empty()) errorMessage("Error Connecting Facebook");
    }
    isAppBackgroundForFacebook = false;
}

void PhotonConnectionManager::GetPlayerDeatailsFromFacebook() {
    SocialNetwork::Current().GraphGet(kConnectionProfileQuery,
                                      [self = Ref<PhotonConnectionManager>(this)](const SocialResult& r) {
                                          if (self) self->OnProfile(r);
                                      });
}

void PhotonConnectionManager::OnProfile(const SocialResult& result) {
    NetService& service = NetService::Current();
    const nlohmann::json reply = result.ok() ? nlohmann::json::parse(result.rawResult, nullptr, false) : nlohmann::json();
    if (!result.ok() || !reply.is_object() || !reply.contains("first_name") || !reply["first_name"].is_string()) {
        PlayerName = service.nickName;
    } else {
        PlayerName = DisplayName(reply["first_name"].get<std::string>());
        service.nickName = PlayerName;
        if (!PreferenceManager::HasFacebookRegister()) PreferenceManager::SetFacebookRegister(1);
    }
    OnFacebookLoggedIn();
}

void PhotonConnectionManager::OnFacebookLoggedIn() { QueryRequest(AutoFBPhoton); }

void PhotonConnectionManager::QueryRequest(bool connectWithoutOne) {
    FetchFacebookData();
    const bool played = std::find(matchesPlayedIds.begin(), matchesPlayedIds.end(), recievedRequestId) !=
                        matchesPlayedIds.end();
    if (recievedRequestId.empty() || played) {
        if (connectWithoutOne) Connect();
        return;
    }
    SocialNetwork::Current().GraphGet("/" + recievedRequestId,
                                      [self = Ref<PhotonConnectionManager>(this)](const SocialResult& r) {
                                          if (self) self->JoinRoomAndUpdateUI(r);
                                      });
}

void PhotonConnectionManager::FetchFacebookData() { UseSocialLoginForRooms(); }

void PhotonConnectionManager::UseSocialLoginForRooms() {
    const platform::net::SocialToken token = SocialNetwork::Current().CurrentAccessToken();
    platform::net::AuthValues auth;
    auth.authType = platform::net::AuthType::Facebook;
    auth.userId = token.userId;
    auth.AddAuthParameter("username", token.userId);
    auth.AddAuthParameter("token", token.tokenString);
    NetService::Current().authValues = auth;
}

void PhotonConnectionManager::InviteFriends() {
    // An invitation names the room it sends the friend into: without one made it would send
    // him nowhere. A room on its way (the login's connection is being made) takes it along once
    // made, however long that takes; one that will not come (no login, or a refused one) says why.
    NetService& service = NetService::Current();
    if (!IsPrivateRoomName(RoomNameToJoin) && ConnectionIsPrivateMatch() && isConnecting && loginRefusal_.empty() &&
        !service.InRoom() && SocialNetwork::Current().IsLoggedIn()) {
        ConnectionLog("Invitation waits for the private room");
        inviteOnceMade_ = true;
        return;
    }
    if (!IsPrivateRoomName(RoomNameToJoin)) {
        ConnectionLog("Invitation not sent: no private room");
        errorMessage(loginRefusal_.empty() ? std::string("Facebook Login Required For Private Race") : loginRefusal_);
        return;
    }
    platform::net::SocialAppRequest request;
    request.message = "Come and play a match of Pranklore with me!";
    request.data = RoomNameToJoin;
    request.title = "Let's Race!";
    request.maxRecipients = 10;
    isAppBackgroundForFacebook = true;
    SocialNetwork::Current().AppRequest(request, [self = Ref<PhotonConnectionManager>(this)](const SocialResult&) {
        if (self) self->isAppBackgroundForFacebook = false;
    });
}

void PhotonConnectionManager::JoinRoomAndUpdateUI(const SocialResult& reply) {
    if (!reply.ok()) {
        RaiseDeepLinking("Login");
        return;
    }
    const nlohmann::json j = nlohmann::json::parse(reply.rawResult, nullptr, false);
    const std::string data = j.is_object() && j.contains("data") && j["data"].is_string() ? j["data"].get<std::string>() : "";
    // The payload picks the room this player is sent into: only a room name this game makes is joined.
    if (!IsPrivateRoomName(data)) {
        ConnectionLog("Invitation refused: it names no private room");
        RaiseDeepLinking("OpenMainMenu");
        UpdateIdsForMatchPlayed();
        return;
    }
    RoomNameToJoin = data;
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    CentralVariables::MULTIPLAYER_TYPE = CentralVariables::MP_TYPE::PrivateMatch;
    const int t = static_cast<int>(std::strtoll(data.c_str() + data.rfind('_') + 1, nullptr, 10));
    const long long age = std::llabs(static_cast<long long>(GetUnixTimestampNow()) - t);
    if (age <= CentralVariables::FacebookRequestTimeOutValue) {
        isRoomNameRecievedFromFacebook = true;
        if (SceneManager::GetActiveSceneName() == Constant::SCENE::MAIN_MENU && ShortOfTheFee()) return;
        if (SceneManager::GetActiveSceneName() == Constant::SCENE::MAIN_MENU) {
            // Nothing in the menu plays a match, and a room joined here would start it with
            // nobody listening: the match scene's screens connect as they start and, holding
            // the invitation, join its room by name.
            RaiseDeepLinking("Deep Linking Data Recieved");
            PutStoryAway();
            if (!SceneManager::LoadScene(Constant::SCENE::MULTIPLAYER))
                ConnectionLog("The match scene could not be loaded for the invitation");
            return;
        }
        Connect();
        RaiseDeepLinking("Deep Linking Data Recieved");
    } else if (std::find(recievedRequestTimes.begin(), recievedRequestTimes.end(), t) != recievedRequestTimes.end()) {
        RaiseDeepLinking("OpenMainMenu");
        UpdateIdsForMatchPlayed();
    } else {
        recievedRequestTimes.push_back(t);
        errorMessage("Request Timeout");
        // The player opened the invitation and stays where he is: he is told why.
        TellPlayer(errorMessage());
    }
}

bool PhotonConnectionManager::ShortOfTheFee() {
    if (PreferenceManager::currentBalance >= Constant::MultiplayerFees || CentralVariables::WatchRewardedVideoToPlay)
        return false;
    // The menu lets nobody into a match short of its fee, and the invitation's way in is the
    // menu's: the friend stays there, told so by the menu's entry popup with its ways on (a
    // video pays the entry and takes him into the match; closed, he is in the menu). He never
    // joins the room, so the host is neither charged nor paid for a match that cannot begin.
    // The invitation is kept for the way in he takes.
    ConnectionLog("Invitation held: the balance is short of the match's entry fee");
    Constant::LogDesignEvent("Menu:Multiplayer:UserHasLessCoins");
    PutStoryAway();
    for (FreeMultiplayerEntryHandler* popup : world().FindObjectsOfType<FreeMultiplayerEntryHandler>(true))
        popup->gameObject().SetActive(true);
    return true;
}

void PhotonConnectionManager::PutStoryAway() {
    // A first play's story board outlives scene loads until it is put away. The invitation
    // leaves the first-play road for the match, which it must not cover; the first-play flag
    // stays set, so the menu's next first play shows the story again.
    for (Paging* story : world().FindObjectsOfType<Paging>(true)) story->OnCancelBtn();
}

void PhotonConnectionManager::TellPlayer(const std::string& message) {
    // The error text widget is optional and no scene gives this manager one, so what an
    // invitation's refusal says would reach no one there: it goes to the scene's toast, as the
    // invitation entry tells its own refusals.
    if (Toast* toast = Toast::current.get()) toast->Show(message, 1.5f);
}

Routine PhotonConnectionManager::BackToMenuSaying(std::string message) {
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
    // The menu loads at the next frame: the message waits for the menu's toast.
    float waited = 0;
    while (waited < 5.0f) {
        co_await NextFrame{};
        waited += Time::unscaledDeltaTime();
        if (SceneManager::GetActiveSceneName() == Constant::SCENE::MAIN_MENU && Toast::current) {
            TellPlayer(message);
            co_return;
        }
    }
}

void PhotonConnectionManager::UpdateIdsForMatchPlayed() {
    if (!recievedRequestId.empty()) matchesPlayedIds.push_back(recievedRequestId);
    recievedRequestId.clear();
    isRoomNameRecievedFromFacebook = false;
}

void PhotonConnectionManager::RaiseDeepLinking(const std::string& text) {
    if (DeepLinkingOrNotEvent.listenerCount() > 0) DeepLinkingOrNotEvent.Invoke(text);
}

// --- invitation links on resume ---

void PhotonConnectionManager::OnApplicationPause(bool paused) {
    if (paused || isAppBackgroundForFacebook) return;
    const std::string& scene = SceneManager::GetActiveSceneName();
    const bool inMenu = scene == Constant::SCENE::MAIN_MENU;
    if (CentralVariables::GAME_TYPE != CentralVariables::gType::multi) {
        if (!inMenu) return;
        if (isInternetAvailable) WaitingPanelChecks();
        else StartCoroutine(MakeSureInternetIsAvaialble());
        return;
    }
    if (!NetService::Current().IsConnected() && (ConnectionIsQuickMatch() || ConnectionIsPrivateMatch()) && !inMenu)
        errorMessage("Network Failure");
}

void PhotonConnectionManager::WaitingPanelChecks() {
    isInternetAvailable = true;
    if (isRoomNameRecievedFromFacebook) RaiseDeepLinking("WaitingPanelChecksElseCase");
    else if (!isCheckingUserInvites) StartCoroutine(CheckUserInvited());
}

Routine PhotonConnectionManager::CheckUserInvited() {
    isCheckingUserInvites = true;
    co_await EndOfFrame{};
    SocialNetwork& kit = SocialNetwork::Current();
    // A named function type: a lambda type cannot be kept in the routine's frame.
    const std::function<void(const SocialResult&)> onLink = [self = Ref<PhotonConnectionManager>(this)](const SocialResult& link) {
        if (self) self->OnAppLink(link);
    };
    if (kit.IsInitialized()) {
        kit.GetAppLink(onLink);
    } else {
        kit.Init([self = Ref<PhotonConnectionManager>(this), onLink] {
            if (!self) return;
            if (SocialNetwork::Current().IsInitialized()) SocialNetwork::Current().GetAppLink(onLink);
            else self->RaiseDeepLinking("Error Connecting Facebook");
        });
    }
    isCheckingUserInvites = false;
}

void PhotonConnectionManager::OnAppLink(const SocialResult& link) {
    const std::string& url = link.rawResult;
    if (url.empty()) {
        RaiseDeepLinking("Request Id's Were Empty");
        return;
    }
    bool found = false;
    const std::string id = LastRequestId(url, &found);
    // The id goes into a graph path: anything but a plain id is no request id.
    if (!found || !IsRequestId(id)) {
        RaiseDeepLinking("No Request Id's Found");
        return;
    }
    recievedRequestId = id;
    if (std::find(matchesPlayedIds.begin(), matchesPlayedIds.end(), id) != matchesPlayedIds.end()) {
        RaiseDeepLinking("Already Played Match Id");
        return;
    }
    SocialNetwork::Current().GraphGet("/" + id, [self = Ref<PhotonConnectionManager>(this)](const SocialResult& r) {
        if (self) self->JoinRoomAndUpdateUI(r);
    });
}

// --- reset ---

void PhotonConnectionManager::Reset() {
    isConnecting = false;
    reconnectWithLogin_ = false;
    inviteOnceMade_ = false;
    isRoomNameRecievedFromFacebook = false;
    isLoadWaitTimeCompleted = false;
    isAppBackgroundForFacebook = false;
    isCheckingUserInvites = false;
    StopAllCoroutines();
    CancelInvoke();
    CentralVariables::GAME_TYPE = CentralVariables::gType::none;
    errorMessage("");
    RoomNameToJoin.clear();
    PlayerName.clear();
    recievedRequestId.clear();
}

// --- callbacks of the room service ---

void PhotonConnectionManager::OnConnected() {
    loginRefusal_.clear();
    connectionLost_ = false;
    ConnectionLog("OnConnectedToPhoton");
    PhotonEventHandler::RaiseMyCallback(CentralVariables::CallBacks::WaitingForRoom);
}

void PhotonConnectionManager::OnConnectedToMaster() {
    ConnectionLog("OnConnectedToMaster " + NetService::Current().CloudRegion());
    if (isConnecting) CreateRoom();
}

void PhotonConnectionManager::OnJoinedLobby() {
    ConnectionLog("OnJoinedLobby");
    Connect();
}

void PhotonConnectionManager::OnLeftLobby() { ConnectionLog("OnLeftLobby"); }

void PhotonConnectionManager::OnRoomListUpdate(const std::vector<platform::net::RoomInfo>& rooms) {
    ConnectionLog("OnReceivedRoomListUpdate " + std::to_string(rooms.size()));
    if (ConnectionIsQuickMatch()) AnyQuickMatch();
}

void PhotonConnectionManager::OnCreatedRoom() {
    ConnectionLog("OnCreatedRoom");
    const bool invite = IsPrivateRoom || inviteOnceMade_;
    inviteOnceMade_ = false;
    if (invite) InviteFriends();
}

void PhotonConnectionManager::OnCreateRoomFailed(short code, const std::string& message) {
    ConnectionLog("OnCreateRoomFailed " + std::to_string(code) + " " + message);
}

void PhotonConnectionManager::OnJoinedRoom() {
    ConnectionLog("OnJoinedRoom");
    NetService& service = NetService::Current();
    if (service.room() && service.room()->playerCount() > 1) {
        CloseRoom();
        PhotonEventHandler::RaiseStartGame(false);
    }
    PhotonEventHandler::RaiseMyCallback(CentralVariables::CallBacks::RoomJoined);
    PhotonEventHandler::RaiseMaster(service.IsMasterClient());
    // The invitation is used: it sends the player into its room once, and the next match
    // scene searches as usual.
    if (isRoomNameRecievedFromFacebook && service.room() && service.room()->name == RoomNameToJoin)
        UpdateIdsForMatchPlayed();
}

void PhotonConnectionManager::OnJoinRoomFailed(short code, const std::string& message) {
    ConnectionLog("OnJoinRoomFailed " + std::to_string(code) + " " + message);
    if (ConnectionIsPrivateMatch()) {
        errorMessage("Match not found. Plaease try again");
        if (isRoomNameRecievedFromFacebook) {
            // The invitation's room is gone: it can lead nowhere again, and nobody is searched
            // for in the friend's place (the search would end in a match against the bot). The
            // player is told and goes back to the menu, the connection dropped as Home drops it.
            UpdateIdsForMatchPlayed();
            DisableConnection();
            StartCoroutine(BackToMenuSaying(errorMessage()));
        }
    } else if (ConnectionIsQuickMatch()) {
        AnyQuickMatch();
    }
}

void PhotonConnectionManager::OnJoinRandomFailed(short code, const std::string& message) {
    ConnectionLog("OnPhotonRandomJoinFailed " + std::to_string(code) + " " + message);
    NetService::Current().CreateRoom("", ConnectionTwoPlayers());
}

void PhotonConnectionManager::OnLeftRoom() {
    ConnectionLog("OnLeftRoom");
    PhotonEventHandler::RaiseConnectionDisconnected();
}

void PhotonConnectionManager::OnPlayerEnteredRoom(const platform::net::NetPlayer& player) {
    ConnectionLog("OnPhotonPlayerConnected " + DisplayName(player.nickName));
    PhotonEventHandler::RaiseMyCallback(CentralVariables::CallBacks::OpponentFound);
    NetService& service = NetService::Current();
    if (service.room() && service.room()->playerCount() > 1) {
        CloseRoom();
        PhotonEventHandler::RaiseStartGame(false);
    }
}

void PhotonConnectionManager::OnPlayerLeftRoom(const platform::net::NetPlayer& player) {
    ConnectionLog("OnPhotonPlayerDisconnected " + DisplayName(player.nickName));
    PhotonEventHandler::RaiseMyCallback(CentralVariables::CallBacks::OpponentDisconneted);
    NetService& service = NetService::Current();
    if (service.room() && service.room()->playerCount() <= 1) service.SetRoomRemovedFromList(true);
    PhotonEventHandler::RaiseOpponentLeft();
}

void PhotonConnectionManager::OnDisconnected(platform::net::DisconnectCause cause) {
    ConnectionLog("OnDisconnectedFromPhoton " + platform::EnumName(cause));
    isConnecting = false;
    PhotonEventHandler::RaiseMyCallback(CentralVariables::CallBacks::Disconnected);
    if (reconnectWithLogin_ && cause == platform::net::DisconnectCause::DisconnectByClient) {
        reconnectWithLogin_ = false;
        Connect();
        return;
    }
    // The room an invitation waited for will not be made: the invitation says why.
    if (inviteOnceMade_) {
        inviteOnceMade_ = false;
        InviteFriends();
    }
    // Lost, or never made, before the private room was there (the login's new connection
    // among them): no room was left, so nothing else tells the match screens, and their
    // waiting panel would wait for nobody. A refused login is no lost connection: the panel
    // stays, and its Invite says why.
    if (cause != platform::net::DisconnectCause::DisconnectByClient &&
        cause != platform::net::DisconnectCause::CustomAuthenticationFailed)
        if (auto* screens = world().FindObjectOfType<MultiplayerUIController>()) screens->WaitingConnectionLost();
}

void PhotonConnectionManager::OnConnectionFail(platform::net::DisconnectCause cause) {
    ConnectionLog("OnConnectionFail " + platform::EnumName(cause));
    connectionLost_ = true;
    errorMessage("Network Failure, Please Check Your Internet.");
}

void PhotonConnectionManager::OnFailedToConnect(platform::net::DisconnectCause cause) {
    ConnectionLog("OnFailedToConnectToPhoton " + platform::EnumName(cause));
}

void PhotonConnectionManager::OnCustomAuthenticationFailed(const std::string& message) {
    ConnectionLog("OnCustomAuthenticationFailed " + message);
    loginRefusal_ = "Login refused: " + DisplayName(message);
}

void PhotonConnectionManager::OnNetworkInstantiate(GameObject& object, int owner) {
    ConnectionLog("OnPhotonInstantiate " + object.name() + " " + std::to_string(owner));
}

void PhotonConnectionManager::OnMaxCcuReached() { ConnectionLog("OnPhotonMaxCccuReached"); }

void PhotonConnectionManager::OnPlayerPropertiesChanged(const platform::net::NetPlayer& player) {
    ConnectionLog("OnPhotonPlayerPropertiesChanged " + std::to_string(player.actorNumber));
}

void PhotonConnectionManager::OnFriendListUpdate() { ConnectionLog("OnUpdatedFriendList"); }
