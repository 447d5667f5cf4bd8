/*
 * Makes household props react when the player uses them. The usual path runs the InteractableItem
 * step, sets the collider from isIterative, plays a sound, and then starts a tween, kills one or
 * switches an object according to a flag that is flipped last. The piano instead skips the base
 * step and cuts its sound with a timed call, and the dependency prop first checks what the player
 * has in hand. Start overrides call their base and record the resting pose, which the picture and
 * the car return to on every second use.
 */
#include "player/AnimatedProps.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/ItemsHolder.h"
#include "player/PlayerController.h"

namespace Pranklore_5 {

PL_REGISTER(InteractWithPictures)
PL_REGISTER(InteractWithTV)
PL_REGISTER(GongStrike)
PL_REGISTER(PendulumMovement)
PL_REGISTER(PianoPlay)
PL_REGISTER(RadioOperator)
PL_REGISTER(ToyHorseMovement)
PL_REGISTER(DriveToyCar)
PL_REGISTER(DependencyBasedEnvironmentInteractable)

using platform::Tween;

namespace {

// Props that pass isIterative lose their collider on the first use when it is false, and keep it
// for further uses when it is true.
void EnableCollider(InteractableItem& prop, bool enabled) {
    if (prop.objectCollider) prop.objectCollider->SetEnabled(enabled);
}

void PlayIfSet(const Ref<AudioSource>& sound) {
    if (sound) sound->Play();
}

/// An entry picked uniformly at random; none from an empty list.
const AudioClip* PickClip(const std::vector<AudioClip>& clips) {
    // Must come before the draw, because an empty list has no valid index to return.
    if (clips.empty()) return nullptr;
    return &clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
}

/// A list shorter than its objects reads 0 past its end, as the base lists do.
float DelayOf(const std::vector<float>& delays, std::size_t index) {
    // With delays {2} and three objects, the objects get 2, 0 and 0 seconds.
    return index < delays.size() ? delays[index] : 0.0f;
}

}  // namespace

// --- picture --------------------------------------------------------------------------------

void InteractWithPictures::Start() {
    EnvironmentInteractable::Start();
    // Replaces any authored value with the pose at start, which is where the second use turns the
    // picture back to.
    PreviousRotationOfPicture = transform().localEulerAngles();
}

void InteractWithPictures::OnInteraction() {
    InteractableItem::OnInteraction();
    EnableCollider(*this, isIterative);
    PlayIfSet(Sound);
    // The flag still describes the picture before this use: false turns it to the tilt, true turns
    // it back. Flipping it before this line would swap the two targets.
    Tween::LocalRotateTo(transform(), isPictureTilt ? PreviousRotationOfPicture : PictureRotationValue, 1.0f);
    isPictureTilt = !isPictureTilt;
}

// --- television -----------------------------------------------------------------------------

void InteractWithTV::OnInteraction() {
    InteractableItem::OnInteraction();
    EnableCollider(*this, isIterative);
    // The sound belongs to switching on alone. Without an EnabledObject nothing is shown or
    // played, yet the flag still flips.
    if (isTVEnabled) {
        if (EnabledObject) EnabledObject->SetActive(false);
    } else if (EnabledObject) {
        EnabledObject->SetActive(true);
        PlayIfSet(Sound);
    }
    isTVEnabled = !isTVEnabled;
}

// --- gong -----------------------------------------------------------------------------------

void GongStrike::OnInteraction() {
    InteractableItem::OnInteraction();
    EnableCollider(*this, isIterative);
    PlayIfSet(Sound);
    if (Transform* gong = transform().GetChild(0)) Tween::ShakeRotation(*gong, Vector3{2.5f, 2.5f, 2.5f}, 1.5f);
}

// --- pendulum clock ---------------------------------------------------------------------------

void PendulumMovement::Start() {
    EnvironmentInteractable::Start();
    if (Pendulum) pendulumStartValue = Pendulum->transform().localPosition();
}

void PendulumMovement::OnInteraction() {
    InteractableItem::OnInteraction();
    // The clock stays usable whatever its authored iteration.
    EnableCollider(*this, true);
    PlayIfSet(Sound);
    // The ping-pong loop count of -1 means no end, so the swing runs until a later use kills it.
    // Kill leaves the pendulum at its current angle, and isClockStarted must still hold the old
    // state here to choose the branch.
    if (Pendulum) {
        if (!isClockStarted)
            Tween::LocalRotateTo(Pendulum->transform(), pendulumMoveValue, 1.0f)
                .SetEase(platform::Ease::Linear)
                .SetLoops(-1, platform::LoopMode::PingPong);
        else
            Tween::Kill(*Pendulum);
    }
    isClockStarted = !isClockStarted;
}

// --- piano ----------------------------------------------------------------------------------

void PianoPlay::OnInteraction() {
    AudioSource* source = _audioSource.get();
    // Without a source the use ends here, before the collider is touched, so the prop stays
    // usable.
    if (!source) return;
    // An empty PianoSounds leaves the source with the clip it already had.
    if (const AudioClip* piece = PickClip(PianoSounds)) source->clip = *piece;
    // An earlier use's timed cut leaves the source disabled, so it has to be enabled again before
    // Play.
    source->SetEnabled(true);
    if (audioType == AudioPlayType::LOOP_SOUND) {
        source->loop = true;
        // The method is called by name, so this string, the method and its PL_METHODS entry must
        // be renamed together.
        Invoke("DisableSoundRangeCollider", LoopDisableSoundRange);
    } else {
        Invoke("DisableSoundRangeCollider", TimeToDisableSoundRange);
    }
    source->Play();
    EnableCollider(*this, isIterative);
}

// Acts on the audio source, not on a collider as the name suggests; the next OnInteraction enables
// the source again.
void PianoPlay::DisableSoundRangeCollider() {
    if (_audioSource) _audioSource->SetEnabled(false);
}

// --- radio ----------------------------------------------------------------------------------

void RadioOperator::OnInteraction() {
    InteractableItem::OnInteraction();
    EnableCollider(*this, isIterative);
    if (isRadioOn) {
        if (Sound) Sound->Stop();
    } else if (Sound) {
        // With an empty station list nothing plays and no timer starts, though the flag below
        // still flips.
        if (const AudioClip* station = PickClip(EnabledObjectSounds)) {
            Sound->clip = *station;
            Sound->loop = isSoundLoop;
            Sound->Play();
            StartCoroutine(FlipAfter(platform::ClipLength(*station)));
        }
    }
    isRadioOn = !isRadioOn;
}

Routine RadioOperator::FlipAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    // Flips even a radio switched off meanwhile, so its next use only clears the flag.
    isRadioOn = !isRadioOn;
}

// --- rocking horse --------------------------------------------------------------------------

void ToyHorseMovement::Start() {
    EnvironmentInteractable::Start();
    PreviousRotationOfHorse = transform().localEulerAngles();
}

void ToyHorseMovement::OnInteraction() {
    InteractableItem::OnInteraction();
    EnableCollider(*this, isIterative);
    PlayIfSet(Sound);
    // The base step, collider change and sound have already happened, so a horse that is held
    // still uses them up.
    if (isHorseMove) {
        Tween::Kill(*this);
        return;
    }
    Tween::LocalRotateTo(transform(), HorseRotationValue, 1.0f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopMode::PingPong)
        .OnCompleteMessage(*this, "BackToOrignalRotation");
}

void ToyHorseMovement::BackToOrignalRotation() {
    Tween::LocalRotateTo(transform(), HorseRotationValue2, 1.0f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopMode::PingPong)
        .OnCompleteMessage(*this, "BackToOrignalRotation");
}

// --- toy car --------------------------------------------------------------------------------

void DriveToyCar::Start() {
    EnvironmentInteractable::Start();
    PreviousPositionOfCar = transform().localPosition();
}

void DriveToyCar::OnInteraction() {
    InteractableItem::OnInteraction();
    EnableCollider(*this, isIterative);
    PlayIfSet(Sound);
    // Both ends are positions in the parent's space, so a parent that moves carries the whole
    // route with it. The flag is read before it flips, as the first use must drive out.
    Tween::LocalMoveTo(transform(), isCarMoved ? PreviousPositionOfCar : CarMovementValue, 1.5f);
    isCarMoved = !isCarMoved;
}

// --- dependency prop ------------------------------------------------------------------------

void DependencyBasedEnvironmentInteractable::OnInteraction() {
    // A missing GameManager, player or items holder counts as the dependency not being met. Then a
    // changePlayerState of NONE gives the plain interaction, and another value changes the
    // player's state; without a player that last case does nothing.
    GameManager* hub = GameManager::Instance.get();
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    const bool met = player && player->itemsHolder &&
                     player->itemsHolder->HasItemInHand(dependencyObject.dependancyToCollect);
    if (met) {
        OnDependencyMet();
    } else if (dependencyObject.changePlayerState == PlayerState::NONE) {
        InteractableItem::OnInteraction();
    } else if (player) {
        player->ChangePlayerState(dependencyObject.changePlayerState);
    }
}

// Starts one coroutine for each object that is set. Empty entries are skipped but keep their
// index, so delays stay aligned: objects {A, empty, C} with delays {1, 2, 3} switch A after 1
// second and C after 3.
void DependencyBasedEnvironmentInteractable::OnDependencyMet() {
    InteractableItem::OnInteraction();
    for (std::size_t i = 0; i < objectsToEnableOnDependencyMet.size(); ++i)
        if (objectsToEnableOnDependencyMet[i])
            StartCoroutine(ObjectManipulation(objectsToEnableOnDependencyMet[i],
                                              DelayOf(timeForObjectsToEnableOnDependencyMet, i), true));
    for (std::size_t i = 0; i < objectsToDisableOnDependencyMet.size(); ++i)
        if (objectsToDisableOnDependencyMet[i])
            StartCoroutine(ObjectManipulation(objectsToDisableOnDependencyMet[i],
                                              DelayOf(timeForObjectsToDisableOnDependencyMet, i), false));
}

void DependencyBasedEnvironmentInteractable::OnTriggerEnter(platform::Collider& other) {
    // If both touching objects carry this component, each may be told of the contact. This check
    // makes the level copy ignore it, so values flow one way, from the copy to the scene object.
    if (isLevelObject) return;
    auto* copy = other.gameObject().GetComponent<DependencyBasedEnvironmentInteractable>();
    if (!copy || copy == this || !copy->isLevelObject) return;
    dependencyObject = copy->dependencyObject;
    objectsToEnableOnDependencyMet = copy->objectsToEnableOnDependencyMet;
    objectsToDisableOnDependencyMet = copy->objectsToDisableOnDependencyMet;
    timeForObjectsToEnableOnDependencyMet = copy->timeForObjectsToEnableOnDependencyMet;
    timeForObjectsToDisableOnDependencyMet = copy->timeForObjectsToDisableOnDependencyMet;
    _TakeValuesFrom(*copy);
    // Comes last, once every value has been taken; switching the copy off leaves the scene object
    // as the one in play.
    copy->gameObject().SetActive(false);
}

}  // namespace Pranklore_5
