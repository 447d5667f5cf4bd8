/*
 * Splits its text into letters and appends them to the label one per wait.
 */
#include "game_core/hud/TextTyper.h"

#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Graphic.h"

PL_REGISTER(TextTyper)

void TextTyper::Start() {
    text = Pranklore_5::UtilityMethods::Letters(TextToType);
    StartCoroutine(TypeText());
    // Counts from the start, not the last letter: 10 s covers about 20 letters at 0.5 s each.
    Invoke("Disable", disableTime);
}

Routine TextTyper::TypeText() {
    for (const std::string& letter : text) {
        if (te) te->text += letter;
        co_await WaitForSeconds{typeWait};
    }
}

void TextTyper::Disable() { gameObject().SetActive(false); }
