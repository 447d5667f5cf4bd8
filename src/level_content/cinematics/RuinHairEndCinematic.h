#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class ChainedWayPoint;
class CinematicWaypointMovement;
namespace platform {
class Animator;
class Image;
class NavMeshAgent;
}

/// A level-end director: switched on, it fades the screen, swaps the gameplay teacher for the
/// cinematic model and sends the model along the chain of the outcome the prank switched on.
/// Its fade and set-off routines belong to it.
class RuinHairEndCinematic : public Behaviour {
    PL_COMPONENT(RuinHairEndCinematic, Behaviour)
    PL_FIELDS(endCinematicEnemy, endCineEnemyAnimator, endCineEnemyNavAgent, cineWayPointMovement,
              chainedPointToReach, redirectPointsList, chainedPointsList, color, fadingImage,
              positionOnRedirectStart, enableObjectsDuringFading)

    /// The cinematic model.
    Ref<GameObject> endCinematicEnemy;
    /// Taken from endCinematicEnemy when created, as the next two.
    Ref<platform::Animator> endCineEnemyAnimator;
    Ref<platform::NavMeshAgent> endCineEnemyNavAgent;
    Ref<CinematicWaypointMovement> cineWayPointMovement;
    /// The first point of this run.
    Ref<ChainedWayPoint> chainedPointToReach;
    /// The level's outcomes (normally its distraction points); the first active one picks the chain.
    std::vector<Ref<GameObject>> redirectPointsList;
    /// Entry i starts the chain of outcome i.
    std::vector<Ref<ChainedWayPoint>> chainedPointsList;
    /// Working copy of the fade image's colour.
    Color color;
    /// The full-screen fade.
    Ref<platform::Image> fadingImage;
    /// Where the model is placed.
    Ref<Transform> positionOnRedirectStart;
    /// Switched on while the screen is dark.
    std::vector<Ref<GameObject>> enableObjectsDuringFading;

    /// Fades to dark, swaps, holds 0.5 s and fades back, all on scaled time.
    Routine FadingAndActions();
    /// The swap done while the screen is dark.
    void ActionsDuringFading();

    void Awake() override;
    void OnEnable() override;
};
