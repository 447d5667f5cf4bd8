#pragma once

#include "platform/core/FieldTypes.h"

namespace platform {

/// The asset kind of sprites, listed by name in content/sprites.json.
struct SpriteAsset {
    static constexpr const char* kind = "sprite";
};
/// A sprite, by name.
using Sprite = AssetRef<SpriteAsset>;

/// Lets content checks list the sprites by name.
void RegisterSpriteAssets();

}  // namespace platform
