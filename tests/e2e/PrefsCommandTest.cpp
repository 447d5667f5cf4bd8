/*
 * Runs the prefs and play commands as separate processes on preference stores in temporary
 * folders, and judges them by exit code, printed text and the bytes left on disk. Stores are
 * mostly made with a set command first; the damaged, foreign and locked ones are prepared directly
 * through the file system or SQLite. A snapshot of the folder before and after a command shows
 * whether it touched anything. In these cases exit code 1 means the store or key could not be
 * served, and 2 means the arguments were refused.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/storage/Json.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::Runner;
using testsupport::RunResult;
using testsupport::WriteBytes;

// Maps relative paths to file contents, with folders as "<dir>" so that even an empty new folder
// shows. Comparing two of these maps catches added, removed and changed files, including side
// files SQLite may leave beside a database.
std::map<std::string, std::string> TreeBytes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        out[entry.path().lexically_relative(dir).string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<dir>";
    return out;
}

// The temp folder is declared before the store path because members initialise in that order and
// the path is built from it. The store file itself does not exist until a test writes it.
struct PrefsCommand : ::testing::Test {
    testsupport::TempDir temp;
    fs::path store = temp / "prefs.db";
    // The command's start, ending in a space so the operation can be appended. An empty path means
    // the fixture's own store; the quotes keep a path with spaces as one argument.
    std::string Prefs(const fs::path& path = {}) const {
        return "prefs --save '" + (path.empty() ? store : path).string() + "' ";
    }
};

TEST_F(PrefsCommand, ReadingCommandsNeverCreateAFileOrFolder) {
    // Two folder levels are missing, so the check on the upper one also catches a command that
    // makes only the parent folders.
    const fs::path nowhere = temp / "not" / "yet" / "prefs.db";
    RunResult dump = Runner(Prefs(nowhere) + "dump");
    EXPECT_EQ(dump.code, 0) << dump.out;
    EXPECT_NE(dump.out.find("no preference store"), std::string::npos) << dump.out;
    RunResult get = Runner(Prefs(nowhere) + "get CURRENTBALANCE");
    EXPECT_EQ(get.code, 1);
    EXPECT_NE(get.out.find("no key 'CURRENTBALANCE'"), std::string::npos) << get.out;
    EXPECT_FALSE(fs::exists(temp / "not"));

    // A zero-length file is no store: refused, and left at zero length.
    WriteBytes(store, "");
    // The writing commands are held to this as well: set must not fill the empty file with a new
    // store.
    for (const char* op : {"dump", "get X", "set X 1 --int", "reset"}) {
        RunResult r = Runner(Prefs() + op);
        EXPECT_EQ(r.code, 1) << op;
        EXPECT_NE(r.out.find(store.string() + "\": it is empty"), std::string::npos) << op << ": " << r.out;
        EXPECT_EQ(TreeBytes(temp.path()), (std::map<std::string, std::string>{{"prefs.db", ""}})) << op;
    }

    // Reading a sound store leaves its folder as it was too.
    fs::remove(store);
    ASSERT_EQ(Runner(Prefs() + "set CURRENTBALANCE 250 --int").code, 0);
    const auto before = TreeBytes(temp.path());
    EXPECT_EQ(Runner(Prefs() + "dump").out, "CURRENTBALANCE\tInt\t250\n");
    EXPECT_EQ(Runner(Prefs() + "get CURRENTBALANCE").out, "250\tInt\n");
    EXPECT_EQ(TreeBytes(temp.path()), before);
}

TEST_F(PrefsCommand, SetRefusesAFloatThatWouldNotReadBackAsGiven) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The float limits are tried close to the edge: 3.4028236e38 lies just above the largest
    // float, and 1e-40 below the smallest normal one, about 1.1754944e-38. 1e400 overflows even a
    // double, hence the other reason. 16777217 is 2^24 + 1, which a float's 24-bit significand
    // cannot hold, so it would round to 16777216.
    const std::vector<Case> refused = {
        {"1e39", "beyond the float range"},       {"-1e39", "beyond the float range"},
        {"3.4028236e38", "beyond the float range"}, {"1e-50", "too small for a float"},
        {"1e-40", "too small for a float"},       {"nan", "not a finite number"},
        {"inf", "not a finite number"},           {"1e400", "not a finite number"},
        // More digits than a float keeps: stored, it would read back as another number.
        {"0.333333333333", "has more digits than a float keeps (it would read back as 0.33333334)"},
        {"16777217", "(it would read back as 16777216)"},
    };
    // This loop must run before the accepted values are set: its check that no store exists holds
    // only while no set has succeeded.
    for (const Case& c : refused) {
        RunResult r = Runner(Prefs() + "set playerenergy " + c.text + " --float");
        EXPECT_EQ(r.code, 2) << c.text;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.text << ": " << r.out;
        EXPECT_FALSE(fs::exists(store)) << c.text << ": refused before the file is touched";
    }
    struct Kept {
        const char* text;
        const char* read;
    };
    // Both ends of the accepted range, and zero, which is not taken for a number too small. The
    // text read back may be spelled otherwise, as 3e9 becomes 3000000000, but it names the same
    // float.
    const std::vector<Kept> kept = {
        {"3.4028235e38", "3.4028235e+38"}, {"-1.1754944e-38", "-1.1754944e-38"}, {"0", "0"}, {"-0.5", "-0.5"},
        {"0.1", "0.1"}, {"0.33333334", "0.33333334"}, {"3e9", "3000000000"}};
    for (const Kept& k : kept) {
        ASSERT_EQ(Runner(Prefs() + "set f " + k.text + " --float").code, 0) << k.text;
        EXPECT_EQ(Runner(Prefs() + "get f").out, std::string(k.read) + "\tFloat\n") << k.text;
    }
}

TEST_F(PrefsCommand, DumpEscapesControlCharactersOrPrintsJson) {
    // The shell's printf makes the real characters: a tab in the key, and a newline, one backslash
    // and an escape byte (octal 033, hex 1b) in the value.
    ASSERT_EQ(Runner(Prefs() + "set \"$(printf 'tab\\there')\" \"$(printf 'one\\ntwo\\\\three\\033')\" --string").code, 0);
    ASSERT_EQ(Runner(Prefs() + "set coins 12 --int").code, 0);
    ASSERT_EQ(Runner(Prefs() + "set energy 42.5 --float").code, 0);
    RunResult dump = Runner(Prefs() + "dump");
    // Keys come out sorted, not in the order they were set. Escaping keeps one entry to a line,
    // and the doubled backslash tells a real one from the start of an escape.
    EXPECT_EQ(dump.out, "coins\tInt\t12\nenergy\tFloat\t42.5\ntab\\there\tString\tone\\ntwo\\\\three\\x1b\n");

    RunResult json = Runner(Prefs() + "dump --json");
    ASSERT_EQ(json.code, 0) << json.out;
    const auto parsed = platform::ParseJson(json.out);
    ASSERT_TRUE(parsed) << json.out;
    ASSERT_EQ(parsed->size(), 3u);
    EXPECT_EQ((*parsed)[0], (platform::Json{{"key", "coins"}, {"type", "Int"}, {"value", 12}}));
    EXPECT_EQ((*parsed)[1]["value"], 42.5);
    EXPECT_EQ((*parsed)[2]["key"], "tab\there");
    EXPECT_EQ((*parsed)[2]["value"], "one\ntwo\\three\x1b");
    EXPECT_EQ(Runner(Prefs() + "get coins --json").code, 2) << "only dump takes --json";
}

TEST_F(PrefsCommand, AWriteThatFailsSaysWhyOnStderr) {
    ASSERT_EQ(Runner(Prefs() + "set coins 1 --int").code, 0);
    // Another process holds the write lock past the busy timeout.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without a write, and this connection keeps it
    // while the commands below run.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* op : {"set coins 2 --int", "reset"}) {
        RunResult r = Runner(Prefs() + op);
        EXPECT_EQ(r.code, 1) << op;
        EXPECT_NE(r.out.find("pranklore prefs: "), std::string::npos) << op << ": " << r.out;
        EXPECT_NE(r.out.find("locked"), std::string::npos) << op << ": " << r.out;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The old value shows that neither the refused set nor the refused reset changed anything.
    EXPECT_EQ(Runner(Prefs() + "get coins").out, "1\tInt\n");
}

TEST_F(PrefsCommand, ForeignAndDamagedStoresAreRefusedAndLeftAsTheyWere) {
    struct Case {
        const char* name;
        std::string sql;
        const char* reason;
    };
    // Setting user_version makes SQLite write a header, so the second file has content but no
    // tables, unlike the zero-length file refused as empty.
    const std::vector<Case> cases = {
        {"a foreign prefs table", "CREATE TABLE prefs (key TEXT, value)", "another program"},
        {"an empty foreign database", "PRAGMA user_version = 1", "with no tables"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const fs::path path = dir / "prefs.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const auto before = TreeBytes(dir.path());
        for (const std::string op : {"dump", "get key", "set key 1 --int", "reset"}) {
            RunResult r = Runner(Prefs(path) + op);
            EXPECT_EQ(r.code, 1) << c.name << " " << op;
            EXPECT_NE(r.out.find(path.string()), std::string::npos) << r.out;
            EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.name << " " << op << ": " << r.out;
            EXPECT_EQ(TreeBytes(dir.path()), before) << c.name << " " << op;
        }
        RunResult play = Runner("play --seconds 0.1 --save " + path.string());
        EXPECT_EQ(play.code, 1) << play.out;
        EXPECT_EQ(TreeBytes(dir.path()), before) << c.name << ": play moves no foreign file";
    }
}

TEST_F(PrefsCommand, PlayMovesADamagedStoreAsideAndStartsFromDefaults) {
    ASSERT_EQ(Runner(Prefs() + "set CURRENTBALANCE 250 --int").code, 0);
    // SQLite pages are at least 512 bytes, so losing 100 leaves the header whole and the last page
    // incomplete.
    fs::resize_file(store, fs::file_size(store) - 100);
    const std::string damaged = ReadBytes(store);

    RunResult r = Runner("play --seconds 0.2 --save " + store.string());
    ASSERT_EQ(r.code, 0) << r.out;
    // The end of the new name is not known beforehand, so the file is found by how its name
    // starts.
    fs::path moved;
    for (const auto& entry : fs::directory_iterator(temp.path()))
        if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) moved = entry.path();
    ASSERT_FALSE(moved.empty()) << r.out;
    EXPECT_EQ(ReadBytes(moved), damaged) << "moved, not changed";
    EXPECT_NE(r.out.find("store     damaged (it is cut short"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("moved to " + moved.string() + "; starting from defaults"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("moved it to \"" + moved.string() + "\""), std::string::npos) << "the log says so too";
    EXPECT_EQ(Runner(Prefs() + "get CURRENTBALANCE").code, 1) << "the new store starts empty";
    EXPECT_EQ(Runner(Prefs() + "dump").code, 0) << "a sound store took its place";
}

TEST_F(PrefsCommand, AStoredEnergyBeyondItsRangePlaysClampedWithAWarning) {
    // The set command takes 3e9 because a float can hold it; the 0..100 range is applied when play
    // reads the value, which goes on with 100.
    ASSERT_EQ(Runner(Prefs() + "set playerenergy 3e9 --float").code, 0);
    RunResult r = Runner("play --scene GamePlay --seconds 0.5 --save " + store.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("warning preference store: the value of \"playerenergy\" is outside 0..100; it reads as 100"),
              std::string::npos)
        << r.out;
}

}  // namespace
