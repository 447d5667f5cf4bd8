/*
 * Shows and binds a button while the player's camera is inside the trigger, and hides and unbinds
 * it on exit. StartUp looks up the teacher by tag, and CallEnemy later uses her navigation agent
 * to send her to TargetPoint.
 */
#include "player/legacy/Apply_Interactable.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"
#include "platform/core/Validate.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"

PL_REGISTER(Apply_Interactable)

void Apply_Interactable::StartUp() {
    FindHub();
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    neighbor = teacher ? teacher->GetComponent<NeighbourController>() : nullptr;
}

void Apply_Interactable::OnTriggerEnter(platform::Collider& other) {
    if (!IsPlayerCamera(other)) return;
    camObj = &other.gameObject();
    platform::Log::Debug("Overided called");
    if (!interactionBtn) platform::Log::Error("Apply_Interactable on " + transform().Path() + " has no interactionBtn");
    ShowAndBind();
}

void Apply_Interactable::OnTriggerExit(platform::Collider& other) {
    if (!IsPlayerCamera(other)) return;
    HideAndUnbind();
}

// The target is switched off even when there is no TargetPoint. The waypoint's box is enabled
// before she gets her destination, and also when no teacher was found.
void Apply_Interactable::CallEnemy() {
    if (PlayAnimation && TargetObject) TargetObject->SetActive(false);
    if (!TargetPoint) return;
    if (auto* box = TargetPoint->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
    platform::NavMeshAgent* agent = neighbor ? neighbor->GetComponent<platform::NavMeshAgent>() : nullptr;
    if (agent) agent->SetDestination(TargetPoint->transform().position());
}

// The cast is unchecked, so the component must be an Apply_Interactable or derive from it.
void Apply_Interactable::CheckAuthoredValues(const platform::Component& component, std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const Apply_Interactable&>(component);
    const std::string type = p.GetType().name;
    if (!p.interactionBtn)
        findings.push_back({type + ".interactionBtn", "no button: the player's camera entering shows and binds it"});
}
