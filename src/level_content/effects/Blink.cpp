#include "level_content/effects/Blink.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"

PL_REGISTER(Blink)

void Blink::OnEnable() { StartCoroutine(Alternate()); }

// Stopped here, so enabling again never runs two alternations side by side.
void Blink::OnDisable() { StopAllCoroutines(); }

Routine Blink::Alternate() {
    bool second = true;
    while (true) {
        // A zero pace would change the sprite on every frame at most, never hang.
        co_await WaitForSeconds{std::max(speed, 0.0f)};
        if (auto* image = GetComponent<platform::Image>()) image->sprite = second ? two : One;
        second = !second;
    }
}
