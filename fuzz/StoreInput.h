#pragma once

// A store target's input: the store file's bytes, optionally followed by the marker and the
// bytes of its write-ahead log, so damaged logs are tried as well as damaged files.

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzzstore {

constexpr std::string_view kWalMarker = "\n--pranklore-fuzz-wal--\n";

struct StoreFiles {
    std::string database;
    bool hasWal = false;
    std::string wal;
};

inline StoreFiles Split(std::string_view input) {
    StoreFiles files;
    const std::size_t at = input.find(kWalMarker);
    if (at == std::string_view::npos) {
        files.database = std::string(input);
        return files;
    }
    files.database = std::string(input.substr(0, at));
    files.hasWal = true;
    files.wal = std::string(input.substr(at + kWalMarker.size()));
    return files;
}

inline std::string Join(const StoreFiles& files) {
    std::string out = files.database;
    if (files.hasWal) {
        out += kWalMarker;
        out += files.wal;
    }
    return out;
}

}  // namespace fuzzstore
