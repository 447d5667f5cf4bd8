#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/EnvironmentInteractable.h"
#include "player/items/ItemKinds.h"
#include "player/items/ItemRecords.h"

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

/// A television whose screen picture each use switches.
class InteractWithTV : public EnvironmentInteractable {
    PL_COMPONENT(InteractWithTV, EnvironmentInteractable)
    PL_FIELDS(EnabledObject, isTVEnabled, Sound, EnabledObjectSound)

    /// The picture on the screen.
    Ref<GameObject> EnabledObject;
    /// The screen is on.
    bool isTVEnabled = false;
    /// Plays when the screen goes on.
    Ref<AudioSource> Sound;
    /// Not read.
    AudioClip EnabledObjectSound;

    /// The base interaction, then the screen switch.
    void OnInteraction() override;
};

/// A gong whose first child shakes when struck.
class GongStrike : public EnvironmentInteractable {
    PL_COMPONENT(GongStrike, EnvironmentInteractable)
    PL_FIELDS(Sound, EnabledObject, EnabledObjectSound, isGongStriked)

    /// Plays on each strike.
    Ref<AudioSource> Sound;
    /// Not read.
    Ref<GameObject> EnabledObject;
    /// Not read.
    AudioClip EnabledObjectSound;
    /// Not read.
    bool isGongStriked = false;

    /// The base interaction, then the shake.
    void OnInteraction() override;
};

/// A clock whose pendulum one use sets swinging and the next holds where it is.
class PendulumMovement : public EnvironmentInteractable {
    PL_COMPONENT(PendulumMovement, EnvironmentInteractable)
    PL_FIELDS(Pendulum, pendulumMoveValue, pendulumStartValue, isClockStarted, isPendulumMoving, PendulumSound, Sound)

    /// The swinging part.
    Ref<GameObject> Pendulum;
    /// The far end of the swing, as local Euler angles.
    Vector3 pendulumMoveValue{0.0f};
    /// The pendulum's local position at start; not read.
    Vector3 pendulumStartValue{0.0f};
    /// The pendulum swings.
    bool isClockStarted = false;
    /// Not read.
    bool isPendulumMoving = false;
    /// Not read.
    AudioClip PendulumSound;
    /// Plays on each use.
    Ref<AudioSource> Sound;

    /// Records the pendulum's start position.
    void Start() override;
    /// The base interaction, then the swing started or held.
    void OnInteraction() override;
};

/// A piano that plays one of its pieces and falls silent after a set time.
class PianoPlay : public EnvironmentInteractable {
    PL_COMPONENT(PianoPlay, EnvironmentInteractable)
    PL_FIELDS(PianoSounds, audioType, TimeToDisableSoundRange, LoopDisableSoundRange)
    PL_METHODS(DisableSoundRangeCollider)

    /// The pieces, one picked at random per use.
    std::vector<AudioClip> PianoSounds;
    /// Whether a piece loops until cut or plays once.
    AudioPlayType audioType = AudioPlayType::PLAY_ONE_SHOT;
    /// Seconds a one-shot piece may sound. [Limit: >= 0]
    float TimeToDisableSoundRange = 0;
    /// Seconds a looping piece may sound. [Limit: >= 0]
    float LoopDisableSoundRange = 0;

    /// Plays a piece on the prop's own source; no base interaction.
    void OnInteraction() override;
    /// Disables the source, which ends the piece.
    void DisableSoundRangeCollider();
};

/// A radio that plays one of its stations until switched off.
class RadioOperator : public EnvironmentInteractable {
    PL_COMPONENT(RadioOperator, EnvironmentInteractable)
    PL_FIELDS(EnabledObjectSounds, isSoundLoop, isRadioOn, Sound, EnabledObject)

    /// The stations, one picked at random when switched on.
    std::vector<AudioClip> EnabledObjectSounds;
    /// A station loops.
    bool isSoundLoop = false;
    /// The radio plays.
    bool isRadioOn = false;
    /// The radio's speaker.
    Ref<AudioSource> Sound;
    /// Not read.
    Ref<GameObject> EnabledObject;

    /// The base interaction, then the radio switched on or off.
    void OnInteraction() override;

private:
    /// Flips the radio's flag once a station's length has passed.
    Routine FlipAfter(float seconds);
};

/// A rocking horse that each use sets rocking (or, authored so, holds).
class ToyHorseMovement : public EnvironmentInteractable {
    PL_COMPONENT(ToyHorseMovement, EnvironmentInteractable)
    PL_FIELDS(HorseRotationValue, HorseRotationValue2, isHorseMove, PreviousRotationOfHorse, HorseMovementSound, Sound)
    PL_METHODS(BackToOrignalRotation)

    /// The first rocking target, as local Euler angles.
    Vector3 HorseRotationValue{0.0f};
    /// The second rocking target, as local Euler angles.
    Vector3 HorseRotationValue2{0.0f};
    /// Each use holds the horse instead of rocking it; nothing sets it.
    bool isHorseMove = false;
    /// The local Euler angles at start; not read.
    Vector3 PreviousRotationOfHorse{0.0f};
    /// Not read.
    AudioClip HorseMovementSound;
    /// Plays on each use.
    Ref<AudioSource> Sound;

    /// Records the start angles.
    void Start() override;
    /// The base interaction, then the rocking started or held.
    void OnInteraction() override;
    /// Rocks towards the second target; the completion of each rocking motion.
    void BackToOrignalRotation();
};

/// A toy car that one use drives out and the next drives back.
class DriveToyCar : public EnvironmentInteractable {
    PL_COMPONENT(DriveToyCar, EnvironmentInteractable)
    PL_FIELDS(CarMovementValue, PreviousPositionOfCar, isCarMoved, CarMovementSound, Sound)

    /// Where the car drives, in its parent's space.
    Vector3 CarMovementValue{0.0f};
    /// The local position at start.
    Vector3 PreviousPositionOfCar{0.0f};
    /// The car stands out.
    bool isCarMoved = false;
    /// Not read.
    AudioClip CarMovementSound;
    /// Plays on each use.
    Ref<AudioSource> Sound;

    /// Records the start position.
    void Start() override;
    /// The base interaction, then the drive out or back.
    void OnInteraction() override;
};

/// A prop that works only while the player wears a given prop, and otherwise may hurt the player.
class DependencyBasedEnvironmentInteractable : public EnvironmentInteractable {
    PL_COMPONENT(DependencyBasedEnvironmentInteractable, EnvironmentInteractable)
    PL_FIELDS(dependencyObject, objectsToEnableOnDependencyMet, objectsToDisableOnDependencyMet,
              timeForObjectsToEnableOnDependencyMet, timeForObjectsToDisableOnDependencyMet)

    /// The prop to wear and the player's state when it is not worn.
    dependancyToCollectItem dependencyObject;
    /// Objects switched on and off when the dependency is met, each after its delay.
    std::vector<Ref<GameObject>> objectsToEnableOnDependencyMet, objectsToDisableOnDependencyMet;
    /// Delays in seconds, entry i for object i of the list of the same name.
    std::vector<float> timeForObjectsToEnableOnDependencyMet, timeForObjectsToDisableOnDependencyMet;

    /// Works, hurts, or just runs the base interaction, by what the player wears.
    void OnInteraction() override;
    /// The base interaction and the timed switches of the two lists.
    virtual void OnDependencyMet();
    /// The template merge of this kind: only a level copy hands over, and only to a scene object.
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Pranklore_5
