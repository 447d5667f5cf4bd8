#pragma once

// Fixture data under tests/data/: scene parts and templates in the format of content/, so that a
// test can state the values it relies on instead of reading how the shipped house or levels
// happen to be authored. tests/README.md says how to add one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

namespace detail {

/// An object description's name, as the loader reads it; a description that is no object has none
/// here and is left for the loader to report.
inline std::string NameOf(const platform::Json& object) {
    return object.is_object() ? object.value("name", std::string("GameObject")) : std::string();
}

/// Calls `visit` on every object description of the tree, with its path below the root ("" for the root).
inline void ForEachObject(platform::Json& object, const std::string& path,
                          const std::function<void(platform::Json&, const std::string&)>& visit) {
    if (!object.is_object()) return;
    visit(object, path);
    if (!object.contains("children") || !object["children"].is_array()) return;
    for (platform::Json& child : object["children"]) {
        const std::string name = NameOf(child);
        ForEachObject(child, path.empty() ? name : path + "/" + name, visit);
    }
}

/// Calls `visit` on every numeric reference {"ref": id} inside `value`.
inline void ForEachRef(platform::Json& value, const std::function<void(platform::Json&)>& visit) {
    if (value.is_object()) {
        if (value.size() == 1 && value.contains("ref") && value["ref"].is_number_integer()) {
            visit(value["ref"]);
            return;
        }
        for (auto& [key, member] : value.items()) ForEachRef(member, visit);
    } else if (value.is_array()) {
        for (platform::Json& member : value) ForEachRef(member, visit);
    }
}

/// An object or component with an id in a tree: where it stands (the object's path, and for a
/// component also its type and its place among the object's components of that type) and what it
/// is (the object's component types, or the component's type).
struct IdEntry {
    long long id;
    std::string place;
    std::string kind;
};

inline std::vector<IdEntry> IdEntries(platform::Json& root) {
    std::vector<IdEntry> out;
    ForEachObject(root, "", [&](platform::Json& object, const std::string& path) {
        std::vector<std::string> types;
        std::map<std::string, int> seen;
        if (object.contains("components") && object["components"].is_array()) {
            for (const platform::Json& component : object["components"]) {
                if (!component.is_object()) continue;
                const std::string type = component.value("type", std::string());
                types.push_back(type);
                const int index = seen[type]++;
                if (component.contains("id") && component["id"].is_number_integer())
                    out.push_back({component["id"].get<long long>(), path + "#" + type + "#" + std::to_string(index),
                                   "#" + type});
            }
        }
        if (object.contains("id") && object["id"].is_number_integer()) {
            std::sort(types.begin(), types.end());
            std::string kind;
            for (const std::string& type : types) kind += type + ";";
            out.push_back({object["id"].get<long long>(), path, kind});
        }
    });
    return out;
}

/// The entry of `part` standing at `shipped`'s place, else the only one of its kind; null when
/// neither is there or the choice is not clear.
inline const IdEntry* Counterpart(const IdEntry& shipped, const std::vector<IdEntry>& part) {
    const IdEntry* byKind = nullptr;
    int ofKind = 0;
    for (const IdEntry& e : part) {
        if (e.place == shipped.place) return &e;
        if (!shipped.kind.empty() && e.kind == shipped.kind) {
            byKind = &e;
            ++ofKind;
        }
    }
    return ofKind == 1 ? byKind : nullptr;
}

inline long long LargestId(platform::Json& objects) {
    long long largest = 0;
    for (platform::Json& root : objects)
        for (const IdEntry& e : IdEntries(root)) largest = std::max(largest, e.id);
    return largest;
}

}  // namespace detail

/// Puts each root object of `parts` (a scene description of tests/data/) in place of the root of
/// `scene` with the same name; a part without such a root is a problem. The parts' ids are moved past
/// the scene's own, so a part refers only to itself. The rest of the scene then refers to what
/// stands at the same place under the new root ("House/DoorLockManager"), or, when nothing does,
/// to the part's only object with the same components. Returns what could not be put together;
/// empty when all went in.
inline std::vector<std::string> ReplaceRoots(platform::Json& scene, platform::Json parts) {
    std::vector<std::string> problems;
    if (!scene.contains("objects") || !scene["objects"].is_array() || !parts.contains("objects") ||
        !parts["objects"].is_array())
        return {"a scene and its parts are objects with a list \"objects\""};
    platform::Json& objects = scene["objects"];

    // Ids far enough past the scene's that a moved one still reads as the part's own (12 -> 100012).
    const long long offset = (detail::LargestId(objects) / 100000 + 1) * 100000;
    for (platform::Json& part : parts["objects"]) {
        detail::ForEachObject(part, "", [&](platform::Json& object, const std::string&) {
            if (object.contains("id") && object["id"].is_number_integer())
                object["id"] = object["id"].get<long long>() + offset;
            if (object.contains("components") && object["components"].is_array())
                for (platform::Json& component : object["components"])
                    if (component.contains("id") && component["id"].is_number_integer())
                        component["id"] = component["id"].get<long long>() + offset;
        });
        detail::ForEachRef(part, [&](platform::Json& ref) { ref = ref.get<long long>() + offset; });
    }

    std::map<long long, long long> moved;  // a replaced root's id -> its counterpart's in the part
    std::map<long long, std::string> lost;  // a replaced root's id the part has nothing for -> its place
    std::vector<bool> isPart(objects.size(), false);
    for (platform::Json& part : parts["objects"]) {
        const std::string name = detail::NameOf(part);
        std::size_t at = objects.size();
        for (std::size_t i = 0; i < objects.size() && at == objects.size(); ++i)
            if (!isPart[i] && detail::NameOf(objects[i]) == name) at = i;
        if (at == objects.size()) {
            // Added beside the scene's own, the part would leave the scene's references where they were.
            problems.push_back("the scene has no root object '" + name + "' to replace");
            continue;
        }
        const std::vector<detail::IdEntry> fresh = detail::IdEntries(part);
        for (const detail::IdEntry& shipped : detail::IdEntries(objects[at])) {
            if (const detail::IdEntry* counterpart = detail::Counterpart(shipped, fresh)) moved[shipped.id] = counterpart->id;
            else lost[shipped.id] = name + (shipped.place.empty() ? "" : "/" + shipped.place);
        }
        objects[at] = part;
        isPart[at] = true;
    }

    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (isPart[i]) continue;
        const std::string from = detail::NameOf(objects[i]);
        detail::ForEachRef(objects[i], [&](platform::Json& ref) {
            const long long id = ref.get<long long>();
            if (auto m = moved.find(id); m != moved.end()) ref = m->second;
            else if (auto l = lost.find(id); l != lost.end())
                problems.push_back(from + " refers to " + l->second +
                                   ", which the fixture part has no object with an id at that place or of that kind for");
        });
    }
    return problems;
}

}  // namespace testsupport
