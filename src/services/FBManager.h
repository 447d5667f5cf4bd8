#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

namespace platform {
class Text;
class Image;
}  // namespace platform
namespace platform::net {
struct SocialResult;
}

/// The social login panel: logs the player in with read permissions, reads the profile, shows
/// the first name and the picture, and hands the player's name to the online match.
class FBManager : public Behaviour {
    PL_COMPONENT(FBManager, Behaviour)
    PL_FIELDS(username, img, LogInButton, FBLoggedInInfoButton, permissions, imageURL)
    PL_METHODS(LogInFacebook, LogInFacebookRegister, loadUserProfile, SignOut, SetInit, OnHideUnity, RetryFBConnection,
               OkButton, invite)

public:
    /// The first text on FBLoggedInInfoButton or its children, taken at start.
    Ref<platform::Text> username;
    /// The image of FBLoggedInInfoButton's child "DP", taken at start.
    Ref<platform::Image> img;
    Ref<GameObject> LogInButton, FBLoggedInInfoButton;
    std::vector<std::string> permissions;
    std::string imageURL;

    void LogInFacebook();
    void LogInFacebookRegister();
    void loadUserProfile();
    void SignOut();
    void SetInit() {}
    void OnHideUnity(bool isGameShown) { (void)isGameShown; }
    void RetryFBConnection() {}
    void OkButton() {}
    void invite() {}
    /// A result handler nothing registers: shows the login button on an error or a cancel.
    void UserImageURL(const platform::net::SocialResult& result);
    /// A result handler nothing registers: writes the result as a debug line.
    void HandleResult(const platform::net::SocialResult* result);

    void Awake() override;
    void Start() override;

private:
    void AuthCallBackMainScreen(const platform::net::SocialResult& result);
    void GetUserData(const platform::net::SocialResult& result);
    void LoadPicture();
};
