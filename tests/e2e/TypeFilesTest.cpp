// A component is found from its name: the source that registers it, and the header that declares
// it, are named after it. Data that says "type": "CharacterIK" leads straight to CharacterIK.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// True when the header declares the class (`class Name :` or `struct Name :`).
bool Declares(const std::filesystem::path& header, const std::string& name) {
    const std::regex declaration("(^|\\n)\\s*(class|struct)\\s+" + name + "(\\s+final)?\\s*[:{]");
    return std::regex_search(ReadText(header), declaration);
}

/// A type in a namespace is registered as "Namespace.Name"; its files are named after Name.
std::string ClassName(const std::string& registered) {
    const std::size_t dot = registered.rfind('.');
    return dot == std::string::npos ? registered : registered.substr(dot + 1);
}

/// Where a type falls short of the rule; empty when its source and header are named after it. A
/// trivial subclass may instead stand in its base's source and header.
std::string Problem(const platform::TypeInfo& type, const std::filesystem::path& root) {
    if (type.file.empty()) return "registered without a source file";
    const std::filesystem::path source = root / type.file;
    const std::string stem = source.stem().string();
    const std::string name = ClassName(type.name);
    const bool ownFile = stem == name;
    const bool baseFile = type.base && stem == ClassName(type.base->name);
    if (!ownFile && !baseFile) return "registered in " + type.file + ", which is named after neither it nor its base";
    const std::filesystem::path header = std::filesystem::path(source).replace_extension(".h");
    if (!std::filesystem::exists(header)) return "no header " + header.lexically_relative(root).string();
    if (!Declares(header, name))
        return header.lexically_relative(root).string() + " does not declare it";
    return {};
}

TEST(TypeFiles, EveryRegisteredTypeHasASourceAndHeaderNamedAfterIt) {
    const std::filesystem::path root(PRANKLORE_SOURCE_DIR);
    const std::vector<const platform::TypeInfo*> types = platform::TypeRegistry::Get().All();
    ASSERT_GT(types.size(), 100u) << "the game's types are not registered";
    for (const platform::TypeInfo* type : types) {
        const std::string problem = Problem(*type, root);
        EXPECT_TRUE(problem.empty()) << type->name << ": " << problem;
    }
}

TEST(TypeFiles, ATypeInAFileNamedAfterSomethingElseIsReported) {
    const std::filesystem::path root(PRANKLORE_SOURCE_DIR);
    platform::TypeInfo base;
    base.name = "Collider";
    platform::TypeInfo stray;
    stray.name = "Collider";
    stray.file = "src/platform/core/Log.cpp";
    EXPECT_NE(Problem(stray, root), "");
    platform::TypeInfo orphan;
    orphan.name = "Orphan";
    orphan.base = &base;
    EXPECT_NE(Problem(orphan, root), "");
}

}  // namespace
