#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Camera;
}

/// A full-screen camera standing in for the small picture-in-picture one while it is shown:
/// it takes the small camera's pose and keeps a wider view than it.
class FullScreenCameraActions : public Behaviour {
    PL_COMPONENT(FullScreenCameraActions, Behaviour)
    PL_FIELDS(smallCamera, vOffset, cam, smallCam)

    /// The small picture-in-picture camera object.
    Ref<GameObject> smallCamera;
    /// Field-of-view surplus over the small camera, degrees.
    float vOffset = 15;
    /// Its own camera and the small one.
    Ref<platform::Camera> cam, smallCam;
    /// The field-of-view keeper.
    RoutineHandle routine;

    void OnEnable() override;
    void OnDisable() override;
    /// Sets the own field of view to the small camera's plus `vOffset` when it differs.
    void FixFieldOfView();

private:
    Routine KeepFieldOfView();
};
