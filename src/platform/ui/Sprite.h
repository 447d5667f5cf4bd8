#pragma once

#include <optional>
#include <string_view>

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

namespace platform {

class Content;

/// The asset kind of sprites, listed by name in content/sprites.json.
struct SpriteAsset {
    static constexpr const char* kind = "sprite";
};
/// A sprite, by name.
using Sprite = AssetRef<SpriteAsset>;

/// Lets content checks list the sprites by name.
void RegisterSpriteAssets();

/// A sprite's own size in pixels, where content/sprites.json gives one (an entry
/// {"name": N, "size": [w, h]}); nullopt for an entry that is a bare name, or no entry.
std::optional<Vector2> SpriteNativeSize(const Content& content, std::string_view name);

}  // namespace platform
