/*
 * Turns text into JSON values and back, and does the same for whole files. Reading a file ends in
 * the same parser as parsing a string, and writing a file ends in the same dumper, so text and
 * files follow one set of rules. Parse errors and file errors reach the caller as an empty result
 * or false, with the reason in an optional string.
 */
#include "platform/storage/Json.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/storage/QuotedPath.h"

namespace platform {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // The library reports the position only through its exception; it stays inside here.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        SetError(error, e.what());
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot read " + QuotedPath(path) + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit of `text` only, so its empty text goes on to the parser,
    // which refuses it.
    text << in.rdbuf();
    if (in.bad()) {
        SetError(error, "cannot read " + QuotedPath(path));
        return std::nullopt;
    }
    std::string parseError;
    auto value = ParseJson(text.str(), &parseError);
    if (!value) SetError(error, QuotedPath(path) + ": " + parseError);
    return value;
}

bool WriteJsonFile(const std::filesystem::path& path, const Json& value, std::string* error, int indent) {
    std::error_code ec;
    // A bare name such as "a.json" has no parent, and creating an empty path would fail.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            SetError(error, "cannot create the folder of " + QuotedPath(path) + ": " + ec.message());
            return false;
        }
    }
    std::filesystem::path temp = path;
    // Beside the target, so the rename stays within one file system: "a/b.json" is first written
    // as "a/b.json.tmp".
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            SetError(error, "cannot write " + QuotedPath(temp) + ": " + std::strerror(errno));
            return false;
        }
        out << DumpJson(value, indent) << '\n';
        // Brings a write error such as a full disk to light before the old file is replaced.
        out.flush();
        if (!out) {
            SetError(error, "cannot write " + QuotedPath(temp));
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        SetError(error, "cannot replace " + QuotedPath(path) + ": " + ec.message());
        // Reuses `ec`, so the message above has to be built first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace platform
