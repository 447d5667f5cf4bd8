/*
 * Runs a prop that the player uses from inside its trigger. The camera entering shows the button
 * and binds its press, and leaving undoes both. A press that passes the key gate slows the player,
 * retires button and collider, and leaves the hint to a delayed call.
 */
#include "level_content/pranks/BombPlacer.h"

#include "game_core/state/Constant.h"
#include "game_core/level/GameManager.h"
#include "level_content/pranks/PrankPropSupport.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(BombPlacer)

void BombPlacer::StartUp() {
    FindHub();
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    neighbor = teacher ? teacher->GetComponent<NeighbourController>() : nullptr;
}

void BombPlacer::OnTriggerEnter(platform::Collider& other) {
    if (!IsPlayerCamera(other)) return;
    camObj = &other.gameObject();
    OnRotateComplete();
}

void BombPlacer::OnTriggerExit(platform::Collider& other) {
    if (IsPlayerCamera(other)) HideAndUnbind();
}

void BombPlacer::OnRotateComplete() { ShowAndBind(); }

void BombPlacer::OnInteraction() {
    // With id 42 a second use is refused because paperPlaced is set; with id -1 the gate passes
    // even then.
    if (!prank_props::PrankUseAllowed(gameManager.get(), DependencyObjectId, paperPlaced)) return;
    prank_props::SetPlayerWalkSpeed(3);
    paperPlaced = true;
    if (interactionBtn) {
        interactionBtn->SetActive(false);
        if (Transform* parent = interactionBtn->transform().parent()) parent->gameObject().SetActive(false);
    }
    // The method is given by name as text, so renaming RotateObject means changing this string
    // too.
    Invoke("RotateObject", 1.2f);
    if (objCol) objCol->SetEnabled(false);
    if (target2) target2->SetActive(true);
    if (DependencyObjectId == 42 && CinematicCamera) CinematicCamera->SetActive(true);
}

void BombPlacer::RotateObject() { prank_props::UpdateLevelHint(gameManager.get()); }
