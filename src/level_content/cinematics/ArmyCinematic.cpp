/*
 * Plays timed steps from one coroutine started in Awake; the waits add up, so waits of 1, 2, 3 and
 * 4 s destroy the object after 10 s.
 */
#include "level_content/cinematics/ArmyCinematic.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"

PL_REGISTER(ArmyCinematic)

void ArmyCinematic::Awake() { StartCoroutine(PlaySequence()); }

Routine ArmyCinematic::PlaySequence() {
    co_await WaitForSeconds{wait1};
    if (reload) reload->Play();
    co_await WaitForSeconds{wait2};
    if (Laugh) Laugh->Play();
    co_await WaitForSeconds{wait3};
    if (footsteps) footsteps->gameObject().SetActive(true);
    co_await WaitForSeconds{wait4};
    world().Destroy(&gameObject());
}
