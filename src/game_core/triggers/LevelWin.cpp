/*
 * Hands the win to the tagged HUD, then deactivates its own object even when no HUD is found, so a
 * second entry cannot repeat the win.
 */
#include "game_core/triggers/LevelWin.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(LevelWin)

void LevelWin::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (HUD* hud = level_triggers::TaggedHud(*this)) hud->ShowLevelWin();
    gameObject().SetActive(false);
}
