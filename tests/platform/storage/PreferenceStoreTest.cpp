/*
 * Checks PreferenceStore, a typed key-value store kept in an SQLite file or in memory. The
 * parameterised tests run the same reads and writes against both kinds. The file tests go round
 * the store with raw SQLite connections or raw bytes, to see what is really on disk and to plant
 * content the store must refuse or read as a default. The last two groups cover the process-wide
 * current store and the survival of writes when the process is killed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace {

using platform::PreferenceEntry;
using platform::PreferenceStore;
using platform::PreferenceType;
using testsupport::TempDir;

// The tests store none of these three values, so getting one back shows that the default was used.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
const std::string kStringDefault = "fallback";

// A failed open is recorded with its reason but does not stop the test, so callers check the
// pointer before using it.
std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path) {
    auto opened = PreferenceStore::Open(path);
    EXPECT_TRUE(opened) << opened.error;
    return std::move(opened.store);
}

// Runs a statement on a separate raw connection, as another program or a tamperer would.
void RawExec(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite allocates the error text, so it is released with sqlite3_free, which accepts null
    // when there was no error.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reads one value past the store, over a read-only connection that can neither create nor change
// the file. A missing row gives nullopt, and so does a failure to open or prepare.
std::optional<std::int64_t> RawSelectInt(const std::filesystem::path& path, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return std::nullopt;
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::int64_t> result;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int64(stmt, 0);
    }
    // Has to come before the close: sqlite3_close refuses to close a connection that still has a
    // statement. Finalizing null does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// Every behaviour below must hold for the file store and the in-memory store alike.
class PreferenceStoreBackends : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            store_ = OpenFile(dir_ / "prefs.db");
        } else {
            store_ = PreferenceStore::OpenInMemory();
        }
        // A fatal failure in SetUp keeps the test body from running, so store() never dereferences
        // null there.
        ASSERT_NE(store_, nullptr);
    }
    PreferenceStore& store() { return *store_; }

    // Declared before store_, so it is destroyed after it: the database is closed before its
    // folder goes.
    TempDir dir_;
    std::unique_ptr<PreferenceStore> store_;
};

// The lambda turns the flag into the test name suffix, File or Memory.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, PreferenceStoreBackends, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// One write and what each of the three getters must then return. The getters of the two other
// types are expected to give their defaults.
struct TypedCase {
    const char* name;
    std::function<void(PreferenceStore&, const std::string&)> write;
    int asInt;
    float asFloat;
    std::string asString;
};

TEST_P(PreferenceStoreBackends, AValueReadsBackOnlyAsTheTypeItWasStoredAs) {
    // The length 3 keeps the NUL and the letter after it, to show that strings are not cut at a
    // NUL.
    const std::string nul("a\0b", 3);
    // Covers values that a loose conversion would let through: 100.0f must not read as an int, nor
    // the string "12" as a number. Zero and the empty string are stored values, not missing ones.
    const std::vector<TypedCase> cases = {
        {"int", [](auto& s, auto& k) { s.SetInt(k, 42); }, 42, kFloatDefault, kStringDefault},
        {"int zero", [](auto& s, auto& k) { s.SetInt(k, 0); }, 0, kFloatDefault, kStringDefault},
        {"int min", [](auto& s, auto& k) { s.SetInt(k, std::numeric_limits<int>::min()); },
         std::numeric_limits<int>::min(), kFloatDefault, kStringDefault},
        {"int max", [](auto& s, auto& k) { s.SetInt(k, std::numeric_limits<int>::max()); },
         std::numeric_limits<int>::max(), kFloatDefault, kStringDefault},
        {"float", [](auto& s, auto& k) { s.SetFloat(k, 2.5f); }, kIntDefault, 2.5f, kStringDefault},
        {"float 0.1", [](auto& s, auto& k) { s.SetFloat(k, 0.1f); }, kIntDefault, 0.1f, kStringDefault},
        {"float max", [](auto& s, auto& k) { s.SetFloat(k, std::numeric_limits<float>::max()); }, kIntDefault,
         std::numeric_limits<float>::max(), kStringDefault},
        {"float integral", [](auto& s, auto& k) { s.SetFloat(k, 100.0f); }, kIntDefault, 100.0f, kStringDefault},
        {"string digits", [](auto& s, auto& k) { s.SetString(k, "12"); }, kIntDefault, kFloatDefault, "12"},
        {"string empty", [](auto& s, auto& k) { s.SetString(k, ""); }, kIntDefault, kFloatDefault, ""},
        {"string utf8", [](auto& s, auto& k) { s.SetString(k, "金币"); }, kIntDefault, kFloatDefault, "金币"},
        {"string with nul", [&](auto& s, auto& k) { s.SetString(k, nul); }, kIntDefault, kFloatDefault, nul},
    };
    for (const TypedCase& c : cases) {
        // A key of its own for each case, as all cases write to the same store.
        const std::string key = std::string("k ") + c.name;
        c.write(store(), key);
        EXPECT_EQ(store().GetInt(key, kIntDefault), c.asInt) << c.name;
        EXPECT_EQ(store().GetFloat(key, kFloatDefault), c.asFloat) << c.name;
        EXPECT_EQ(store().GetString(key, kStringDefault), c.asString) << c.name;
        EXPECT_TRUE(store().HasKey(key)) << c.name;
    }
}

TEST_P(PreferenceStoreBackends, AFloatThatIsNotFiniteIsRefusedAndTheOldValueStays) {
    // Gives the key a good value first, so the loop can tell a refused write from one that erased
    // it.
    ASSERT_TRUE(store().SetFloat("f", 2.5f));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        // Cleared for each value, so a count of 1 means exactly one message per refusal.
        platform::Log::Clear();
        EXPECT_FALSE(store().SetFloat("f", bad)) << bad;
        EXPECT_NE(store().lastError().find("not a finite number"), std::string::npos) << store().lastError();
        EXPECT_EQ(platform::Log::Count("\"f\""), 1u) << bad;
        EXPECT_EQ(store().GetFloat("f", kFloatDefault), 2.5f) << bad;
    }
    EXPECT_TRUE(store().SetFloat("f", 3.0f));
    EXPECT_TRUE(store().lastError().empty()) << "a write that works clears the last error";
}

TEST_P(PreferenceStoreBackends, AFloatOutsideTheRangeOfItsKeyReadsAsTheDefault) {
    // 3e9 is finite and therefore stored. The range belongs to the read, which leaves the stored
    // value alone, as the read without a range shows.
    store().SetFloat("energy", 3e9f);
    platform::Log::Clear();
    EXPECT_EQ(store().GetFloat("energy", 100.0f, 0.0f, 100.0f), 100.0f);
    EXPECT_EQ(platform::Log::Count("\"energy\" is outside 0..100"), 1u);
    EXPECT_EQ(store().GetFloat("energy", 100.0f), 3e9f) << "without a range every float reads back";
    // Zero is the lower end and differs from the default of 100, so a range that left out its ends
    // would show.
    store().SetFloat("energy", 0.0f);
    EXPECT_EQ(store().GetFloat("energy", 100.0f, 0.0f, 100.0f), 0.0f) << "the ends are inside";
}

TEST_P(PreferenceStoreBackends, MissingAndDeletedKeysYieldTheDefault) {
    EXPECT_FALSE(store().HasKey("absent"));
    EXPECT_EQ(store().GetInt("absent", kIntDefault), kIntDefault);
    EXPECT_EQ(store().GetFloat("absent", kFloatDefault), kFloatDefault);
    EXPECT_EQ(store().GetString("absent", kStringDefault), kStringDefault);

    store().SetInt("a", 1);
    store().SetFloat("b", 2.0f);
    store().SetString("c", "3");
    EXPECT_TRUE(store().DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store().DeleteKey("never there"));
    EXPECT_FALSE(store().HasKey("a"));
    EXPECT_EQ(store().GetInt("a", kIntDefault), kIntDefault);
    // Deleting one key must leave the others in place.
    EXPECT_TRUE(store().HasKey("b"));

    EXPECT_TRUE(store().DeleteAll());
    EXPECT_TRUE(store().Entries().empty());
    EXPECT_EQ(store().GetString("c", kStringDefault), kStringDefault);
}

TEST_P(PreferenceStoreBackends, KeysAreCaseSensitiveAndMayBeEmpty) {
    store().SetInt("Level1", 5);
    store().SetInt("level1", 6);
    store().SetInt("", 7);
    EXPECT_EQ(store().GetInt("Level1"), 5);
    EXPECT_EQ(store().GetInt("level1"), 6);
    // A third spelling that was never written, so it must match neither of the other two.
    EXPECT_EQ(store().GetInt("LEVEL1", kIntDefault), kIntDefault);
    EXPECT_EQ(store().GetInt(""), 7);
}

TEST_P(PreferenceStoreBackends, WritingAnotherTypeReplacesTheValueAndItsType) {
    store().SetInt("k", 3);
    store().SetString("k", "three");
    EXPECT_EQ(store().GetInt("k", kIntDefault), kIntDefault);
    EXPECT_EQ(store().GetString("k"), "three");
    store().SetFloat("k", 3.0f);
    EXPECT_EQ(store().GetString("k", kStringDefault), kStringDefault);
    EXPECT_EQ(store().GetFloat("k"), 3.0f);
    // Three writes of three types leave one entry: the key alone identifies a value, and its type
    // is replaced along with it.
    ASSERT_EQ(store().Entries().size(), 1u);
    EXPECT_EQ(store().Entries()[0].type, PreferenceType::Float);
}

TEST_P(PreferenceStoreBackends, EntriesListEveryValueAsTextInKeyOrder) {
    // Written as b, a, c, d, so the expected order a, b, c, d cannot come from the order of
    // writing.
    store().SetString("b", "金币");
    store().SetInt("a", -3);
    store().SetFloat("c", 0.1f);
    store().SetFloat("d", 50.0f);
    const std::vector<PreferenceEntry> entries = store().Entries();
    // Fatal, because the loop below indexes entries by the size of expected.
    ASSERT_EQ(entries.size(), 4u);
    const std::vector<std::tuple<std::string, PreferenceType, std::string>> expected = {
        {"a", PreferenceType::Int, "-3"},
        {"b", PreferenceType::String, "金币"},
        {"c", PreferenceType::Float, "0.1"},
        {"d", PreferenceType::Float, "50"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].key, std::get<0>(expected[i]));
        EXPECT_EQ(entries[i].type, std::get<1>(expected[i]));
        EXPECT_EQ(entries[i].value, std::get<2>(expected[i]));
    }
    EXPECT_EQ(platform::EnumName(PreferenceType::Float), "Float");
}

// The store stays open throughout, so the raw connection sees a value only if each call has
// committed it before returning.
TEST(PreferenceStoreFile, EachWriteIsVisibleToAnotherConnectionAtOnce) {
    TempDir dir;
    const auto path = dir / "prefs.db";
    auto store = OpenFile(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 10);
    EXPECT_EQ(RawSelectInt(path, "coins"), 10);
    store->SetInt("coins", 11);
    EXPECT_EQ(RawSelectInt(path, "coins"), 11);
    store->DeleteKey("coins");
    EXPECT_EQ(RawSelectInt(path, "coins"), std::nullopt);
}

// Another program holding the file for writing: the refusal names the store's file.
TEST(PreferenceStoreFile, AWriteRefusedWhileAnotherProgramHoldsTheFileNamesIt) {
    TempDir dir;
    const auto path = dir / "prefs.db";
    auto store = OpenFile(path);
    ASSERT_NE(store, nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock and holds it, so the store's next write cannot get it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->SetInt("alpha", 1));
    // Compared as a whole: file, key and SQLite's own text for a busy database must all be there.
    EXPECT_EQ(store->lastError(), "preference store \"" + path.string() + "\": writing \"alpha\" failed: database is locked");
    // Ends the transaction and gives up the lock. The same write then succeeds, so a refusal does
    // not leave the store unusable.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->SetInt("alpha", 1));
}

TEST(PreferenceStoreFile, ValuesSurviveReopeningAndTheJournalIsWal) {
    TempDir dir;
    // Neither folder exists yet, so Open has to create both levels.
    const auto path = dir / "nested" / "deeper" / "prefs.db";
    {
        // Closed at the end of this block, so the values read below come from the file and not
        // from the first store's memory.
        auto store = OpenFile(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->path(), path);
        store->SetInt("i", 12);
        store->SetFloat("f", 0.25f);
        store->SetString("s", "text");
    }
    auto store = OpenFile(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("i"), 12);
    EXPECT_EQ(store->GetFloat("f"), 0.25f);
    EXPECT_EQ(store->GetString("s"), "text");
    store.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // WAL mode is recorded in the database file itself, so a connection that never asked for it
    // still reports it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(PreferenceStoreFile, TamperedValuesFallBackToTheDefault) {
    TempDir dir;
    const auto path = dir / "prefs.db";
    { ASSERT_NE(OpenFile(path), nullptr); }
    // The second column is the type: 1 is int, 2 float, 3 string, and 9 is none of them.
    // 4294967296 is 2^32, which cut to 32 bits would read as 0. SQLite reads 1e999 as infinity,
    // while 1e39 is a finite double above the largest float, about 3.4e38.
    RawExec(path,
            "INSERT INTO prefs VALUES ('text as int', 1, 'abc'), ('too big', 1, 4294967296),"
            " ('blob as string', 3, x'00ff'), ('text as float', 2, 'x'), ('unknown type', 9, 5),"
            " ('nan float', 2, NULL), ('inf float', 2, 1e999), ('minus inf float', 2, -1e999),"
            " ('beyond float', 2, 1e39), ('far beyond float', 2, -3e300)");
    auto store = OpenFile(path);
    ASSERT_NE(store, nullptr);
    struct Case {
        const char* key;
        std::function<bool(PreferenceStore&)> readsDefault;
    };
    // The last case also passes a range, which -3e300 misses too, and must still log only one
    // message.
    const std::vector<Case> cases = {
        {"text as int", [](auto& s) { return s.GetInt("text as int", kIntDefault) == kIntDefault; }},
        {"too big", [](auto& s) { return s.GetInt("too big", kIntDefault) == kIntDefault; }},
        {"blob as string", [](auto& s) { return s.GetString("blob as string", kStringDefault) == kStringDefault; }},
        {"text as float", [](auto& s) { return s.GetFloat("text as float", kFloatDefault) == kFloatDefault; }},
        {"nan float", [](auto& s) { return s.GetFloat("nan float", kFloatDefault) == kFloatDefault; }},
        {"inf float", [](auto& s) { return s.GetFloat("inf float", kFloatDefault) == kFloatDefault; }},
        {"minus inf float", [](auto& s) { return s.GetFloat("minus inf float", kFloatDefault) == kFloatDefault; }},
        {"beyond float", [](auto& s) { return s.GetFloat("beyond float", kFloatDefault) == kFloatDefault; }},
        {"far beyond float",
         [](auto& s) { return s.GetFloat("far beyond float", kFloatDefault, -1e9f, 1e9f) == kFloatDefault; }},
    };
    for (const Case& c : cases) {
        // Needed for the count below, because some keys contain others: "inf float" is also part
        // of "minus inf float".
        platform::Log::Clear();
        EXPECT_TRUE(c.readsDefault(*store)) << c.key;
        EXPECT_EQ(platform::Log::Count(c.key), 1u) << c.key;
        EXPECT_TRUE(store->HasKey(c.key)) << "a value it could not read is never removed: " << c.key;
    }
    // A type number the store does not know matches no getter, so both reads give their defaults.
    EXPECT_EQ(store->GetInt("unknown type", kIntDefault), kIntDefault);
    EXPECT_EQ(store->GetFloat("unknown type", kFloatDefault), kFloatDefault);

    // Listed as stored, so the dump shows what is really there.
    std::map<std::string, std::string> listed;
    for (const PreferenceEntry& e : store->Entries()) listed[e.key] = e.value;
    // The row holds NULL, which is listed as "nan".
    EXPECT_EQ(listed["nan float"], "nan");
    EXPECT_EQ(listed["inf float"], "inf");
    EXPECT_EQ(listed["beyond float"], "1e+39");
}

TEST(PreferenceStoreFile, ForeignFilesAreRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    // The 16 bytes every SQLite 3 file begins with: 15 characters and a closing NUL, which is left
    // over from the fill.
    std::string header(16, '\0');
    header.replace(0, 15, "SQLite format 3");
    // Runs from files that are not SQLite at all, through damaged ones that start with the right
    // 16 bytes, to sound databases with foreign tables or a foreign application id. The last case
    // has a table named prefs, so the name of the table alone must not be enough to accept a file.
    const std::vector<Case> cases = {
        {"text file", [](auto& p) { testsupport::WriteBytes(p, "coins=50\n"); }, "not a SQLite database"},
        {"image", [](auto& p) { testsupport::WriteBytes(p, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x')); },
         "not a SQLite database"},
        {"truncated header", [&](auto& p) { testsupport::WriteBytes(p, header + std::string(40, '\0')); },
         "cut short"},
        {"header then garbage", [&](auto& p) { testsupport::WriteBytes(p, header + std::string(4080, '\xff')); },
         "not a whole SQLite database"},
        {"database with other tables",
         [](auto& p) { RawExec(p, "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('a')"); }, "users"},
        {"database of another program", [](auto& p) { RawExec(p, "PRAGMA application_id = 1234"); },
         "another program"},
        {"database with a prefs table of another program",
         [](auto& p) { RawExec(p, "PRAGMA application_id = 77; CREATE TABLE prefs (key TEXT)"); },
         "another program"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto path = dir / "prefs.db";
        c.make(path);
        // Taken before Open, to be compared byte for byte afterwards.
        const std::string before = testsupport::ReadBytes(path);
        // Makes sure the case really wrote a file, as Open would have nothing to refuse otherwise.
        ASSERT_FALSE(before.empty()) << c.name;

        auto opened = PreferenceStore::Open(path);
        EXPECT_FALSE(opened) << c.name;
        EXPECT_NE(opened.error.find(path.string()), std::string::npos) << c.name << ": " << opened.error;
        EXPECT_NE(opened.error.find(c.reason), std::string::npos) << c.name << ": " << opened.error;
        EXPECT_EQ(testsupport::ReadBytes(path), before) << c.name;
        // A -wal file beside the database would mean that Open had begun to work on it in WAL mode
        // before refusing.
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db-wal")) << c.name;
    }
}

TEST(PreferenceStoreFile, UnusablePathsFailWithTheReason) {
    struct Case {
        const char* name;
        // Puts the obstacle into the folder and returns the path to open.
        std::function<std::filesystem::path(const TempDir&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a directory",
         [](const TempDir& d) {
             std::filesystem::create_directory(d / "prefs.db");
             return d / "prefs.db";
         },
         "directory"},
        {"folder blocked by a file",
         [](const TempDir& d) {
             testsupport::WriteBytes(d / "blocker", "x");
             return d / "blocker" / "prefs.db";
         },
         "folder"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto path = c.make(dir);
        auto opened = PreferenceStore::Open(path);
        EXPECT_FALSE(opened) << c.name;
        EXPECT_NE(opened.error.find(path.string()), std::string::npos) << c.name << ": " << opened.error;
        EXPECT_NE(opened.error.find(c.reason), std::string::npos) << c.name << ": " << opened.error;
    }
    // SQLite itself takes an empty name as a request for a temporary database, so the store has to
    // refuse it.
    EXPECT_FALSE(PreferenceStore::Open(""));
}

TEST(PreferenceStoreFile, AnUnreadableFileIsRefusedUntouched) {
    // Root can read the file whatever its permissions, so Open would not fail in the way tested
    // here.
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    TempDir dir;
    const auto path = dir / "prefs.db";
    testsupport::WriteBytes(path, "secret");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    auto opened = PreferenceStore::Open(path);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("cannot read"), std::string::npos) << opened.error;
    // Gives back read access, so that the test itself can compare the content.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(testsupport::ReadBytes(path), "secret");
}

// Sets an environment variable for the length of a scope and puts the old state back at its end. A
// null value unsets the variable, which is not the same as setting it to an empty string.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may become invalid when
        // the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The callers here pass
    // literals.
    const char* name_;
    // Empty when the variable was not set, so the destructor knows to unset it and not to set it
    // to "".
    std::optional<std::string> old_;
};

TEST(PreferenceStoreFile, TheDefaultPathFollowsTheUsersDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path. Unset, empty or relative, it gives
    // way to .local/share under HOME, and with neither variable set the path is empty.
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/pupil", "/data/xdg/pranklore/prefs.db"},
        {nullptr, "/home/pupil", "/home/pupil/.local/share/pranklore/prefs.db"},
        {"", "/home/pupil", "/home/pupil/.local/share/pranklore/prefs.db"},
        {"relative/dir", "/home/pupil", "/home/pupil/.local/share/pranklore/prefs.db"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both objects end with each round of the loop, so every case starts from the real
        // environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PreferenceStore::DefaultPath().string(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(PreferenceStoreCurrent, WithoutAnInstalledStoreAnInMemoryStoreStandsInWithOneWarning) {
    PreferenceStore::SetCurrent(nullptr);
    auto mine = PreferenceStore::OpenInMemory();
    PreferenceStore::SetCurrent(mine.get());  // drops any stand-in left by an earlier case
    PreferenceStore::SetCurrent(nullptr);
    platform::Log::Clear();

    PreferenceStore& standIn = PreferenceStore::Current();
    EXPECT_EQ(PreferenceStore::Installed(), nullptr);
    EXPECT_TRUE(standIn.path().empty());
    standIn.SetInt("k", 4);
    EXPECT_EQ(&PreferenceStore::Current(), &standIn);
    EXPECT_EQ(PreferenceStore::Current().GetInt("k"), 4);
    // Current() has been called three times by now, yet only the first call may warn.
    ASSERT_EQ(platform::Log::Lines().size(), 1u);
    EXPECT_EQ(platform::Log::Lines()[0].level, platform::LogLevel::Warning);

    PreferenceStore::SetCurrent(mine.get());
    EXPECT_EQ(&PreferenceStore::Current(), mine.get());
    EXPECT_EQ(PreferenceStore::Current().GetInt("k", kIntDefault), kIntDefault);

    // A store destroyed while installed uninstalls itself instead of dangling.
    mine.reset();
    EXPECT_EQ(PreferenceStore::Installed(), nullptr);
    PreferenceStore::SetCurrent(nullptr);
}

// The child writes numbered keys and reports each write whose call returned; the parent kills
// it part-way and every reported key must be in the file.
TEST(PreferenceStoreDurability, EveryReturnedWriteSurvivesSigkill) {
    TempDir dir;
    const auto path = dir / "prefs.db";
    // Reports travel from the child, which writes to fds[1], to the parent, which reads from
    // fds[0].
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        // Opened after the fork, because an SQLite connection must not be carried across one.
        auto opened = PreferenceStore::Open(path);
        // _exit ends the child without running the test program's exit handlers. The codes 2, 3
        // and 4 tell a failed open, write or report apart, and the parent prints the code if the
        // child was not killed.
        if (!opened) ::_exit(2);
        // Far more writes than the parent waits for, so that the kill finds the child still at
        // work.
        for (std::int32_t i = 0; i < 10'000'000; ++i) {
            if (!opened.store->SetInt("key" + std::to_string(i), i)) ::_exit(3);
            // Sent only after SetInt has returned, so a number in the pipe stands for a write the
            // store has confirmed.
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(fds[1]);

    // Reads one whole number and returns false at the end of the pipe. That end comes only when
    // every write end is closed, which is why the parent closes its own copy first; the child's
    // copy closes when it dies.
    auto readReport = [&](std::int32_t& value) {
        std::size_t got = 0;
        auto* bytes = reinterpret_cast<char*>(&value);
        // read may deliver fewer bytes than asked for, so the parts are gathered until the number
        // is complete.
        while (got < sizeof value) {
            const ssize_t n = ::read(fds[0], bytes + got, sizeof value - got);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    };
    // Stays -1 if no report arrives, which the check for at least 2000 then catches.
    std::int32_t last = -1;
    std::int32_t value = 0;
    while (last < 2000 && readReport(value)) last = value;
    ::kill(pid, SIGKILL);
    // Reports already in the pipe were written before the kill; they count too.
    while (readReport(value)) last = value;
    ::close(fds[0]);
    int status = 0;
    // Waits for the child to be gone, so it no longer holds the database when the file is opened
    // again.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Shows that the child got far enough for the count below to mean something.
    ASSERT_GE(last, 2000);

    auto store = OpenFile(path);
    ASSERT_NE(store, nullptr);
    int missing = 0;
    // The keys run from 0 without gaps, so the last number reported stands for all before it. The
    // default of -1 matches no index, so a lost key is counted. The child may have stored one more
    // key than it reported, which is not an error and is not checked.
    for (std::int32_t i = 0; i <= last; ++i)
        if (store->GetInt("key" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
}

}  // namespace
