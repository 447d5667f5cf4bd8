/*
 * Gives the teacher's NavMeshAgent a new destination as she enters the trigger, taken from where
 * FinalPoint stands at that moment. Without a FinalPoint or an agent nothing changes.
 */
#include "teacher/hooks/HitVexa.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"

PL_REGISTER(HitVexa)

void HitVexa::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::ENEMY) || !FinalPoint) return;
    if (auto* agent = other.gameObject().GetComponent<platform::NavMeshAgent>())
        agent->SetDestination(FinalPoint->transform().position());
}
