#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;

/// Parses `text`; on failure returns nothing and, when `error` is given, says where and why.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

/// Writes `value` as text; never throws (invalid UTF-8 in strings is replaced).
/// `indent` < 0 gives the compact one-line form.
std::string DumpJson(const Json& value, int indent = -1);

/// Reads and parses a whole file; the error names the file.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string* error = nullptr);

/// Writes `value` to `path` through a temporary file and a rename, so a reader sees the old
/// or the new text, never half of one. Creates the folder.
bool WriteJsonFile(const std::filesystem::path& path, const Json& value, std::string* error = nullptr,
                   int indent = 2);

}  // namespace platform
