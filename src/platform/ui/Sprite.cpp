#include "platform/ui/Sprite.h"

#include <fstream>
#include <sstream>

#include "platform/core/Content.h"

namespace platform {

namespace {

/// content/sprites.json: a list of sprite names. Without the file there are no sprites.
std::vector<std::string> ListSprites(const Content& content, std::vector<LoadError>& errors) {
    const std::filesystem::path file = content.root() / "sprites.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::string problem;
    if (!content.FileInside("sprites.json", problem)) {
        errors.push_back(LoadError{file.string(), "", "", problem});
        return {};
    }
    const Json json = ReadContentJson(file, problem).value_or(Json());
    std::vector<std::string> names;
    if (!json.is_array()) {
        errors.push_back(LoadError{file.string(), "", "", problem.empty() ? "expected a list of sprite names" : problem});
        return names;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i].is_string() && !json[i].get<std::string>().empty()) names.push_back(json[i].get<std::string>());
        else errors.push_back(LoadError{file.string(), "", "[" + std::to_string(i) + "]", "expected a sprite name"});
    }
    return names;
}

}  // namespace

void RegisterSpriteAssets() { Content::RegisterAssetKind(SpriteAsset::kind, ListSprites); }

}  // namespace platform
