#pragma once

#include <string>

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}  // namespace platform

/// Types its own label's text anew each time it is enabled, with a typing sound that stops at the end.
class TypeWriterText : public Behaviour {
    PL_COMPONENT(TypeWriterText, Behaviour)

    Ref<platform::Text> objectiveText;

    void OnEnable() override;
    Routine StartTyping(std::string pText);
};
