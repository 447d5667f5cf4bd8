#include "game_core/tutorials/TutorialPanel.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(TutorialPanel)

void TutorialPanel::OnEnable() { Time::SetTimeScale(0); }

void TutorialPanel::OnDisable() { Time::SetTimeScale(1); }
