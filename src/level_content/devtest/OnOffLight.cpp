/*
 * Looks up the HUD object once and keeps the reference.
 */
#include "level_content/devtest/OnOffLight.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(OnOffLight)

void OnOffLight::Start() { Hud = world().FindWithTag(Constant::TAG::HUD); }
