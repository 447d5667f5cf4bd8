/*
 * Runs a coroutine that picks a random point, turns the rat toward it, starts a move and waits
 * before picking again. It ends by itself only when the manager is missing or has no points.
 */
#include "level_content/props/RatsMovement.h"

#include <cmath>

#include "level_content/props/RatManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(RatsMovement)

void RatsMovement::Start() { StartCoroutine(Wander()); }

int RatsMovement::PickMoveSeconds() { return Random::Range(4, 6); }

Routine RatsMovement::Wander() {
    while (true) {
        // A move lasts 4 or 5 s but the wait is 3 s, so the old tween is usually unfinished. At
        // normal time scale a 4 s move is cut at three quarters; left running, it would compete
        // with the new one for the position.
        platform::Tween::Kill(gameObject());
        const auto* points = ratManager ? &ratManager->pointsForMovement : nullptr;
        if (!points || points->empty()) {
            platform::Log::Error("RatsMovement on " + gameObject().name() + ": no points to wander between");
            co_return;
        }
        const GameObject* point = (*points)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points->size())))].get();
        // An empty entry leaves the rat standing until the next pick.
        if (point) {
            const Vector3 target = point->transform().position();
            // Yaw is measured from +Z, so x comes first below: a point straight along +X gives 90
            // degrees.
            const Vector3 flat{target.x - transform().position().x, 0, target.z - transform().position().z};
            // Only the turn about the vertical axis: a rat never tips toward a higher point.
            if (flat.x != 0 || flat.z != 0)
                transform().SetEulerAngles({0, std::atan2(flat.x, flat.z) * platform::Mathf::Rad2Deg, 0});
            platform::Tween::MoveTo(transform(), target, static_cast<float>(PickMoveSeconds()))
                .SetEase(platform::Ease::Linear)
                .SetIgnoreTimeScale();
        }
        co_await WaitForSeconds{kWaitSeconds};
    }
}
