/*
 * Decides whether a connecting client may enter, and under which user id. Parse turns a JSON token
 * table into an authenticator or gives the reason it can't, and accepts no partial table. Verify
 * then looks up the client's token in that table and checks any claimed names against the token's
 * user.
 */
#include "roomserver/RoomAuth.h"

#include <nlohmann/json.hpp>

namespace roomserver {
namespace {

// Compares in time independent of where the texts first differ.
bool RoomAuthSame(std::string_view a, std::string_view b) {
    // Texts of different length never match, and the loop below relies on equal sizes when it
    // indexes `b`.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differing bits gather in `diff`, so it stays 0 only if all bytes are equal; there is no
    // early exit.
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

std::optional<TokenTableAuthenticator> TokenTableAuthenticator::Parse(std::string_view text, std::string& problem) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("tokens") || !j["tokens"].is_array()) {
        problem = "the token table must be an object with a \"tokens\" list";
        return std::nullopt;
    }
    TokenTableAuthenticator table;
    std::size_t index = 0;
    for (const auto& e : j["tokens"]) {
        // Raised before the checks, so messages count entries from 1.
        ++index;
        if (!e.is_object() || !e.contains("user") || !e.contains("token") || !e["user"].is_string() ||
            !e["token"].is_string()) {
            problem = "token entry " + std::to_string(index) + " needs \"user\" and \"token\" texts";
            return std::nullopt;
        }
        const std::string user = e["user"].get<std::string>();
        const std::string token = e["token"].get<std::string>();
        if (user.empty() || user.size() > 64 || token.size() < 8 || token.size() > 1024) {
            problem = "token entry " + std::to_string(index) + ": a user of 1 to 64 bytes and a token of 8 to 1024";
            return std::nullopt;
        }
        // rfind from position 0 can match only at the start: "guest-7" is refused, "my-guest-7" is
        // not.
        if (user.rfind(kGuestPrefix, 0) == 0) {
            problem = "token entry " + std::to_string(index) + ": a user id beginning \"" + std::string(kGuestPrefix) +
                      "\" is a guest's";
            return std::nullopt;
        }
        // Tokens are the keys, so one user may hold several tokens, but a token can't stand for
        // two users.
        if (!table.subjects_.emplace(token, user).second) {
            problem = "token entry " + std::to_string(index) + " repeats a token";
            return std::nullopt;
        }
    }
    return table;
}

AuthResult TokenTableAuthenticator::Verify(int authType, std::string_view claimedUserId,
                                           const std::map<std::string, std::string>& params) const {
    (void)authType;
    const auto token = params.find("token");
    const auto username = params.find("username");
    // An empty token counts as none. Without a token, an empty username claims nothing, so the
    // client still enters as a guest.
    if (token == params.end() || token->second.empty()) {
        const bool claims = !claimedUserId.empty() || (username != params.end() && !username->second.empty());
        if (claims) return AuthResult{false, {}, "a claimed user id needs its token"};
        return AuthResult{true, {}, {}, true};
    }
    // The comparison stands left of the `&&`, so it runs even after a match is found. Tokens are
    // unique in the table, so at most one entry matches.
    const std::string* subject = nullptr;
    // Every entry is compared, so the time taken tells nothing about which one matched.
    for (const auto& [t, user] : subjects_)
        if (RoomAuthSame(t, token->second) && !subject) subject = &user;
    if (!subject) return AuthResult{false, {}, "unknown token"};
    // The claimed names are optional, but a given one must equal the token's user.
    if (!claimedUserId.empty() && claimedUserId != *subject) return AuthResult{false, {}, "user id is not the token's"};
    if (username != params.end() && !username->second.empty() && username->second != *subject)
        return AuthResult{false, {}, "username is not the token's"};
    return AuthResult{true, *subject, {}};
}

}  // namespace roomserver
