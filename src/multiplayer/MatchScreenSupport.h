#pragma once

// Small helpers the match screens share: every widget they hold may be left out of a scene, and
// a missing one is skipped (objects go through ShowIfPresent).

#include <string>

#include "game_core/state/ObjectSwitch.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Text.h"

namespace matchscreens {

inline void SetText(const Ref<platform::Text>& widget, const std::string& text) {
    if (widget) widget->text = text;
}

inline void SetText(const Ref<platform::Text>& widget, int value) { SetText(widget, std::to_string(value)); }

}  // namespace matchscreens
