#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/ui/Text.h"

/// One story page's caption: the label it is typed into and its line.
struct DialoguePair {
    PL_RECORD(DialoguePair, dialogueText, dialogue, dialogueTime)
    Ref<platform::Text> dialogueText;
    std::string dialogue;
    /// Kept with the page; the caption is typed over 3 s whatever it holds.
    float dialogueTime = 2;
};
