/*
 * Runs the inspect command on a tiny content folder written to a temporary directory, then checks
 * its output both as raw text and as parsed JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(SceneDump, PrintsAPlacedTemplateUnderItsOwnNamesWithShortNumberListsOnOneLine) {
    testsupport::TempDir temp;
    const fs::path content = temp.path() / "content";
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "Resources/Props");
    // Each unnamed stream closes at the end of its statement, so the files are complete before the
    // runner starts.
    std::ofstream(content / "project.json") << R"({"scenes": ["One"], "firstScene": "One"})";
    std::ofstream(content / "scenes/One.json") << R"({"objects": [
      {"template": "Props/Crate", "transform": {"position": [1, 2.5, 3]}}]})";
    std::ofstream(content / "Resources/Props/Crate.json") << R"({"object": {"name": "Crate",
      "components": [{"type": "BoxCollider", "size": [1, 2, 3]}], "children": [{"name": "Lid"}]}})";
    const testsupport::RunResult r = testsupport::Runner("inspect One --content " + content.string());
    ASSERT_EQ(r.code, 0) << r.out;
    // Checked on the raw text because parsing would lose the line layout; the integer 1 comes out
    // as 1.0.
    EXPECT_NE(r.out.find("\"position\": [1.0, 2.5, 3.0]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"size\": [1.0, 2.0, 3.0]"), std::string::npos) << r.out;
    const nlohmann::json dump = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << r.out;
    ASSERT_EQ(dump.size(), 1u);
    // The placed object gives no name itself, so this one comes from the template.
    EXPECT_EQ(dump[0]["name"], "Crate");
    EXPECT_EQ(dump[0]["children"][0]["name"], "Lid");
}

}  // namespace
