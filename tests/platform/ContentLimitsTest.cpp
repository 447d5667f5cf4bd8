// The loader's limits: numbers a float cannot hold, nesting without end, paths out of the
// content folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/net/NetProfile.h"
#include "platform/sdk/AdNetwork.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "TestComponents.h"

using namespace platform;

namespace {

std::string ErrorsOf(const std::vector<LoadError>& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.ToString() + "\n";
    return out;
}

// Scene loads and template copies take no error list in these tests, so their reasons are read
// from the log. It may still hold lines of an earlier load, which is why a test clears it between
// two loads.
std::string LoggedErrors() {
    std::string out;
    for (const auto& line : Log::Lines())
        if (line.level == LogLevel::Error) out += line.text + "\n";
    return out;
}

TEST(ContentNumbers, OnlyNumbersAFloatHoldsAreRead) {
    struct Case {
        const char* fields;
        bool ok;
        const char* error;
    };
    // The largest float is about 3.4028e38, so 3.4e38 fits and 1e39 does not, on either side of
    // zero. For integers the form counts as well as the size: 1e10 is a whole number, but its
    // exponent makes it a floating-point value in JSON. 18446744073709551615 is 2^64 - 1, which
    // still parses as an unsigned integer and fails on range alone, while -2147483648 is the
    // lowest 32-bit value and passes. The mask is above 4294967295, the highest 32-bit number.
    const Case cases[] = {
        {R"("ratio": 3.4e38)", true, ""},
        {R"("ratio": -3.4e38)", true, ""},
        {R"("ratio": 1e-50)", true, ""},  // an underflow to 0 harms nothing
        {R"("ratio": 1e39)", false, "field 'Recorder.ratio': 1e+39 is beyond the range of a float"},
        {R"("ratio": -1e308)", false, "field 'Recorder.ratio': -1e+308 is beyond the range of a float"},
        {R"("offset": [0, 0, 1e39])", false, "field 'Recorder.offset[2]': 1e+39 is beyond the range of a float"},
        {R"("number": 1e10)", false, "field 'Recorder.number': expected an integer"},
        {R"("number": 18446744073709551615)", false, "field 'Recorder.number': integer out of range"},
        {R"("number": -2147483648)", true, ""},
        {R"("mask": 99999999999)", false, "field 'Recorder.mask': a layer mask is a 32-bit number"},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        const std::string scene =
            std::string(R"({"objects": [{"name": "Hub", "components": [{"type": "Recorder", )") + c.fields + "}]}]}";
        std::vector<LoadError> errors;
        const auto roots = w->BuildObjects(Json::parse(scene)["objects"], "One.json", errors);
        EXPECT_EQ(errors.empty(), c.ok) << c.fields << "\n" << ErrorsOf(errors);
        if (c.ok) {
            ASSERT_EQ(roots.size(), 1u);
        } else {
            EXPECT_NE(ErrorsOf(errors).find(c.error), std::string::npos) << ErrorsOf(errors);
        }
        // Runs for both outcomes: whatever objects the build hands back, none may carry an
        // infinite or undefined ratio.
        for (GameObject* r : roots) EXPECT_TRUE(std::isfinite(r->GetComponent<Recorder>()->ratio));
    }
}

TEST(ContentNumbers, TransformsOutOfRangeAreErrorsOfTheirField) {
    testing_support::TestWorld w;
    std::vector<LoadError> errors;
    // One build holds four faulty objects, and all four must be reported, so it may not stop at
    // the first. The index in a field's name is the place in the array: 1e39 is the second number
    // of the position, hence position[1]. The layer is 2^32, which would become 0 if it were cut
    // to 32 bits before the check.
    w->BuildObjects(Json::parse(R"([{"name": "A", "transform": {"position": [1.5, 1e39, -10.3]}},
                                    {"name": "B", "transform": {"rotation": [0, -1e39, 0]}},
                                    {"name": "C", "transform": {"scale": [1e300, 1, 1]}},
                                    {"name": "D", "layer": 4294967296}])"),
                    "Level.json", errors);
    const std::string text = ErrorsOf(errors);
    EXPECT_NE(text.find("Level.json: object 'A': field 'transform.position[1]': 1e+39 is beyond"), std::string::npos) << text;
    EXPECT_NE(text.find("object 'B': field 'transform.rotation[1]': -1e+39 is beyond"), std::string::npos) << text;
    EXPECT_NE(text.find("object 'C': field 'transform.scale[0]': 1e+300 is beyond"), std::string::npos) << text;
    EXPECT_NE(text.find("object 'D': field 'layer': unknown layer 4294967296"), std::string::npos) << text;
}

// Builds valid JSON of exactly this depth: Nested(2) is [[]].
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(ContentNesting, JsonNestsAtMostTheLimitAndDeeperTextIsNeverBuilt) {
    std::string problem;
    EXPECT_TRUE(ParseContentJson(Nested(kMaxJsonDepth), problem)) << problem;
    // The limit itself is allowed, so 1024 levels parse and 1025 are refused.
    EXPECT_FALSE(ParseContentJson(Nested(kMaxJsonDepth + 1), problem));
    EXPECT_NE(problem.find("nest deeper than 1024 levels"), std::string::npos) << problem;
    // Deep enough to exhaust the stack of any recursive walk.
    problem.clear();
    // The text was emptied beforehand, so the message found next cannot be left over from the
    // previous call.
    EXPECT_FALSE(ParseContentJson(Nested(2'000'000), problem));
    EXPECT_NE(problem.find("nest deeper"), std::string::npos) << problem;
    // Shallow but unbalanced text is a plain syntax error. Its message replaces the earlier one
    // instead of being added to it, as the exact comparison shows.
    EXPECT_FALSE(ParseContentJson("[[1, 2]", problem));
    EXPECT_EQ(problem, "not valid JSON");
}

// Brackets inside texts are no nesting; text past the limit that is broken anyway says so.
TEST(ContentNesting, OnlyBracketsOutsideTextsCountTowardTheLimit) {
    std::string problem;
    const std::string brackets(5000, '[');
    // The first string holds 5000 brackets, far more than the limit. The second begins with an
    // escaped quote, which does not end it, so the braces after it are still text.
    EXPECT_TRUE(ParseContentJson("[\"" + brackets + "\", \"\\\"{{{{\"]", problem)) << problem;
    // Without its last character the text has 1025 opening and 1024 closing brackets. It is both
    // too deep and unbalanced, and the syntax error is the one to be reported.
    std::string broken = Nested(kMaxJsonDepth + 1);
    broken.pop_back();
    EXPECT_FALSE(ParseContentJson(broken, problem));
    EXPECT_EQ(problem, "not valid JSON");
}

// Only regular files are read, so nothing waits on a pipe or reads a device without end; each
// reader names the file and what it is.
TEST(ContentFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
    testsupport::TempDir dir;
    const std::filesystem::path pipe = dir / "pipe.json", folder = dir / "folder.json", big = dir / "big.json",
                                good = dir / "good.json";
    // Opening a pipe for reading normally blocks until a writer turns up. A reader that opened the
    // file before looking at its type would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    std::ofstream(good) << "[]";
    // Sparse: as long as the limit allows, plus one, without writing it.
    { std::ofstream(big) << "["; }
    // The limit is 64 MiB, or 67108864 bytes, so this file is a single byte too long.
    std::filesystem::resize_file(big, kMaxContentFileBytes + 1);

    struct Kind {
        std::filesystem::path file;
        std::string problem;  // "" when read
    };
    const std::vector<Kind> kinds = {
        {good, ""},
        {pipe, "is a named pipe, not a file; only regular files are read"},
        {folder, "is a folder, not a file; only regular files are read"},
        {"/dev/zero", "is a character device, not a file; only regular files are read"},
        {big, "holds 67108865 bytes; a content file holds at most 67108864"},
        {dir / "missing.json", "cannot read the file"},
    };
    using Reader = std::function<bool(const std::filesystem::path&, std::vector<LoadError>&)>;
    // The loaders return different types, so each is wrapped to answer only whether it gave a
    // value. That lets one loop put all three through the same files.
    const std::vector<std::pair<const char*, Reader>> readers = {
        {"input script", [](const auto& f, auto& e) { return InputScript::Load(f, e).has_value(); }},
        {"network profile", [](const auto& f, auto& e) { return net::NetProfile::Load(f, e).has_value(); }},
        {"device profile", [](const auto& f, auto& e) { return sdk::AdDeviceProfile::Load(f, e).has_value(); }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.file.string());
        std::string problem;
        // A successful read must also leave the problem text empty, which the comparison on the
        // next line covers.
        EXPECT_EQ(ReadContentFile(k.file, problem).has_value(), k.problem.empty());
        EXPECT_EQ(problem, k.problem);
        for (const auto& [name, read] : readers) {
            if (k.problem.empty()) continue;  // "[]" is no profile; the file itself was read
            SCOPED_TRACE(name);
            std::vector<LoadError> errors;
            EXPECT_FALSE(read(k.file, errors));
            // A file that cannot be read gives one error and no further ones about its content.
            // Its message is the text from ReadContentFile unchanged, with the path kept apart in
            // the file field.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].file, k.file.string());
            EXPECT_EQ(errors[0].message, k.problem);
        }
    }
}

TEST(ContentNesting, ObjectsNestAtMost256DeepInScenesAndCopies) {
    // Wraps the innermost object depth - 1 times, so chain(1) is a lone object and chain(3) has
    // three, one inside the other. It loops outwards from the deepest object and needs no
    // recursion.
    auto chain = [](int depth) {
        std::string object = "{\"name\": \"N\"}";
        for (int i = 1; i < depth; ++i) object = "{\"name\": \"N\", \"children\": [" + object + "]}";
        return object;
    };
    testing_support::TestWorld w;
    // Exactly at the limit, 256 objects deep, which must load; the next scene is one deeper and
    // must not.
    w.content->AddScene("Deepest", "{\"objects\": [" + chain(kMaxNesting) + "]}");
    w.content->AddScene("TooDeep", "{\"objects\": [" + chain(kMaxNesting + 1) + "]}");
    w.content->AddTemplate("Props/TooDeep", "{\"object\": " + chain(kMaxNesting + 1) + "}");
    EXPECT_TRUE(w->LoadSceneNow("Deepest")) << LoggedErrors();
    // Without this the search below could match an error logged before the second load.
    Log::Clear();
    EXPECT_FALSE(w->LoadSceneNow("TooDeep"));
    EXPECT_NE(LoggedErrors().find("field 'children': objects nest deeper than 256 levels"), std::string::npos)
        << LoggedErrors();
    // The same limit holds for copying a template, where failure shows as a null pointer.
    EXPECT_EQ(w->Instantiate("Props/TooDeep"), nullptr);
}

TEST(ContentNesting, TemplatesPlacingTemplatesEndAtTheLimit) {
    testing_support::TestWorld w;
    // T0 places T1, which places T2, ... each one object deeper.
    for (int i = 0; i < 300; ++i)
        w.content->AddTemplate("Chain/T" + std::to_string(i),
                               "{\"object\": {\"name\": \"T\", \"children\": [{\"template\": \"Chain/T" +
                                   std::to_string(i + 1) + "\"}]}}");
    w.content->AddTemplate("Chain/T300", R"({"object": {"name": "End"}})");
    // From T0 there are 300 further placements below the first, past the limit of 256. No single
    // file is deep here, so the depth has to be counted across templates.
    EXPECT_EQ(w->Instantiate("Chain/T0"), nullptr);
    EXPECT_NE(LoggedErrors().find("nest deeper than 256 levels"), std::string::npos) << LoggedErrors();
    // From T100 only 200 placements follow. The refused copy went through some of these same
    // templates, and that must not spoil them for later use.
    EXPECT_NE(w->Instantiate("Chain/T100"), nullptr) << "200 levels are within the limit: " << LoggedErrors();
}

TEST(ContentNesting, ScriptsPlayingScriptsEndAtTheLimit) {
    testsupport::TempDir temp;
    // s0 plays s1, which plays s2, ... up to s300.
    for (int i = 0; i < 300; ++i)
        std::ofstream(temp.path() / ("s" + std::to_string(i) + ".json"))
            << "[{\"wait\": 0}, {\"script\": \"s" << i + 1 << "\"}]";
    std::ofstream(temp.path() / "s300.json") << R"([{"wait": 1}])";
    std::vector<LoadError> errors;
    // The refusal comes from Load, so the scripts that a script plays are followed when it is
    // loaded and not first when it runs. From s0 there are 300 below it, too many; from s100 there
    // are 200.
    EXPECT_FALSE(InputScript::Load(temp.path() / "s0.json", errors));
    EXPECT_NE(ErrorsOf(errors).find("scripts play scripts deeper than 256 levels"), std::string::npos)
        << ErrorsOf(errors).substr(0, 2000);
    errors.clear();
    EXPECT_TRUE(InputScript::Load(temp.path() / "s100.json", errors)) << ErrorsOf(errors).substr(0, 2000);
}

TEST(ContentPaths, PathsThatLeaveTheFolderAreNamedAsSuch) {
    struct Case {
        const char* path;
        const char* problem;  // empty: fine
    };
    // Backslashes separate folders just as slashes do. Two dots count only as a whole part of the
    // path, so '..hidden' is an ordinary name, while 'Levels/..' is refused although it leads back
    // only to the folder itself. The drive letter and the double backslash count as absolute even
    // where the operating system would take such paths for relative ones.
    const Case cases[] = {
        {"Levels/Ep1Level1", ""},
        {"ItemsToSpawn\\Egg", ""},
        {"Levels/..hidden", ""},
        {"../../outside", "climbs out of its folder through '..'"},
        {"Levels/../../outside", "climbs out of its folder through '..'"},
        {"Levels\\..\\..\\outside", "climbs out of its folder through '..'"},
        {"Levels/..", "climbs out of its folder through '..'"},
        {"/etc/passwd", "is an absolute path"},
        {"\\\\server\\share", "is an absolute path"},
        {"C:/Windows/win", "is an absolute path"},
    };
    for (const Case& c : cases) {
        const auto problem = Content::PathProblem(c.path);
        if (*c.problem) {
            ASSERT_TRUE(problem) << c.path;
            // A search backwards from position 0 can match only at the very start, so the problem
            // must begin with the expected words and may go on after them.
            EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << c.path << ": " << *problem;
        } else {
            EXPECT_FALSE(problem) << c.path << ": " << *problem;
        }
    }
}

TEST(ContentPaths, TemplatesResolveOnlyInsideTheContentFolder) {
    testsupport::TempDir temp;
    const auto root = temp.path() / "content";
    std::filesystem::create_directories(root / "Resources/Props");
    std::ofstream(root / "project.json") << R"({"scenes": []})";
    std::ofstream(root / "Resources/Props/Crate.json") << R"({"object": {"name": "Crate"}})";
    // A valid template that really exists where '../../outside' leads from Resources. Refusing
    // that path therefore cannot be put down to a missing file.
    std::ofstream(temp.path() / "outside.json") << R"({"object": {"name": "Outside"}})";
    std::filesystem::create_symlink(temp.path() / "outside.json", root / "Resources/Props/Link.json");
    // Points at the parent of the content folder, so 'Away/outside' reaches the outside file with
    // no '..' in its path.
    std::filesystem::create_symlink(temp.path(), root / "Resources/Away");
    // Links that stay inside are followed, and so is a link to the folder itself.
    std::filesystem::create_symlink(root / "Resources/Props/Crate.json", root / "Resources/Props/Again.json");
    // A relative target is resolved from the folder that holds the link, here Resources, so
    // 'Alias/Crate' is the same file as 'Props/Crate'.
    std::filesystem::create_symlink("Props", root / "Resources/Alias");
    std::filesystem::create_directory_symlink(root, temp.path() / "linked-content");
    std::vector<LoadError> errors;
    auto content = Content::Open(root, errors);
    ASSERT_TRUE(content) << ErrorsOf(errors);
    // Here the root itself is a link. If links were resolved in a template's path but not in the
    // root's, even ordinary templates would seem to lie outside.
    auto throughLink = Content::Open(temp.path() / "linked-content", errors);
    ASSERT_TRUE(throughLink) << ErrorsOf(errors);

    for (const char* path : {"Props/Crate", "Props/Again", "Alias/Crate"}) {
        EXPECT_TRUE(content->HasTemplate(path)) << path;
        EXPECT_TRUE(throughLink->HasTemplate(path)) << path;
    }
    EXPECT_FALSE(throughLink->HasTemplate("Props/Link"));
    // HasTemplate just answers no, while LoadTemplate returns null and adds one error with the
    // reason.
    for (const char* path : {"../../outside", "../outside", "/outside", "Props/Link", "Away/outside"}) {
        EXPECT_FALSE(content->HasTemplate(path)) << path;
        std::vector<LoadError> problems;
        EXPECT_EQ(content->LoadTemplate(path, &problems), nullptr) << path;
        ASSERT_EQ(problems.size(), 1u) << path;
        // The reason depends on the path: two dots, a leading slash and a link leading outside are
        // worded differently, and here any of the three is accepted.
        EXPECT_TRUE(problems[0].message.find("climbs out") != std::string::npos ||
                    problems[0].message.find("absolute") != std::string::npos ||
                    problems[0].message.find("symbolic link") != std::string::npos)
            << path << ": " << problems[0].message;
    }
}

}  // namespace
