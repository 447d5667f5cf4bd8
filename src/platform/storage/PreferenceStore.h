#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/storage/StoreFileCheck.h"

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
/// yields the default, and so does a value its type cannot hold (a float that is not finite).
/// Every setter is one auto-committed statement, so a write whose call returned survives the
/// process being killed. Single-threaded, one connection.
///
/// A file is only opened for writing once `CheckStoreFile` found it ours and sound; every
/// other file is refused with its folder as it was. A new store is made complete under a
/// temporary name and then renamed into place, so no half-made store is ever left behind.
class PreferenceStore {
public:
    struct Opened {
        std::unique_ptr<PreferenceStore> store;
        /// Empty on success; otherwise names the file and the reason.
        std::string error;
        /// What the check of the file found: Sound, Missing when it was made (or, for a
        /// snapshot, is not there), else why it was refused.
        StoreFileState state = StoreFileState::Missing;
        /// Set by OpenMovingDamagedAside: where the damaged file went, and what was wrong.
        std::filesystem::path movedAside;
        std::string damage;
        explicit operator bool() const { return store != nullptr; }
    };

    /// Opens the store file for reading and writing, creating it and its folder when missing.
    /// A damaged, foreign or unreadable file is refused and left untouched.
    static Opened Open(const std::filesystem::path& path);
    /// As Open, but a damaged store is first renamed to "<name>.damaged-<UTC time>" (with its
    /// write-ahead log beside it), so play starts from defaults and nothing is deleted.
    static Opened OpenMovingDamagedAside(const std::filesystem::path& path);
    /// Reads a sound store into memory without creating, locking or writing anything; the
    /// setters of the copy fail. A missing file gives no store and state Missing.
    static Opened OpenSnapshot(const std::filesystem::path& path);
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
    /// As GetFloat; a stored value outside [min, max] also reads as the default (one warning).
    float GetFloat(std::string_view key, float defaultValue, float min, float max) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Each setter returns false when the write was refused (logged, and kept in lastError).
    bool SetInt(std::string_view key, int value);
    /// Refuses a value that is not finite: it could not be read back.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Every stored entry, ordered by key. When reading fails part-way, lastError says why.
    std::vector<PreferenceEntry> Entries() const;

    /// The reason of the last failed call; cleared by each setter, delete and listing.
    const std::string& lastError() const { return lastError_; }

    /// The process-wide store. When none is installed, an in-memory store stands in and one
    /// warning is logged: the game keeps running but saves nothing.
    static PreferenceStore& Current();
    /// Installs `store` (not owned); nullptr uninstalls it.
    static void SetCurrent(PreferenceStore* store);
    /// The installed store, or nullptr; never creates the stand-in.
    static PreferenceStore* Installed();

private:
    enum class Setup { Fresh, Existing, Snapshot };
    PreferenceStore(sqlite3* db, std::filesystem::path path);
    /// Applies the pragmas, creates the table of a fresh store and prepares every statement.
    std::string Prepare(Setup setup);
    /// Logs `message` as an error and keeps it as lastError.
    void Fail(std::string message) const;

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
    mutable std::string lastError_;
};

}  // namespace platform
