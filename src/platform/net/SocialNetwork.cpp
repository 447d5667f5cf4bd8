#include "platform/net/SocialNetwork.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/net/NetService.h"

namespace platform::net {
namespace {

std::unique_ptr<SocialNetwork>& SocialNetworkSlot() {
    static std::unique_ptr<SocialNetwork> kit = std::make_unique<SocialNetwork>();
    return kit;
}

const SocialProfile& SocialNetworkProfile() { return NetService::Current().profile().social; }
bool SocialNetworkOnline() { return NetService::Current().profile().internet; }

}  // namespace

void SocialNetwork::Answer(Done done, SocialResult result) {
    NetService::Current().Post(SocialNetworkProfile().seconds, [done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void SocialNetwork::Init(std::function<void()> onInitComplete) {
    NetService::Current().Post(SocialNetworkProfile().seconds, [onInitComplete = std::move(onInitComplete)] {
        // Through Current(): a kit replaced meanwhile (a fresh start) is never touched.
        SocialNetwork& kit = SocialNetwork::Current();
        kit.initialized_ = kit.initialized_ || SocialNetworkProfile().initializes;
        if (onInitComplete) onInitComplete();
    });
}

void SocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) {
    permissions_ = permissions;
    SocialResult r;
    if (!initialized_) r.error = "The social kit is not initialized";
    else if (!SocialNetworkOnline()) r.error = "Network error";
    else if (!SocialNetworkProfile().acceptsLogin) r.cancelled = true;
    // The dialog answers once the player is done with it; the state changes with the answer.
    NetService::Current().Post(SocialNetworkProfile().seconds, [done = std::move(done), r] {
        if (r.ok()) SocialNetwork::Current().loggedIn_ = true;
        if (done) done(r);
    });
}

SocialToken SocialNetwork::CurrentAccessToken() const {
    if (!loggedIn_) return {};
    const std::string& id = SocialNetworkProfile().userId;
    // Issued by the network for this login; never written to the log.
    if (!tokenTable_) return SocialToken{id, "token-" + id};
    const auto it = tokenTable_->find(id);
    return SocialToken{id, it == tokenTable_->end() ? std::string() : it->second};
}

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
        ++index;
        if (!e.is_object() || !e.contains("user") || !e.contains("token") || !e["user"].is_string() ||
            !e["token"].is_string() || e["user"].get<std::string>().empty()) {
            problem = "token entry " + std::to_string(index) + " needs \"user\" and \"token\" texts";
            return false;
        }
        table[e["user"].get<std::string>()] = e["token"].get<std::string>();
    }
    tokenTable_ = std::move(table);
    return true;
}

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
        const std::string id = path.size() > 1 && path[0] == '/' ? path.substr(1) : std::string();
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
    }
    Answer(std::move(done), std::move(r));
}

void SocialNetwork::AppRequest(const SocialAppRequest& request, Done done) {
    SocialResult r;
    if (!SocialNetworkOnline()) r.error = "Network error";
    else if (!loggedIn_) r.error = "The user is not logged in";
    else {
        sent_.push_back(request);
        r.rawResult = nlohmann::json{{"request", std::to_string(9000 + nextRequest_++)}}.dump();
    }
    Answer(std::move(done), std::move(r));
}

void SocialNetwork::GetAppLink(Done done) {
    SocialResult r;
    if (!initialized_) r.error = "The social kit is not initialized";
    else r.rawResult = SocialNetworkProfile().appLink;
    Answer(std::move(done), std::move(r));
}

void SocialNetwork::DownloadImage(const std::string& url, Done done) {
    SocialResult r;
    if (!SocialNetworkOnline() || !SocialNetworkProfile().picturesLoad || url.empty()) r.error = "Cannot load the picture";
    Answer(std::move(done), std::move(r));
}

SocialNetwork& SocialNetwork::Current() { return *SocialNetworkSlot(); }
void SocialNetwork::ResetCurrent() { SocialNetworkSlot() = std::make_unique<SocialNetwork>(); }

}  // namespace platform::net
