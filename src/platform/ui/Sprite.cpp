/*
 * Reads each content folder's sprites.json for the asset system and answers how large a sprite is.
 * RegisterSpriteAssets hands ListSprites to Content under the sprite kind; a listing returns the
 * names and, on the side, refills the folder's table of sizes. SpriteNativeSize reads that shared
 * table, so it asks Content for the name first and looks up the size afterwards. The table is a
 * function-local static keyed by the content's root path, so contents with different roots keep
 * separate sizes.
 */
#include "platform/ui/Sprite.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Content.h"

namespace platform {

namespace {

using SizeTable = std::map<std::string, Vector2, std::less<>>;

/// The sizes sprites.json gives, by content folder; filled each time a content lists its sprites.
std::map<std::string, SizeTable, std::less<>>& SizesByFolder() {
    static std::map<std::string, SizeTable, std::less<>> sizes;
    return sizes;
}

/// content/sprites.json: a list of sprites, each a name or {"name": N, "size": [w, h]} with a
/// width and height above 0. Without the file there are no sprites.
std::vector<std::string> ListSprites(const Content& content, std::vector<LoadError>& errors) {
    SizeTable& sizes = SizesByFolder()[content.root().string()];
    // Cleared ahead of the early returns, so a folder whose file has gone or become unreadable
    // keeps no sizes from an earlier listing.
    sizes.clear();
    const std::filesystem::path file = content.root() / "sprites.json";
    std::error_code ec;
    // The error_code overload doesn't throw; a path that can't be examined counts as a missing
    // file, with no error reported.
    if (!std::filesystem::exists(file, ec)) return {};
    std::string problem;
    if (!content.FileInside("sprites.json", problem)) {
        errors.push_back(LoadError{file.string(), "", "", problem});
        return {};
    }
    // A failed read becomes a null Json, which then fails the array check; one branch thus reports
    // both a read problem and a file that isn't a list.
    const Json json = ReadContentJson(file, problem).value_or(Json());
    std::vector<std::string> names;
    if (!json.is_array()) {
        errors.push_back(LoadError{file.string(), "", "", problem.empty() ? "expected a list of sprite names" : problem});
        return names;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& entry = json[i];
        const std::string where = "[" + std::to_string(i) + "]";
        if (entry.is_string() && !entry.get<std::string>().empty()) {
            names.push_back(entry.get<std::string>());
            continue;
        }
        const bool named = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                           !entry["name"].get<std::string>().empty();
        if (!named) {
            errors.push_back(LoadError{file.string(), "", where, "expected a sprite name"});
            continue;
        }
        const std::string name = entry["name"].get<std::string>();
        // Listed before the size is checked, so a bad size costs the entry its size but not its
        // name: {"name": "a", "size": [0, 4]} as the first entry still lists "a" and reports
        // "[0].size".
        names.push_back(name);
        if (!entry.contains("size")) continue;
        const Json& size = entry["size"];
        const bool valid = size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number() &&
                           size[0].get<double>() > 0 && size[1].get<double>() > 0;
        if (!valid) {
            errors.push_back(LoadError{file.string(), "", where + ".size", "expected [width, height], both above 0"});
            continue;
        }
        // For a name given twice, the later valid size replaces the earlier one.
        sizes[name] = Vector2{size[0].get<float>(), size[1].get<float>()};
    }
    return names;
}

}  // namespace

void RegisterSpriteAssets() { Content::RegisterAssetKind(SpriteAsset::kind, ListSprites); }

std::optional<Vector2> SpriteNativeSize(const Content& content, std::string_view name) {
    // Asking for the name lists the content's sprites once, which fills its sizes.
    if (!content.HasAsset(SpriteAsset::kind, name)) return std::nullopt;
    const auto folder = SizesByFolder().find(content.root().string());
    if (folder == SizesByFolder().end()) return std::nullopt;
    const auto size = folder->second.find(name);
    if (size == folder->second.end()) return std::nullopt;
    return size->second;
}

}  // namespace platform
