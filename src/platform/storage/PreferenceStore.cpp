/*
 * Keeps typed key-value pairs in one SQLite table and serves them through prepared statements that
 * live as long as the store. Opening a file means checking it, making it when missing, opening it
 * in SQLite and preparing the statements; a store is handed out only when all of that worked.
 * Reads bind and step one shared select and reset it when they leave, while writes bind their
 * statement and let Finish step and reset it. The process-wide store is a borrowed pointer, with
 * an in-memory store made on demand when nothing is installed.
 */
#include "platform/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/FloatText.h"
#include "platform/storage/QuotedPath.h"

namespace platform {
namespace {

// `value` has no declared type, so SQLite keeps the storage class that was bound, and the readers
// can compare it with the `type` column. There is no IF NOT EXISTS: this runs only on a new, empty
// database.
constexpr char kCreateTable[] =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

// Borrowed: whoever installed the store owns it, and the store's destructor clears this pointer.
PreferenceStore* g_current = nullptr;
std::unique_ptr<PreferenceStore> g_standIn;

std::string OpenError(const std::filesystem::path& path, std::string_view reason) {
    return "cannot open preference store " + QuotedPath(path) + ": " + std::string(reason);
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
const char* TextData(std::string_view text) { return text.data() ? text.data() : ""; }

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive until
// the statement has been stepped. The old binding survives a reset, which is why every use binds
// its text again first.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, TextData(text), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // Asked after the text, so the size is that of the UTF-8 form. Using it instead of a
    // terminator keeps text with zero bytes inside whole.
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    // SQLite allocated the message, so it is freed here once copied; freeing null does nothing.
    sqlite3_free(message);
    return false;
}

void RemoveQuietly(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// Renames without replacing: a file that appeared at `to` meanwhile is never overwritten.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only a missing feature leads to the fallback. Any other error goes back as its number, and
    // the callers can tell EEXIST, a name already taken, from the rest.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: link and unlink give the same guarantee.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// Raced means another process put its file at the path first; that file is then checked like any
// other existing one.
enum class Made { Created, Raced, Failed };

// Builds a complete store under a temporary name beside `path`, then renames it into place.
// Only files this call created are removed on the way out.
Made CreateStoreFile(const std::filesystem::path& path, std::string& error) {
    // A bare file name has no parent path, so the current folder is used.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create its folder " + QuotedPath(folder) + " (" + ec.message() + ")";
        return Made::Failed;
    }
    std::filesystem::path temp;
    for (int n = 0; n < 100 && temp.empty(); ++n) {
        // For "prefs.db" and process 4711 the first name tried is ".prefs.db.new-4711-0", then
        // "-1" and so on up to "-99".
        std::filesystem::path candidate =
            folder / ("." + path.filename().native() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        // O_EXCL fails on a name that exists, so a file opened here was made by this call and may
        // be deleted by the clean-up.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            temp = std::move(candidate);
        } else if (errno != EEXIST) {
            // Another number would not help against a cause such as a read-only folder, so the
            // search ends at once.
            error = std::string("cannot create a file in its folder (") + std::strerror(errno) + ")";
            return Made::Failed;
        }
    }
    if (temp.empty()) {
        error = "cannot create a file in its folder";
        return Made::Failed;
    }
    auto cleanUp = [&temp] {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) RemoveQuietly(StoreSibling(temp, suffix));
    };
    sqlite3* db = nullptr;
    // The empty file made above counts as an empty database, so SQLite need not create anything.
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite can hand back a connection even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        cleanUp();
        return Made::Failed;
    }
    // The stamp and the table in one transaction; closing checkpoints the log and removes it.
    const std::string setup = "BEGIN; PRAGMA application_id=" + std::to_string(kStoreApplicationId) + "; " +
                              kCreateTable + "; COMMIT; PRAGMA journal_mode=WAL;";
    // Execution stops at the first statement that fails, and closing the connection rolls back an
    // open transaction. The switch to WAL comes after COMMIT because SQLite refuses it inside a
    // transaction.
    const bool made = Exec(db, setup.c_str(), error);
    // The close may add its own reason only when the setup worked, so the first error is the one
    // reported.
    if (sqlite3_close(db) != SQLITE_OK && made) error = "cannot finish the new file";
    if (!made || !error.empty()) {
        cleanUp();
        return Made::Failed;
    }
    // Done after the close, when the new store is one complete file with no log that would have to
    // move along.
    if (const int err = RenameNoReplace(temp, path); err != 0) {
        cleanUp();
        if (err == EEXIST) return Made::Raced;
        error = std::string("cannot move the new file into place (") + std::strerror(err) + ")";
        return Made::Failed;
    }
    return Made::Created;
}

// "20261219T004010Z", the time a damaged store was moved aside.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &parts);
    return buf;
}

// Renames the store and its log and index files to one free "<name>.damaged-<time>" name.
// Returns the new name of the store (or of its log, when only the log was left).
std::filesystem::path MoveDamagedAside(const std::filesystem::path& path, std::string& error) {
    // The store comes first, so the name returned is that of the store whenever there is one.
    const char* suffixes[] = {"", "-wal", "-shm", "-journal"};
    const std::string stamp = ".damaged-" + UtcStamp();
    for (int n = 1; n < 1000; ++n) {
        // The first try uses the bare time, later ones add "-2", "-3" and so on, for stores moved
        // aside within the same second.
        const std::string tag = n == 1 ? stamp : stamp + "-" + std::to_string(n);
        const std::filesystem::path base = StoreSibling(path, tag.c_str());
        bool taken = false;
        // All four names must be free, because SQLite finds a log by the name of its database and
        // the moved files have to keep one common base.
        for (const char* suffix : suffixes) {
            std::error_code ec;
            // The link itself is looked at, so a dangling symbolic link counts as taken. So does a
            // name whose status cannot be read, as its type is then not `not_found`.
            if (std::filesystem::symlink_status(StoreSibling(base, suffix), ec).type() !=
                std::filesystem::file_type::not_found)
                taken = true;
        }
        if (taken) continue;
        std::filesystem::path moved;
        for (const char* suffix : suffixes) {
            const std::filesystem::path from = StoreSibling(path, suffix);
            std::error_code ec;
            if (std::filesystem::symlink_status(from, ec).type() == std::filesystem::file_type::not_found) continue;
            if (const int err = RenameNoReplace(from, StoreSibling(base, suffix)); err != 0) {
                error = "cannot move " + QuotedPath(from) + " aside (" + std::strerror(err) + ")";
                return {};
            }
            if (moved.empty()) moved = StoreSibling(base, suffix);
        }
        // Empty, with `error` empty too, when none of the files existed any more; the caller
        // relies on that to tell it from a failure.
        return moved;
    }
    error = "cannot find a free name to move it aside";
    return {};
}

// A row whose value does not match its own type was written by something else; it is left as
// it is, and the reader gets its default.
void WarnUnreadable(std::string_view key, std::string_view what) {
    Log::Warning("preference store: the value of \"" + std::string(key) + "\" " + std::string(what) +
                 "; the default is used");
}

// A stored float as text; a value no float can hold (written by something else) in full.
std::string StoredFloatText(double value) {
    // Narrowing first gives the short text: 0.1f is stored as the double 0.10000000149011612 and
    // prints as "0.1". A stored 1e300 fits no float and prints from the double as "1e+300".
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
        return FloatText(static_cast<float>(value));
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

// Resets a statement when a read leaves scope, whatever path it took.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    // Without the reset the select would keep its read transaction open, and the next bind on it
    // would be refused. A getter's return value is built before this runs, while the row is still
    // valid.
    ~ResetOnExit() { sqlite3_reset(stmt); }
};

}  // namespace

// Takes over `db`; from here on the destructor closes it, also when Prepare fails.
PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

PreferenceStore::~PreferenceStore() {
    if (g_current == this) g_current = nullptr;
    // Statements go before the connection, since sqlite3_close refuses to close one that still has
    // any. Those Prepare never reached are null, which finalize accepts.
    for (sqlite3_stmt* stmt : {upsert_, select_, delete_, deleteAll_, list_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

std::filesystem::path PreferenceStore::DefaultPath() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "pranklore" / "prefs.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pranklore" / "prefs.db";
    // Open refuses an empty path with an error of its own.
    return {};
}

PreferenceStore::Opened PreferenceStore::Open(const std::filesystem::path& path) {
    Opened result;
    // Moves `result` out, so every use has to return at once.
    auto fail = [&](StoreFileState state, std::string error) {
        result.state = state;
        result.error = std::move(error);
        Log::Error(result.error);
        return std::move(result);
    };
    if (path.empty()) return fail(StoreFileState::Unusable, "cannot open preference store: no file was given");

    // Missing: made and checked again; another process may have made it first.
    bool created = false;
    // Normally the first round makes a missing file and the second checks and opens it. The third
    // allows for the file vanishing once more in between.
    for (int round = 0; round < 3; ++round) {
        const StoreFileCheck check = CheckStoreFile(path);
        if (check.state == StoreFileState::Missing) {
            std::string error;
            const Made made = CreateStoreFile(path, error);
            if (made == Made::Failed) return fail(StoreFileState::Unusable, OpenError(path, error));
            // Remembered over the rounds, so that a store made here is reported as Missing
            // although the later check finds it sound.
            created = created || made == Made::Created;
            continue;
        }
        if (check.state != StoreFileState::Sound) return fail(check.state, OpenError(path, check.reason));
        // SQLite would quietly open a write-protected file for reading only, and each setter would
        // then fail; this refuses it up front.
        if (::access(path.c_str(), W_OK) != 0)
            return fail(StoreFileState::Unusable,
                        OpenError(path, std::string("cannot write it (") + std::strerror(errno) + ")"));

        // Without SQLITE_OPEN_CREATE: a file removed since the check is not made anew here.
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) {
            std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close(db);
            return fail(StoreFileState::Unusable, OpenError(path, reason));
        }
        sqlite3_extended_result_codes(db, 1);
        // Another process (the dump tool) may hold the file briefly.
        sqlite3_busy_timeout(db, 2000);
        // The store owns the connection from here, so the early return below closes it as well.
        // The constructor is private, which rules out std::make_unique.
        std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, path));
        if (std::string prepareError = store->Prepare(Setup::Existing); !prepareError.empty())
            return fail(StoreFileState::Unusable, OpenError(path, prepareError));
        result.state = created ? StoreFileState::Missing : StoreFileState::Sound;
        result.store = std::move(store);
        return result;
    }
    // Reached only when every round found the file missing.
    return fail(StoreFileState::Unusable, OpenError(path, "it came and went while it was opened"));
}

PreferenceStore::Opened PreferenceStore::OpenMovingDamagedAside(const std::filesystem::path& path) {
    // Anything but a damaged store, a missing one included, is left to Open, which runs its own
    // check again.
    const StoreFileCheck check = CheckStoreFile(path);
    if (check.state != StoreFileState::Damaged) return Open(path);
    std::string error;
    const std::filesystem::path moved = MoveDamagedAside(path, error);
    // Another process moved it first: nothing is left to move.
    if (moved.empty() && error.empty()) return Open(path);
    // The move failed, so no new store is started; the error joins the damage and the reason of
    // the failed move.
    if (moved.empty()) {
        Opened result;
        result.state = StoreFileState::Damaged;
        result.error = OpenError(path, check.reason + "; " + error);
        Log::Error(result.error);
        return result;
    }
    Log::Warning("preference store " + QuotedPath(path) + " is damaged (" + check.reason + "); moved it to " +
                 QuotedPath(moved) + " and started from defaults");
    // The path is normally free now, so Open makes a new store and reports Missing. The two fields
    // below are filled in even if that fails, so the caller still learns where the old file went.
    Opened result = Open(path);
    result.movedAside = moved;
    result.damage = check.reason;
    return result;
}

PreferenceStore::Opened PreferenceStore::OpenSnapshot(const std::filesystem::path& path) {
    Opened result;
    StoreFileCheck check = CheckStoreFile(path);
    result.state = check.state;
    if (check.state == StoreFileState::Missing) {
        // A missing file is an ordinary answer for a snapshot, so unlike the other failures it is
        // not logged.
        result.error = "there is no preference store at " + QuotedPath(path);
        return result;
    }
    if (check.state != StoreFileState::Sound) {
        result.error = OpenError(path, check.reason);
        Log::Error(result.error);
        return result;
    }
    sqlite3* db = nullptr;
    // Has to come from SQLite's own allocator, because SQLite frees this buffer itself.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(check.image.size()));
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK || !copy) {
        sqlite3_free(copy);
        sqlite3_close(db);
        result.error = OpenError(path, "out of memory");
        Log::Error(result.error);
        return result;
    }
    std::memcpy(copy, check.image.data(), check.image.size());
    const auto size = static_cast<sqlite3_int64>(check.image.size());
    // Made before the image is attached, so each way out below closes the connection.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, path));
    std::string error;
    // With FREEONCLOSE, SQLite frees the buffer even when this call fails, so freeing it here
    // would be a double free. READONLY is what makes the setters of a snapshot fail.
    if (sqlite3_deserialize(db, "main", copy, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK)
        error = sqlite3_errmsg(db);
    else
        error = store->Prepare(Setup::Snapshot);
    // `state` still says Sound here although there is no store, so callers must test the store and
    // not the state.
    if (!error.empty()) {
        result.error = OpenError(path, error);
        Log::Error(result.error);
        return result;
    }
    result.store = std::move(store);
    return result;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error(std::string("cannot open an in-memory preference store: ") + (db ? sqlite3_errmsg(db) : "no memory"));
        sqlite3_close(db);
        return nullptr;
    }
    // The empty path marks the store as having no file, and Fail then leaves its messages without
    // a file name.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, {}));
    if (std::string error = store->Prepare(Setup::Fresh); !error.empty()) {
        Log::Error("cannot open an in-memory preference store: " + error);
        return nullptr;
    }
    return store;
}

// Returns the reason of a failure, or an empty string on success. A snapshot skips both set-up
// blocks, as its image already holds the table and cannot be written. After a failure the store is
// unusable and the callers drop it.
std::string PreferenceStore::Prepare(Setup setup) {
    std::string error;
    if (setup == Setup::Existing) {
        // The file was checked before it was opened; one swapped in since is not written to.
        sqlite3_stmt* stmt = nullptr;
        bool stamped = false;
        if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            stamped = sqlite3_column_int64(stmt, 0) == kStoreApplicationId;
        // Finalized before the verdict, so the refusal below leaves no statement behind.
        sqlite3_finalize(stmt);
        if (!stamped) return "it changed between its check and its opening";
        // WAL with synchronous=NORMAL: a commit is one append to the log, durable across a
        // process crash; only a power loss can take the last commits. The file is in WAL
        // mode from its making, so this writes nothing.
        if (!Exec(db_, "PRAGMA journal_mode=WAL", error)) return error;
        // SQLite does not save this setting in the file, so every connection has to set it again.
        if (!Exec(db_, "PRAGMA synchronous=NORMAL", error)) return error;
    }
    if (setup == Setup::Fresh) {
        const std::string make = "PRAGMA application_id=" + std::to_string(kStoreApplicationId) + "; " + kCreateTable;
        if (!Exec(db_, make.c_str(), error)) return error;
    }

    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    // The table must exist by now, as SQLite resolves table names while preparing. The upsert
    // replaces type and value together, so SetInt on a key that held text turns it into an int.
    const Statement statements[] = {
        {&upsert_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&select_, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&list_, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (const Statement& s : statements) {
        // PERSISTENT tells SQLite that the statement will be kept for long. On an error the slots
        // not yet reached stay null.
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db_);
    }
    return {};
}

// Leaves the select standing on its row so that the caller can read the columns. The caller must
// therefore hold a ResetOnExit before calling, or the next bind fails.
bool PreferenceStore::Find(std::string_view key) const {
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    // A failed read looks like a missing key to the caller, who gets the default; only the log and
    // lastError tell them apart.
    if (rc != SQLITE_DONE) Fail("preference store: reading \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db_));
    return false;
}

void PreferenceStore::Fail(std::string message) const {
    // Named by its file: the reason alone ("database is locked") does not say which store.
    constexpr std::string_view kPrefix = "preference store: ";
    // "preference store: listing failed" gets the file's path put in before the colon; a message
    // that starts differently stays as it is.
    if (!path_.empty() && std::string_view(message).starts_with(kPrefix))
        message = "preference store " + QuotedPath(path_) + ": " + message.substr(kPrefix.size());
    Log::Error(message);
    lastError_ = std::move(message);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    ResetOnExit reset{select_};
    // The columns are read only once Find has a row. A key stored as another type gives the
    // default without a warning, whereas a value that contradicts its own type is warned about
    // below.
    if (!Find(key) || sqlite3_column_int(select_, 0) != static_cast<int>(PreferenceType::Int)) return defaultValue;
    if (sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        WarnUnreadable(key, "is not an integer");
        return defaultValue;
    }
    // Read in 64 bits so that the range test sees the real number: 3000000000 cut to 32 bits would
    // pass as -1294967296.
    const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        WarnUnreadable(key, "is outside the int range");
        return defaultValue;
    }
    return static_cast<int>(value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    // The lower end is -max(), because min() of a float is its smallest positive normal value.
    return GetFloat(key, defaultValue, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue, float min, float max) const {
    ResetOnExit reset{select_};
    if (!Find(key) || sqlite3_column_int(select_, 0) != static_cast<int>(PreferenceType::Float)) return defaultValue;
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(select_, 1) != SQLITE_FLOAT) {
        WarnUnreadable(key, "is not a number");
        return defaultValue;
    }
    // Compared as a double: a value past the float range would turn into infinity.
    const double value = sqlite3_column_double(select_, 1);
    if (!std::isfinite(value)) {
        WarnUnreadable(key, "is not finite");
        return defaultValue;
    }
    // Both ends are allowed, and nothing is clamped: with limits 0 and 1 a stored 1 is returned,
    // while 1.5 gives the default.
    if (value < static_cast<double>(min) || value > static_cast<double>(max)) {
        WarnUnreadable(key, "is outside " + FloatText(min) + ".." + FloatText(max));
        return defaultValue;
    }
    return static_cast<float>(value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    ResetOnExit reset{select_};
    if (!Find(key) || sqlite3_column_int(select_, 0) != static_cast<int>(PreferenceType::String))
        return std::string(defaultValue);
    if (sqlite3_column_type(select_, 1) != SQLITE_TEXT) {
        WarnUnreadable(key, "is not text");
        return std::string(defaultValue);
    }
    // Copied out, since SQLite's own buffer is valid only until the reset.
    return ColumnText(select_, 1);
}

// True for a row of any type, even one whose value the getters would turn down.
bool PreferenceStore::HasKey(std::string_view key) const {
    ResetOnExit reset{select_};
    return Find(key);
}

// Parameter 3 still holds the value of the previous write, because bindings survive a reset. The
// caller must bind it before Finish.
sqlite3_stmt* PreferenceStore::BeginUpsert(std::string_view key, PreferenceType type) {
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    return upsert_;
}

bool PreferenceStore::Finish(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    lastError_.clear();
    const int rc = sqlite3_step(stmt);
    // Copied before the reset, because a later call on the connection can change its message.
    const std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    // Reset after a failure too, so that the statement can be bound again for the next write.
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    Fail("preference store: " + std::string(what) + " \"" + std::string(key) + "\" failed: " + reason);
    return false;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* stmt = BeginUpsert(key, PreferenceType::Int);
    sqlite3_bind_int(stmt, 3, value);
    return Finish(stmt, "writing", key);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite would store a NaN as NULL, and GetFloat turns down infinity, so neither could be read
    // back.
    if (!std::isfinite(value)) {
        Fail("preference store: writing \"" + std::string(key) + "\" refused: " + FloatText(value) +
             " is not a finite number");
        return false;
    }
    sqlite3_stmt* stmt = BeginUpsert(key, PreferenceType::Float);
    // Every float fits a double exactly, so narrowing it again in GetFloat returns the same value.
    sqlite3_bind_double(stmt, 3, static_cast<double>(value));
    return Finish(stmt, "writing", key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* stmt = BeginUpsert(key, PreferenceType::String);
    BindText(stmt, 3, value);
    return Finish(stmt, "writing", key);
}

// Deleting a key that is not there also succeeds: the statement completes without touching a row.
bool PreferenceStore::DeleteKey(std::string_view key) {
    BindText(delete_, 1, key);
    return Finish(delete_, "deleting", key);
}

bool PreferenceStore::DeleteAll() { return Finish(deleteAll_, "deleting", "every key"); }

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    lastError_.clear();
    ResetOnExit reset{list_};
    std::vector<PreferenceEntry> entries;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        PreferenceEntry entry;
        entry.key = ColumnText(list_, 0);
        // Not checked against the known types; a row with any other number ends in the last branch
        // below and is listed with its raw text.
        entry.type = static_cast<PreferenceType>(sqlite3_column_int(list_, 1));
        // Asked before the value is read, since reading it as text may convert it and make the
        // reported type unreliable.
        const int storage = sqlite3_column_type(list_, 2);
        if (entry.type == PreferenceType::Int && storage == SQLITE_INTEGER)
            entry.value = std::to_string(sqlite3_column_int64(list_, 2));
        else if (entry.type == PreferenceType::Float && storage == SQLITE_FLOAT)
            entry.value = StoredFloatText(sqlite3_column_double(list_, 2));
        else if (entry.type == PreferenceType::Float && storage == SQLITE_NULL)
            entry.value = "nan";
        else  // text, or a value in a shape its type does not allow: shown as it is stored
            entry.value = ColumnText(list_, 2);
        entries.push_back(std::move(entry));
    }
    // The entries read so far are still returned, so only lastError shows that the list is
    // incomplete.
    if (rc != SQLITE_DONE) Fail(std::string("preference store: listing failed: ") + sqlite3_errmsg(db_));
    return entries;
}

PreferenceStore& PreferenceStore::Current() {
    if (g_current) return *g_current;
    if (!g_standIn) {
        g_standIn = OpenInMemory();
        Log::Warning("preference store: none installed; an in-memory store stands in and nothing is saved");
    }
    return *g_standIn;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    g_current = store;
    // The next stand-in starts empty again, so one test never sees another test's values.
    if (store && store != g_standIn.get()) g_standIn.reset();
}

PreferenceStore* PreferenceStore::Installed() { return g_current; }

}  // namespace platform
