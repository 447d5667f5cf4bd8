/*
 * Points a cinematic camera at a target each frame. Enabling it with a target hides the teacher's
 * secondary camera and the HUD items. The blanket's entry retargets and shakes the camera; the
 * teacher's entry restores hers and switches this one off.
 */
#include "level_content/reactions/LookAtTargetUpdated.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(LookAtTargetUpdated)

namespace {
// Null when no teacher is tagged, she has no WayPointMovement, or it names no camera.
GameObject* TeacherRig(platform::World& world) {
    GameObject* teacher = world.FindWithTag(Constant::TAG::ENEMY);
    auto* navigator = teacher ? teacher->GetComponent<WayPointMovement>() : nullptr;
    return navigator ? navigator->SecondaryCamera.get() : nullptr;
}
}  // namespace

void LookAtTargetUpdated::OnEnable() {
    // Without a target, her camera and the HUD stay as they are.
    if (!target) return;
    if (GameObject* rig = TeacherRig(world())) rig->SetActive(false);
    if (HUD* hud = level_hub::Hud()) hud->ToggleHudItems(false);
}

void LookAtTargetUpdated::Update() {
    // The target is read anew each frame, so one swapped in by the blanket takes effect at the
    // next Update.
    if (target && CinematicCamera) CinematicCamera->transform().LookAt(target->position());
}

void LookAtTargetUpdated::OnTriggerEnter(platform::Collider& other) {
    if (reaction_support::IsTeacher(other)) {
        if (GameObject* rig = TeacherRig(world())) rig->SetActive(true);
        StartCoroutine(DisableCinematicCamera());
    } else if (other.CompareTag(Constant::TAG::THROWN_BLANKET)) {
        if (GameObject* body = world().FindWithTag(Constant::TAG::VEXA_BODY)) target = &body->transform();
        if (CinematicCamera) platform::Tween::ShakeRotation(CinematicCamera->transform(), Vector3{3, 3, 3}, 0.5f);
    }
}

Routine LookAtTargetUpdated::DisableCinematicCamera() {
    co_await WaitForSeconds{0.5f};
    if (CinematicCamera) CinematicCamera->SetActive(false);
}
