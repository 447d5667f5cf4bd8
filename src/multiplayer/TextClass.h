#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}

/// The network test scene's result texts and its way back to the menu.
class TextClass : public Behaviour {
    PL_COMPONENT(TextClass, Behaviour)
    PL_FIELDS(counterText, statusText, numberText, StringText, floatText, boolText)
    PL_METHODS(BackButton)

public:
    Ref<platform::Text> counterText, statusText, numberText, StringText, floatText, boolText;

    /// Disconnects from the room service if connected and goes back to the menu in single play.
    void BackButton();
};
