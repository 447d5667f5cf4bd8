/*
 * Start launches one coroutine that swaps the two hands and sets the text after a second; nothing
 * here puts them back afterwards.
 */
#include "multiplayer/MultiplayerStartTutorial.h"

#include "game_core/state/ObjectSwitch.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"

PL_REGISTER(MultiplayerStartTutorial)

void MultiplayerStartTutorial::Start() { StartCoroutine(ShowSitHint()); }

Routine MultiplayerStartTutorial::ShowSitHint() {
    co_await WaitForSeconds{1.0f};
    ShowIfPresent(Hand, false);
    ShowIfPresent(Hand2, true);
    // A scene may leave the text out; then only the hands change.
    if (Tutorialtext) Tutorialtext->text = "Use this button to sit";
    co_await WaitForSeconds{1.0f};
}
