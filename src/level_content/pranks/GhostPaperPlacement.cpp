/*
 * Handles several placements with one component. Entering the trigger shows the button, and a
 * press that passes the gate runs steps common to all ids before the switch on DependencyObjectId
 * picks the outcome. The outcomes combine four effects: arming the teacher's waypoints, sending
 * her to the first, switching the camera on and hiding the paper later.
 */
#include "level_content/pranks/GhostPaperPlacement.h"

#include "game_core/state/Constant.h"
#include "game_core/level/GameManager.h"
#include "level_content/pranks/PrankPropSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"

PL_REGISTER(GhostPaperPlacement)

void GhostPaperPlacement::StartUp() {
    FindHub();
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    neighbor = teacher ? teacher->GetComponent<NeighbourController>() : nullptr;
}

bool GhostPaperPlacement::UseAllowed() const {
    return prank_props::PrankUseAllowed(gameManager.get(), DependencyObjectId, paperPlaced);
}

void GhostPaperPlacement::OnTriggerEnter(platform::Collider& other) {
    if (!IsPlayerCamera(other)) return;
    camObj = &other.gameObject();
    OnRotateComplete();
    // The second button obeys the use gate, whereas the main one is shown above on each entry.
    if (UseAllowed() && targetBtn2) targetBtn2->SetActive(true);
}

void GhostPaperPlacement::OnTriggerExit(platform::Collider& other) {
    if (IsPlayerCamera(other)) HideAndUnbind();
}

void GhostPaperPlacement::OnRotateComplete() { ShowAndBind(); }

void GhostPaperPlacement::OnInteraction() {
    if (!UseAllowed()) return;
    prank_props::SetPlayerWalkSpeed(3);
    paperPlaced = true;
    if (interactionBtn) {
        interactionBtn->SetActive(false);
        if (Transform* parent = interactionBtn->transform().parent()) parent->gameObject().SetActive(false);
    }
    if (paper) paper->SetActive(true);
    isVandalize = true;
    Invoke("RotateObject", 1.2f);
    prank_props::UpdateLevelHint(gameManager.get());
    if (objCol) objCol->SetEnabled(false);
    // Ids outside the list, such as -1, stop after the common steps. Id 41 only arms the
    // waypoints, 45 also sends the teacher, and 49 does both with the camera on and hides the
    // paper after 2 s.
    switch (DependencyObjectId) {
        case 41: onPaperHang(); break;
        case 45: onSaltPlace(); break;
        case 46: onJelloMixing(); break;
        case 47: onPotionMixing(); break;
        case 48:
        case 50:
        case 52: BurnPapers(); break;
        case 49:
            BurnPapers();
            StartCoroutine(DisableBottle());
            break;
        case 51: {
            BurnPapers();
            GameObject* mower = world().FindWithTag(Constant::TAG::MOWING_MACHINE);
            // The lookup by tag gives null when no such object is found, so the mesh is tested
            // before use and a miss is only logged.
            auto* mesh = mower ? mower->GetComponent<platform::MeshRenderer>() : nullptr;
            if (mesh) mesh->SetEnabled(false);
            else platform::Log::Warning("No mowing machine with a mesh renderer to hide");
            break;
        }
        default: break;
    }
}

void GhostPaperPlacement::onPaperHang() { prank_props::ArmTeacherRoutine(prank_props::FirstTeacher(), true); }

void GhostPaperPlacement::onSaltPlace() {
    NeighbourController* teacher = prank_props::FirstTeacher();
    prank_props::ArmTeacherRoutine(teacher, true);
    prank_props::SendTeacherToFirstWaypoint(teacher);
}

// Unlike the other sending outcomes, this one does not arm the waypoints; it only starts the
// teacher walking.
void GhostPaperPlacement::onJelloMixing() {
    StartCoroutine(DisableBottle());
    if (CinematicCamera) CinematicCamera->SetActive(true);
    prank_props::SendTeacherToFirstWaypoint(prank_props::FirstTeacher());
}

void GhostPaperPlacement::onPotionMixing() {
    // The coroutine returns control at its wait, so the camera and the teacher start at once and
    // the paper goes 2 s later.
    StartCoroutine(DisableBottle());
    BurnPapers();
}

void GhostPaperPlacement::BurnPapers() {
    if (CinematicCamera) CinematicCamera->SetActive(true);
    NeighbourController* teacher = prank_props::FirstTeacher();
    prank_props::ArmTeacherRoutine(teacher, true);
    // Arming comes first, so the waypoint colliders are already on when she sets off.
    prank_props::SendTeacherToFirstWaypoint(teacher);
}

Routine GhostPaperPlacement::DisableBottle() {
    co_await WaitForSeconds{2};
    if (paper) paper->SetActive(false);
}
