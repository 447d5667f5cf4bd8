/*
 * Checks the JSON helpers, which report failure through an empty result or false plus an optional
 * error text, not through exceptions. Text is parsed and dumped in memory first, then written to
 * and read from files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/Json.h"
#include "support/TempDir.h"

namespace {

using platform::Json;

TEST(Json, ParsingReportsErrorsInsteadOfThrowing) {
    struct Case {
        const char* text;
        bool ok;
    };
    const std::vector<Case> cases = {
        {R"({"a":[1,2,{"b":"金币"}]})", true},
        {"[]", true},
        {"3", true},
        {"", false},
        {"{", false},
        {R"({"a":1,})", false},
        {"[1 2]", false},
        {"{} trailing", false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a text left by an earlier failure cannot pass for this one.
        std::string error;
        const auto value = platform::ParseJson(c.text, &error);
        EXPECT_EQ(value.has_value(), c.ok) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
    }
    EXPECT_FALSE(platform::ParseJson("nope").has_value());  // no error slot is fine too
}

TEST(Json, DumpNeverThrowsOnInvalidUtf8) {
    // The byte 0xff occurs nowhere in valid UTF-8. Only the readable part of the name is checked,
    // not what replaces the byte.
    Json j = {{"name", std::string("bad\xff")}};
    const std::string text = platform::DumpJson(j);
    EXPECT_NE(text.find("bad"), std::string::npos);
    EXPECT_EQ(platform::DumpJson(Json::array({1, 2})), "[1,2]");
}

TEST(Json, FilesRoundTripAndErrorsNameTheFile) {
    testsupport::TempDir dir;
    // The folder "sub" does not exist yet, so the write has to create it.
    const auto path = dir / "sub" / "data.json";
    const Json value = {{"doors", {"Front", "Back"}}, {"count", 2}};
    std::string error;
    ASSERT_TRUE(platform::WriteJsonFile(path, value, &error)) << error;
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "data.json.tmp"));
    EXPECT_EQ(platform::ReadJsonFile(path, &error), value);

    EXPECT_FALSE(platform::ReadJsonFile(dir / "missing.json", &error).has_value());
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

    testsupport::WriteBytes(dir / "broken.json", "{\"a\":");
    EXPECT_FALSE(platform::ReadJsonFile(dir / "broken.json", &error).has_value());
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;

    // A regular file where a folder is needed makes the write fail.
    testsupport::WriteBytes(dir / "blocker", "x");
    EXPECT_FALSE(platform::WriteJsonFile(dir / "blocker" / "x.json", value, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
