/*
 * Runs one coroutine from start: wait, pick a target, ease toward it frame by frame, then log
 * twice.
 */
#include "level_content/devtest/MoveCube.h"

#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(MoveCube)

void MoveCube::Start() { StartCoroutine(Glide()); }

Routine MoveCube::Glide() {
    co_await WaitForSeconds{2.0f};
    GameObject* spot = world().FindWithTag(Constant::TAG::RESPAWN);
    // With no tagged object the target is this transform itself, so the distance is 0 and the loop
    // ends at once.
    target = spot ? &spot->transform() : &transform();
    // Each step covers a fraction of what remains, 2% at smoothing 1 and a 0.02 s frame, so
    // arrival needs a tolerance.
    while (target && platform::Distance(transform().localPosition(), target->localPosition()) > kReached) {
        transform().SetPosition(platform::Lerp(transform().localPosition(), target->localPosition(),
                                               smoothing * platform::Time::deltaTime()));
        co_await NextFrame{};
    }
    Logger::Log("Reached the target.");
    co_await WaitForSeconds{3.0f};
    Logger::Log("MyCoroutine is now finished.");
}
