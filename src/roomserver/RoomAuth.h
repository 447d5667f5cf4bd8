#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace roomserver {

/// What a verifier decided about one hello's authentication values.
struct AuthResult {
    bool ok = false;
    /// The verified subject: the user id rooms publish. Empty for an anonymous client.
    std::string subject;
    /// Why it failed, for the log (never the token).
    std::string reason;
    /// Let in without an identity of its own: the server gives it a user id (`kGuestPrefix`
    /// and its client number).
    bool guest = false;
};

/// The user ids the server gives guests begin with this; a token table's users may not.
inline constexpr std::string_view kGuestPrefix = "guest-";

/// Checks the custom authentication values a client connects with. The values are kept only
/// for the call; nothing here logs, echoes or stores a token.
class Authenticator {
public:
    virtual ~Authenticator() = default;
    virtual AuthResult Verify(int authType, std::string_view claimedUserId,
                              const std::map<std::string, std::string>& params) const = 0;
    virtual const char* name() const = 0;
};

/// Everyone is let in anonymously: nothing is verified, so no user id is published.
class NoAuthenticator : public Authenticator {
public:
    AuthResult Verify(int, std::string_view, const std::map<std::string, std::string>&) const override {
        return AuthResult{true, {}, {}};
    }
    const char* name() const override { return "none"; }
};

/// Tokens from a table: a client that sends a "token" must send one the table holds; its subject
/// becomes the client's user id, and a claimed user id or "username" that differs from it fails.
/// A client that claims nothing (no token, no user id, no username: a player who never logged
/// in) is let in as a guest; a claimed user id or username without a token fails.
class TokenTableAuthenticator : public Authenticator {
public:
    /// The table as JSON: {"tokens": [{"user": "1001", "token": "..."}, ...]}. Nullopt with the
    /// reason (never a token) when it is not one.
    static std::optional<TokenTableAuthenticator> Parse(std::string_view text, std::string& problem);
    AuthResult Verify(int authType, std::string_view claimedUserId,
                      const std::map<std::string, std::string>& params) const override;
    const char* name() const override { return "tokens"; }
    std::size_t size() const { return subjects_.size(); }

private:
    /// token -> subject.
    std::map<std::string, std::string, std::less<>> subjects_;
};

}  // namespace roomserver
