#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}  // namespace platform

/// Types its text into a label once when it starts, then switches its object off after a while.
class TextTyper : public Behaviour {
    PL_COMPONENT(TextTyper, Behaviour)
    PL_FIELDS(te, TextToType, typeWait, disableTime)
    PL_METHODS(Disable)

    Ref<platform::Text> te;
    std::string TextToType;
    /// Seconds between letters. [Limit: >= 0]
    float typeWait = 0.5f;
    /// Seconds after start at which the object is switched off.
    float disableTime = 10;
    std::vector<std::string> text;

    void Start() override;
    void Disable();

private:
    Routine TypeText();
};
