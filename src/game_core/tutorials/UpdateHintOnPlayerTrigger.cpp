/*
 * Shows one instruction step when the player enters the volume, then disables the box that raised
 * the event.
 */
#include "game_core/tutorials/UpdateHintOnPlayerTrigger.h"

#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

PL_REGISTER(UpdateHintOnPlayerTrigger)

void UpdateHintOnPlayerTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    // With no hub, HUD or instruction manager nothing is shown, yet the box below still goes off,
    // so the hint is spent.
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud && hub->mhud->instructionManager)
        hub->mhud->instructionManager->ShowNextInstruction(HintIndex);
    // Its own box goes off, so it fires once.
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
}
