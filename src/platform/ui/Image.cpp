/*
 * Fits an image's rectangle to the sprite it shows, when the content gives a size.
 */
#include "platform/ui/Image.h"

#include "platform/core/Content.h"
#include "platform/core/Register.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {

PL_REGISTER(Image)

void Image::SetNativeSize() {
    const Sprite& shown = activeSprite();
    if (shown.empty()) return;
    const std::optional<Vector2> size = SpriteNativeSize(world().content(), shown.name);
    if (!size) return;
    // This equals the final size only while the anchors coincide; stretched anchors add their
    // span.
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = *size;
}

}  // namespace platform
