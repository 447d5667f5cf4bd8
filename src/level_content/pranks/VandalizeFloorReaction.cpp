/*
 * Stops whatever carries the enemy tag when it enters the trigger, then raises a static event
 * shared by all instances. The level win is a separate entry point that the trigger does not call.
 */
#include "level_content/pranks/VandalizeFloorReaction.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"

PL_REGISTER(VandalizeFloorReaction)

void VandalizeFloorReaction::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(Constant::TAG::ENEMY)) return;
    // An object without an agent is not stopped, but the event is still raised.
    if (auto* agent = other.gameObject().GetComponent<platform::NavMeshAgent>()) agent->speed = 0;
    fearAnimationCake.Invoke();
}

void VandalizeFloorReaction::LevelComplete() {
    if (mHud) mHud->ShowLevelWin();
    else platform::Log::Error("VandalizeFloorReaction on " + transform().Path() + " has no HUD for the win");
}
