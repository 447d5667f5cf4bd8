// Cost of one preference write (and write plus read-back) through PreferenceStore, against the
// same work done with raw prepared SQLite statements on the same kind of file and pragmas.
// The store should stay within 1.5x of the raw upsert.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/PreferenceStore.h"

namespace {

// The benchmarks index keys with i % kKeys, so iteration 1000 comes back to key 0. The first 1000
// writes insert rows, and the later ones update them in a table that no longer grows.
constexpr int kKeys = 1000;

// Owns a scratch directory for one benchmark run. Each benchmark declares it before the store or
// RawDb, so by reverse destruction the database is closed before its directory is removed.
class BenchDir {
public:
    BenchDir() {
        // mkdtemp overwrites the trailing XXXXXX in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "pranklore-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal here and doesn't throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path File() const { return path_ / "prefs.db"; }

private:
    std::filesystem::path path_;
};

// Built once, on the first call. The benchmarks take the reference before their loops, so building
// the strings isn't timed.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kKeys; ++i) k.push_back("LevelLockedEP" + std::to_string(i));
        return k;
    }();
    return keys;
}

// The raw baseline: one connection, the same table, pragmas and statements as the store.
class RawDb {
public:
    // Results aren't checked step by step: a statement that fails to prepare stays null, which
    // ok() reports. The table must exist before the two prepares, because SQLite resolves table
    // and column names while preparing.
    explicit RawDb(const std::filesystem::path& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                     " value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        // One statement covers both cases: a new key is inserted, while an existing key has its
        // type and value replaced from excluded, the row the insert proposed.
        sqlite3_prepare_v3(db_,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        sqlite3_prepare_v3(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &select_, nullptr);
    }
    ~RawDb() {
        // Statements go first, since sqlite3_close refuses to close a connection that still has
        // unfinalized ones. Finalizing a null statement does nothing.
        sqlite3_finalize(upsert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    bool ok() const { return upsert_ && select_; }

    // SQLITE_STATIC makes SQLite keep the pointer without copying the key, so the string must stay
    // alive and unchanged while the statement runs; the keys from Keys() live until exit. With no
    // surrounding transaction, each step commits its own write.
    void Upsert(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, 1);
        sqlite3_bind_int(upsert_, 3, value);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }
    // Returns -1 when the key has no row or its type isn't 1, the tag Upsert writes. The value is
    // read before the reset, because the reset ends the row and the read that the statement holds
    // open.
    int Select(const std::string& key) {
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int value = -1;
        if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_int(select_, 0) == 1)
            value = sqlite3_column_int(select_, 1);
        sqlite3_reset(select_);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

// Writing i gives a key a new value on each visit: key 0 gets 0, then 1000, then 2000. No write
// repeats what the key already holds.
void StoreSetInt(benchmark::State& state) {
    BenchDir dir;
    auto opened = platform::PreferenceStore::Open(dir.File());
    if (!opened) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const auto& keys = Keys();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(opened.store->SetInt(keys[i % kKeys], i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// The raw counterpart of StoreSetInt, with the same keys and values in the same order, so the
// difference between the two is what the store adds.
void RawUpsert(benchmark::State& state) {
    BenchDir dir;
    RawDb db(dir.File());
    if (!db.ok()) {
        state.SkipWithError("cannot prepare the raw statements");
        return;
    }
    const auto& keys = Keys();
    int i = 0;
    for (auto _ : state) {
        db.Upsert(keys[i % kKeys], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// Reads back the key just written. The values of i start at 0, so the -1 fallback can't be
// mistaken for one of them.
void StoreSetIntGetInt(benchmark::State& state) {
    BenchDir dir;
    auto opened = platform::PreferenceStore::Open(dir.File());
    if (!opened) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const auto& keys = Keys();
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i % kKeys];
        opened.store->SetInt(key, i);
        benchmark::DoNotOptimize(opened.store->GetInt(key, -1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void RawUpsertSelect(benchmark::State& state) {
    BenchDir dir;
    RawDb db(dir.File());
    if (!db.ok()) {
        state.SkipWithError("cannot prepare the raw statements");
        return;
    }
    const auto& keys = Keys();
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i % kKeys];
        db.Upsert(key, i);
        benchmark::DoNotOptimize(db.Select(key));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// Opening a store of kKeys values: the read-only check (header, schema, quick check, every row
// on a copy in memory) comes before SQLite opens the file for writing.
void StoreOpen(benchmark::State& state) {
    BenchDir dir;
    {
        // The inner scope ends the filling store's life before timing starts, so the loop doesn't
        // open the file alongside it.
        auto opened = platform::PreferenceStore::Open(dir.File());
        if (!opened) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        for (int i = 0; i < kKeys; ++i) opened.store->SetInt(Keys()[i], i);
    }
    // The temporary result is destroyed at the end of the statement, so each iteration times
    // releasing the store as well as opening it.
    for (auto _ : state) benchmark::DoNotOptimize(platform::PreferenceStore::Open(dir.File()).store);
}

// No values are set here, so this times the check on a store without the kKeys rows that StoreOpen
// writes first.
void StoreCheckOnly(benchmark::State& state) {
    BenchDir dir;
    { platform::PreferenceStore::Open(dir.File()); }
    for (auto _ : state) benchmark::DoNotOptimize(platform::CheckStoreFile(dir.File()).state);
}

BENCHMARK(StoreOpen);
BENCHMARK(StoreCheckOnly);
// Each store benchmark is registered just before its raw counterpart, which puts the two times to
// compare on neighbouring rows.
BENCHMARK(StoreSetInt);
BENCHMARK(RawUpsert);
BENCHMARK(StoreSetIntGetInt);
BENCHMARK(RawUpsertSelect);

}  // namespace
