/*
 * One coroutine switches two effects on in turn. The second wait begins when the first ends, so
 * wait1 = 2 and wait2 = 3 show them at 2 s and 5 s.
 */
#include "game_core/prototype/ScientistCinematic.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ScientistCinematic)

void ScientistCinematic::Start() { StartCoroutine(Play()); }

Routine ScientistCinematic::Play() {
    co_await WaitForSeconds{wait1};
    if (particalEffect1) particalEffect1->SetActive(true);
    co_await WaitForSeconds{wait2};
    if (particalEffect2) particalEffect2->SetActive(true);
}
