/*
 * Retypes a label's own text at each enabling, letter by letter, and then switches off the
 * object's audio source.
 */
#include "game_core/hud/TypeWriterText.h"

#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/ui/Graphic.h"

PL_REGISTER(TypeWriterText)

void TypeWriterText::OnEnable() {
    objectiveText = GetComponent<platform::Text>();
    if (!objectiveText) return;
    StartCoroutine(StartTyping(objectiveText->text));
}

// The text is taken by value because the label it came from is cleared before the first letter is
// typed.
Routine TypeWriterText::StartTyping(std::string pText) {
    if (objectiveText) objectiveText->text.clear();
    for (const std::string& letter : Pranklore_5::UtilityMethods::Letters(pText)) {
        if (objectiveText) objectiveText->text += letter;
        co_await WaitForSeconds{0.05f};
    }
    if (auto* sound = GetComponent<platform::AudioSource>()) sound->SetEnabled(false);
}
