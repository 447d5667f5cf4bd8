#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Enum.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// The kind of value stored under a key. The numbers are what the table stores.
PL_ENUM(PreferenceType, Int = 1, Float = 2, String = 3)

/// One stored value, as the dump tool prints it.
struct PreferenceEntry {
    std::string key;
    PreferenceType type = PreferenceType::Int;
    /// Decimal for ints, the shortest text that reads back for floats, the text itself for strings.
    std::string value;
};

/// Key-value preference store over one SQLite table.
///
/// Each value keeps its type beside it: reading a key as another type than the one stored
/// yields the default. Every setter is one auto-committed statement, so a write whose call
/// returned survives the process being killed. Single-threaded, one connection.
class PreferenceStore {
public:
    struct Opened {
        std::unique_ptr<PreferenceStore> store;
        /// Empty on success; otherwise names the file and the reason.
        std::string error;
        explicit operator bool() const { return store != nullptr; }
    };

    /// Opens or creates the store file, creating its folder. A file that is not a SQLite
    /// database, cannot be read, or belongs to another program is refused and left untouched.
    static Opened Open(const std::filesystem::path& path);
    /// A store that lives in memory only; null only when SQLite cannot allocate one.
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    /// `$XDG_DATA_HOME/pranklore/prefs.db`, else `$HOME/.local/share/pranklore/prefs.db`;
    /// empty when neither variable is usable.
    static std::filesystem::path DefaultPath();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The file behind the store; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Each setter returns false when SQLite refused the write (logged).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Every stored entry, ordered by key.
    std::vector<PreferenceEntry> Entries() const;

    /// The process-wide store. When none is installed, an in-memory store stands in and one
    /// warning is logged: the game keeps running but saves nothing.
    static PreferenceStore& Current();
    /// Installs `store` (not owned); nullptr uninstalls it.
    static void SetCurrent(PreferenceStore* store);
    /// The installed store, or nullptr; never creates the stand-in.
    static PreferenceStore* Installed();

private:
    PreferenceStore(sqlite3* db, std::filesystem::path path);
    /// Applies the pragmas, creates the table and prepares every statement.
    std::string Prepare(bool fresh);

    /// Binds the key and type of an upsert; the caller binds the value and calls Finish.
    sqlite3_stmt* BeginUpsert(std::string_view key, PreferenceType type);
    /// Steps `stmt` to completion and resets it; logs and returns false on failure.
    bool Finish(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
    /// Steps the select for `key`; true with the row ready when the key exists.
    bool Find(std::string_view key) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
};

}  // namespace platform
