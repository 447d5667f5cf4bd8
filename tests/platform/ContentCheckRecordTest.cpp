// The record of content found sound: a fingerprint that follows every byte and name of the
// folder, and a small file that keeps the latest of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Content.h"
#include "platform/core/ContentCheckRecord.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

struct ContentFolder {
    // Must be declared before root, which is initialised from it. The content lies one level below
    // the temporary folder, which leaves room beside it for files that are not content.
    testsupport::TempDir temp;
    fs::path root = temp.path() / "content";

    ContentFolder() {
        Write("project.json", R"({"scenes": ["One"], "firstScene": "One"})");
        Write("scenes/One.json", R"({"objects": [{"name": "Camera"}]})");
        Write("Resources/Props/Box.json", R"({"object": {"name": "Box"}})");
    }
    // Creates missing parent folders and replaces a file that is already there. Binary mode keeps
    // the bytes exactly as given.
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary | std::ios::trunc) << text;
    }
    // Opens the folder anew on each call, so the result describes the files as they are now and
    // not as an earlier Content found them. A folder that does not open gives no fingerprint
    // either.
    std::optional<std::string> Fingerprint() const {
        std::vector<LoadError> errors;
        auto content = Content::Open(root, errors);
        return content ? ContentCheckRecord::Fingerprint(*content) : std::nullopt;
    }
};

TEST(ContentCheckRecord, TheFingerprintFollowsEveryChangeToTheFolder) {
    ContentFolder folder;
    const auto first = folder.Fingerprint();
    ASSERT_TRUE(first);
    EXPECT_EQ(folder.Fingerprint(), first) << "the same files, the same fingerprint";

    // Turning Box into Boy keeps the file's length, so the bytes themselves have to count. The
    // rename and the move leave the bytes alone, so the name and the folder have to count too, and
    // the last change adds a folder without adding a file.
    const std::pair<const char*, std::function<void(ContentFolder&)>> changes[] = {
        {"a byte of a template", [](ContentFolder& f) { f.Write("Resources/Props/Box.json", R"({"object": {"name": "Boy"}})"); }},
        {"a new file", [](ContentFolder& f) { f.Write("Resources/Props/Cup.json", R"({"object": {"name": "Cup"}})"); }},
        {"a renamed file",
         [](ContentFolder& f) { fs::rename(f.root / "Resources/Props/Box.json", f.root / "Resources/Props/Bo.json"); }},
        {"a file moved to another folder",
         [](ContentFolder& f) {
             fs::create_directories(f.root / "Resources/Other");
             fs::rename(f.root / "Resources/Props/Box.json", f.root / "Resources/Other/Box.json");
         }},
        {"an empty folder", [](ContentFolder& f) { fs::create_directories(f.root / "Resources/Empty"); }},
    };
    for (const auto& [what, change] : changes) {
        ContentFolder changed;
        ASSERT_TRUE(changed.Fingerprint());
        // Compared with the same folder's own earlier fingerprint, so the one difference between
        // the two is the change just made.
        const auto before = changed.Fingerprint();
        change(changed);
        const auto after = changed.Fingerprint();
        ASSERT_TRUE(after) << what;
        EXPECT_NE(after, before) << what;
    }
}

TEST(ContentCheckRecord, ContentThatCannotBeFingerprintedForSureHasNone) {
    EXPECT_FALSE(ContentCheckRecord::Fingerprint(*Content::InMemory())) << "no folder";
    ContentFolder linked;
    fs::create_directory_symlink(linked.root / "Resources/Props", linked.root / "Resources/Linked");
    EXPECT_FALSE(linked.Fingerprint()) << "a link to a folder";

    // A link to a file is read through: its target's bytes count.
    ContentFolder fileLink;
    // The target lies outside the content folder, so rewriting it can alter the fingerprint only
    // through the link.
    const fs::path outside = fileLink.temp.path() / "outside.json";
    std::ofstream(outside) << R"({"object": {"name": "Out"}})";
    fs::create_symlink(outside, fileLink.root / "Resources/Props/Out.json");
    const auto before = fileLink.Fingerprint();
    ASSERT_TRUE(before);
    std::ofstream(outside, std::ios::trunc) << R"({"object": {"name": "Changed"}})";
    EXPECT_NE(fileLink.Fingerprint(), before);
}

TEST(ContentCheckRecord, TheRecordKeepsTheLatestFingerprints) {
    testsupport::TempDir temp;
    // Nothing has created the cache folder yet: Holds has to answer false without a file, and the
    // first Add has to make the folder.
    const ContentCheckRecord record(temp.path() / "cache" / "checked-content");
    EXPECT_FALSE(record.Holds("a"));
    record.Add("a");
    EXPECT_TRUE(record.Holds("a"));
    EXPECT_FALSE(record.Holds("b"));
    // With these, 41 fingerprints have been added. The last 32 of them are f8 to f39, and f8 must
    // still be held, while the very first, a, must be gone.
    for (int i = 0; i < 40; ++i) record.Add("f" + std::to_string(i));
    EXPECT_FALSE(record.Holds("a")) << "the oldest make way";
    EXPECT_TRUE(record.Holds("f39"));
    EXPECT_TRUE(record.Holds("f8"));

    // Another program's file, or none to be had, holds nothing and is not taken for a record.
    std::ofstream(temp.path() / "other") << "f39\n";
    EXPECT_FALSE(ContentCheckRecord(temp.path() / "other").Holds("f39"));
    // The parent of this path is a regular file, so no folder or record can be made there. Add
    // must put up with that without throwing, and Holds then finds nothing.
    const ContentCheckRecord nowhere(temp.path() / "other" / "below-a-file");
    nowhere.Add("x");
    EXPECT_FALSE(nowhere.Holds("x"));
    EXPECT_FALSE(ContentCheckRecord({}).Holds(""));
}

}  // namespace
