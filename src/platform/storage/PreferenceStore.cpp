#include "platform/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/FloatText.h"

namespace platform {
namespace {

// Marks our files in the database header, so another program's database is recognised
// and never written to ("PLPR").
constexpr int kApplicationId = 0x504C5052;
constexpr char kTable[] = "prefs";
constexpr char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

PreferenceStore* g_current = nullptr;
std::unique_ptr<PreferenceStore> g_standIn;

// Built by appending: `"\"" + text` trips a false -Wrestrict in g++ 12 at -O3.
std::string Quoted(const std::filesystem::path& path) {
    std::string out;
    out.reserve(path.native().size() + 2);
    out += '"';
    out += path.native();
    out += '"';
    return out;
}

std::string OpenError(const std::filesystem::path& path, std::string_view reason) {
    return "cannot open preference store " + Quoted(path) + ": " + std::string(reason);
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
const char* TextData(std::string_view text) { return text.data() ? text.data() : ""; }

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, TextData(text), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Runs a statement that returns at most one row and reads its first column as an integer.
bool QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

enum class FileState { Missing, Empty, SqliteHeader };

// Reads the header with plain file calls, so nothing has touched the file when it is refused.
bool CheckExistingFile(const std::filesystem::path& path, FileState& state, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec == std::errc::not_a_directory) {
        error = OpenError(path, "a part of its folder path is a file, not a folder");
        return false;
    }
    if (ec && ec != std::errc::no_such_file_or_directory) {
        error = OpenError(path, "cannot reach it (" + ec.message() + ")");
        return false;
    }
    if (!std::filesystem::exists(status)) {
        state = FileState::Missing;
        return true;
    }
    if (std::filesystem::is_directory(status)) {
        error = OpenError(path, "it is a directory");
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = OpenError(path, "it is not a regular file");
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = OpenError(path, std::string("cannot read it (") + std::strerror(errno) + ")");
        return false;
    }
    char header[100];
    std::size_t got = 0;
    while (got < sizeof header) {
        const ssize_t n = ::read(fd, header + got, sizeof header - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            error = OpenError(path, std::string("cannot read it (") + std::strerror(err) + ")");
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got == 0) {
        // SQLite treats an empty file as an empty database.
        state = FileState::Empty;
    } else if (got < sizeof header || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
        error = OpenError(path, "it is not a SQLite database (its header does not match)");
        return false;
    } else {
        state = FileState::SqliteHeader;
    }
    if (::access(path.c_str(), W_OK) != 0) {
        error = OpenError(path, std::string("cannot write it (") + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

// Tells whether an existing database is ours, new, or another program's, by reading only.
bool InspectDatabase(sqlite3* db, const std::filesystem::path& path, bool& fresh, std::string& error) {
    std::int64_t appId = 0;
    if (!QueryInt(db, "PRAGMA application_id", appId)) {
        error = OpenError(path, sqlite3_errmsg(db));
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        error = OpenError(path, sqlite3_errmsg(db));
        return false;
    }
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) names.push_back(ColumnText(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = OpenError(path, sqlite3_errmsg(db));
        return false;
    }
    const bool onlyOurs = names.empty() || (names.size() == 1 && names[0] == kTable);
    if (appId == kApplicationId || (appId == 0 && onlyOurs)) {
        fresh = appId != kApplicationId;
        return true;
    }
    std::string reason = "it is a SQLite database of another program";
    if (!names.empty()) {
        reason += " (tables: ";
        for (std::size_t i = 0; i < names.size() && i < 5; ++i) reason += (i ? ", " : "") + names[i];
        if (names.size() > 5) reason += ", ...";
        reason += ")";
    }
    error = OpenError(path, reason);
    return false;
}

// A row whose value does not match its own type was written by something else; it is left as
// it is, and the reader gets its default.
void WarnUnreadable(std::string_view key, std::string_view what) {
    Log::Warning("preference store: the value of \"" + std::string(key) + "\" " + std::string(what) +
                 "; the default is used");
}

// Resets a statement when a read leaves scope, whatever path it took.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() { sqlite3_reset(stmt); }
};

}  // namespace

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

PreferenceStore::~PreferenceStore() {
    if (g_current == this) g_current = nullptr;
    for (sqlite3_stmt* stmt : {upsert_, select_, delete_, deleteAll_, list_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

std::filesystem::path PreferenceStore::DefaultPath() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "pranklore" / "prefs.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pranklore" / "prefs.db";
    return {};
}

PreferenceStore::Opened PreferenceStore::Open(const std::filesystem::path& path) {
    Opened result;
    if (path.empty()) {
        result.error = "cannot open preference store: no file was given";
        Log::Error(result.error);
        return result;
    }
    auto fail = [&](std::string error) {
        result.error = std::move(error);
        Log::Error(result.error);
        return std::move(result);
    };

    FileState state = FileState::Missing;
    std::string error;
    if (!CheckExistingFile(path, state, error)) return fail(error);
    if (state == FileState::Missing && path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return fail(OpenError(path, "cannot create its folder " + Quoted(path.parent_path()) + " (" +
                                                ec.message() + ")"));
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return fail(OpenError(path, reason));
    }
    sqlite3_extended_result_codes(db, 1);
    // Another process (the dump tool) may hold the file briefly.
    sqlite3_busy_timeout(db, 2000);

    bool fresh = true;
    if (state == FileState::SqliteHeader && !InspectDatabase(db, path, fresh, error)) {
        sqlite3_close(db);
        return fail(error);
    }

    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, path));
    if (std::string prepareError = store->Prepare(fresh); !prepareError.empty())
        return fail(OpenError(path, prepareError));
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
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, {}));
    if (std::string error = store->Prepare(true); !error.empty()) {
        Log::Error("cannot open an in-memory preference store: " + error);
        return nullptr;
    }
    return store;
}

std::string PreferenceStore::Prepare(bool fresh) {
    std::string error;
    if (!path_.empty()) {
        // WAL with synchronous=NORMAL: a commit is one append to the log, durable across a
        // process crash; only a power loss can take the last commits.
        if (!Exec(db_, "PRAGMA journal_mode=WAL", error)) return error;
        if (!Exec(db_, "PRAGMA synchronous=NORMAL", error)) return error;
    }
    if (fresh) {
        const std::string setId = "PRAGMA application_id=" + std::to_string(kApplicationId);
        if (!Exec(db_, setId.c_str(), error)) return error;
    }
    if (!Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " type INTEGER NOT NULL,"
              " value) WITHOUT ROWID",
              error))
        return error;

    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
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
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db_);
    }
    return {};
}

bool PreferenceStore::Find(std::string_view key) const {
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Log::Error("preference store: reading \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db_));
    return false;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    ResetOnExit reset{select_};
    if (!Find(key) || sqlite3_column_int(select_, 0) != static_cast<int>(PreferenceType::Int)) return defaultValue;
    if (sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        WarnUnreadable(key, "is not an integer");
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        WarnUnreadable(key, "is outside the int range");
        return defaultValue;
    }
    return static_cast<int>(value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    ResetOnExit reset{select_};
    if (!Find(key) || sqlite3_column_int(select_, 0) != static_cast<int>(PreferenceType::Float)) return defaultValue;
    switch (sqlite3_column_type(select_, 1)) {
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(select_, 1));
        // SQLite stores a NaN as NULL.
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
        default:
            WarnUnreadable(key, "is not a number");
            return defaultValue;
    }
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    ResetOnExit reset{select_};
    if (!Find(key) || sqlite3_column_int(select_, 0) != static_cast<int>(PreferenceType::String))
        return std::string(defaultValue);
    if (sqlite3_column_type(select_, 1) != SQLITE_TEXT) {
        WarnUnreadable(key, "is not text");
        return std::string(defaultValue);
    }
    return ColumnText(select_, 1);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    ResetOnExit reset{select_};
    return Find(key);
}

sqlite3_stmt* PreferenceStore::BeginUpsert(std::string_view key, PreferenceType type) {
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    return upsert_;
}

bool PreferenceStore::Finish(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    Log::Error("preference store: " + std::string(what) + " \"" + std::string(key) + "\" failed: " +
               sqlite3_errmsg(db_));
    return false;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* stmt = BeginUpsert(key, PreferenceType::Int);
    sqlite3_bind_int(stmt, 3, value);
    return Finish(stmt, "writing", key);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* stmt = BeginUpsert(key, PreferenceType::Float);
    sqlite3_bind_double(stmt, 3, static_cast<double>(value));
    return Finish(stmt, "writing", key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* stmt = BeginUpsert(key, PreferenceType::String);
    BindText(stmt, 3, value);
    return Finish(stmt, "writing", key);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    BindText(delete_, 1, key);
    return Finish(delete_, "deleting", key);
}

bool PreferenceStore::DeleteAll() { return Finish(deleteAll_, "deleting", "every key"); }

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    ResetOnExit reset{list_};
    std::vector<PreferenceEntry> entries;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        PreferenceEntry entry;
        entry.key = ColumnText(list_, 0);
        entry.type = static_cast<PreferenceType>(sqlite3_column_int(list_, 1));
        const int storage = sqlite3_column_type(list_, 2);
        if (entry.type == PreferenceType::Int && storage == SQLITE_INTEGER)
            entry.value = std::to_string(sqlite3_column_int64(list_, 2));
        else if (entry.type == PreferenceType::Float && storage == SQLITE_FLOAT)
            entry.value = FloatText(static_cast<float>(sqlite3_column_double(list_, 2)));
        else if (entry.type == PreferenceType::Float && storage == SQLITE_NULL)
            entry.value = "nan";
        else  // text, or a value in a shape its type does not allow: shown as it is stored
            entry.value = ColumnText(list_, 2);
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Log::Error(std::string("preference store: listing failed: ") + sqlite3_errmsg(db_));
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
