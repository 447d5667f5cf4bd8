#pragma once

// Fixture data under tests/data/: scene parts and templates in the format of content/, so that a
// test can state the values it relies on instead of reading how the shipped house or levels
// happen to be authored. tests/README.md says how to add one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Content.h"

namespace testsupport {

inline std::filesystem::path TestDataPath(const std::string& relative) {
    return std::filesystem::path(PRANKLORE_TEST_DATA_DIR) / relative;
}

/// The text of a file under tests/data/; empty, with a test failure, when it cannot be read.
inline std::string ReadTestDataText(const std::string& relative) {
    std::ifstream in(TestDataPath(relative), std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read tests/data/" << relative;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A JSON file under tests/data/; a discarded value, with a test failure, when it is missing or broken.
inline platform::Json ReadTestData(const std::string& relative) {
    const std::string text = ReadTestDataText(relative);
    platform::Json json = platform::Json::parse(text, nullptr, false);
    if (!text.empty() && json.is_discarded()) ADD_FAILURE() << "tests/data/" << relative << " is not valid JSON";
    return json;
}

/// Adds every template under tests/data/Resources/ to `content` at its resource path
/// ("Levels/TestLevel1"), over a shipped template of the same path.
inline void AddTestTemplates(platform::Content& content) {
    const std::filesystem::path base = TestDataPath("Resources");
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::filesystem::path path = std::filesystem::relative(entry.path(), base, ec);
        path.replace_extension();
        content.AddTemplate(path.generic_string(),
                            ReadTestDataText(std::filesystem::relative(entry.path(), TestDataPath("")).generic_string()));
    }
    if (ec) ADD_FAILURE() << "cannot list tests/data/Resources: " << ec.message();
}

/// Puts the root object of `part` (a scene description of tests/data/ with one root) in place of
/// the root of `scene` that has its name. References elsewhere in the scene go by path, so they
/// reach the fixture's object at the same place. Returns what could not be put together; empty
/// when it went in.
inline std::vector<std::string> ReplaceRoot(platform::Json& scene, const platform::Json& part) {
    if (!scene.contains("objects") || !scene["objects"].is_array() || !part.contains("objects") ||
        !part["objects"].is_array() || part["objects"].size() != 1)
        return {"a scene is an object with a list \"objects\", and a part has one root object"};
    const platform::Json& root = part["objects"][0];
    const std::string name = root.value("name", std::string());
    for (platform::Json& object : scene["objects"]) {
        if (object.is_object() && object.value("name", std::string()) == name) {
            object = root;
            return {};
        }
    }
    // Added beside the scene's own, the part would leave the scene's references where they were.
    return {"the scene has no root object '" + name + "' to replace"};
}

}  // namespace testsupport
