// The store's file check and openers on any file (and write-ahead log): the check and the
// read-only snapshot never change the folder; Open accepts exactly what the check found sound or
// missing, and a file it refuses, its log and its folder stay byte for byte as they were; a
// damaged store moved aside for play keeps every byte somewhere in the folder. An accepted
// store can be read through and written.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "FuzzSupport.h"
#include "StoreInput.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoreFileCheck.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = fuzzsupport::ScratchBase() / ("pranklore-fuzz-store-" + std::to_string(::getpid()));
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

/// Each entry of the folder by name: its bytes, or "<directory>".
using Listing = std::map<std::string, std::string>;

Listing Snapshot() {
    Listing out;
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

/// Lays the input out as a fresh folder and returns what it holds.
Listing Prepare(const fuzzstore::StoreFiles& files, const fs::path& file) {
    RemoveFolder();
    fs::create_directories(Folder());
    Write(file, files.database);
    if (files.hasWal) Write(Folder() / "prefs.db-wal", files.wal);
    return Snapshot();
}

std::string Changes(const Listing& before, const Listing& after) {
    std::string out;
    for (const auto& [name, bytes] : after) {
        auto it = before.find(name);
        if (it == before.end()) out += " " + name + " appeared;";
        else if (it->second != bytes) out += " " + name + " changed;";
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) out += " " + name + " went away;";
    return out;
}

void ExpectUnchanged(const Listing& before, const std::string& what) {
    const Listing after = Snapshot();
    if (after != before) Fail(what + " but the folder changed:" + Changes(before, after));
}

/// Every file of `before` is still in the folder, under its name or another.
void ExpectNothingLost(const Listing& before, const std::string& what) {
    const Listing after = Snapshot();
    for (const auto& [name, bytes] : before) {
        bool kept = false;
        for (const auto& [otherName, otherBytes] : after) kept = kept || otherBytes == bytes;
        if (!kept) Fail(what + " but the bytes of " + name + " are nowhere in the folder:" + Changes(before, after));
    }
}

void Exercise(platform::PreferenceStore& store) {
    for (const platform::PreferenceEntry& e : store.Entries()) {
        (void)store.GetInt(e.key);
        (void)store.GetFloat(e.key);
        (void)store.GetFloat(e.key, 1.0f, 0.0f, 100.0f);
        (void)store.GetString(e.key);
        (void)store.HasKey(e.key);
    }
    store.SetInt("fuzz int", 7);
    store.SetFloat("fuzz float", 0.5f);
    store.SetString("fuzz string", "text");
    (void)store.Entries();
    store.DeleteKey("fuzz int");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false);
    RemoveFolder();
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::StoreFileState;
    const fuzzstore::StoreFiles files =
        fuzzstore::Split(std::string_view(reinterpret_cast<const char*>(data), size));
    const fs::path file = Folder() / "prefs.db";
    platform::Log::Clear();

    const Listing before = Prepare(files, file);
    const platform::StoreFileCheck check = platform::CheckStoreFile(file);
    const std::string found = "the check found it " + platform::EnumName(check.state) +
                              (check.reason.empty() ? "" : " (" + check.reason + ")");
    ExpectUnchanged(before, found);
    const bool usable = check.state == StoreFileState::Sound || check.state == StoreFileState::Missing;
    if (!usable && check.reason.empty()) Fail(found + " with no reason given");

    {
        auto snapshot = platform::PreferenceStore::OpenSnapshot(file);
        ExpectUnchanged(before, found + "; read as a snapshot");
        if (snapshot) Exercise(*snapshot.store);
        ExpectUnchanged(before, found + "; written to as a snapshot");
    }

    {
        auto opened = platform::PreferenceStore::Open(file);
        if (!opened) {
            if (opened.error.empty()) Fail(found + "; refused with no reason given");
            if (usable) Fail(found + " but Open refused it: " + opened.error);
            ExpectUnchanged(before, found + "; refused (" + opened.error + ")");
        } else {
            if (!usable) Fail(found + " but Open accepted it");
            Exercise(*opened.store);
        }
    }

    const Listing again = Prepare(files, file);
    auto played = platform::PreferenceStore::OpenMovingDamagedAside(file);
    if (check.state == StoreFileState::Damaged) {
        ExpectNothingLost(again, found + "; moved aside for play");
        if (played && played.movedAside.empty()) Fail(found + "; play opened it without moving it aside");
    } else if (!played) {
        ExpectUnchanged(again, found + "; refused for play (" + played.error + ")");
    }
    if (played) Exercise(*played.store);
    return 0;
}
