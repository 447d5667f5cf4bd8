/*
 * Records, once, that the player entered the trigger while the door's box collider was off and the
 * preferences held the lab collider as checked.
 */
#include "player/legacy/CardPopUp.h"

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"

PL_REGISTER(CardPopUp)

void CardPopUp::OnTriggerEnter(platform::Collider& other) {
    // Once oneCheck is set, later entries stop here.
    if (!other.gameObject().CompareTag(Constant::TAG::PLAYER) || !door || oneCheck) return;
    auto* box = door->GetComponent<platform::BoxCollider>();
    if (box && !box->enabled() && PreferenceManager::getLabColliderChecked()) oneCheck = true;
}
