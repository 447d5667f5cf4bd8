/*
 * Directs the bath ending. OnEnable picks the first point, may change the world's time scale and
 * starts the fade. In the dark the fade calls ActionsDuringFading, which swaps the model in and
 * starts the first point's timed steps on this director; SetNewDestination later sends the model
 * to the second point. ownsTimeScale_ marks a scale that is still to be undone, and Update,
 * OnDisable and OnDestroy all rely on RestoreTimeScale for that.
 */
#include "level_content/cinematics/ItchingPowderEndCinematic.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/HubParts.h"
#include "level_content/cinematics/CinematicSteps.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "teacher/cinematic/BathingWayPointMovement.h"
#include "teacher/distraction/RedirectToMe.h"

PL_REGISTER(ItchingPowderEndCinematic)

void ItchingPowderEndCinematic::Awake() {
    if (!endCinematicEnemy) return;
    endCineEnemyAnimator = endCinematicEnemy->GetComponent<platform::Animator>();
    endCineEnemyNavAgent = endCinematicEnemy->GetComponent<platform::NavMeshAgent>();
    cineWayPointMovement = endCinematicEnemy->GetComponent<BathingWayPointMovement>();
}

void ItchingPowderEndCinematic::OnEnable() {
    if (chainedPointsList.empty()) {
        platform::Log::Error("ItchingPowderEndCinematic: " + gameObject().name() + " has no bath point to play");
        return;
    }
    chainedPointToReach = chainedPointsList[0];
    if (ShouldIncreaseTimeScale) {
        // The old scale is saved only while none is owned. With 1 before and TimeScaleValue 2,
        // saving a second time would record 2 as the scale to return to.
        if (!ownsTimeScale_) timeScaleBefore_ = world().timeScale();
        ownsTimeScale_ = true;
        world().SetTimeScale(TimeScaleValue);
    }
    StartCoroutine(FadingAndActions());
}

void ItchingPowderEndCinematic::Update() {
    if (!ownsTimeScale_) return;
    const HUD* hud = level_hub::Hud();
    // The end flags are polled each frame while the scale is owned; after the restore, Update
    // returns at its first test.
    if (hud && (hud->isLevelCompleted || hud->isLevelFailed)) RestoreTimeScale();
}

// A cinematic cut short keeps no speed-up: the next scene, or the rest of the level, runs at the
// scale it had before.
void ItchingPowderEndCinematic::OnDisable() { RestoreTimeScale(); }
void ItchingPowderEndCinematic::OnDestroy() { RestoreTimeScale(); }

void ItchingPowderEndCinematic::RestoreTimeScale() {
    if (!ownsTimeScale_) return;
    // Cleared before the comparison, so ownership ends even when another scale is left standing,
    // and later calls do nothing.
    ownsTimeScale_ = false;
    // A pause or the end screens set their own scale; theirs stands.
    if (world().timeScale() == TimeScaleValue) world().SetTimeScale(timeScaleBefore_);
}

Routine ItchingPowderEndCinematic::FadingAndActions() {
    return cinematic_steps::FadeAround(fadingImage, color, enableObjectsDuringFading,
                                       [this] { ActionsDuringFading(); });
}

void ItchingPowderEndCinematic::ActionsDuringFading() {
    RedirectToMe* first = chainedPointToReach.get();
    cinematic_steps::SwapInModel(endCinematicEnemy.get(), endCineEnemyAnimator.get(), endCineEnemyNavAgent.get(),
                                 positionOnRedirectStart.get(), first);
    if (!first) return;
    BathingWayPointMovement* mover = cineWayPointMovement.get();
    // The model is already on its way to the point by now; without a mover only the point's timed
    // switches and start line are skipped.
    if (!mover) {
        platform::Log::Error("ItchingPowderEndCinematic: the cinematic model has no BathingWayPointMovement");
        return;
    }
    cinematic_steps::StartNavStartSteps(*this, *mover, *first);
}

Routine ItchingPowderEndCinematic::SetNewDestination(float time) {
    // This runs on the bath mover: the director is read through a handle.
    Ref<ItchingPowderEndCinematic> self(this);
    co_await WaitForSeconds{time};
    // Tested before any member is read, since the director may be destroyed during the wait.
    if (!self) co_return;
    if (chainedPointsList.size() < 2 || !chainedPointsList[1]) {
        platform::Log::Warning("ItchingPowderEndCinematic: no second bath point to walk to");
        co_return;
    }
    chainedPointToReach = chainedPointsList[1];
    RedirectToMe& point = *chainedPointToReach;
    // This must come before SendTo, which gives a destination only to an active agent and would
    // otherwise just switch the point on.
    if (endCineEnemyNavAgent) endCineEnemyNavAgent->SetEnabled(true);
    cinematic_steps::ApplyStartSettings(endCineEnemyAnimator.get(), endCineEnemyNavAgent.get(), point);
    cinematic_steps::SendTo(endCineEnemyNavAgent.get(), point);
}
