/*
 * Enabling the point starts one routine that raises the fade image's alpha in steps, moves the
 * teacher while the image is nearly opaque, then lowers the alpha again. The base OnEnable is
 * called from the middle of that routine, so the wait before her start is counted from the
 * teleport and not from the enabling.
 */
#include "teacher/distraction/RedirectEnemyToMeUpdated.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(RedirectEnemyToMeUpdated)

void RedirectEnemyToMeUpdated::OnEnable() { StartCoroutine(FadingAndActions()); }

Routine RedirectEnemyToMeUpdated::FadingAndActions() {
    constexpr float kStep = 0.05f;
    if (fadingImage) color = fadingImage->color;
    // From alpha 0 this takes about 19 steps of 0.05 seconds, close to one second. An alpha of
    // 0.95 or more skips the loop.
    while (color.a < 0.95f) {
        color.a += kStep;
        if (fadingImage) fadingImage->color = color;
        co_await WaitForSeconds{kStep};
    }
    ActionsDuringFading();
    for (const Ref<GameObject>& o : enableObjectsDuringFading)
        if (o) o->SetActive(true);
    co_await WaitForSeconds{0.5f};
    if (fadingImage) color = fadingImage->color;
    while (color.a > 0.0f) {
        color.a -= kStep;
        if (fadingImage) fadingImage->color = color;
        co_await WaitForSeconds{kStep};
    }
}

void RedirectEnemyToMeUpdated::ActionsDuringFading() {
    platform::NavMeshAgent* agent = neighbourController ? neighbourController->NavAgent.get() : nullptr;
    if (agent) agent->SetEnabled(false);
    if (WayPointMovement* navigator = Navigator()) navigator->SetEnabled(false);
    if (neighbourController && positionOnRedirectStart) {
        Transform& teacher = neighbourController->transform();
        teacher.SetPosition(positionOnRedirectStart->position());
        teacher.SetRotation(positionOnRedirectStart->rotation());
    }
    if (agent) agent->SetEnabled(true);
    RedirectToMe::OnEnable();
}
