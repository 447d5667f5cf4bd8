/*
 * Places a pin from a trigger: the camera entering shows and binds the button, and a press goes
 * through the shared key gate. What follows depends on the level number. Level 1 delays the hint
 * to join it with the tutorial arrows and may arm the teacher's waypoints, while other levels move
 * the hint on at once.
 */
#include "level_content/pranks/ChairWithPin.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "game_core/level/GameManager.h"
#include "level_content/pranks/PrankPropSupport.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"

PL_REGISTER(ChairWithPin)

void ChairWithPin::StartUp() {
    FindHub();
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    neighbor = teacher ? teacher->GetComponent<NeighbourController>() : nullptr;
    GameObject* hud = world().FindWithTag(Constant::TAG::HUD);
    mHud = hud ? hud->GetComponent<HUD>() : nullptr;
    player = world().FindWithTag(Constant::TAG::PLAYER_CAM);
}

void ChairWithPin::OnTriggerEnter(platform::Collider& other) {
    if (!IsPlayerCamera(other)) return;
    camObj = &other.gameObject();
    OnRotateComplete();
    // Here the episode counts too, and the hint moves on at each entry, before any pin is placed.
    if (Constant::currentEpisode == 1 && Constant::CurrLevel == 1) prank_props::UpdateLevelHint(gameManager.get());
}

void ChairWithPin::OnRotateComplete() { ShowAndBind(); }

void ChairWithPin::OnInteraction() {
    if (!prank_props::PrankUseAllowed(gameManager.get(), DependencyObjectId, pinPlaced)) return;
    Interactable::OnInteraction();
    prank_props::SetPlayerWalkSpeed(3);
    pinPlaced = true;
    isVandalize = true;
    if (Constant::CurrLevel == 1) Invoke("RotateObject", 1.2f);
    else prank_props::UpdateLevelHint(gameManager.get());
    if (Constant::CurrLevel == 8 && vandalizeEffect) vandalizeEffect->SetActive(true);
    if (Constant::CurrLevel != 1) return;
    Constant::LogDesignEvent("Tutorial:Step5");
    // DestinationWaypoint serves only as a switch: the points armed come from the teacher's own
    // routine. Passing false leaves their AngryAnimation components as they are.
    if (DestinationWaypoint) prank_props::ArmTeacherRoutine(neighbor.get(), false);
}

void ChairWithPin::RotateObject() {
    // The level is read again after the delay, so a change of CurrLevel in between drops the
    // follow-up.
    if (Constant::CurrLevel != 1) return;
    prank_props::UpdateLevelHint(gameManager.get());
    if (backwardArrows) backwardArrows->SetActive(true);
    if (ForwardArrows) ForwardArrows->SetActive(false);
    if (hideBackTutorial) hideBackTutorial->SetActive(true);
}
