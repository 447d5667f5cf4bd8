#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A path in double quotes for error texts. Built by appending: `"\"" + text` trips a false
// -Wrestrict in g++ 12 at -O3.
inline std::string QuotedPath(const std::filesystem::path& path) {
    std::string out;
    out.reserve(path.native().size() + 2);
    out += '"';
    out += path.native();
    out += '"';
    return out;
}

}  // namespace platform
