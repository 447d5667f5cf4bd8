/*
 * Checks how a clip list is read from JSON and from a content folder, and how its mistakes are
 * reported. Loading collects errors in a vector the caller passes in instead of failing the whole
 * list, so a bad entry is left out while its neighbours stay usable. The folder tests write a
 * small project to a temporary directory and open it as content, then validate it, build a world
 * on it or read its clip list directly.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Validate.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

std::string DescribeClipErrors(const std::vector<LoadError>& errors) {
    std::string out;
    for (const LoadError& e : errors) out += "\n  " + e.ToString();
    return out;
}

TEST(AudioClipList, ErrorsNameTheFileAndTheEntrysFieldAndGoodEntriesStay) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // Each case holds exactly one mistake, because the loop expects a single error. For the
    // repeated name the first entry wins: Good keeps length 1, not 2.
    const Case cases[] = {
        {R"({"Beep": 1})", "", "a list of {\"name\", \"length\"}"},
        {R"([{"name": "Good", "length": 1}, {"name": "Beep"}])", "[1].length", "above 0"},
        {R"([{"name": "Good", "length": 1}, {"name": "Beep", "length": -2}])", "[1].length", "above 0"},
        {R"([{"name": "Good", "length": 1}, {"name": "Beep", "length": "1"}])", "[1].length", "expected a number"},
        {R"([{"name": "Good", "length": 1}, {"length": 1}])", "[1].name", "needs a name"},
        {R"([{"name": "Good", "length": 1}, {"name": "Good", "length": 2}])", "[1].name", "a second clip named 'Good'"},
        {R"([{"name": "Good", "length": 1}, {"name": "Beep", "length": 1, "loud": true}])", "[1].loud", "unknown field"},
        {R"([{"name": "Good", "length": 1}, 3])", "[1]", "expected an object"},
    };
    for (const Case& c : cases) {
        std::vector<LoadError> errors;
        const AudioClipLibrary clips = AudioClipLibrary::FromJson(Json::parse(c.json), "clips.json", errors);
        ASSERT_EQ(errors.size(), 1u) << c.json << DescribeClipErrors(errors);
        EXPECT_EQ(errors[0].file, "clips.json");
        EXPECT_EQ(errors[0].field, c.field) << c.json;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        // An empty field means the document itself was refused, as when it is an object instead of
        // a list. There are no entries to look up then.
        if (errors[0].field != std::string()) {
            EXPECT_EQ(clips.Length("Good"), 1.0f) << c.json;
            EXPECT_FALSE(clips.Has("Beep")) << c.json;
        }
    }
}

TEST(AudioClipList, TheContentFolderListsItsClipsAndValidationReportsWhatIsWrong) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "audio");
    std::filesystem::create_directories(dir / "scenes");
    testsupport::WriteBytes(dir / "project.json", R"({"scenes": ["Stage"], "firstScene": "Stage"})");
    // Thud has no length, which gives the first of the two expected errors; the scene's use of
    // Whisper, a clip the list lacks, gives the second.
    testsupport::WriteBytes(dir / "audio" / "clips.json", R"([{"name": "Scream", "length": 1.25}, {"name": "Thud"}])");
    testsupport::WriteBytes(dir / "scenes" / "Stage.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "AudioSource", "clip": "Scream", "playOnAwake": false}]},
        {"name": "Lost", "components": [{"type": "AudioSource", "clip": "Whisper"}]}]})");

    std::vector<LoadError> openErrors;
    auto content = Content::Open(dir.path(), openErrors);
    ASSERT_NE(content, nullptr) << DescribeClipErrors(openErrors);
    const ValidationReport report = ValidateContent(content);
    ASSERT_EQ(report.errors.size(), 2u) << DescribeClipErrors(report.errors);
    EXPECT_EQ(report.errors[0].file, (dir / "audio" / "clips.json").string());
    EXPECT_EQ(report.errors[0].field, "[1].length");
    EXPECT_EQ(report.errors[1].field, "AudioSource.clip");
    EXPECT_NE(report.errors[1].message.find("no audio clip named 'Whisper'"), std::string::npos);

    World world(content);
    EXPECT_EQ(ClipLength({"Scream"}), 1.25f);
    // Thud was refused for its lack of a length, so its length reads as 0 while Scream keeps 1.25.
    EXPECT_EQ(ClipLength({"Thud"}), 0.0f);
}

TEST(AudioClipList, AContentFolderWithoutAClipListHasNoClipsAndNoErrors) {
    testsupport::TempDir dir;
    // An empty project object and no audio folder: an absent list counts as empty, not as a
    // mistake.
    testsupport::WriteBytes(dir / "project.json", R"({})");
    std::vector<LoadError> errors;
    auto content = Content::Open(dir.path(), errors);
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(AudioClipLibrary::FromContent(*content, errors).Names().empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
