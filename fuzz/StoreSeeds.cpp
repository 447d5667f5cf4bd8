// Writes the store target's seeds into a folder: stores the store itself made (empty, with
// values, with an unmerged write-ahead log) and two databases of another program.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "StoreInput.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace fs = std::filesystem;
using platform::PreferenceStore;

namespace {

// A file that cannot be opened gives an empty string, with no error to the caller.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Join adds the marker and the log only when hasWal is set, so the store target's Split takes a
// seed without the marker as a store with no log.
bool WriteSeed(const fs::path& out, const std::string& name, const fuzzstore::StoreFiles& files) {
    std::ofstream seed(out / name, std::ios::binary | std::ios::trunc);
    seed << fuzzstore::Join(files);
    return static_cast<bool>(seed);
}

void Fill(PreferenceStore& store) {
    store.SetInt("coins", 120);
    store.SetInt("Episode1Level", 3);
    store.SetFloat("playerenergy", 42.5f);
    store.SetFloat("volume", 0.8f);
    store.SetString("playerName", "Pupil");
    store.SetString("lastDay", "2026-05-17");
}

// The SQL runs only if the open succeeded. The close runs either way, since SQLite usually hands
// back a handle even when opening fails, and closing null does nothing.
bool Foreign(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_store_seeds DIR\n");
        return 2;
    }
    platform::Log::SetEcho(false);
    const fs::path out = argv[1];
    const fs::path work = out / ".work";
    std::error_code ec;
    // Databases left by an interrupted run would be opened again with their old contents, and
    // CREATE TABLE would fail on them, so the work folder starts empty.
    fs::remove_all(work, ec);
    fs::create_directories(work);
    bool ok = true;

    {
        // The block ends the store's life before its file is read for the seed.
        auto opened = PreferenceStore::Open(work / "empty.db");
        ok = ok && opened;
    }
    ok = ok && WriteSeed(out, "store-empty", {ReadBytes(work / "empty.db")});
    {
        auto opened = PreferenceStore::Open(work / "values.db");
        ok = ok && opened;
        if (opened) {
            Fill(*opened.store);
            // While the store is open its last writes sit in the log, not yet in the file.
            ok = ok && WriteSeed(out, "store-with-log",
                                 {ReadBytes(work / "values.db"), true, ReadBytes(work / "values.db-wal")});
        }
    }
    // The same values as above, read after the store is gone and with no log part.
    ok = ok && WriteSeed(out, "store-values", {ReadBytes(work / "values.db")});
    ok = ok && Foreign(work / "foreign.db", "CREATE TABLE prefs (k, v); CREATE TABLE other (x); INSERT INTO prefs VALUES (1, 2)");
    ok = ok && WriteSeed(out, "foreign-prefs-table", {ReadBytes(work / "foreign.db")});
    // This sets a number in the database header and creates no table.
    ok = ok && Foreign(work / "foreign-empty.db", "PRAGMA user_version = 7");
    ok = ok && WriteSeed(out, "foreign-empty", {ReadBytes(work / "foreign-empty.db")});
    // The work folder goes on failure too. Once ok is false the remaining seeds are skipped, but
    // those already written stay.
    fs::remove_all(work, ec);
    if (!ok) std::fprintf(stderr, "fuzz_store_seeds: could not make every seed\n");
    return ok ? 0 : 1;
}
