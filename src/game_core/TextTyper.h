#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Text.h"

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

/// Types its own label's text anew each time it is enabled, with a typing sound that stops at the end.
class TypeWriterText : public Behaviour {
    PL_COMPONENT(TypeWriterText, Behaviour)

    Ref<platform::Text> objectiveText;

    void OnEnable() override;
    Routine StartTyping(std::string pText);
};
