#pragma once

#include "platform/ComponentBase.h"

/// A third-person follow camera that picks the first clear view of the player between its
/// standard offset and straight above.
class CameraMovement : public Behaviour {
    PL_COMPONENT(CameraMovement, Behaviour)
    PL_FIELDS(player, relCameraPos, smooth, relCameraPosMag, newPos)

    /// The followed player.
    Ref<Transform> player;
    /// The camera's offset from the player.
    Vector3 relCameraPos{0.0f};
    /// Follow and turn rate.
    float smooth = 1.5f;
    /// Length of `relCameraPos` less 0.5; set when created.
    float relCameraPosMag = 0;
    /// The chosen camera position.
    Vector3 newPos{0.0f};

    void Awake() override;
    void FixedUpdate() override;

private:
    bool ViewingPosCheck(const Vector3& checkPos);
};
