/*
 * Fails the level when an enemy-tagged object collides with this body. The HUD is found by type at
 * each hit, and nothing is switched off afterwards, so a new contact reports again.
 */
#include "game_core/triggers/Intruder.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"

PL_REGISTER(Intruder)

void Intruder::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(Constant::TAG::ENEMY)) return;
    if (HUD* hud = world().FindObjectOfType<HUD>()) hud->LevelFailed(1.0f, LevelFailCase::PrankFailed);
    else platform::Log::Error("Intruder on " + name() + ": the scene has no HUD");
}
