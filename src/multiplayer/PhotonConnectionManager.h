#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/net/NetworkCallbacks.h"
#include "platform/ui/Event.h"

namespace platform {
class Text;
}
namespace platform::net {
struct SocialResult;
}

/// The match's single persistent link to the room service and the social network: connects,
/// finds or creates a room of two (quick match), creates a named room and invites friends or
/// joins the room an invitation names (private match), and probes the internet.
class PhotonConnectionManager : public platform::net::NetworkCallbacks {
    PL_COMPONENT(PhotonConnectionManager, platform::net::NetworkCallbacks)
    PL_FIELDS(IsPrivateRoom, isRoomNameRecievedFromFacebook, recievedRequestId, isInternetAvailable,
              isLoadWaitTimeCompleted, AutoFBPhoton, isConnecting, isCheckingUserInvites, errorText,
              isAppBackgroundForFacebook, probePage)
    PL_METHODS(Connect, DisableConnection, CloseRoom, InternetConnectionDoubleCheck, ConnectToFaceBook,
               InviteFriends, GetPlayerDeatailsFromFacebook, ShowErrorMessage, Reset, DisableErrorPanel,
               DisableErrorWaitingPanel)

public:
    /// The private room: the one created here, or the one an invitation names.
    inline static std::string RoomNameToJoin;
    /// The display name taken from the social profile.
    inline static std::string PlayerName;
    inline static Ref<PhotonConnectionManager> instance;
    /// Tells the match screens how to continue after an invitation or a refused entry.
    inline static platform::Event<std::string> DeepLinkingOrNotEvent;

    /// Set for a private match: the private room this client creates takes its lobby visibility
    /// from it, and the invitations are sent when the service reports that room created.
    bool IsPrivateRoom = false;
    /// A valid invitation was read: the next room operation joins RoomNameToJoin.
    bool isRoomNameRecievedFromFacebook = false;
    /// The social app request that brought the player in.
    std::string recievedRequestId;
    bool isInternetAvailable = false;
    /// Cleared when a private match starts; never read.
    bool isLoadWaitTimeCompleted = false;
    /// Creation times of invitations already refused as too old.
    std::vector<int> recievedRequestTimes;
    /// Request ids whose match was already played.
    std::vector<std::string> matchesPlayedIds;
    /// After the social login, connect to the room service at once.
    bool AutoFBPhoton = false;
    /// A connection for a match is wanted.
    bool isConnecting = false;
    bool isCheckingUserInvites = false;
    Ref<platform::Text> errorText;
    /// The application is in the background for a social dialog; its pauses are ignored.
    bool isAppBackgroundForFacebook = false;
    /// The well-known public page the internet probe asks for.
    std::string probePage = "https://www.example.com/";

    const std::string& errorMessage() const { return _errorMessage; }
    /// Also writes the text into errorText when there is one.
    void errorMessage(const std::string& value);

    // Operations of the match screens and the matchmaking popup.
    void Connect();
    void DisableConnection();
    void CloseRoom();
    void InternetConnectionDoubleCheck();
    void ConnectToFaceBook();
    void InviteFriends();
    void GetPlayerDeatailsFromFacebook();
    void ShowErrorMessage(std::string message);
    void Reset();
    void DisableErrorPanel() {}
    void DisableErrorWaitingPanel() {}

    /// The quick match's step on each room list: create a room when none is listed, else join one.
    void AnyQuickMatch();
    /// Seconds since 1970 of the local date and time, cut to the minute, read as if it had no offset.
    static int GetUnixTimestampNow();
    static int ToUnixTimestamp(int year, int month, int day, int hour, int minute);
    /// The private room's name for a creation time.
    static std::string PrivateRoomName(int stamp) { return "_PrivateRaceRoom_" + std::to_string(stamp); }
    /// Whether `name` is a private room name as this game makes them (an invitation's payload
    /// is outside input and names the room it sends the player into).
    static bool IsPrivateRoomName(const std::string& name);
    /// Whether `id` can stand in a graph path (an invitation link's request id is outside input).
    static bool IsRequestId(const std::string& id);
    /// The "request_ids" parameter of an invitation link's query, its last id; empty when none.
    static std::string LastRequestId(const std::string& url, bool* found = nullptr);
    /// A name fit to show: control characters dropped, at most 32 characters.
    static std::string DisplayName(const std::string& name);
    /// The room service's authentication for the social login in force: its user id and
    /// token. Every login (the match screens', the menu's social panel, the invitation entry)
    /// hands it to the connection, so a token server verifies the player.
    static void UseSocialLoginForRooms();
    /// The last connection ended by being lost (the server or the link), not by this player.
    bool connectionLost() const { return connectionLost_; }
    /// Reads the reply to an app request query (Algorithms of the invitation).
    void JoinRoomAndUpdateUI(const platform::net::SocialResult& reply);
    /// The deep-link check on resume in the menu.
    void WaitingPanelChecks();

    void Awake() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

    // Callbacks of the room service.
    void OnConnected() override;
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnLeftLobby() override;
    void OnRoomListUpdate(const std::vector<platform::net::RoomInfo>& rooms) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(short code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(short code, const std::string& message) override;
    void OnJoinRandomFailed(short code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const platform::net::NetPlayer& player) override;
    void OnPlayerLeftRoom(const platform::net::NetPlayer& player) override;
    void OnDisconnected(platform::net::DisconnectCause cause) override;
    void OnConnectionFail(platform::net::DisconnectCause cause) override;
    void OnFailedToConnect(platform::net::DisconnectCause cause) override;
    void OnCustomAuthenticationFailed(const std::string& message) override;
    void OnNetworkInstantiate(GameObject& object, int owner) override;
    void OnMaxCcuReached() override;
    void OnPlayerPropertiesChanged(const platform::net::NetPlayer& player) override;
    void OnFriendListUpdate() override;

private:
    void CreateRoom();
    void CreateFBRoom();
    void CreatePrivateRoom();
    /// When the connection made or under way greets the server without the login now in
    /// force, drops it to connect again with it; true then.
    bool GreetAgainWithLogin();
    void FacebookLogin();
    void OnLoginResult(const platform::net::SocialResult& result);
    void OnProfile(const platform::net::SocialResult& result);
    void OnFacebookLoggedIn();
    void FetchFacebookData();
    void QueryRequest(bool connectWithoutOne);
    void UpdateIdsForMatchPlayed();
    void RaiseDeepLinking(const std::string& text);
    /// In the menu with an invitation: short of the entry fee (and no video paid it), the
    /// menu's free-entry popup opens in place of the match; true then.
    bool ShortOfTheFee();
    /// Puts away a first play's story board, which would otherwise stand over the match.
    void PutStoryAway();
    /// Shows `message` to the player in the scene's toast.
    void TellPlayer(const std::string& message);
    /// Loads the menu and shows `message` there.
    Routine BackToMenuSaying(std::string message);
    bool Probe();
    /// The connection was dropped to greet the server anew with a login: the drop's end
    /// connects again.
    bool reconnectWithLogin_ = false;
    /// Invite was pressed while the private room was on its way: it goes once the room is made.
    bool inviteOnceMade_ = false;
    bool connectionLost_ = false;
    /// Why the room service last refused this player's login; empty when it has not.
    std::string loginRefusal_;
    Routine MakeSureInternetIsAvaialble();
    Routine CheckUserInvited();
    void OnAppLink(const platform::net::SocialResult& link);

    std::string _errorMessage;
};
