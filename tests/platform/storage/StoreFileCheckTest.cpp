/*
 * Builds preference stores in throwaway folders, damages or replaces them in a chosen way, and
 * checks what CheckStoreFile and the PreferenceStore openers make of the result. The helpers go
 * from raw bytes and plain SQL to a closed store, and from there to one with a write-ahead log
 * beside it, so that damage can start from a file SQLite itself wrote. Folder contents are
 * captured before a check and compared after it, since neither a check nor a refused open may
 * touch the files. The offsets used for damage are those of SQLite's file format.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoreFileCheck.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::CheckStoreFile;
using platform::PreferenceStore;
using platform::StoreFileState;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// At 47 to 49 bytes a value, 300 rows hold at least 14100 bytes, which is four pages or more of
// 4096 bytes. Cutting off two pages or damaging the last one still leaves the header and other
// pages.
constexpr int kRows = 300;

std::string ValueOf(int i) { return "value " + std::to_string(i) + std::string(40, 'v'); }

// ASSERT_EQ needs a function that returns void, and a failure leaves only this helper: the caller
// goes on, with the failure already recorded.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

void RunSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, sql);
    sqlite3_close(db);
}

// A closed store of kRows string values, spread over several pages.
void MakeStore(const fs::path& path) {
    auto opened = PreferenceStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    for (int i = 0; i < kRows; ++i) ASSERT_TRUE(opened.store->SetString("key" + std::to_string(i), ValueOf(i)));
}

// A store as a killed writer leaves it: its last `logged` writes only in the write-ahead log.
// The files are copied while the writer's connection is still open.
void MakeStoreWithLog(const fs::path& path, int logged) {
    TempDir live;
    const fs::path source = live / "prefs.db";
    MakeStore(source);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, SQLite copies no frames into the database file on its own,
    // so the logged rows stay in the log alone.
    Exec(db, "PRAGMA wal_autocheckpoint=0");
    // Each INSERT commits by itself, which lets a test lose the last row and keep those before it.
    for (int i = 0; i < logged; ++i)
        Exec(db, "INSERT OR REPLACE INTO prefs VALUES ('logged" + std::to_string(i) + "', 1, " + std::to_string(i) + ")");
    // Both copies must come before sqlite3_close: closing the last connection checkpoints the log
    // into the database and deletes it.
    fs::copy_file(source, path);
    fs::copy_file(platform::StoreSibling(source, "-wal"), platform::StoreSibling(path, "-wal"));
    sqlite3_close(db);
}

// The header keeps the page size as a big-endian 16-bit number at offset 16, so at least 18 bytes
// are needed. Bytes 0x10 0x00 give 4096; 65536 does not fit in 16 bits and is stored as 1.
std::uint32_t PageSizeOf(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t raw = (b[16] << 8) | b[17];
    return raw == 1 ? 65536 : raw;
}

// XOR changes the byte whatever it held, so the file is sure to differ afterwards. Bit 0 is the
// lowest.
void FlipBit(const fs::path& path, std::size_t at, int bit = 0) {
    std::string bytes = ReadBytes(path);
    ASSERT_LT(at, bytes.size()) << path;
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
    WriteBytes(path, bytes);
}

// Every entry of the folder with its bytes: what "left as it was" is compared by.
std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    // The map sorts by name, so two captures compare equal whatever order the iterator yields, and
    // an added or removed file shows as well as changed bytes. A pipe gets a fixed text, as
    // reading it would wait for a writer.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out[entry.path().filename().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<not a file>";
    return out;
}

// make builds its files in an empty folder, around the path it is given. reason is a fragment
// searched for in the message, so the wording around it is free to change.
struct RefusedCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    StoreFileState state;
    const char* reason;
};

// The expected state matters beyond the message: OpenMovingDamagedAside moves a Damaged store out
// of the way but leaves a Foreign file where it is. A store whose stamp is flipped counts as
// Foreign, an empty file as Damaged.
std::vector<RefusedCase> RefusedCases() {
    // The lambdas that use this copy it with [=], as they are called after this function has
    // returned and its locals are gone.
    const auto walOf = [](const fs::path& p) { return platform::StoreSibling(p, "-wal"); };
    return {
        {"zero length", [](auto& p) { WriteBytes(p, ""); }, StoreFileState::Damaged, "empty"},
        {"truncated mid-page",
         [](auto& p) {
             MakeStore(p);
             // SQLite page sizes are powers of two from 512 up, and 1000 is a multiple of none of
             // them, so the cut falls inside a page.
             fs::resize_file(p, fs::file_size(p) - 1000);
         },
         StoreFileState::Damaged, "cut short"},
        {"truncated by whole pages",
         [](auto& p) {
             MakeStore(p);
             // The length stays a whole number of pages and looks regular by itself; it has to be
             // held against the page count in the header.
             fs::resize_file(p, fs::file_size(p) - 2 * PageSizeOf(ReadBytes(p)));
         },
         StoreFileState::Damaged, "cut short"},
        {"header only",
         [](auto& p) {
             MakeStore(p);
             // 100 bytes is the whole database header, so the application id survives and the file
             // is still known as a store. The next case has no such id and is Foreign.
             fs::resize_file(p, 100);
         },
         StoreFileState::Damaged, "cut short"},
        {"a 116-byte file with a SQLite header of no program",
         [](auto& p) {
             std::string bytes(116, '\0');
             bytes.replace(0, 16, std::string("SQLite format 3\0", 16));
             // Makes the page size 0x1000 = 4096, a valid value that 116 bytes cannot fill, while
             // the application id stays zero.
             bytes[16] = 0x10;
             WriteBytes(p, bytes);
         },
         StoreFileState::Foreign, "not a whole SQLite database"},
        {"bit flip in the magic",
         [](auto& p) {
             MakeStore(p);
             FlipBit(p, 3);
         },
         StoreFileState::Damaged, "header is damaged"},
        {"bit flip in the page size",
         [](auto& p) {
             MakeStore(p);
             // Bit 3 of the low byte turns a page size of 4096 into 4104, which is no power of
             // two.
             FlipBit(p, 17, 3);
         },
         StoreFileState::Damaged, "header is damaged"},
        {"bit flip in the journal mode",
         [](auto& p) {
             MakeStore(p);
             // Byte 18 is the write version, 1 for a rollback journal and 2 for write-ahead
             // logging. Flipping bit 1 turns this store's 2 into 0, which is neither.
             FlipBit(p, 18, 1);
         },
         StoreFileState::Damaged, "header is damaged"},
        {"bit flip in the page count",
         [](auto& p) {
             MakeStore(p);
             // The page count takes bytes 28 to 31, big-endian, so this bit is worth 64 * 256 =
             // 16384 pages, far more than the file holds.
             FlipBit(p, 30, 6);
         },
         StoreFileState::Damaged, "cut short"},
        {"bit flip in the application id",
         [](auto& p) {
             MakeStore(p);
             // The application id takes bytes 68 to 71. With one bit wrong the stamp no longer
             // matches, and the rest of the file is not enough to claim it as a store.
             FlipBit(p, 70, 2);
         },
         StoreFileState::Foreign, "another program"},
        {"bit flip in a page of values",
         [](auto& p) {
             MakeStore(p);
             const std::string bytes = ReadBytes(p);
             // Byte 3 of a b-tree page is the high byte of its cell count, so bit 5 is worth 32 *
             // 256 = 8192 cells, more than a 4096-byte page can list. The file header stays
             // intact.
             const std::size_t page = PageSizeOf(bytes);
             // The cell count of the last leaf page.
             FlipBit(p, bytes.size() - page + 3, 5);
         },
         StoreFileState::Damaged, "integrity check"},
        {"bit flip in the header of the write-ahead log",
         [=](auto& p) {
             MakeStoreWithLog(p, 20);
             FlipBit(walOf(p), 1);
         },
         StoreFileState::Damaged, "write-ahead log has a damaged header"},
        {"bit flip in a frame of the write-ahead log",
         [=](auto& p) {
             MakeStoreWithLog(p, 20);
             // Skips the 32-byte log header and a 24-byte frame header to reach byte 156, inside
             // the first frame's page. Finished commits follow it, so this cannot pass for a last
             // write cut short, which the next test accepts.
             FlipBit(walOf(p), 32 + 24 + 100);
         },
         StoreFileState::Damaged, "write-ahead log is damaged"},
        {"write-ahead log cut inside its header",
         [=](auto& p) {
             MakeStoreWithLog(p, 5);
             fs::resize_file(walOf(p), 20);
         },
         StoreFileState::Damaged, "write-ahead log is cut short"},
        {"a write-ahead log left without its store",
         [=](auto& p) {
             MakeStoreWithLog(p, 5);
             fs::remove(p);
         },
         StoreFileState::Damaged, "write-ahead log"},
        {"a rollback journal beside the store",
         [](auto& p) {
             MakeStore(p);
             WriteBytes(platform::StoreSibling(p, "-journal"), std::string(512, '\x01'));
         },
         StoreFileState::Damaged, "rollback journal"},
        {"a pipe in place of the write-ahead log",
         [=](auto& p) {
             MakeStore(p);
             // A plain blocking open of a pipe for reading waits for a writer, so a check that
             // opened it that way would hang here.
             ASSERT_EQ(::mkfifo(walOf(p).c_str(), 0600), 0);
         },
         StoreFileState::Unusable, "not a regular file"},
        {"a foreign prefs table",
         [](auto& p) { RunSql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1)"); },
         StoreFileState::Foreign, "another program, with tables prefs"},
        {"a foreign table shaped exactly like ours",
         [](auto& p) {
             RunSql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
         },
         StoreFileState::Foreign, "another program"},
        {"an empty foreign database", [](auto& p) { RunSql(p, "PRAGMA user_version = 3"); }, StoreFileState::Foreign,
         "with no tables"},
        {"a foreign database in WAL mode", [](auto& p) { RunSql(p, "PRAGMA journal_mode=WAL; CREATE TABLE t (x)"); },
         StoreFileState::Foreign, "another program"},
        {"a text file", [](auto& p) { WriteBytes(p, "coins=50\n"); }, StoreFileState::Foreign, "not a SQLite database"},
        {"our stamp on another schema",
         [](auto& p) {
             // The stamp is right and only the table differs, so this is a damaged store and not
             // another program's file.
             RunSql(p, "PRAGMA application_id = " + std::to_string(platform::kStoreApplicationId) +
                            "; PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT)");
         },
         StoreFileState::Damaged, "other columns"},
        {"our stamp on our table with a hidden column more",
         [](auto& p) {
             RunSql(p, "PRAGMA application_id = " + std::to_string(platform::kStoreApplicationId) +
                           "; PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                           " type INTEGER NOT NULL, value, extra AS (length(value))) WITHOUT ROWID");
         },
         StoreFileState::Damaged, "other columns"},
    };
}

TEST(StoreFileCheck, DamagedAndForeignStoresAreRefusedWithTheirFolderAsItWas) {
    for (const RefusedCase& c : RefusedCases()) {
        TempDir dir;
        const fs::path path = dir / "prefs.db";
        c.make(path);
        const auto before = FolderBytes(dir.path());

        const platform::StoreFileCheck check = CheckStoreFile(path);
        EXPECT_EQ(check.state, c.state) << c.name << ": " << check.reason;
        EXPECT_NE(check.reason.find(c.reason), std::string::npos) << c.name << ": " << check.reason;
        EXPECT_TRUE(check.image.empty()) << c.name;
        EXPECT_EQ(FolderBytes(dir.path()), before) << c.name << ": the check changed the folder";

        // Both openers run on the same files in turn, so the folder is compared after each: a
        // change made by the first would falsify the second. The list compiles only while both
        // have the same signature.
        for (const auto& [how, open] : {std::pair{"for writing", &PreferenceStore::Open},
                                        std::pair{"as a snapshot", &PreferenceStore::OpenSnapshot}}) {
            const PreferenceStore::Opened opened = open(path);
            EXPECT_FALSE(opened) << c.name << " " << how;
            EXPECT_EQ(opened.state, c.state) << c.name << " " << how;
            EXPECT_NE(opened.error.find(path.string()), std::string::npos) << c.name << ": " << opened.error;
            EXPECT_NE(opened.error.find(c.reason), std::string::npos) << c.name << ": " << opened.error;
            EXPECT_EQ(FolderBytes(dir.path()), before) << c.name << " " << how << ": the folder changed";
        }
    }
}

TEST(StoreFileCheck, ALogLeftByAKilledWriterIsReadInFull) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damageTail;
        int expectLogged;
    };
    const std::vector<Case> cases = {
        {"intact", [](auto&) {}, 30},
        // A writer killed inside its last append: SQLite drops that write, as it was never done.
        {"last frame cut short",
         [](auto& wal) { fs::resize_file(wal, fs::file_size(wal) - 100); }, 29},
        {"last frame with its page unwritten",
         [](auto& wal) {
             // 50 bytes from the end lies in the last frame's page, so its checksum fails and
             // SQLite ends the log before it. Unlike in the case above, the file keeps its full
             // length.
             std::string bytes = ReadBytes(wal);
             bytes[bytes.size() - 50] = static_cast<char>(bytes[bytes.size() - 50] ^ 0x40);
             WriteBytes(wal, bytes);
         },
         29},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path path = dir / "prefs.db";
        MakeStoreWithLog(path, 30);
        c.damageTail(platform::StoreSibling(path, "-wal"));
        const auto before = FolderBytes(dir.path());

        const platform::StoreFileCheck check = CheckStoreFile(path);
        ASSERT_EQ(check.state, StoreFileState::Sound) << c.name << ": " << check.reason;
        auto snapshot = PreferenceStore::OpenSnapshot(path);
        ASSERT_TRUE(snapshot) << c.name << ": " << snapshot.error;
        // Counts logged0, logged1 and so on up to the first gap. With the last write dropped,
        // logged0 to logged28 are there and the count is 29.
        int logged = 0;
        while (snapshot.store->HasKey("logged" + std::to_string(logged))) ++logged;
        EXPECT_EQ(logged, c.expectLogged) << c.name;
        // key7 was in the database file before the log was written, so this shows that file and
        // log are read together.
        EXPECT_EQ(snapshot.store->GetString("key7"), ValueOf(7)) << c.name;
        EXPECT_FALSE(snapshot.store->SetInt("k", 1)) << c.name << ": a snapshot is read-only";
        EXPECT_FALSE(snapshot.store->lastError().empty()) << c.name;
        snapshot.store.reset();
        EXPECT_EQ(FolderBytes(dir.path()), before) << c.name << ": reading changed the folder";

        // Opening for writing comes last, as it may change the folder that was compared just
        // above.
        auto store = PreferenceStore::Open(path);
        ASSERT_TRUE(store) << c.name << ": " << store.error;
        EXPECT_EQ(store.store->GetInt("logged0", -1), 0) << c.name;
        EXPECT_TRUE(store.store->SetInt("after", 1)) << c.name;
    }
}

// Single bit flips anywhere in a store and in its log: each is either refused with the folder
// as it was, or SQLite, opening the file itself, reads exactly what the check read.
TEST(StoreFileCheck, AfterAnyBitFlipTheCheckRefusesOrAgreesWithSqlite) {
    TempDir pristine;
    MakeStoreWithLog(pristine / "prefs.db", 12);
    const std::string store = ReadBytes(pristine / "prefs.db");
    const std::string wal = ReadBytes(pristine / "prefs.db-wal");
    // The fixed seed brings up the same offsets and bits in each run while the two files keep
    // their sizes. It must not be zero, as this xorshift generator would then yield zero forever.
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    int refused = 0, sound = 0;
    for (int round = 0; round < 300; ++round) {
        TempDir dir;
        const fs::path path = dir / "prefs.db";
        std::string bytes = store, log = wal;
        // Even rounds damage the store and odd rounds the log, 150 each; the other file is written
        // as it was.
        std::string& target = round % 2 ? log : bytes;
        const std::size_t at = next() % target.size();
        target[at] = static_cast<char>(target[at] ^ (1 << (next() % 8)));
        WriteBytes(path, bytes);
        WriteBytes(platform::StoreSibling(path, "-wal"), log);
        const auto before = FolderBytes(dir.path());
        const std::string where = (round % 2 ? "log byte " : "store byte ") + std::to_string(at);

        // The snapshot goes first, while the flipped bytes are as written; Open below lets SQLite
        // work on the files and may rewrite them.
        auto snapshot = PreferenceStore::OpenSnapshot(path);
        if (!snapshot) {
            ++refused;
            // However broken the file is, it must not be taken for missing, because Open makes a
            // new store where it finds none.
            EXPECT_NE(snapshot.state, StoreFileState::Missing) << where;
            EXPECT_EQ(FolderBytes(dir.path()), before) << where;
            continue;
        }
        ++sound;
        // The two readers are held against each other and not against the undamaged store, so a
        // flip inside a value may pass as long as both read the same altered value.
        const auto seen = snapshot.store->Entries();
        auto opened = PreferenceStore::Open(path);
        ASSERT_TRUE(opened) << where << ": " << opened.error;
        const auto read = opened.store->Entries();
        ASSERT_EQ(seen.size(), read.size()) << where;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].key, read[i].key) << where;
            EXPECT_EQ(seen[i].value, read[i].value) << where;
        }
    }
    // With either count at zero, the rounds would have tested only one of the two outcomes.
    EXPECT_GT(refused, 0);
    EXPECT_GT(sound, 0);
}

// Another process writing all the while (appending to the log, checkpointing it into the file,
// beginning it anew) never makes the store look damaged to a reader.
TEST(StoreFileCheck, AStoreAnotherProcessKeepsWritingIsReadAsSound) {
    TempDir dir;
    const fs::path path = dir / "prefs.db";
    MakeStore(path);
    // The child sends one byte through the pipe once its store is open, so the checks begin only
    // when there is a writer.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child opens its own connection after the fork, since an SQLite connection must not
        // be carried into a child process.
        auto opened = PreferenceStore::Open(path);
        // _exit leaves without running the parent's destructors in the child or returning into the
        // test runner.
        if (!opened) ::_exit(2);
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) ::_exit(3);
        // Thousands of writes a second, far more than play makes: the log is begun anew often.
        for (int i = 0;; ++i) {
            // The keys repeat after 500 writes, so the store stops gaining rows while its pages go
            // on changing. The 200 microsecond pause caps the rate at 5000 writes a second.
            opened.store->SetString("busy" + std::to_string(i % 500), ValueOf(i));
            ::usleep(200);
        }
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    int sound = 0;
    for (int i = 0; i < 40; ++i) {
        const platform::StoreFileCheck check = CheckStoreFile(path);
        EXPECT_NE(check.state, StoreFileState::Damaged) << i << ": " << check.reason;
        sound += check.state == StoreFileState::Sound;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_GE(sound, 36) << "a busy store is only rarely reported as changing";
    // The writer has been waited for by now, so this check reads files at rest.
    EXPECT_EQ(CheckStoreFile(path).state, StoreFileState::Sound) << "and the writer's kill left it sound";
}

TEST(StoreFileCheck, AMissingStoreIsMissingAndReadingItCreatesNothing) {
    TempDir dir;
    // The parent folder is missing too, so a reader that created it would be caught below.
    const fs::path path = dir / "deeper" / "prefs.db";
    EXPECT_EQ(CheckStoreFile(path).state, StoreFileState::Missing);
    auto snapshot = PreferenceStore::OpenSnapshot(path);
    EXPECT_FALSE(snapshot);
    EXPECT_EQ(snapshot.state, StoreFileState::Missing);
    EXPECT_FALSE(fs::exists(dir / "deeper"));

    auto made = PreferenceStore::Open(path);
    ASSERT_TRUE(made) << made.error;
    // state tells what was found before opening, so a store just made reports Missing and is still
    // usable.
    EXPECT_EQ(made.state, StoreFileState::Missing) << "it was made";
    // Closing the store also removes its write-ahead log, which would otherwise be listed beside
    // it.
    made.store.reset();
    // Only the store remains: the file it was made under was renamed into place.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "deeper")) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.db"});
    EXPECT_EQ(PreferenceStore::Open(path).state, StoreFileState::Sound);
    EXPECT_EQ(CheckStoreFile("").state, StoreFileState::Unusable);
}

TEST(StoreFileCheck, ADamagedStoreIsMovedAsideWithItsLogAndAFreshOneTakesItsPlace) {
    TempDir dir;
    const fs::path path = dir / "prefs.db";
    MakeStoreWithLog(path, 10);
    FlipBit(path, 0);
    const std::string store = ReadBytes(path), wal = ReadBytes(platform::StoreSibling(path, "-wal"));

    auto opened = PreferenceStore::OpenMovingDamagedAside(path);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_NE(opened.damage.find("header is damaged"), std::string::npos) << opened.damage;
    const fs::path moved = opened.movedAside;
    EXPECT_EQ(moved.parent_path(), dir.path());
    EXPECT_EQ(moved.filename().string().rfind("prefs.db.damaged-", 0), 0u) << moved;
    EXPECT_EQ(ReadBytes(moved), store) << "moved, not changed";
    EXPECT_EQ(ReadBytes(platform::StoreSibling(moved, "-wal")), wal) << "the log goes along";
    EXPECT_FALSE(opened.store->HasKey("key1")) << "a fresh store";
    EXPECT_TRUE(opened.store->SetInt("coins", 5));
    opened.store.reset();

    // A second damaged store moved in the same second gets a name of its own.
    WriteBytes(path, "");
    auto again = PreferenceStore::OpenMovingDamagedAside(path);
    ASSERT_TRUE(again) << again.error;
    EXPECT_NE(again.movedAside, moved);
    EXPECT_TRUE(fs::exists(again.movedAside));
    // A name used twice would have overwritten the first moved store.
    EXPECT_EQ(ReadBytes(moved), store);

    // A log left without its store is moved aside alone.
    TempDir orphan;
    MakeStoreWithLog(orphan / "prefs.db", 3);
    fs::remove(orphan / "prefs.db");
    const std::string orphanLog = ReadBytes(orphan / "prefs.db-wal");
    auto fresh = PreferenceStore::OpenMovingDamagedAside(orphan / "prefs.db");
    ASSERT_TRUE(fresh) << fresh.error;
    // With only a log to move, movedAside names the log itself. find must hit 4 characters before
    // the end, so the name ends in -wal and has it nowhere earlier.
    EXPECT_EQ(fresh.movedAside.filename().string().find("-wal"), fresh.movedAside.filename().string().size() - 4)
        << fresh.movedAside;
    EXPECT_EQ(ReadBytes(fresh.movedAside), orphanLog);
    EXPECT_FALSE(fresh.store->HasKey("logged0")) << "the new store never reads the old log";

    // A foreign file is never moved.
    TempDir other;
    RunSql(other / "prefs.db", "CREATE TABLE users (name TEXT)");
    const auto before = FolderBytes(other.path());
    auto foreign = PreferenceStore::OpenMovingDamagedAside(other / "prefs.db");
    EXPECT_FALSE(foreign);
    EXPECT_EQ(foreign.state, StoreFileState::Foreign);
    EXPECT_TRUE(foreign.movedAside.empty());
    EXPECT_EQ(FolderBytes(other.path()), before);
}

}  // namespace
