// The store opener on any file: a refused file, its log and its folder stay byte for byte as
// they were; an accepted one can be read through and written.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "StoreInput.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("pranklore-fuzz-store-" + std::to_string(::getpid()));
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::abort();
    }
}

/// Every entry of the folder with its bytes ("<directory>" for a folder).
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory()) {
            out[name] = "<directory>";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out[name] = bytes.str();
    }
    return out;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "store fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false);
    RemoveFolder();
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzstore::StoreFiles files =
        fuzzstore::Split(std::string_view(reinterpret_cast<const char*>(data), size));
    RemoveFolder();
    fs::create_directories(Folder());
    const fs::path file = Folder() / "prefs.db";
    Write(file, files.database);
    if (files.hasWal) Write(Folder() / "prefs.db-wal", files.wal);
    const auto before = Snapshot();

    platform::Log::Clear();
    auto opened = platform::PreferenceStore::Open(file);
    if (!opened) {
        if (opened.error.empty()) Fail("refused with no reason given");
        const auto after = Snapshot();
        if (after != before) {
            std::string report = "refused (" + opened.error + ") but the folder changed:";
            for (const auto& [name, bytes] : after) {
                auto it = before.find(name);
                if (it == before.end()) report += " " + name + " appeared;";
                else if (it->second != bytes) report += " " + name + " changed;";
            }
            for (const auto& [name, bytes] : before)
                if (!after.count(name)) report += " " + name + " went away;";
            Fail(report);
        }
        return 0;
    }
    platform::PreferenceStore& store = *opened.store;
    for (const platform::PreferenceEntry& e : store.Entries()) {
        (void)store.GetInt(e.key);
        (void)store.GetFloat(e.key);
        (void)store.GetString(e.key);
        (void)store.HasKey(e.key);
    }
    store.SetInt("fuzz int", 7);
    store.SetFloat("fuzz float", 0.5f);
    store.SetString("fuzz string", "text");
    (void)store.Entries();
    store.DeleteKey("fuzz int");
    return 0;
}
