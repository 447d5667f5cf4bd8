#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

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
    /// Gives the image's rectangle the shown sprite's own size (its RectTransform's sizeDelta);
    /// a sprite whose size the content does not give leaves the rectangle as it is.
    void SetNativeSize();

private:
    float fillAmount_ = 1;
};

}  // namespace platform
