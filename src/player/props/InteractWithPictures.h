#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A picture that tilts with one use and straightens with the next.
class InteractWithPictures : public EnvironmentInteractable {
    PL_COMPONENT(InteractWithPictures, EnvironmentInteractable)
    PL_FIELDS(PictureRotationValue, PreviousRotationOfPicture, isPictureTilt, Sound, PictureTiltSound, EnabledObject)

    /// The tilt, as local Euler angles.
    Vector3 PictureRotationValue{0.0f};
    /// The local Euler angles at start.
    Vector3 PreviousRotationOfPicture{0.0f};
    /// The picture hangs tilted.
    bool isPictureTilt = false;
    /// Plays on each use.
    Ref<AudioSource> Sound;
    /// Not read.
    AudioClip PictureTiltSound;
    /// Not read.
    Ref<GameObject> EnabledObject;

    /// Records the start angles.
    void Start() override;
    /// The base interaction, then the turn to the tilt or back.
    void OnInteraction() override;
};

}  // namespace Pranklore_5
