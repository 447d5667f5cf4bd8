#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

/// A text label.
class Text : public Graphic {
    PL_COMPONENT(Text, Graphic)
    PL_FIELDS(text, fontSize)

    std::string text;
    int fontSize = 14;
};

}  // namespace platform
