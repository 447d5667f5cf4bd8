#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"

namespace platform {
class Camera;
}

/// Keeps the teacher's picture-in-picture camera off walls: every 1.5 s, while the teacher is
/// hidden from it, the camera hops to one randomly drawn vantage point.
class SecondaryCam : public Behaviour {
    PL_COMPONENT(SecondaryCam, Behaviour)
    PL_FIELDS(cam, CameraPositions, RaycastPos, layerContainingObjects, randomIndex)

    /// The camera that is moved.
    Ref<platform::Camera> cam;
    /// Candidate vantage points.
    std::vector<Ref<GameObject>> CameraPositions;
    /// The point on the teacher the camera must see.
    Ref<GameObject> RaycastPos;
    /// What can block the view.
    platform::LayerMaskValue layerContainingObjects;
    /// The candidate drawn for the current cycle.
    int randomIndex = 0;
    /// The last hit.
    platform::RaycastHit hit;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CheckView();
    /// One try: true when the teacher is in view; otherwise the camera hops to the drawn point.
    bool TryView();
    RoutineHandle routine_;
    /// The vantage draws come from a stream of their own: the camera draws every cycle from the
    /// scene's start, and drawing from the world's stream would shift the level's own random picks
    /// (its variant, the teacher's choices) with every camera in the scene.
    platform::RandomSource picks_{1};
};
