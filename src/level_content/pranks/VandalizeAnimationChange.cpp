/*
 * Filters trigger entries by the teacher's tag; each matching entry starts its own one-second
 * coroutine, so waits can overlap.
 */
#include "level_content/pranks/VandalizeAnimationChange.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(VandalizeAnimationChange)

void VandalizeAnimationChange::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag(Constant::TAG::ENEMY)) StartCoroutine(WaitAfterEntry());
}

Routine VandalizeAnimationChange::WaitAfterEntry() { co_await WaitForSeconds{1}; }
