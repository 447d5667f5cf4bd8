/*
 * Turns an enemy's entry into a delayed win: the HUD is looked up only when the delay is over, not
 * at the entry.
 */
#include "game_core/triggers/ShowLevelEnd.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(ShowLevelEnd)

void ShowLevelEnd::OnTriggerEnter(platform::Collider& other) {
    // The method is found by its name, so renaming ShowEnd means changing this string too.
    if (other.CompareTag(Constant::TAG::ENEMY)) Invoke("ShowEnd", delay);
}

void ShowLevelEnd::ShowEnd() {
    if (HUD* hud = level_triggers::TaggedHud(*this)) hud->ShowLevelWin();
}
