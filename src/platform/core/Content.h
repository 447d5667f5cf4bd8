#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"

namespace platform {

/// How deep objects may nest in one scene or template, the objects of template instances
/// included, and how deep templates may place templates.
inline constexpr int kMaxNesting = 256;
/// How deep JSON values may nest in a content file: room for objects nested kMaxNesting deep
/// with their components' values, and far below what would exhaust the stack of code that
/// copies or walks JSON recursively.
inline constexpr int kMaxJsonDepth = 4 * kMaxNesting;

/// The largest content file read: far above any authored one, well below what reading
/// would run the machine short of.
inline constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;

/// The whole text of a content file. Only a regular file (a symbolic link to one counts) of
/// at most kMaxContentFileBytes is read; a folder, a named pipe or a device is refused without
/// waiting on it. Nullopt, with the reason in `problem` (the caller names the file), otherwise.
std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::string& problem);
/// ReadContentFile, then ParseContentJson.
std::optional<Json> ReadContentJson(const std::filesystem::path& path, std::string& problem);

/// Parses the text of a content file. Nullopt, with the reason in `problem`, when it is not
/// JSON or nests deeper than kMaxJsonDepth; deeper values are never built.
std::optional<Json> ParseContentJson(std::string_view text, std::string& problem);

/// Tags, layers and scenes of the game, from content/project.json.
struct Project {
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, 32> layers{"Default"};
    std::vector<std::string> scenes;
    std::string firstScene;
    /// Layers whose solid boxes the navigation mesh is baked from; empty means "Default" only.
    std::vector<std::string> navigationLayers;
    /// "HOST:PORT" of a room server the game plays online through; empty: the simulated network.
    std::string roomServer;

    /// -1 when unknown.
    int TagIndex(std::string_view tag) const;
    int LayerIndex(std::string_view layer) const;
    bool HasScene(std::string_view name) const;

    /// Reads a project file's JSON. Errors name `file`.
    static std::optional<Project> FromJson(const Json& json, const std::string& file, std::vector<LoadError>& errors);
};

/// A parsed object template: one object tree that copies are made from.
struct Template {
    std::string path;  // resource path, "Levels/Level1_0"
    std::string file;  // where it came from, for error messages
    Json object;       // the root object's description
};

/// The game's data: the project, its scenes and its templates (under Resources/, by path).
/// Data can also be added from text, which is how tests build small worlds.
class Content {
public:
    /// Reads `root`/project.json. Returns null with errors when it is missing or broken.
    static std::shared_ptr<Content> Open(const std::filesystem::path& root, std::vector<LoadError>& errors);
    /// Content with no files behind it.
    static std::shared_ptr<Content> InMemory(Project project = {});

    const Project& project() const { return project_; }
    Project& project() { return project_; }
    const std::filesystem::path& root() const { return root_; }

    /// "\" and "/" both separate; leading and trailing separators are dropped.
    static std::string NormalisePath(std::string_view path);
    /// Why a path written in content cannot name a file of the content folder: absolute, or
    /// climbing out through "..". Nullopt when it is fine.
    static std::optional<std::string> PathProblem(std::string_view path);
    /// The file at `relative` under the content folder; nullopt, with the reason, when the
    /// path or a symbolic link on the way leads out of the folder, or there is no folder.
    std::optional<std::filesystem::path> FileInside(const std::filesystem::path& relative, std::string& problem) const;

    // Scenes, by name.
    bool HasScene(std::string_view name) const;
    /// The scene's description, or nullopt with errors when it is missing or broken.
    std::optional<Json> SceneData(std::string_view name, std::vector<LoadError>& errors, std::string* file = nullptr) const;
    void AddScene(const std::string& name, const std::string& jsonText);
    std::vector<std::string> SceneNames() const { return project_.scenes; }

    // Templates, by resource path.
    bool HasTemplate(std::string_view path) const { return !MissingTemplate(path); }
    /// Why there is no template at `path`, or nullopt when there is one.
    std::optional<std::string> MissingTemplate(std::string_view path) const;
    /// The template, parsed once and kept; null with errors (and one log line) when missing or broken.
    const Template* LoadTemplate(std::string_view path, std::vector<LoadError>* errors = nullptr) const;
    void AddTemplate(const std::string& path, const std::string& jsonText);
    /// Forgets every parsed template; each is read again when next loaded. Returns how many.
    /// Only safe while no copy is being made from one (the world calls it between frames).
    int UnloadParsedTemplates();
    /// How many templates are parsed and kept.
    std::size_t parsedTemplateCount() const { return templates_.size(); }
    /// The paths of the templates parsed and kept.
    std::vector<std::string> ParsedTemplatePaths() const;
    /// Forgets the parsed template at `path`, if any (same rule as UnloadParsedTemplates).
    void UnloadParsedTemplate(std::string_view path) const;
    /// Keeps the parsed templates at `paths` aside instead of forgetting them: the next load of
    /// one takes it as parsed. They are not counted as parsed and kept; forgotten by
    /// ReleaseTemplatesSetAside, or when one's text is added again.
    void SetParsedTemplatesAside(const std::vector<std::string>& paths) const;
    /// Forgets the templates set aside. Returns how many.
    int ReleaseTemplatesSetAside() const;
    /// Every template path: those under Resources/ and those added from text.
    std::vector<std::string> TemplatePaths() const;

    // Named assets (clips, animator controllers, sprites...), by kind. Each engine module that
    // owns a kind registers how to list its names from the content folder.
    using AssetLister = std::function<std::vector<std::string>(const Content&, std::vector<LoadError>&)>;
    static void RegisterAssetKind(const std::string& kind, AssetLister lister);
    /// True when an asset of `kind` has that name. A kind nobody registered accepts any name.
    bool HasAsset(std::string_view kind, std::string_view name) const;
    void AddAsset(const std::string& kind, const std::string& name);
    /// Lists every registered kind once, collecting the problems of their files.
    void CheckAssets(std::vector<LoadError>& errors) const;

private:
    std::optional<Json> ReadJson(const std::string& file, const std::string* text, std::vector<LoadError>& errors) const;
    std::filesystem::path TemplateFile(const std::string& path) const;

    std::filesystem::path root_;
    mutable std::optional<std::filesystem::path> canonicalRoot_;
    mutable std::map<std::string, bool, std::less<>> insideChecked_;
    mutable std::set<std::string, std::less<>> foundTemplates_;  // files found under Resources/
    Project project_;
    std::map<std::string, std::string, std::less<>> sceneTexts_;
    std::map<std::string, std::string, std::less<>> templateTexts_;
    mutable std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    mutable std::map<std::string, std::unique_ptr<Template>, std::less<>> templatesAside_;
    const std::set<std::string, std::less<>>& AssetsOf(std::string_view kind, std::vector<LoadError>* errors) const;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> addedAssets_;
    mutable std::map<std::string, std::set<std::string, std::less<>>, std::less<>> listedAssets_;
};

}  // namespace platform
