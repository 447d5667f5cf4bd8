#include "teacher/cinematic/BantaSetDestination.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"

PL_REGISTER(BantaSetDestination)

// Every switch-on schedules its own walk: two before the delay give two calls.
void BantaSetDestination::OnEnable() { Invoke("SetDest", time); }

void BantaSetDestination::SetDest() {
    if (agent && point) agent->SetDestination(point->position());
}
