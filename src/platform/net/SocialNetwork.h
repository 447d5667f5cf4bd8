#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

/// The social network's answer to one request: an error text, or success with the raw reply
/// (JSON text for graph queries, the address for the app link).
struct SocialResult {
    bool cancelled = false;
    std::string error;
    std::string rawResult;
    bool ok() const { return !cancelled && error.empty(); }
};

/// The access token of the logged-in user.
struct SocialToken {
    std::string userId;
    std::string tokenString;
};

/// An app request the local player sent to friends.
struct SocialAppRequest {
    std::string message;
    std::string data;
    std::string title;
    int maxRecipients = 0;
};

/// The social network's client kit: initialisation, activation reports, login with read
/// permissions, graph queries, app requests and the link that opened the application. It
/// answers through the room service's clock (after its latency, on the main loop) from the
/// network profile's "social" part, and fails whatever needs the internet when there is none.
class SocialNetwork {
public:
    using Done = std::function<void(const SocialResult&)>;

    bool IsInitialized() const { return initialized_; }
    /// Starts the kit; `onInitComplete` runs once it answered (IsInitialized tells how).
    void Init(std::function<void()> onInitComplete);
    /// Reports one activation of the application.
    void ActivateApp() { ++activations_; }
    int activations() const { return activations_; }

    /// A device keeps its login across runs: once initialised, the kit is logged in as the
    /// preference store remembers (kLoginKey), or, on a store that remembers nothing, as the
    /// network profile says ("loggedIn").
    bool IsLoggedIn() const { return loggedIn_; }
    /// Shows the login dialog; the answer says whether the player is now logged in. A login
    /// made is remembered in the preference store for the next run.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done);
    /// Logs out; the store remembers that too.
    void LogOut();
    /// The preference key of the remembered login: the user id, or empty after a logout.
    static constexpr const char* kLoginKey = "SocialNetworkLogin";
    /// Empty unless logged in. With a token table, the token is the one the table holds for
    /// the logged-in user (none when it holds none); otherwise one made up for the login.
    SocialToken CurrentAccessToken() const;
    /// The logins' tokens come from the room server's token table (`room_server --auth tokens
    /// --tokens FILE`: {"tokens": [{"user": "10001", "token": "..."}]}), so the server verifies
    /// what this kit issued. False, with the reason (never a token), for a file that is not one.
    bool UseTokenTable(const std::filesystem::path& file, std::string& problem);
    /// App requests travel through this folder (`pranklore play --app-requests DIR`), so that
    /// games on one machine reach each other as friends: each request sent is written there as
    /// <id>.json, a graph query of an id not in the network profile reads that file, and, while
    /// the profile names no link, the link that opens the application lists the requests other
    /// users left there (the player opened their invitation). False, with the reason, unless
    /// `dir` is a folder.
    bool UseRequestFolder(const std::filesystem::path& dir, std::string& problem);
    /// Whether `id` can name an app request (it becomes a graph path and a file name).
    static bool IsRequestId(const std::string& id);
    /// The permissions of the last login asked for.
    const std::vector<std::string>& askedPermissions() const { return permissions_; }
    /// How many logins were asked for, answered or not.
    int loginsAsked() const { return loginsAsked_; }

    /// A GET of a graph path: "/me?fields=..." (the profile) or "/<request id>" (an app request).
    void GraphGet(const std::string& path, Done done);
    /// Sends an app request to friends the player picks; the answer carries the request's id.
    void AppRequest(const SocialAppRequest& request, Done done);
    const std::vector<SocialAppRequest>& sentRequests() const { return sent_; }
    /// The link that opened the application (empty rawResult when none did).
    void GetAppLink(Done done);
    /// Downloads a picture; the answer is an error or success.
    void DownloadImage(const std::string& url, Done done);
    const std::vector<std::string>& graphPaths() const { return paths_; }

    /// The process-wide kit.
    static SocialNetwork& Current();
    /// A fresh kit: not initialised, logged out.
    static void ResetCurrent();

private:
    void Answer(Done done, SocialResult result);
    /// Takes the remembered login, once, as the kit comes up.
    void RestoreLogin();
    void RememberLogin(const std::string& userId) const;
    bool initialized_ = false;
    bool loggedIn_ = false;
    /// Logged in or out in this run, or restored: the remembered state no longer applies.
    bool loginKnown_ = false;
    int activations_ = 0;
    std::vector<std::string> permissions_;
    int loginsAsked_ = 0;
    std::vector<SocialAppRequest> sent_;
    std::vector<std::string> paths_;
    int nextRequest_ = 1;
    SocialResult SendToFolder(const SocialAppRequest& request);
    /// The request `id` of the folder as the graph answers it; an error when it is missing or malformed.
    SocialResult ReadFromFolder(const std::string& id) const;
    std::string FolderLink() const;
    std::optional<std::filesystem::path> requestFolder_;
    /// user -> token, when a table is in use.
    std::optional<std::map<std::string, std::string>> tokenTable_;
};

}  // namespace platform::net
