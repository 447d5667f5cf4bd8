#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/net/NetworkCallbacks.h"

namespace platform::net {
struct SocialResult;
}

/// An invitation entry: reads the link that opened the application, looks up the app request
/// it names, takes the room name from it, logs in and prepares the room service's
/// authentication, then goes on to the menu.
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
    void FacebookLogin();
    void GetUserData(const platform::net::SocialResult& reply);
    void OnFacebookLoggedIn();
};
