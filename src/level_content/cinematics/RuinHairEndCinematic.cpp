/*
 * Directs the hair ending. OnEnable chooses a chain by the first active outcome object and starts
 * the fade. In the dark, ActionsDuringFading swaps the model in, sends it to the chain's first
 * point and starts that point's timed steps on this director. From the first arrival on, the
 * model's CinematicWaypointMovement follows the chain.
 */
#include "level_content/cinematics/RuinHairEndCinematic.h"

#include "level_content/cinematics/ChainedWayPoint.h"
#include "level_content/cinematics/CinematicSteps.h"
#include "level_content/cinematics/CinematicWaypointMovement.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"

PL_REGISTER(RuinHairEndCinematic)

void RuinHairEndCinematic::Awake() {
    if (!endCinematicEnemy) return;
    endCineEnemyAnimator = endCinematicEnemy->GetComponent<platform::Animator>();
    endCineEnemyNavAgent = endCinematicEnemy->GetComponent<platform::NavMeshAgent>();
    cineWayPointMovement = endCinematicEnemy->GetComponent<CinematicWaypointMovement>();
}

void RuinHairEndCinematic::OnEnable() {
    if (chainedPointsList.empty()) {
        platform::Log::Error("RuinHairEndCinematic: " + gameObject().name() + " has no chain to play");
        return;
    }
    // This stands when no outcome is active, or when the active one has no matching chain entry.
    chainedPointToReach = chainedPointsList[0];
    // The chain follows the first outcome the prank switched on.
    for (std::size_t i = 0; i < redirectPointsList.size(); ++i) {
        // Lists are paired by index: with outcomes off, on, on and three chains, entry 1 is taken.
        // With a single chain, index 1 is out of range, so entry 0 stays and the search still
        // stops.
        if (!redirectPointsList[i] || !redirectPointsList[i]->activeSelf()) continue;
        if (i < chainedPointsList.size()) chainedPointToReach = chainedPointsList[i];
        break;
    }
    StartCoroutine(FadingAndActions());
}

Routine RuinHairEndCinematic::FadingAndActions() {
    return cinematic_steps::FadeAround(fadingImage, color, enableObjectsDuringFading,
                                       [this] { ActionsDuringFading(); });
}

void RuinHairEndCinematic::ActionsDuringFading() {
    ChainedWayPoint* first = chainedPointToReach.get();
    cinematic_steps::SwapInModel(endCinematicEnemy.get(), endCineEnemyAnimator.get(), endCineEnemyNavAgent.get(),
                                 positionOnRedirectStart.get(), first);
    if (!first) return;
    CinematicWaypointMovement* mover = cineWayPointMovement.get();
    if (!mover) {
        platform::Log::Error("RuinHairEndCinematic: the cinematic model has no CinematicWaypointMovement");
        return;
    }
    cinematic_steps::StartNavStartSteps(*this, *mover, *first);
}
