#include "services/FacebookDeepLinking.h"

#include <functional>
#include <vector>
#include <nlohmann/json.hpp>

#include "game_core/hud/Toast.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetService.h"

PL_REGISTER(FacebookDeepLinking)

using platform::net::SocialNetwork;
using platform::net::SocialResult;

namespace {
const std::vector<std::string> kDeepLinkPermissions = {"public_profile", "email", "user_friends"};
/// How long the menu has to bring up the match's connection manager.
constexpr float kDeepLinkHandOverSeconds = 10.0f;
}  // namespace

void FacebookDeepLinking::Start() { StartCoroutine(Begin()); }

Routine FacebookDeepLinking::Begin() {
    co_await EndOfFrame{};
    SocialNetwork& kit = SocialNetwork::Current();
    // A named function type: a lambda type cannot be kept in the routine's frame.
    const std::function<void(const SocialResult&)> onLink = [self = Ref<FacebookDeepLinking>(this)](const SocialResult& link) {
        if (self) self->DeepLinkCallback(link);
    };
    if (kit.IsInitialized()) {
        kit.GetAppLink(onLink);
    } else {
        kit.Init([onLink] {
            if (SocialNetwork::Current().IsInitialized()) SocialNetwork::Current().GetAppLink(onLink);
            // A kit that cannot start reads no link: the answer is an empty one.
            else onLink(SocialResult{});
        });
    }
}

void FacebookDeepLinking::DeepLinkCallback(const SocialResult& link) {
    platform::Log::Debug("DeepLinkCallback");
    const std::string& url = link.rawResult;
    // The entry has no screen of its own: a link with nothing to follow still leads on to the
    // menu, saying why, as every other link it cannot follow does.
    if (url.empty()) {
        CannotGoOn("The link holds no invitation.");
        return;
    }
    bool found = false;
    const std::string id = PhotonConnectionManager::LastRequestId(url, &found);
    // The id goes into a graph path: anything but a plain id counts as none.
    if (!found || !PhotonConnectionManager::IsRequestId(id)) {
        platform::Log::Debug("no requestIds found . switching scene");
        CannotGoOn("The link holds no invitation.");
        return;
    }
    platform::Log::Debug("Found requestIds");
    requestId_ = id;
    SocialNetwork& kit = SocialNetwork::Current();
    if (kit.IsLoggedIn()) {
        LookUpRequest();
        return;
    }
    // The network answers a request's lookup only to a logged-in user: log in first.
    kit.LogInWithReadPermissions(kDeepLinkPermissions, [self = Ref<FacebookDeepLinking>(this)](const SocialResult&) {
        if (!self) return;
        if (SocialNetwork::Current().IsLoggedIn()) self->LookUpRequest();
        else self->CannotGoOn("Log in to join your friend's match.");
    });
}

void FacebookDeepLinking::LookUpRequest() {
    SocialNetwork::Current().GraphGet("/" + requestId_, [self = Ref<FacebookDeepLinking>(this)](const SocialResult& r) {
        if (self) self->JoinRoomAndUpdateUI(r);
    });
}

void FacebookDeepLinking::JoinRoomAndUpdateUI(const SocialResult& reply) {
    if (!reply.ok()) {
        platform::Log::Debug("Invitation lookup failed: " + reply.error);
        CannotGoOn("The invitation could not be read.");
        return;
    }
    const nlohmann::json j = nlohmann::json::parse(reply.rawResult, nullptr, false);
    const std::string data = j.is_object() && j.contains("data") && j["data"].is_string() ? j["data"].get<std::string>() : "";
    // The payload names the room the player is sent into: only a private room name of this game.
    if (!PhotonConnectionManager::IsPrivateRoomName(data)) {
        platform::Log::Debug("Invitation refused: it names no private room");
        CannotGoOn("The invitation names no match to join.");
        return;
    }
    PhotonConnectionManager::RoomNameToJoin = data;
    request_ = reply;
    FacebookLogin();
}

void FacebookDeepLinking::FacebookLogin() {
    SocialNetwork& kit = SocialNetwork::Current();
    auto profile = [self = Ref<FacebookDeepLinking>(this)] {
        if (!self) return;
        SocialNetwork::Current().GraphGet("/me?fields=id,first_name,last_name,email,picture",
                                          [self](const SocialResult& r) {
                                              if (self) self->GetUserData(r);
                                          });
    };
    if (kit.IsLoggedIn()) {
        profile();
        return;
    }
    kit.LogInWithReadPermissions(kDeepLinkPermissions, [self = Ref<FacebookDeepLinking>(this), profile](const SocialResult&) {
        if (!self) return;
        if (!SocialNetwork::Current().IsLoggedIn()) {
            platform::Log::Debug("User cancelled login");
            self->CannotGoOn("Log in to join your friend's match.");
            return;
        }
        profile();
    });
}

void FacebookDeepLinking::GetUserData(const SocialResult& reply) {
    const nlohmann::json j = reply.ok() ? nlohmann::json::parse(reply.rawResult, nullptr, false) : nlohmann::json();
    if (!reply.ok() || !j.is_object()) {
        PhotonConnectionManager::PlayerName = "Anonymus";
    } else {
        auto text = [&](const char* key) {
            return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
        };
        PhotonConnectionManager::PlayerName = PhotonConnectionManager::DisplayName(text("first_name") + " " + text("last_name"));
    }
    OnFacebookLoggedIn();
}

void FacebookDeepLinking::OnFacebookLoggedIn() {
    PhotonConnectionManager::UseSocialLoginForRooms();
    // The menu plays no match itself: this entry goes along to hand the invitation to the
    // menu's connection manager, which takes the player on into the match and its room.
    if (!transform().parent()) {
        handingOver_ = true;
        platform::DontDestroyOnLoad(&gameObject());
        StartCoroutine(HandOverInMenu());
    }
    SceneManager::LoadScene(menuScene);
}

Routine FacebookDeepLinking::HandOverInMenu() {
    float waited = 0;
    float inMenu = 0;
    // A moment in the menu first, so that its own start is done before the match is entered.
    while (inMenu < 0.1f) {
        co_await NextFrame{};
        waited += Time::unscaledDeltaTime();
        if (SceneManager::GetActiveSceneName() == menuScene && PhotonConnectionManager::instance)
            inMenu += Time::unscaledDeltaTime();
        if (waited > kDeepLinkHandOverSeconds) {
            platform::Log::Warning("Invitation: the menu holds no connection manager to take it on");
            world().Destroy(&gameObject());
            co_return;
        }
    }
    PhotonConnectionManager* connection = PhotonConnectionManager::instance.get();
    connection->recievedRequestId = requestId_;
    connection->JoinRoomAndUpdateUI(request_);
    world().Destroy(&gameObject());
}

void FacebookDeepLinking::CannotGoOn(const std::string& reason) {
    platform::Log::Debug("Invitation not followed: " + reason);
    if (Toast* toast = Toast::current.get()) toast->Show(reason, 1.5f);
    StartCoroutine(LoadMenuAfter(2.0f));
}

void FacebookDeepLinking::OnConnectedToMaster() {
    // Once on its way into the menu with an invitation, the match's own manager connects.
    if (!handingOver_) StartCoroutine(LoadMenuAfter(2.0f));
}

Routine FacebookDeepLinking::LoadMenuAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    SceneManager::LoadScene(menuScene);
}
