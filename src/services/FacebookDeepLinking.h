#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/net/NetworkCallbacks.h"
#include "platform/net/SocialNetwork.h"

/// An invitation entry: reads the link that opened the application, looks up the app request
/// it names, takes the room name from it, logs in and prepares the room service's
/// authentication, then goes on to the menu, where it hands the invitation to the match's
/// connection manager, which takes the player into the match scene and that room.
class FacebookDeepLinking : public platform::net::NetworkCallbacks {
    PL_COMPONENT(FacebookDeepLinking, platform::net::NetworkCallbacks)
    PL_FIELDS(menuScene)

public:
    /// Where the steps end.
    std::string menuScene = "Menu";

    void Start() override;
    void OnConnectedToMaster() override;
    void DeepLinkCallback(const platform::net::SocialResult& link);
    void JoinRoomAndUpdateUI(const platform::net::SocialResult& reply);

private:
    Routine Begin();
    Routine LoadMenuAfter(float seconds);
    Routine HandOverInMenu();
    void LookUpRequest();
    void FacebookLogin();
    void GetUserData(const platform::net::SocialResult& reply);
    void OnFacebookLoggedIn();
    /// Tells the player why the invitation leads nowhere, then goes on to the menu.
    void CannotGoOn(const std::string& reason);

    std::string requestId_;
    platform::net::SocialResult request_;
    /// Kept across the menu's load until the invitation is handed over.
    bool handingOver_ = false;
};
