/*
 * Turns animation cues into what the player sees and hears: held props, materials, overlays,
 * sounds, throws, placement and camera poses. Most cues are thin and go through a few shared
 * helpers, which quietly skip unset references or log a warning and return. Voice lines and camera
 * poses reach the teacher's hub through Hub(), so they do nothing without one. The overlay fades
 * run as routines that keep changing a material after the cue has returned.
 * ChangeCameraAngleDuringPlug saves the camera pose that ReturnToOrignalPosition restores, so
 * those two belong together in that order.
 */
#include "teacher/animation/AnimationEvents.h"

#include <string>

#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/SimpleShoot.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/Tween.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "teacher/TeacherEnums.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(AnimationEvents)

namespace {

// Reset, FadeOut and the show cues all write this one shader property, so it must match the name
// used by the overlay shaders.
constexpr const char* kOpacity = "_Opacity";
constexpr float kFadeStep = 0.1f;
// Together with the step this lowers opacity by 2 per second, so a drop of 1.4 takes 14 steps, or
// about 0.7 seconds.
constexpr float kFadeInterval = 0.05f;
// Ten subtractions of 0.1 from 0.4 land a hair above -1 in floats; without the slack the fade
// would take a fifteenth step.
constexpr float kFadeSlack = 1e-4f;

// Several cues do nothing outside single play, and LevelFailCamera falls back to its first entry
// there.
bool PlayingSingle() { return CentralVariables::GAME_TYPE == CentralVariables::gType::single; }

// The enumerator's value is the position in holdingItemsList, for example 18 for StarsOnHead.
// Inserting a name in the middle of the enum would shift every later prop.
int HeldIndex(EnemyHoldingItems item) { return static_cast<int>(item); }

void ShowIfSet(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

/// The player's main camera: the movement controller's, else the hub's player camera, else the scene's.
platform::Camera* AnimationEventsPlayerCamera() {
    if (GameManager* hub = GameManager::Instance.get()) {
        // Finding an object is not enough: if it has no camera component, the search falls through
        // to the next candidate.
        if (PlayerController* player = hub->playerController.get())
            if (Controller3DExample* movement = player->controller3DExample.get(); movement && movement->mainCamera)
                if (auto* camera = movement->mainCamera->GetComponent<platform::Camera>()) return camera;
        if (hub->playerCam)
            if (auto* camera = hub->playerCam->GetComponent<platform::Camera>()) return camera;
    }
    return platform::Camera::main();
}

/// Sets a camera object's local pose and, when it has a parent, the parent's local rotation.
void PoseCamera(GameObject* camera, const Vector3* position, const Vector3* rotation, const Vector3* parentRotation) {
    // A null pointer means "leave this part as it is", which lets a cue turn the camera without
    // moving it. The parent's rotation swings the whole rig, while position and rotation place the
    // camera within it.
    if (!camera) return;
    Transform& t = camera->transform();
    if (parentRotation)
        if (Transform* parent = t.parent()) parent->SetLocalEulerAngles(*parentRotation);
    if (position) t.SetLocalPosition(*position);
    if (rotation) t.SetLocalEulerAngles(*rotation);
}

void SetFieldOfView(GameObject* camera, float fieldOfView) {
    if (!camera) return;
    if (auto* c = camera->GetComponent<platform::Camera>()) c->fieldOfView = fieldOfView;
}

/// The reaction camera: the hub's full-screen camera object.
GameObject* ReactionCameraOf(const NeighbourController* hub) {
    return hub ? hub->cameraForFullScreenReaction.get() : nullptr;
}

/// The picture-in-picture camera: the hub's secondary camera, or the first camera of that rig.
GameObject* PictureInPictureCameraOf(const NeighbourController* hub) {
    GameObject* secondary = hub ? hub->secondaryCamera.get() : nullptr;
    // Returns early both for a missing rig and for an object that is a camera itself. Otherwise
    // the first child is taken without checking that it has a camera component.
    if (!secondary || secondary->GetComponent<platform::Camera>()) return secondary;
    Transform* first = secondary->transform().GetChild(0);
    return first ? &first->gameObject() : nullptr;
}

}  // namespace

// --- lookups -------------------------------------------------------------------------------

NeighbourController* AnimationEvents::Hub() const {
    // The hub on the referenced teacher wins over one on this object. The result may be null, so
    // callers have to test it.
    if (neighbor)
        if (auto* hub = neighbor->GetComponent<NeighbourController>()) return hub;
    return GetComponent<NeighbourController>();
}

// Searches in the opposite order to Hub(): this object first, then the teacher. An object with its
// own animator therefore gets the triggers itself.
platform::Animator* AnimationEvents::OwnAnimator() const {
    if (auto* animator = GetComponent<platform::Animator>()) return animator;
    return neighbor ? neighbor->GetComponent<platform::Animator>() : nullptr;
}

GameObject* AnimationEvents::LevelFailCamera() const {
    const int index = PlayingSingle() ? PreferenceManager::CurrentCharacterIndex() : 0;
    // The saved character index may not fit the authored list. With three cameras, indices 0 to 2
    // are valid and 3 logs a warning and gives null.
    if (index < 0 || index >= static_cast<int>(cameraForLevelFail.size())) {
        platform::Log::Warning("AnimationEvents: no level-fail camera for character " + std::to_string(index) + " (" +
                               std::to_string(cameraForLevelFail.size()) + " authored)");
        return nullptr;
    }
    return cameraForLevelFail[static_cast<std::size_t>(index)].get();
}

// --- lifecycle -----------------------------------------------------------------------------

void AnimationEvents::OnEnable() {
    // Clears overlays left visible from an earlier run, because opacity is stored in the material
    // and not in this component.
    if (PlayingSingle()) Reset();
}

// --- held props ----------------------------------------------------------------------------

void AnimationEvents::Reset() {
    if (tearsInEyes_Material) tearsInEyes_Material.SetFloat(kOpacity, kHiddenOpacity);
    if (cakeOnFace_Material) cakeOnFace_Material.SetFloat(kOpacity, kHiddenOpacity);
}

// Reaches only the objects in the list; effects held in their own fields, such as steamFromEars or
// cakeOnBody, keep their state unless they are listed too.
void AnimationEvents::DisableAllHoldingItems() {
    for (const Ref<GameObject>& item : holdingItemsList)
        if (item) item->SetActive(false);
}

void AnimationEvents::SetHoldingItem(int index, bool on) {
    // An index outside the list is reported, whereas an empty slot inside it is skipped silently.
    if (index < 0 || index >= static_cast<int>(holdingItemsList.size())) {
        platform::Log::Warning("AnimationEvents: no held prop " + std::to_string(index) + " (" +
                               std::to_string(holdingItemsList.size()) + " authored)");
        return;
    }
    if (const Ref<GameObject>& item = holdingItemsList[static_cast<std::size_t>(index)]) item->SetActive(on);
}

// Only 1 shows the prop; any other number hides it. ShowBeesOnFace follows the same convention.
void AnimationEvents::ShowBeeHiveInHand(int fl) { SetHoldingItem(HeldIndex(EnemyHoldingItems::BeeHive), fl == 1); }
void AnimationEvents::ShowBeesOnFace(int u) { SetHoldingItem(HeldIndex(EnemyHoldingItems::BeesAroundFace), u == 1); }
void AnimationEvents::EnableStarsOnHead() { SetHoldingItem(HeldIndex(EnemyHoldingItems::StarsOnHead), true); }
void AnimationEvents::DisableStarsOnHead() { SetHoldingItem(HeldIndex(EnemyHoldingItems::StarsOnHead), false); }

// Swaps the worn mask for the peeling one, so the two are not drawn on top of each other.
void AnimationEvents::EnableMaskPeelingSmoothly() {
    SetHoldingItem(HeldIndex(EnemyHoldingItems::FaceMask), false);
    SetHoldingItem(HeldIndex(EnemyHoldingItems::FaceMaskForSmoothPeel), true);
}

// Same swap with the other peeling prop. Neither peel cue hides the prop shown by the other.
void AnimationEvents::EnableMaskPeelingRoughly() {
    SetHoldingItem(HeldIndex(EnemyHoldingItems::FaceMask), false);
    SetHoldingItem(HeldIndex(EnemyHoldingItems::FaceMaskForRoughPeel), true);
}

// --- material swaps ------------------------------------------------------------------------

void AnimationEvents::SetEyes(const platform::Material& material) {
    // The same material goes on both eyes, and a model with only one eye renderer set still gets
    // it.
    for (const Ref<platform::SkinnedMeshRenderer>& eye : {l_eye, r_eye})
        if (eye) eye->SetMaterial(material);
}

void AnimationEvents::SetFace(const platform::Material& material) {
    if (face) face->SetMaterial(material);
}

void AnimationEvents::SetBody(const platform::Material& material) {
    if (body) body->SetMaterial(material);
}

void AnimationEvents::MakeAngerEyes() { SetEyes(redEyes_Material); }
void AnimationEvents::MakeNormalEyes() { SetEyes(normalEyes_Material); }
void AnimationEvents::MakeGreenEyes() { SetEyes(greenEyes_Material); }
void AnimationEvents::MakeRashesFace() { SetFace(rashOnFace_Material); }
void AnimationEvents::MakeTannicFace() { SetFace(tannicFace_Material); }
void AnimationEvents::MakeNormalFace() { SetFace(normalEyes_Material); }

void AnimationEvents::ElectricBombBlast() {
    SetFace(faceBomb_Material);
    SetBody(bodyBombMaterial);
}

// Each part stands alone, so a missing clip or hub costs only the voice line and the burnt
// materials are still applied. No cue here hides the hair or the fire again.
void AnimationEvents::ExplosionEffect() {
    ShowIfSet(burntHair, true);
    for (const Ref<GameObject>& fire : clothFire) ShowIfSet(fire, true);
    PlayVoiceLine(explosionAudio, "explosionAudio");
    ElectricBombBlast();
}

// The burnt materials go on the skin itself while the cake is an overlay, so both can be seen
// together.
void AnimationEvents::CakeBlastEffect() {
    ElectricBombBlast();
    ShowCakeOnFace();
}

// --- fading overlays -----------------------------------------------------------------------

Routine AnimationEvents::FadeOut(platform::Material material) {
    // Gives control back once before the first step, so the opacity does not change in the same
    // call that starts the fade.
    co_await WaitForSeconds{0.0f};
    if (!material) co_return;
    // At least one step, even from hidden.
    do {
        // Steps down from the current value, so a fade can begin at any opacity. Two fades running
        // on one material would both subtract and finish in about half the time.
        material.SetFloat(kOpacity, material.GetFloat(kOpacity) - kFadeStep);
        co_await WaitForSeconds{kFadeInterval};
    } while (material.GetFloat(kOpacity) > kHiddenOpacity + kFadeSlack);
}

void AnimationEvents::ShowTearsInEyes() {
    if (tearsInEyes_Material) tearsInEyes_Material.SetFloat(kOpacity, kShownOpacity);
}

void AnimationEvents::RemoveTearsFromEyes() { StartCoroutine(RemoveTears()); }

// Hands back the fade itself as the routine, since nothing needs doing once the tears are gone.
Routine AnimationEvents::RemoveTears() { return FadeOut(tearsInEyes_Material); }

void AnimationEvents::ShowCakeOnFace() {
    // The splatter object is switched on even when no material is set; only the offset and opacity
    // depend on the material.
    ShowIfSet(cakeSplattersOnFace, true);
    if (!cakeOnFace_Material) return;
    // Shifts the texture vertically by a random amount of up to half its height either way, so
    // repeated hits do not look the same.
    cakeOnFace_Material.SetMainTextureOffset({0.0f, Random::Range(-0.5f, 0.5f)});
    cakeOnFace_Material.SetFloat(kOpacity, kShownOpacity);
}

void AnimationEvents::VanishCakeFromFace() { StartCoroutine(VanishCake()); }

Routine AnimationEvents::VanishCake() {
    // The component can be destroyed while the fade is running, so its fields may be touched only
    // after this reference has been tested again.
    Ref<AnimationEvents> self(this);
    co_await FadeOut(cakeOnFace_Material);
    if (!self) co_return;
    // Hidden only after the fade, or the cake would disappear at once. The cake on the body does
    // not fade; it goes in one step at the end.
    ShowIfSet(cakeSplattersOnFace, false);
    ShowIfSet(cakeOnBody, false);
}

void AnimationEvents::ShowCakeOnBody() { ShowIfSet(cakeOnBody, true); }
void AnimationEvents::vanishCakeOnBody() { ShowIfSet(cakeOnBody, false); }

// --- face and layer cues -------------------------------------------------------------------

void AnimationEvents::SetTrigger(const std::string& trigger) {
    if (platform::Animator* animator = OwnAnimator()) animator->SetTrigger(trigger);
}

void AnimationEvents::AngryFace() { SetTrigger(EnemyAnimationController::Triggers::Angry); }
void AnimationEvents::PainOnFace() { SetTrigger(EnemyAnimationController::Triggers::Pain); }
void AnimationEvents::FearOnFace() { SetTrigger(EnemyAnimationController::Triggers::Fear); }
void AnimationEvents::ShockedFace() { SetTrigger(EnemyAnimationController::Triggers::Shock); }

// Prefers the driver the hub refers to and falls back to one sitting on the teacher. It asks for
// weight 0 with no wait and runs on this component.
void AnimationEvents::StartFaceLayerRelease() {
    NeighbourController* hub = Hub();
    EnemyAnimationController* driver = hub ? hub->animationController.get() : nullptr;
    if (!driver && neighbor) driver = neighbor->GetComponent<EnemyAnimationController>();
    if (!driver) {
        platform::Log::Warning("AnimationEvents: no animation driver to release the face layer");
        return;
    }
    StartCoroutine(driver->ChangeLayerWeights(AnimationLayerNames::FaceLayer, 0, 0));
}

void AnimationEvents::ResetFaceLayer() { StartFaceLayerRelease(); }

// Writes the weight directly to the animator, so the arm layer drops at once instead of going
// through the driver's routine.
void AnimationEvents::ReduceLayerWeight() {
    if (platform::Animator* animator = OwnAnimator())
        animator->SetLayerWeight(static_cast<int>(AnimationLayerNames::OneArmLayer), 0);
}

void AnimationEvents::IncreaseLayerWeight() {
    if (platform::Animator* animator = OwnAnimator())
        animator->SetLayerWeight(static_cast<int>(AnimationLayerNames::OneArmLayer), 1);
}

// Sets the flag that ThrowCup clears again once the cup has left her hand.
void AnimationEvents::AddMaskAfterHavingTea() {
    if (platform::Animator* animator = OwnAnimator()) animator->SetBool("CupInHand", true);
}

// --- voice lines and sounds ----------------------------------------------------------------

void AnimationEvents::PlayVoiceLine(const AudioClip& clip, const char* what) {
    // The second argument appears only in the log, so callers pass the field's name to show which
    // clip is unset.
    if (clip.empty()) {
        platform::Log::Warning(std::string("AnimationEvents: no clip in ") + what);
        return;
    }
    NeighbourController* hub = Hub();
    platform::LipSync* lips = hub ? hub->lipSyncReference.get() : nullptr;
    if (!lips) {
        platform::Log::Warning(std::string("AnimationEvents: no lip sync to speak ") + what);
        return;
    }
    lips->Play(clip);
}

void AnimationEvents::BittenPlayDialogue() { PlayVoiceLine(beesBittenClip, "beesBittenClip"); }
void AnimationEvents::PlayDialogueOnGetUp() { PlayVoiceLine(clipOnGetup, "clipOnGetup"); }

// Releases the face layer before the scream is spoken. EndStompEffect reverses the eyes and the
// steam but neither the layer nor the voice.
void AnimationEvents::StartStompEffect() {
    MakeAngerEyes();
    ShowIfSet(steamFromEars, true);
    StartFaceLayerRelease();
    PlayVoiceLine(scream, "scream");
}

void AnimationEvents::EndStompEffect() {
    MakeNormalEyes();
    ShowIfSet(steamFromEars, false);
}

void AnimationEvents::SteamFromEars() { ShowIfSet(steamFromEars, true); }

void AnimationEvents::ShowBurpEffect(int i) {
    if (!burpEffect) return;
    burpEffect->SetActive(i == 1);
    // Hiding the effect makes no sound, so a clip can send 0 to end it quietly.
    if (i != 1 || burpSoundEffect.empty()) return;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySingle(burpSoundEffect, 1);
}

void AnimationEvents::ShootWithGun() {
    // The shot is heard even when no gun is set; the warning below concerns only the projectile
    // side.
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::FIRE);
    if (!gunSimpleShoot) {
        platform::Log::Warning("AnimationEvents: no gun to shoot");
        return;
    }
    gunSimpleShoot->ShootWithEvent();
}

// --- scene props and throws ----------------------------------------------------------------

void AnimationEvents::EnableGlass() {
    // Looked up on every cue rather than kept from before, because the tagged glass belongs to the
    // scene.
    GlassOnTable = world().FindWithTag(Constant::TAG::GLASS_ON_TABLE);
    // Without a glass for her hand the one on the table stays, so a glass does not vanish with
    // nothing replacing it.
    if (!GlassInHand) return;
    GlassInHand->SetActive(true);
    ShowIfSet(GlassOnTable, false);
}

void AnimationEvents::DisableGlass() { ShowIfSet(GlassInHand, false); }

void AnimationEvents::EnableWater() {
    Water = world().FindWithTag(Constant::TAG::TAP_WATER);
    if (!Water) return;
    // The stream is expected as the tap's second child, so reordering the children in the scene
    // breaks this cue.
    if (Transform* stream = Water->transform().GetChild(1)) stream->gameObject().SetActive(true);
    else platform::Log::Warning("AnimationEvents: the tap " + Water->name() + " has no water child");
}

void AnimationEvents::ThrowCup() {
    if (!PlayingSingle()) return;
    if (!CupOfTea || !forceOnCupDiretion) {
        platform::Log::Warning("AnimationEvents: no cup or aim point to throw at");
        return;
    }
    Transform& cup = CupOfTea->transform();
    // Detached first, or the cup would go on following the hand it is parented to.
    cup.SetParent(nullptr);
    if (auto* rigidbody = CupOfTea->GetComponent<platform::Rigidbody>()) {
        // Only the direction to the aim point counts, not the distance. An aim point 3 units away
        // along x gives (1, 0, 0) and an impulse of (2, 0, 0), the same as one 10 units away.
        const Vector3 direction = platform::Normalized(forceOnCupDiretion->transform().position() - cup.position());
        rigidbody->AddForce(direction * 2.0f, platform::ForceMode::Impulse);
        rigidbody->SetUseGravity(true);
    } else {
        platform::Log::Warning("AnimationEvents: the cup " + CupOfTea->name() + " has no rigid body");
    }
    // Cleared even when the cup has no rigid body, so the animation still moves on; the early
    // returns above leave it set.
    if (platform::Animator* animator = OwnAnimator()) animator->SetBool("CupInHand", false);
}

void AnimationEvents::DisableSleepingBubbles() {
    if (!PlayingSingle()) return;
    SleepingParticle = world().FindWithTag(Constant::TAG::SLEEPING_BUBBLES);
    // The tag lookup may find nothing, in which case there is nothing to hide.
    ShowIfSet(SleepingParticle, false);
}

void AnimationEvents::EnableTeeth() {
    ShowIfSet(upperTeeth, true);
    ShowIfSet(lowerTeeth, true);
}

void AnimationEvents::DisableTeeth() {
    ShowIfSet(upperTeeth, false);
    ShowIfSet(lowerTeeth, false);
}

void AnimationEvents::SwellFingers() {
    for (const Ref<GameObject>& finger : FingersAfterTrap) {
        if (!finger) continue;
        finger->SetActive(true);
        Transform& t = finger->transform();
        platform::Tween::ScaleTo(t, t.localScale() * 1.2f, 0.2f)
            .SetEase(platform::Ease::InOutSine)
            .SetLoops(-1, platform::LoopMode::PingPong);
    }
}

Routine AnimationEvents::AnimateFingers() {
    Ref<AnimationEvents> self(this);
    // A copy: the list may be re-authored while the routine waits.
    const std::vector<Ref<GameObject>> fingers = FingersAfterTrap;
    // Fingers are handled one after another at 0.6 seconds each, so three take 1.8 seconds. An
    // empty slot still uses up its share of the time.
    for (const Ref<GameObject>& finger : fingers) {
        // Ends the routine if the component was destroyed during the previous finger's waits.
        if (!self) co_return;
        if (finger) finger->transform().SetLocalScale({0.0f, 0.0f, 0.09f});
        co_await WaitForSeconds{0.2f};
        // Tested again because the finger may have been destroyed during the wait.
        if (finger) finger->transform().SetLocalScale({0.0f, 0.0f, 0.03f});
        co_await WaitForSeconds{0.4f};
    }
}

void AnimationEvents::EnableMouseTrap() {
    ShowIfSet(MouseTrap, true);
    // Found by its exact name, so the trap on the table must keep that name in the scene.
    if (GameObject* onTable = world().Find("Mouse_Trap_OnTable")) onTable->SetActive(false);
}

void AnimationEvents::EnableDustingCloth() {
    // Both dusting cloth cues act in episode 1 only; elsewhere the same animation plays without
    // touching the cloth.
    if (Constant::currentEpisode == 1) ShowIfSet(DustingCloth, true);
}

void AnimationEvents::DisableDustingCloth() {
    if (Constant::currentEpisode == 1) ShowIfSet(DustingCloth, false);
}

void AnimationEvents::ThrowItemWhileSearching(int rightHand) {
    if (itemsForThrowingWhileSearching.empty()) {
        platform::Log::Warning("AnimationEvents: nothing to throw while searching");
        return;
    }
    // 1 means the right hand; every other value throws from the left.
    const bool right = rightHand == 1;
    const Ref<Transform>& spot = right ? itemPosForRightHand : itemPosForLeftHand;
    if (!spot) {
        platform::Log::Warning(std::string("AnimationEvents: no throwing spot for the ") + (right ? "right" : "left") +
                               " hand");
        return;
    }
    // The upper bound has to be exclusive for the index to stay inside the list: three items give
    // 0, 1 or 2.
    const int pick = Random::Range(0, static_cast<int>(itemsForThrowingWhileSearching.size()));
    const TemplateRef& item = itemsForThrowingWhileSearching[static_cast<std::size_t>(pick)];
    GameObject* thrown = world().Instantiate(item.path, spot->position(), spot->rotation());
    if (!thrown) return;
    auto* rigidbody = thrown->GetComponent<platform::Rigidbody>();
    // A template without a body gets one here, since the impulse below needs it.
    if (!rigidbody) rigidbody = thrown->AddComponent<platform::Rigidbody>();
    // The two throws differ only in the sign of z, so the items leave to opposite sides.
    rigidbody->AddForce(right ? Vector3{3, 3, 3} : Vector3{3, 3, -3}, platform::ForceMode::Impulse);
}

void AnimationEvents::EnableMyJacket() { ShowIfSet(myJacket, true); }
void AnimationEvents::EnableMyPurpleJacket() { ShowIfSet(myJacket, true); }
// Called by name after five seconds, so renaming EnableMyPurpleJacket means changing this string
// as well.
void AnimationEvents::EnableMyJacketAfterDelay() { Invoke("EnableMyPurpleJacket", 5.0f); }

// --- placement -----------------------------------------------------------------------------

void AnimationEvents::PlaceNeighbourAt(const Transform& spot) {
    // The agent goes off before the move because an active one controls the position itself and
    // could pull her back to the navigation mesh. It is left off afterwards. Callers must have
    // checked neighbor, which is used here without a test.
    if (auto* agent = neighbor->GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(false);
    neighbor->transform().SetPositionAndRotation(spot.position(), spot.rotation());
}

void AnimationEvents::PositionSet() {
    // A missing teacher ends the cue silently, while a missing spot is worth a warning because it
    // is authored.
    if (!neighbor) return;
    if (!NeighborTransform) {
        platform::Log::Warning("AnimationEvents: no spot to set her at");
        return;
    }
    PlaceNeighbourAt(NeighborTransform->transform());
}

void AnimationEvents::SetTeacherPosition() {
    if (!TeacherPositionInTub || !neighbor) {
        platform::Log::Warning("AnimationEvents: no tub spot or teacher to place");
        return;
    }
    // From now on the spot no longer follows its former parent, and it stays detached for later
    // calls too.
    TeacherPositionInTub->transform().SetParent(nullptr);
    PlaceNeighbourAt(TeacherPositionInTub->transform());
}

void AnimationEvents::RotateAfterDrumBlast() {
    using Axis = platform::Tween::Axis;
    // The turn and the camera move run together over one second, and either still happens if the
    // other's target is missing. Each tween drives a single axis.
    if (neighbor) platform::Tween::LocalRotateTo(neighbor->transform(), Axis::Y, 155.66f, 1.0f);
    if (!endCinematicCamera) return;
    Transform& camera = *endCinematicCamera;
    platform::Tween::LocalRotateTo(camera, Axis::X, 37.56f, 1.0f);
    platform::Tween::LocalMoveTo(camera, Axis::Y, 1.37f, 1.0f);
    platform::Tween::LocalMoveTo(camera, Axis::Z, -0.7f, 1.0f);
}

// --- cameras -------------------------------------------------------------------------------

void AnimationEvents::EnableCameraFail() {
    GameObject* camera = LevelFailCamera();
    // A far plane of 1 leaves the player's camera drawing only what lies within one unit of it.
    // This happens even when no level-fail camera was found.
    if (PlayingSingle())
        if (platform::Camera* player = AnimationEventsPlayerCamera()) player->farClipPlane = 1;
    if (camera) camera->SetActive(true);
}

void AnimationEvents::DisableCameraFail() {
    if (GameObject* camera = LevelFailCamera()) camera->SetActive(false);
}

void AnimationEvents::BustedCameraAngle() {
    GameObject* camera = ReactionCameraOf(Hub());
    // The offset is measured inside the turned rig. Rotated by 180 degrees, (0.059, 1.13, -0.983)
    // becomes (-0.059, 1.13, 0.983) in the space of the rig's parent, relative to an unscaled rig,
    // so the camera stands almost one unit in front of the pivot and looks back at it.
    const Vector3 parent{0, 180, 0}, position{0.059f, 1.13f, -0.983f}, rotation{0, 0, 0};
    PoseCamera(camera, &position, &rotation, &parent);
    SetFieldOfView(camera, 43.5f);
}

void AnimationEvents::BustedCameraAngleWhileStand() {
    GameObject* camera = ReactionCameraOf(Hub());
    // Compared with BustedCameraAngle the camera sits higher and further back, 1.43 units instead
    // of 0.983, at the same field of view.
    const Vector3 parent{0, 180, 0}, position{0.073f, 1.317f, -1.43f}, rotation{0.781f, 0, -0.103f};
    PoseCamera(camera, &position, &rotation, &parent);
    SetFieldOfView(camera, 43.5f);
}

void AnimationEvents::ChangeCameraAngle() {
    const Vector3 parent{0, -140, 0}, rotation{24, 0, 0};
    // Passes no position, so the camera keeps its place in the rig and only the angles change.
    PoseCamera(ReactionCameraOf(Hub()), nullptr, &rotation, &parent);
}

void AnimationEvents::ChangeCameraAngleInAnimation() {
    const Vector3 parent{0, 223, 0}, position{0.087f, 1.877f, -1.74f}, rotation{18.4f, 0, 0};
    PoseCamera(ReactionCameraOf(Hub()), &position, &rotation, &parent);
}

void AnimationEvents::ChangeCameraAngleDuringPlug() {
    GameObject* camera = ReactionCameraOf(Hub());
    if (!camera) return;
    Transform& t = camera->transform();
    // The pose has to be saved before PoseCamera overwrites it. A second call without
    // ReturnToOrignalPosition in between would save the plug pose and lose the earlier one.
    childlocalposition = t.localPosition();
    childlocalrotation = t.localEulerAngles();
    // Without a parent the stored rotation keeps its old value, which does no harm because
    // PoseCamera then skips the parent as well.
    if (Transform* parent = t.parent()) parentlocalrotation = parent->localEulerAngles();
    const Vector3 parent{0, 180, 0}, position{0.067f, 0.289f, -1.017f}, rotation{-9.8f, 0, 0};
    PoseCamera(camera, &position, &rotation, &parent);
}

void AnimationEvents::ReturnToOrignalPosition() {
    // Needs an earlier ChangeCameraAngleDuringPlug; otherwise the three fields still hold their
    // initial values and the camera is moved to those. The field of view is not part of the saved
    // pose.
    PoseCamera(ReactionCameraOf(Hub()), &childlocalposition, &childlocalrotation, &parentlocalrotation);
}

void AnimationEvents::StartCinematicCameraAngleChange() {
    const Vector3 parent{0, -152, 0}, position{0.03f, 1.492f, -1.915f}, rotation{7.155f, 0, 0};
    PoseCamera(ReactionCameraOf(Hub()), &position, &rotation, &parent);
}

void AnimationEvents::CameraShake(float power) {
    // The same strength is used on all three axes for one second, so the clip's number alone sets
    // how violent the shake is.
    if (GameObject* camera = ReactionCameraOf(Hub()))
        platform::Tween::ShakeRotation(camera->transform(), {power, power, power}, 1.0f);
}

void AnimationEvents::SmokeFromEarCameraAngle() {
    const Vector3 parent{0, 180, 0}, position{-0.176f, 1.93f, -2.0123f}, rotation{17.8f, 6, 0};
    // Poses the picture-in-picture camera, so the full-screen reaction camera keeps its own angle.
    PoseCamera(PictureInPictureCameraOf(Hub()), &position, &rotation, &parent);
}

void AnimationEvents::SetCamera() {
    // Takes the navigator from the teacher object directly instead of going through Hub(), so
    // neighbor has to be set for this cue.
    WayPointMovement* navigator = neighbor ? neighbor->GetComponent<WayPointMovement>() : nullptr;
    if (!navigator || !navigator->SecondaryCamera) {
        platform::Log::Warning("AnimationEvents: no camera rig on her navigator");
        return;
    }
    // Replaces all three angles, so any tilt or roll the rig had is reset to 0.
    navigator->SecondaryCamera->transform().SetLocalEulerAngles({0, -43.94f, 0});
}

// --- state flags ---------------------------------------------------------------------------

void AnimationEvents::EnableSleepingState() { isSleeping = true; }
// Changes the flag only; the sleeping bubbles are hidden by their own cue, DisableSleepingBubbles.
void AnimationEvents::DisableSleepingState() { isSleeping = false; }
