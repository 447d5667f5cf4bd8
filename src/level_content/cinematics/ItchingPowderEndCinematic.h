#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class BathingWayPointMovement;
class RedirectToMe;
namespace platform {
class Animator;
class Image;
class NavMeshAgent;
}

/// The bath level-end director: switched on, it fades the screen, swaps the gameplay teacher for
/// the cinematic model and sends the model to the first bath point; the bath mover asks it for the
/// second leg. It may speed the game up for the cinematic: the scale it set is put back when the
/// level ends, when it is switched off and when the scene unloads.
class ItchingPowderEndCinematic : public Behaviour {
    PL_COMPONENT(ItchingPowderEndCinematic, Behaviour)
    PL_FIELDS(endCinematicEnemy, endCineEnemyAnimator, endCineEnemyNavAgent, cineWayPointMovement,
              chainedPointToReach, redirectPointsList, chainedPointsList, color, fadingImage,
              positionOnRedirectStart, enableObjectsDuringFading, ShouldIncreaseTimeScale, TimeScaleValue)

    /// The cinematic model.
    Ref<GameObject> endCinematicEnemy;
    /// Taken from endCinematicEnemy when created, as the next two.
    Ref<platform::Animator> endCineEnemyAnimator;
    Ref<platform::NavMeshAgent> endCineEnemyNavAgent;
    Ref<BathingWayPointMovement> cineWayPointMovement;
    /// The point the model is on its way to.
    Ref<RedirectToMe> chainedPointToReach;
    /// Authored; not read.
    std::vector<Ref<GameObject>> redirectPointsList;
    /// The bath points: entry 0 first, entry 1 the second leg.
    std::vector<Ref<RedirectToMe>> chainedPointsList;
    /// Working copy of the fade image's colour.
    Color color;
    /// The full-screen fade.
    Ref<platform::Image> fadingImage;
    /// Where the model is placed.
    Ref<Transform> positionOnRedirectStart;
    /// Switched on while the screen is dark.
    std::vector<Ref<GameObject>> enableObjectsDuringFading;
    /// Run the cinematic at TimeScaleValue.
    bool ShouldIncreaseTimeScale = false;
    /// The game's time scale during the cinematic. [Limit: > 0]
    float TimeScaleValue = 1;

    /// Fades to dark, swaps, holds 0.5 s and fades back, all on scaled time.
    Routine FadingAndActions();
    /// The swap done while the screen is dark.
    void ActionsDuringFading();
    /// Waits `time`, then sends the model to the second bath point.
    Routine SetNewDestination(float time);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Puts back the scale from before the cinematic, unless something else set one since.
    void RestoreTimeScale();
    bool ownsTimeScale_ = false;
    float timeScaleBefore_ = 1;
};
