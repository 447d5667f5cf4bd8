#include "game_core/tutorials/TutorialPanel.h"

#include "game_core/level/HubParts.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(TutorialPanel)

void TutorialPanel::OnEnable() {
    timeHeld_.StopTimeFor(nullptr);
    // The frozen level's item buttons and sticks would still take presses beside the panel.
    if (HUD* hud = level_hub::Hud()) controls_.PutAway(*hud, *this, &gameObject());
}

void TutorialPanel::OnDisable() {
    Time::SetTimeScale(1);
    timeHeld_.Drop();
    controls_.GiveBack();
}
