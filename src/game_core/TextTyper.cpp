/*
 * Types text letter by letter in coroutines: one component types a configured string once and
 * hides on a timer, the other retypes its label's own text on each enable.
 */
#include "game_core/TextTyper.h"

#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"

PL_REGISTER(TextTyper)
PL_REGISTER(TypeWriterText)

void TextTyper::Start() {
    text = Pranklore_5::UtilityMethods::Letters(TextToType);
    StartCoroutine(TypeText());
    // Counts from Start, alongside the typing: at the defaults, 20 letters fill the 10 s.
    Invoke("Disable", disableTime);
}

Routine TextTyper::TypeText() {
    for (const std::string& letter : text) {
        if (te) te->text += letter;
        co_await WaitForSeconds{typeWait};
    }
}

void TextTyper::Disable() { gameObject().SetActive(false); }

void TypeWriterText::OnEnable() {
    objectiveText = GetComponent<platform::Text>();
    if (!objectiveText) return;
    StartCoroutine(StartTyping(objectiveText->text));
}

// Taken by value because the label it came from is cleared next.
Routine TypeWriterText::StartTyping(std::string pText) {
    if (objectiveText) objectiveText->text.clear();
    for (const std::string& letter : Pranklore_5::UtilityMethods::Letters(pText)) {
        if (objectiveText) objectiveText->text += letter;
        co_await WaitForSeconds{0.05f};
    }
    if (auto* sound = GetComponent<platform::AudioSource>()) sound->SetEnabled(false);
}
