/*
 * Declares a label that adds its string, font size and font style to what Graphic provides.
 */
#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextRecords.h"

namespace platform {

/// A text label.
class Text : public Graphic {
    PL_COMPONENT(Text, Graphic)
    PL_FIELDS(text, fontSize, fontStyle)

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
};

}  // namespace platform
