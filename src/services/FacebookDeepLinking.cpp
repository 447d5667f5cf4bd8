#include "services/FacebookDeepLinking.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "multiplayer/PhotonConnectionManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetService.h"
#include "platform/net/SocialNetwork.h"

PL_REGISTER(FacebookDeepLinking)

using platform::net::SocialNetwork;
using platform::net::SocialResult;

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
        });
    }
}

void FacebookDeepLinking::DeepLinkCallback(const SocialResult& link) {
    platform::Log::Debug("DeepLinkCallback");
    const std::string& url = link.rawResult;
    if (url.empty()) return;
    bool found = false;
    const std::string id = PhotonConnectionManager::LastRequestId(url, &found);
    // The id goes into a graph path: anything but a plain id counts as none.
    if (!found || !PhotonConnectionManager::IsRequestId(id)) {
        platform::Log::Debug("no requestIds found . switching scene");
        StartCoroutine(LoadMenuAfter(2.0f));
        return;
    }
    platform::Log::Debug("Found requestIds");
    SocialNetwork::Current().GraphGet("/" + id, [self = Ref<FacebookDeepLinking>(this)](const SocialResult& r) {
        if (self) self->JoinRoomAndUpdateUI(r);
    });
}

void FacebookDeepLinking::JoinRoomAndUpdateUI(const SocialResult& reply) {
    if (!reply.ok()) return;
    const nlohmann::json j = nlohmann::json::parse(reply.rawResult, nullptr, false);
    const std::string data = j.is_object() && j.contains("data") && j["data"].is_string() ? j["data"].get<std::string>() : "";
    // The payload names the room the player is sent into: only a private room name of this game.
    if (!PhotonConnectionManager::IsPrivateRoomName(data)) {
        platform::Log::Debug("Invitation refused: it names no private room");
        return;
    }
    PhotonConnectionManager::RoomNameToJoin = data;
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
    kit.LogInWithReadPermissions({"public_profile", "email", "user_friends"}, [profile](const SocialResult&) {
        if (!SocialNetwork::Current().IsLoggedIn()) {
            platform::Log::Debug("User cancelled login");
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
    SceneManager::LoadScene(menuScene);
}

void FacebookDeepLinking::OnConnectedToMaster() { StartCoroutine(LoadMenuAfter(2.0f)); }

Routine FacebookDeepLinking::LoadMenuAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    SceneManager::LoadScene(menuScene);
}
