/*
 * Turns the picture between its start angles and the authored tilt.
 */
#include "player/props/InteractWithPictures.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "player/props/AnimatedPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(InteractWithPictures)

using platform::Tween;

void InteractWithPictures::Start() {
    EnvironmentInteractable::Start();
    // Taken before a use can tilt the picture, as the way back needs the untouched angles.
    PreviousRotationOfPicture = transform().localEulerAngles();
}

void InteractWithPictures::OnInteraction() {
    InteractableItem::OnInteraction();
    animated_props::EnableCollider(*this, isIterative);
    animated_props::PlayIfSet(Sound);
    // The first use reads false and tilts; the second reads true and straightens.
    Tween::LocalRotateTo(transform(), isPictureTilt ? PreviousRotationOfPicture : PictureRotationValue, 1.0f);
    isPictureTilt = !isPictureTilt;
}

}  // namespace Pranklore_5
