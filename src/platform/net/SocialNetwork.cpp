/*
 * Plays a social network for the game, answering logins, graph queries, app requests, links and
 * pictures from the profile of the current NetService. Results are mostly worked out when asked
 * and then handed to the callback through NetService::Post after the profile's delay; a login
 * changes the state only when its answer runs. With a request folder set, app requests become JSON
 * files: SendToFolder writes them, FolderLink gathers the received ones into a link, and GraphGet
 * reads them back by id. Init must have run before a login or an app link can succeed.
 */
#include "platform/net/SocialNetwork.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/net/NetService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Json.h"

namespace platform::net {
namespace {

// Built on first use. ResetCurrent replaces the object, so a reference to the old one must not be
// kept across that call.
std::unique_ptr<SocialNetwork>& SocialNetworkSlot() {
    static std::unique_ptr<SocialNetwork> kit = std::make_unique<SocialNetwork>();
    return kit;
}

// Looked up on each call, so a posted answer sees the profile as it is when it runs, not as it was
// when asked.
const SocialProfile& SocialNetworkProfile() { return NetService::Current().profile().social; }
bool SocialNetworkOnline() { return NetService::Current().profile().internet; }

/// The link a friend's invitation opens the game with.
const char* const kSocialAppLink = "https://pranklore.example.org/app/?request_ids=";

/// A request file's record, checked: every text where the graph answer needs one.
std::optional<nlohmann::json> SocialRequestRecord(const std::filesystem::path& file, const std::string& id) {
    std::string problem;
    const std::optional<Json> j = ReadContentJson(file, problem);
    auto text = [&](const nlohmann::json& o, const char* key) { return o.contains(key) && o[key].is_string(); };
    // The order matters: "from" must be known to be an object before its fields are read. The id
    // inside must equal the one asked for, so a file copied under another name is rejected.
    // FolderLink sorts by "created", which is why it has to be an integer.
    if (!j || !j->is_object() || !text(*j, "id") || (*j)["id"] != id || !text(*j, "data") || !text(*j, "message") ||
        !j->contains("from") || !(*j)["from"].is_object() || !text((*j)["from"], "id") || !text((*j)["from"], "name") ||
        !j->contains("created") || !(*j)["created"].is_number_integer())
        return std::nullopt;
    return *j;
}

}  // namespace

// Accepts 1 to 64 ASCII letters, digits and underscores. Dots and slashes are excluded, so
// something like "../a" can never become part of a file path.
bool SocialNetwork::IsRequestId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    });
}

// The folder must already exist. On failure the previous setting stays in place.
bool SocialNetwork::UseRequestFolder(const std::filesystem::path& dir, std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        problem = "not a folder";
        return false;
    }
    requestFolder_ = dir;
    return true;
}

// The folder must be set before this is called. A request is counted and recorded as sent only
// after its file is written.
SocialResult SocialNetwork::SendToFolder(const SocialAppRequest& request) {
    SocialResult r;
    const SocialProfile& p = SocialNetworkProfile();
    // Tests the user id with a sample number, since every file name starts with it: "42" gives
    // "42_1", while an id with a dot is refused.
    if (!IsRequestId(p.userId + "_1")) {
        r.error = "The user id cannot name an app request";
        return r;
    }
    const auto created = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    std::error_code ec;
    // Looks for a free number, at most 1000 tries. With nextRequest_ at 1 and 42_1 and 42_2
    // already on disk, the request becomes 42_3 and the next search starts at 4.
    for (int n = nextRequest_; n < nextRequest_ + 1000; ++n) {
        const std::string id = p.userId + "_" + std::to_string(n);
        const std::filesystem::path file = *requestFolder_ / (id + ".json");
        if (std::filesystem::exists(file, ec)) continue;  // an earlier run's request
        const nlohmann::json j = {{"id", id},
                                  {"data", request.data},
                                  {"message", request.message},
                                  {"title", request.title},
                                  {"from", {{"name", p.firstName + " " + p.lastName}, {"id", p.userId}}},
                                  {"created", created}};
        // Through a temporary file and a rename: a reader never sees half a request.
        if (!WriteJsonFile(file, j, nullptr, -1)) {  // one line, as play-online greps it
            r.error = "Cannot send the app request";
            return r;
        }
        nextRequest_ = n + 1;
        sent_.push_back(request);
        r.rawResult = nlohmann::json{{"request", id}}.dump();
        return r;
    }
    // Reached only when all 1000 numbers were taken.
    r.error = "Cannot send the app request";
    return r;
}

SocialResult SocialNetwork::ReadFromFolder(const std::string& id) const {
    SocialResult r;
    // The id comes from a link: only a plain id names a file, and only in the folder.
    if (!IsRequestId(id)) {
        r.error = "Unsupported get request";
        return r;
    }
    const std::filesystem::path file = *requestFolder_ / (id + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        r.error = "No app request " + id;
        return r;
    }
    const std::optional<nlohmann::json> j = SocialRequestRecord(file, id);
    if (!j) {
        Log::Warning("Social network: the app request " + id + " is malformed");
        r.error = "The app request " + id + " is malformed";
        return r;
    }
    const SocialProfile& p = SocialNetworkProfile();
    // The receiver is whoever is reading, since the file names none. The title and the creation
    // time are left out of the answer.
    nlohmann::json reply = {{"id", id},
                            {"data", (*j)["data"]},
                            {"message", (*j)["message"]},
                            {"from", {{"name", (*j)["from"]["name"]}, {"id", (*j)["from"]["id"]}}},
                            {"to", {{"name", p.firstName + " " + p.lastName}, {"id", p.userId}}}};
    r.rawResult = reply.dump();
    return r;
}

// Builds the link from requests sent by others; this user's own are left out. Returns an empty
// text when there are none.
std::string SocialNetwork::FolderLink() const {
    const std::string& self = SocialNetworkProfile().userId;
    std::vector<std::pair<std::int64_t, std::string>> received;
    std::error_code ec;
    // Uses the calls that report through ec instead of throwing. An error during the walk ends it,
    // and the requests found so far are still used.
    for (std::filesystem::directory_iterator it(*requestFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        const std::string id = file.stem().string();
        // Temporary files and anything else not named like a request are passed over without a
        // warning.
        if (file.extension() != ".json" || !IsRequestId(id) || !it->is_regular_file(ec)) continue;
        const std::optional<nlohmann::json> j = SocialRequestRecord(file, id);
        if (!j) {
            Log::Warning("Social network: the app request " + id + " is malformed");
            continue;
        }
        if ((*j)["from"]["id"] != self) received.emplace_back((*j)["created"].get<std::int64_t>(), id);
    }
    if (received.empty()) return {};
    // Oldest first: the newest invitation is the last id, the one the game follows.
    std::sort(received.begin(), received.end());
    std::string link = kSocialAppLink;
    // The ids are joined by an encoded comma: 7_1 created at 100 and 9_4 created at 200 end the
    // link with "7_1%2C9_4". Equal times are ordered by id.
    for (std::size_t i = 0; i < received.size(); ++i) link += (i ? "%2C" : "") + received[i].second;
    return link;
}

// Result and callback are moved into the posted task, so the caller's copies may go away. An empty
// callback is accepted.
void SocialNetwork::Answer(Done done, SocialResult result) {
    NetService::Current().Post(SocialNetworkProfile().seconds, [done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void SocialNetwork::Init(std::function<void()> onInitComplete) {
    NetService::Current().Post(SocialNetworkProfile().seconds, [onInitComplete = std::move(onInitComplete)] {
        // Through Current(): a kit replaced meanwhile (a fresh start) is never touched.
        SocialNetwork& kit = SocialNetwork::Current();
        // Once initialized, the kit stays so, even if the profile later says otherwise. The
        // callback below runs in either case, so being called is no proof of success.
        kit.initialized_ = kit.initialized_ || SocialNetworkProfile().initializes;
        if (kit.initialized_) kit.RestoreLogin();
        if (onInitComplete) onInitComplete();
    });
}

void SocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) {
    permissions_ = permissions;
    ++loginsAsked_;
    SocialResult r;
    // Settled at the moment of asking, first match wins: not initialized, then offline, then a
    // player who declines, which counts as cancelled and not as an error.
    if (!initialized_) r.error = "The social kit is not initialized";
    else if (!SocialNetworkOnline()) r.error = "Network error";
    else if (!SocialNetworkProfile().acceptsLogin) r.cancelled = true;
    // The dialog answers once the player is done with it; the state changes with the answer.
    NetService::Current().Post(SocialNetworkProfile().seconds, [done = std::move(done), r] {
        if (r.ok()) {
            SocialNetwork& kit = SocialNetwork::Current();
            kit.loggedIn_ = true;
            // Stops a later Init from replacing this login with the remembered one.
            kit.loginKnown_ = true;
            kit.RememberLogin(SocialNetworkProfile().userId);
        }
        if (done) done(r);
    });
}

// Takes effect at once, without a posted answer. Marking the login as known keeps a later Init
// from restoring it.
void SocialNetwork::LogOut() {
    loggedIn_ = false;
    loginKnown_ = true;
    RememberLogin("");
}

// Does its work once per kit, and not at all after a login or logout. A stored login takes
// precedence, and the profile's loggedIn counts only when the store is absent or lacks the key.
void SocialNetwork::RestoreLogin() {
    if (loginKnown_) return;
    loginKnown_ = true;
    const SocialProfile& p = SocialNetworkProfile();
    const PreferenceStore* store = PreferenceStore::Installed();
    if (store && store->HasKey(kLoginKey)) {
        // The login of another account than the profile's is not this user's.
        const std::string user = store->GetString(kLoginKey);
        loggedIn_ = !user.empty() && user == p.userId;
    } else {
        loggedIn_ = p.loggedIn;
    }
}

void SocialNetwork::RememberLogin(const std::string& userId) const {
    // Without an installed store (a bare test world) nothing outlives the run anyway.
    if (PreferenceStore* store = PreferenceStore::Installed()) store->SetString(kLoginKey, userId);
}

SocialToken SocialNetwork::CurrentAccessToken() const {
    if (!loggedIn_) return {};
    const std::string& id = SocialNetworkProfile().userId;
    // Issued by the network for this login; never written to the log.
    if (!tokenTable_) return SocialToken{id, "token-" + id};
    // With a table in use, a user it does not list gets an empty token, not the made-up one.
    const auto it = tokenTable_->find(id);
    return SocialToken{id, it == tokenTable_->end() ? std::string() : it->second};
}

// Fills a local table and installs it only after every entry has passed, so a faulty file leaves
// the earlier table in use.
bool SocialNetwork::UseTokenTable(const std::filesystem::path& file, std::string& problem) {
    const std::optional<std::string> text = ReadContentFile(file, problem);
    if (!text) return false;
    // The parser's own message quotes the text around a fault: it could show a token.
    std::string parseProblem;
    const std::optional<Json> j = ParseContentJson(*text, parseProblem);
    if (!j) {
        problem = "the token table is not JSON";
        return false;
    }
    if (!j->is_object() || !j->contains("tokens") || !(*j)["tokens"].is_array()) {
        problem = "the token table must be an object with a \"tokens\" list";
        return false;
    }
    std::map<std::string, std::string> table;
    std::size_t index = 0;
    for (const Json& e : (*j)["tokens"]) {
        // Raised before the checks, so the problem text counts entries from 1.
        ++index;
        if (!e.is_object() || !e.contains("user") || !e.contains("token") || !e["user"].is_string() ||
            !e["token"].is_string() || e["user"].get<std::string>().empty()) {
            problem = "token entry " + std::to_string(index) + " needs \"user\" and \"token\" texts";
            return false;
        }
        // If a user is listed twice, the later token replaces the earlier one.
        table[e["user"].get<std::string>()] = e["token"].get<std::string>();
    }
    tokenTable_ = std::move(table);
    return true;
}

// The path is recorded even when the query then fails. "/me" returns the same full record whatever
// fields the query names.
void SocialNetwork::GraphGet(const std::string& path, Done done) {
    paths_.push_back(path);
    SocialResult r;
    const SocialProfile& p = SocialNetworkProfile();
    if (!SocialNetworkOnline()) {
        r.error = "Network error";
    } else if (!loggedIn_) {
        r.error = "An active access token must be used to query information about the current user.";
    } else if (path.rfind("/me?", 0) == 0 || path == "/me") {
        nlohmann::json j = {{"id", p.userId},       {"first_name", p.firstName}, {"last_name", p.lastName},
                            {"email", p.email},     {"picture", {{"data", {{"url", p.picture}}}}}};
        r.rawResult = j.dump();
    } else {
        // Takes off the leading slash: "/42_3" becomes "42_3". A path without one gives an empty
        // id.
        const std::string id = path.size() > 1 && path[0] == '/' ? path.substr(1) : std::string();
        // Assumed to fail until a match clears it. The profile's own requests are searched first,
        // and the folder is asked only when none of them fits.
        r.error = "Unsupported get request";
        for (const SocialRequestInfo& q : p.requests) {
            if (q.id != id) continue;
            nlohmann::json j = {{"id", q.id},
                                {"data", q.data},
                                {"message", q.message},
                                {"from", {{"name", q.fromName}, {"id", q.fromId}}},
                                {"to", {{"name", p.firstName + " " + p.lastName}, {"id", p.userId}}}};
            r.rawResult = j.dump();
            r.error.clear();
            break;
        }
        if (!r.ok() && requestFolder_) r = ReadFromFolder(id);
    }
    Answer(std::move(done), std::move(r));
}

void SocialNetwork::AppRequest(const SocialAppRequest& request, Done done) {
    SocialResult r;
    if (!SocialNetworkOnline()) r.error = "Network error";
    else if (!loggedIn_) r.error = "The user is not logged in";
    else if (requestFolder_) r = SendToFolder(request);
    else {
        sent_.push_back(request);
        // Without a folder the request is only kept in memory. The id is 9000 plus the counter, so
        // a counter at 1 gives 9001 and then 9002.
        r.rawResult = nlohmann::json{{"request", std::to_string(9000 + nextRequest_++)}}.dump();
    }
    Answer(std::move(done), std::move(r));
}

void SocialNetwork::GetAppLink(Done done) {
    SocialResult r;
    // A link in the profile wins over the folder, whose requests are gathered only when that link
    // is empty. Neither being online nor being logged in is required.
    if (!initialized_) r.error = "The social kit is not initialized";
    else if (!SocialNetworkProfile().appLink.empty() || !requestFolder_) r.rawResult = SocialNetworkProfile().appLink;
    else r.rawResult = FolderLink();
    Answer(std::move(done), std::move(r));
}

// Reports only whether the picture would load; a success carries no image data.
void SocialNetwork::DownloadImage(const std::string& url, Done done) {
    SocialResult r;
    if (!SocialNetworkOnline() || !SocialNetworkProfile().picturesLoad || url.empty()) r.error = "Cannot load the picture";
    Answer(std::move(done), std::move(r));
}

SocialNetwork& SocialNetwork::Current() { return *SocialNetworkSlot(); }
// The login, the sent requests and the folder setting go with the old kit. Answers already posted
// still run, and those that change state reach the new kit through Current().
void SocialNetwork::ResetCurrent() { SocialNetworkSlot() = std::make_unique<SocialNetwork>(); }

}  // namespace platform::net
