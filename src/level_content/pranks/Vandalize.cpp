/*
 * Looks up the HUD once at start; mHud is null when the tagged object or its component is absent.
 */
#include "level_content/pranks/Vandalize.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(Vandalize)

void Vandalize::Start() {
    GameObject* hud = world().FindWithTag(Constant::TAG::HUD);
    mHud = hud ? hud->GetComponent<HUD>() : nullptr;
}
