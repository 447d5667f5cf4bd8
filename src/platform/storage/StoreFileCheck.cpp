#include "platform/storage/StoreFileCheck.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace platform {
namespace storefile {

constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: the 16 bytes of the header
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWalHeaderSize = 32;
/// How often the store is read before one that keeps changing under writers is refused.
constexpr int kStoreCheckAttempts = 10;
constexpr std::size_t kFrameHeaderSize = 24;

std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t Le32(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}
const unsigned char* Bytes(const std::string& s, std::size_t at = 0) {
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

StoreFileCheck Verdict(StoreFileState state, std::string reason) {
    StoreFileCheck check;
    check.state = state;
    check.reason = std::move(reason);
    return check;
}

std::string Quote(const std::filesystem::path& path) {
    std::string out;
    out += '"';
    out += path.native();
    out += '"';
    return out;
}

// What identifies one version of a file: a write in between changes the size or the time.
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtime = 0;
    std::int64_t ctime = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::filesystem::path& path) {
    struct stat st {};
    Stamp s;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.ctime = std::int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
}

// Reads at most `limit` bytes; 0 on success, else the errno of the failure.
int ReadFile(const std::filesystem::path& path, std::string& out, std::size_t limit) {
    out.clear();
    // Non-blocking: a pipe put in the file's place must not hang the check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno;
    // Only what is there now: a log that grows while it is read would show a frame being
    // written next to complete ones written after it.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) limit = std::min(limit, static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (out.size() < limit) {
        const std::size_t want = std::min(sizeof buf, limit - out.size());
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

std::string ReadError(const char* what, int err) { return std::string("cannot read ") + what + " (" + std::strerror(err) + ")"; }

// The page size the header names, or 0 when it names none SQLite accepts.
std::size_t PageSize(const std::string& header) {
    const std::uint32_t raw = (std::uint32_t{Bytes(header)[16]} << 8) | Bytes(header)[17];
    const std::size_t size = raw == 1 ? 65536 : raw;
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return 0;
    return size;
}

// The cumulative checksum of the write-ahead log over `n` bytes (a multiple of 8).
void WalSum(bool bigEndian, const unsigned char* data, std::size_t n, std::uint32_t sum[2]) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        sum[0] += (bigEndian ? Be32(data + i) : Le32(data + i)) + sum[1];
        sum[1] += (bigEndian ? Be32(data + i + 4) : Le32(data + i + 4)) + sum[0];
    }
}

// Applies the committed frames of the write-ahead log `wal` to `image`, as SQLite's recovery
// would. SQLite silently ignores every frame from the first one that fails its checksum; a
// frame of the same log that verifies after such a frame therefore means committed writes
// would be lost, and the log counts as damaged. A broken last frame is what a process killed
// in the middle of a write leaves, and is dropped as SQLite drops it.
std::string ApplyWal(const std::string& wal, std::size_t pageSize, std::string& image) {
    if (wal.size() < kWalHeaderSize) return "its write-ahead log is cut short";
    const unsigned char* h = Bytes(wal);
    const std::uint32_t magic = Be32(h);
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u || Be32(h + 4) != 3007000u)
        return "its write-ahead log has a damaged header";
    const bool bigEndian = (magic & 1u) != 0;
    std::uint32_t sum[2] = {0, 0};
    WalSum(bigEndian, h, 24, sum);
    if (sum[0] != Be32(h + 24) || sum[1] != Be32(h + 28)) return "its write-ahead log has a damaged header";
    if (Be32(h + 8) != pageSize) return "its write-ahead log has another page size than the store";

    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    const std::size_t frames = (wal.size() - kWalHeaderSize) / frameSize;
    std::uint32_t stored[2] = {Be32(h + 24), Be32(h + 28)};
    bool intact = true;
    std::size_t committed = 0;
    std::uint32_t committedPages = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const unsigned char* f = Bytes(wal, kWalHeaderSize + i * frameSize);
        std::uint32_t s[2] = {stored[0], stored[1]};
        WalSum(bigEndian, f, 8, s);
        WalSum(bigEndian, f + kFrameHeaderSize, pageSize, s);
        const bool ok = std::memcmp(f + 8, h + 16, 8) == 0 && s[0] == Be32(f + 16) && s[1] == Be32(f + 20) &&
                        Be32(f) != 0;
        if (intact && ok) {
            if (Be32(f + 4) != 0) {
                committed = i + 1;
                committedPages = Be32(f + 4);
            }
        } else if (intact) {
            intact = false;
        } else if (ok) {
            return "its write-ahead log is damaged (a frame before frame " + std::to_string(i + 1) + " fails its checksum)";
        }
        stored[0] = Be32(f + 16);
        stored[1] = Be32(f + 20);
    }
    if (committed == 0) return {};
    // Every page past the end of the file was written into the log.
    const std::uint64_t bound = image.size() + std::uint64_t{committed} * pageSize;
    if (std::uint64_t{committedPages} * pageSize > bound) return "its write-ahead log counts more pages than it holds";
    for (std::size_t i = 0; i < committed; ++i) {
        const unsigned char* f = Bytes(wal, kWalHeaderSize + i * frameSize);
        if (std::uint64_t{Be32(f)} * pageSize > bound) return "its write-ahead log names pages it does not hold";
        const std::size_t at = (std::size_t{Be32(f)} - 1) * pageSize;
        if (at + pageSize > image.size()) image.resize(at + pageSize, '\0');
        std::memcpy(image.data() + at, f + kFrameHeaderSize, pageSize);
    }
    image.resize(std::size_t{committedPages} * pageSize, '\0');
    return {};
}

// Percent-encodes a path for a file: URI.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    std::string uri = "file:";
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : path.native()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Names the tables of another program's database, reading it as immutable: SQLite then opens
// it read-only, takes no locks and looks for no journal or log beside it.
std::string ForeignReason(const std::filesystem::path& path, std::uint32_t applicationId) {
    std::string reason = "it is a SQLite database of another program";
    if (applicationId != 0) reason += " (application id " + std::to_string(applicationId) + ")";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        std::vector<std::string> names;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW && names.size() <= 5) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                names.emplace_back(text ? text : "");
            }
        }
        sqlite3_finalize(stmt);
        if (names.empty()) {
            reason += ", with no tables";
        } else {
            reason += ", with tables ";
            for (std::size_t i = 0; i < names.size() && i < 5; ++i) reason += (i ? ", " : "") + names[i];
            if (names.size() > 5) reason += ", ...";
        }
    }
    sqlite3_close(db);
    return reason;
}

// The first row of a one-column query as text; false when the query fails.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        out = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text ? text : "";
    } else if (rc == SQLITE_DONE) {
        out.clear();
    } else {
        out = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Loads `image` into a private in-memory database and checks that it is a sound store.
std::string CheckImage(const std::string& image) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot check it (out of memory)";
    }
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close(db); }
    } closer{db};
    // Whatever the file's schema says, nothing in it is run.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!copy) return "cannot check it (out of memory)";
    std::memcpy(copy, image.data(), image.size());
    if (sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return std::string("SQLite cannot read it (") + sqlite3_errmsg(db) + ")";

    std::string text;
    if (!QueryText(db, "PRAGMA quick_check(1)", text)) return "SQLite cannot read it (" + text + ")";
    if (text != "ok") return "SQLite's integrity check fails (" + text + ")";
    if (!QueryText(db, "PRAGMA application_id", text)) return "SQLite cannot read it (" + text + ")";
    if (text != std::to_string(kStoreApplicationId)) return "its header is damaged (application id " + text + ")";

    // Exactly the one table, with the columns the store writes.
    if (!QueryText(db,
                   "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_schema"
                   " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                   text))
        return "SQLite cannot read it (" + text + ")";
    if (text != "table prefs") return "it does not hold the preference table alone (" + (text.empty() ? "no tables" : text) + ")";
    if (!QueryText(db,
                   "SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk || ':' || hidden, ',')"
                   " FROM pragma_table_xinfo('prefs')",
                   text))
        return "SQLite cannot read it (" + text + ")";
    if (text != "key:TEXT:1:1:0,type:INTEGER:1:0:0,value::0:0:0") return "its preference table has other columns (" + text + ")";

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return std::string("SQLite cannot read it (") + sqlite3_errmsg(db) + ")";
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return std::string("SQLite cannot read every value (") + sqlite3_errmsg(db) + ")";
    return {};
}

// Sets `changed` when the log changed while it was read; the verdict is then void.
StoreFileCheck CheckOnce(const std::filesystem::path& path, bool& changed) {
    using S = StoreFileState;
    const std::filesystem::path walPath = StoreSibling(path, "-wal");
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOTDIR) return Verdict(S::Unusable, "a part of its folder path is a file, not a folder");
        if (err != ENOENT) return Verdict(S::Unusable, std::string("cannot reach it (") + std::strerror(err) + ")");
        // SQLite would play what is left into the store made in its place.
        for (const auto& [suffix, what] : {std::pair{"-wal", "write-ahead log"}, std::pair{"-journal", "rollback journal"}}) {
            const std::filesystem::path left = StoreSibling(path, suffix);
            struct stat leftStat {};
            if (::stat(left.c_str(), &leftStat) == 0 && (leftStat.st_size > 0 || !S_ISREG(leftStat.st_mode)))
                return Verdict(S::Damaged, std::string("it is missing, but its ") + what + " " + Quote(left) + " remains");
        }
        return Verdict(S::Missing, {});
    }
    if (S_ISDIR(st.st_mode)) return Verdict(S::Unusable, "it is a directory");
    if (!S_ISREG(st.st_mode)) return Verdict(S::Unusable, "it is not a regular file");

    std::string header;
    if (int err = ReadFile(path, header, kHeaderSize)) return Verdict(S::Unusable, ReadError("it", err));
    if (header.empty()) return Verdict(S::Damaged, "it is empty");
    const bool magic = header.size() >= sizeof kMagic && std::memcmp(header.data(), kMagic, sizeof kMagic) == 0;
    const bool stamped = header.size() >= 72 && Be32(Bytes(header, 68)) == static_cast<std::uint32_t>(kStoreApplicationId);
    if (!magic) {
        if (stamped) return Verdict(S::Damaged, "its header is damaged");
        return Verdict(S::Foreign, "it is not a SQLite database (its header does not match)");
    }
    if (header.size() < kHeaderSize)
        return Verdict(S::Damaged, "it is cut short (" + std::to_string(header.size()) + " bytes, less than a database header)");
    const std::size_t pageSize = PageSize(header);
    if (!stamped) {
        if (pageSize == 0 || static_cast<std::uint64_t>(st.st_size) < pageSize)
            return Verdict(S::Foreign, "it is not a whole SQLite database (" + std::to_string(st.st_size) + " bytes)");
        return Verdict(S::Foreign, ForeignReason(path, Be32(Bytes(header, 68))));
    }

    const unsigned char* h = Bytes(header);
    // Fixed values of the format; SQLite ignores the log when bytes 18 and 19 do not say WAL.
    if (pageSize == 0 || h[18] != 2 || h[19] != 2 || h[21] != 64 || h[22] != 32 || h[23] != 32)
        return Verdict(S::Damaged, "its header is damaged");

    StoreFileCheck check;
    if (int err = ReadFile(path, check.image, static_cast<std::size_t>(-1)))
        return Verdict(S::Unusable, ReadError("it", err));
    if (check.image.size() < pageSize || check.image.size() % pageSize != 0)
        return Verdict(S::Damaged, "it is cut short (" + std::to_string(check.image.size()) + " bytes, not a whole number of " +
                                       std::to_string(pageSize) + "-byte pages)");

    // SQLite would play a rollback journal into the store on opening it; ours never have one.
    const std::filesystem::path journalPath = StoreSibling(path, "-journal");
    struct stat journal {};
    if (::stat(journalPath.c_str(), &journal) == 0 && journal.st_size > 0)
        return Verdict(S::Damaged, "a rollback journal " + Quote(journalPath) + " lies beside it");
    struct stat log {};
    if (::stat(walPath.c_str(), &log) == 0 && !S_ISREG(log.st_mode))
        return Verdict(S::Unusable, "its write-ahead log " + Quote(walPath) + " is not a regular file");
    std::string wal;
    if (int err = ReadFile(walPath, wal, static_cast<std::size_t>(-1)); err && err != ENOENT)
        return Verdict(S::Unusable, ReadError("its write-ahead log", err));
    if (!wal.empty()) {
        if (std::string damage = ApplyWal(wal, pageSize, check.image); !damage.empty()) {
            // A writer overwriting old frames while the log was read leaves a mix of old and
            // new frames in the copy, which looks like damage; real damage reads the same twice.
            std::string again;
            if (ReadFile(walPath, again, static_cast<std::size_t>(-1)) != 0 || again != wal) {
                changed = true;
                return {};
            }
            return Verdict(S::Damaged, damage);
        }
    }
    const std::string& image = check.image;
    const std::uint32_t counted = Be32(Bytes(image, 28));
    if (Be32(Bytes(image, 24)) == Be32(Bytes(image, 92)) && counted != 0 &&
        std::uint64_t{counted} * pageSize > image.size())
        return Verdict(S::Damaged, "it is cut short (its header counts " + std::to_string(counted) + " pages, it holds " +
                                       std::to_string(image.size() / pageSize) + ")");
    // In memory the log is already applied: the image is read as a rollback-journal database.
    check.image[18] = 1;
    check.image[19] = 1;
    if (std::string damage = CheckImage(check.image); !damage.empty()) return Verdict(S::Damaged, damage);
    check.state = S::Sound;
    return check;
}

}  // namespace storefile

std::filesystem::path StoreSibling(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path sibling = path;
    sibling += suffix;
    return sibling;
}

StoreFileCheck CheckStoreFile(const std::filesystem::path& path) {
    if (path.empty()) return storefile::Verdict(StoreFileState::Unusable, "no file was given");
    const std::filesystem::path wal = StoreSibling(path, "-wal");
    // Another process may write the store while it is read. Appends to the log are harmless
    // (frames past those read are not applied), and so are checkpoints into the file, whose
    // pages the log still holds; but a log begun anew rewrites its header with new salts, and
    // without a log any change to the file counts.
    auto walHead = [&wal] {
        std::string head;
        if (storefile::ReadFile(wal, head, storefile::kWalHeaderSize) != 0) head = "-";
        return head;
    };
    // Busy writers can change it again and again: a bounded number of tries, each waiting
    // longer, up to 160 ms (under 1.5 s in all), before it is refused.
    for (int attempt = 0; attempt < storefile::kStoreCheckAttempts; ++attempt) {
        const std::string headBefore = walHead();
        const storefile::Stamp file = storefile::StampOf(path);
        bool changed = false;
        StoreFileCheck check = storefile::CheckOnce(path, changed);
        const std::string headAfter = walHead();
        if (!changed && headAfter == headBefore &&
            (headAfter.size() == storefile::kWalHeaderSize || storefile::StampOf(path) == file))
            return check;
        if (attempt + 1 < storefile::kStoreCheckAttempts)
            std::this_thread::sleep_for(std::chrono::milliseconds(10 << std::min(attempt, 4)));
    }
    return storefile::Verdict(StoreFileState::Unusable, "it kept changing while it was read (another program is writing it)");
}

}  // namespace platform
