// The quick content reader against the general JSON parser: what it takes it reads to the very
// same value, and what it leaves (faults, \u escapes, numbers past a double) it leaves whole.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/Content.h"
#include "platform/core/JsonReader.h"

using namespace platform;

namespace {

/// Equal values of equal kinds: 1, 1u and 1.0 compare equal as JSON but are read differently.
bool SameValue(const Json& a, const Json& b) {
    // The kind is compared first because the JSON library's own equality converts between number
    // kinds, which would hide a reader that stored 1 as a double.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Walks both objects in step, which is enough because equal objects of one type iterate
        // their keys in the same order. The size check above keeps `ib` from running past its end.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !SameValue(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    // -0.0 == 0.0 holds for doubles, so the sign bit is compared as well to tell "-0.0" from
    // "0.0".
    if (a.is_number_float()) return a.get<double>() == b.get<double>() && std::signbit(a.get<double>()) == std::signbit(b.get<double>());
    return a == b;
}

// The last argument turns exceptions off: a fault gives a discarded value, which the caller has to
// test for.
Json General(const std::string& text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

TEST(PlainJsonReader, ReadsWhatTheGeneralParserReadsToTheSameValue) {
    // The long integers sit on the edges of the 64-bit kinds: 18446744073709551615 still fits
    // unsigned, one more has to become a double, and likewise for -9223372036854775808 and one
    // less. The repeated key "a" checks that both readers keep the same one of the two values.
    const char* cases[] = {
        "{}", "[]", "null", "true", "false", "0", "-0", "7", "-7", "0.5", "-0.0", "1e3", "1E-3", "2.5e+2",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "9223372036854775808", "123456789012345678901234567890", "0.1", "3.14159265358979323846",
        R"("")", R"("plain")", R"("q\"b\\s\/b\bf\fn\nr\rt\t")", "\"\xE4\xBD\xA0\xE5\xA5\xBD\"", "\"\xC2\xA9 \xF0\x9F\x98\x80\"",
        "\"\x7F\"", " \t\r\n[1 , 2 ,\n3] \n",
        R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}, "a": 2})",
        R"({"objects": [{"name": "Camera", "transform": {"position": [0, 1.5, -10]}, "components": [{"type": "Camera"}]}]})",
    };
    for (const char* text : cases) {
        Json quick;
        ASSERT_TRUE(ReadPlainJson(text, kMaxJsonDepth, quick)) << text;
        const Json general = General(text);
        ASSERT_FALSE(general.is_discarded()) << text;
        EXPECT_TRUE(SameValue(quick, general)) << text << ": " << quick.dump() << " vs " << general.dump();
    }
}

TEST(PlainJsonReader, LeavesFaultsAndRareFormsToTheGeneralParser) {
    const std::string tooDeep(1025, '[');
    // The byte strings are malformed UTF-8: an overlong form (C0 AF), a surrogate (ED A0 80), a
    // code point past U+10FFFF (F4 90 80 80) and a cut-off sequence. 1e400 overflows a double and
    // 1e-400 underflows it, so both are left alone too.
    const char* cases[] = {
        "", " ", "[", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "{a: 1}", "01", "1.", ".5", "-", "+1", "1e", "1e+",
        "[1] x", "tru", "nul", "\"open", "\"tab\there\"", "\"\\x\"", "\"\\u0041\"", "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE4\xBD\"", "\xEF\xBB\xBF{}", "1e400", "-1e400", "1e-400",
        "// note\n{}", tooDeep.c_str(),
    };
    for (const char* text : cases) {
        // Starts from a recognizable value so that a reader which fails halfway and leaves a
        // partial result behind is caught.
        Json quick = "untouched";
        EXPECT_FALSE(ReadPlainJson(text, kMaxJsonDepth, quick)) << text;
        EXPECT_EQ(quick, "untouched") << text;
    }
    // Left to it, the general parser still reads the rare forms and refuses the faults.
    std::string problem;
    EXPECT_EQ(ParseContentJson("\"\\u0041\"", problem), Json("A"));
    EXPECT_EQ(ParseContentJson("\xEF\xBB\xBF[1]", problem), Json::array({1}));
    // Too small for a double, the number comes out as zero here and not as an error.
    EXPECT_EQ(ParseContentJson("1e-400", problem), Json(0.0));
    EXPECT_FALSE(ParseContentJson("[1,]", problem));
    EXPECT_EQ(problem, "not valid JSON");
}

TEST(PlainJsonReader, NestsAtMostTheDepthItIsGiven) {
    // Gives `depth` arrays inside one another, so nested(3) is "[[[]]]".
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Json out;
    EXPECT_TRUE(ReadPlainJson(nested(3), 3, out));
    EXPECT_FALSE(ReadPlainJson(nested(4), 3, out));
    EXPECT_TRUE(ReadPlainJson(R"({"a": {"b": [1]}})", 3, out));
    // Objects and arrays count alike: two objects and two arrays make four levels, one over the
    // limit of 3.
    EXPECT_FALSE(ReadPlainJson(R"({"a": {"b": [[1]]}})", 3, out));
}

// Every shipped content file is read the quick way, to the value the general parser makes.
TEST(PlainJsonReader, ReadsEveryShippedContentFile) {
    const std::filesystem::path root = std::filesystem::path(PRANKLORE_CONTENT_DIR);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string problem;
        const auto text = ReadContentFile(entry.path(), problem);
        // Has to stop the test on failure, since `*text` is dereferenced below.
        ASSERT_TRUE(text) << entry.path() << ": " << problem;
        Json quick;
        ASSERT_TRUE(ReadPlainJson(*text, kMaxJsonDepth, quick)) << entry.path();
        EXPECT_TRUE(SameValue(quick, General(*text))) << entry.path();
        ++files;
    }
    // Without a count, an empty content directory would let the loop pass having compared nothing.
    EXPECT_GT(files, 100);
}

}  // namespace
