#pragma once

#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/GameObject.h"

namespace platform {

/// The asset kind of sprites, listed by name in content/sprites.json.
struct SpriteAsset {
    static constexpr const char* kind = "sprite";
};
/// A sprite, by name.
using Sprite = AssetRef<SpriteAsset>;

/// Something drawn on a canvas, with a colour.
class Graphic : public Behaviour {
    PL_COMPONENT(Graphic, Behaviour)
    PL_FIELDS(color)

    Color color;

protected:
    Graphic() = default;
};

/// A sprite on a canvas, optionally filled only in part.
class Image : public Graphic {
    PL_COMPONENT(Image, Graphic)
public:
    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&Image::sprite>("sprite");
        b.template Add<&Image::overrideSprite>("overrideSprite");
        b.template Add<&Image::fillAmount_>("fillAmount");
    }

    Sprite sprite;
    /// Shown instead of `sprite` while set.
    Sprite overrideSprite;
    /// The sprite shown: the override when set, else `sprite`.
    const Sprite& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    /// How much of the image is drawn, 0..1, a 32-bit float.
    float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
    /// Sets the fill, clamped to 0..1 on every set.
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

private:
    float fillAmount_ = 1;
};

/// A text label.
class Text : public Graphic {
    PL_COMPONENT(Text, Graphic)
    PL_FIELDS(text, fontSize)

    std::string text;
    int fontSize = 14;
};

/// Lets content checks list the sprites by name.
void RegisterSpriteAssets();

}  // namespace platform
