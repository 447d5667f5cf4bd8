/*
 * Raises a static event when an object named VexaPelvis enters. The name must match exactly, so
 * renaming that bone silences the reaction. The lookups in Awake have no part in it.
 */
#include "level_content/reactions/PinReaction.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(PinReaction)

void PinReaction::Awake() {
    if (GameObject* hud = world().FindWithTag(Constant::TAG::HUD)) mHud = hud->GetComponent<HUD>();
    neighbor = world().FindWithTag(Constant::TAG::ENEMY);
    if (neighbor) lipSync = neighbor->GetComponent<platform::LipSync>();
}

void PinReaction::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().name() == "VexaPelvis") reaction_support::Raise(OnPinPinchReaction);
}
