/*
 * Runs the social login as a chain of callbacks: login, profile request, JSON reply, picture
 * download. A player who is already logged in goes straight to the profile request. The name from
 * the reply is given to both PhotonConnectionManager and the net service, while the picture ends
 * up in the panel's image. The callbacks hold a Ref to the panel and test it before use, because
 * an answer may arrive after the panel is gone.
 */
#include "services/FBManager.h"

#include <nlohmann/json.hpp>

#include "game_core/state/PreferenceManager.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetService.h"
#include "platform/net/SocialNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

PL_REGISTER(FBManager)

using platform::net::SocialNetwork;
using platform::net::SocialResult;

namespace {
const char* const kFBManagerProfileQuery = "/me?fields=id,first_name,last_name,email,picture";

// Gives an empty string for a missing key or a value of another type, so a null or numeric field
// does not throw.
std::string FBManagerText(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
}  // namespace

void FBManager::Awake() { permissions = {"public_profile", "email", "user_friends"}; }

void FBManager::Start() {
    if (!FBLoggedInInfoButton) return;
    username = FBLoggedInInfoButton->GetComponentInChildren<platform::Text>(true);
    // Looks at direct children only; if several are called "DP", the last one decides the image.
    for (platform::Transform* child : FBLoggedInInfoButton->transform().children())
        if (child->gameObject().name() == "DP") img = child->gameObject().GetComponent<platform::Image>();
}

void FBManager::LogInFacebook() {
    SocialNetwork& kit = SocialNetwork::Current();
    if (kit.IsLoggedIn()) {
        if (LogInButton) LogInButton->SetActive(false);
        PhotonConnectionManager::UseSocialLoginForRooms();
        loadUserProfile();
        return;
    }
    LogInFacebookRegister();
}

void FBManager::LogInFacebookRegister() {
    SocialNetwork::Current().LogInWithReadPermissions(permissions, [self = Ref<FBManager>(this)](const SocialResult& r) {
        if (self) self->AuthCallBackMainScreen(r);
    });
}

// The result itself is not read: the kit's login state decides whether to go on.
void FBManager::AuthCallBackMainScreen(const SocialResult& result) {
    (void)result;
    // A cancelled or failed login leaves the panel as it was.
    if (!SocialNetwork::Current().IsLoggedIn()) return;
    // The room service verifies this player by the login, as the match screens' login does.
    PhotonConnectionManager::UseSocialLoginForRooms();
    loadUserProfile();
    if (LogInButton) LogInButton->SetActive(false);
}

void FBManager::loadUserProfile() {
    SocialNetwork::Current().GraphGet(kFBManagerProfileQuery, [self = Ref<FBManager>(this)](const SocialResult& r) {
        if (self) self->GetUserData(r);
    });
}

void FBManager::GetUserData(const SocialResult& result) {
    if (!result.ok()) return;
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below rejects together with arrays and plain values.
    const nlohmann::json reply = nlohmann::json::parse(result.rawResult, nullptr, false);
    if (!reply.is_object()) return;
    const std::string first = FBManagerText(reply, "first_name");
    const std::string name = PhotonConnectionManager::DisplayName(first + " " + FBManagerText(reply, "last_name"));
    PhotonConnectionManager::PlayerName = name;
    platform::net::NetService::Current().nickName = name;
    if (username) username->text = PhotonConnectionManager::DisplayName(first);
    // Cleared first, so a reply without a picture cannot leave the address of an earlier profile
    // in place; LoadPicture then runs with an empty one.
    imageURL.clear();
    if (reply.contains("picture") && reply["picture"].is_object() && reply["picture"].contains("data") &&
        reply["picture"]["data"].is_object())
        imageURL = FBManagerText(reply["picture"]["data"], "url");
    LoadPicture();
    if (FBLoggedInInfoButton) FBLoggedInInfoButton->SetActive(true);
    // Written only while no mark is stored, so later logins leave it alone.
    if (!PreferenceManager::HasFacebookRegister()) PreferenceManager::SetFacebookRegister(1);
}

void FBManager::LoadPicture() {
    SocialNetwork::Current().DownloadImage(imageURL, [self = Ref<FBManager>(this)](const SocialResult& r) {
        // The image is found in Start and may be missing, in which case the download's result is
        // dropped.
        if (!self || !self->img) return;
        if (!r.ok()) {
            self->img->sprite = platform::Sprite{"PictureNA"};
            platform::Log::Debug("ERROR LOADING IMAGE");
            return;
        }
        // The downloaded picture stands as the profile sprite.
        self->img->sprite = platform::Sprite{"ProfilePicture"};
    });
}

void FBManager::SignOut() { SocialNetwork::Current().LogOut(); }

void FBManager::UserImageURL(const SocialResult& result) {
    if ((result.cancelled || !result.error.empty()) && LogInButton) LogInButton->SetActive(true);
}

void FBManager::HandleResult(const SocialResult* result) {
    // The null test must come first, as the later branches read through the pointer. The order
    // also ranks the outcomes: a result with both an error and the cancelled flag is logged as an
    // error.
    if (!result) platform::Log::Debug("Null Response\n");
    else if (!result->error.empty()) platform::Log::Debug("Error Response:\n" + result->error);
    else if (result->cancelled) platform::Log::Debug("Cancelled Response:\n" + result->rawResult);
    else if (result->rawResult.empty()) platform::Log::Debug("Empty Response\n");
    else platform::Log::Debug("Success Response:\n" + result->rawResult);
}
