/*
 * Carries out the steps of the reaction clips as small handlers that switch objects on and off,
 * swap materials, play sounds and move props. For eggs, cakes and berries, a finder called at the
 * throw stores the index of the nearest spot, a later Enable event shows that spot, and the
 * Disable event hides the remains and sets the index back to -1. Held props are created under a
 * holder by HoldNew, detached by Release or Throw, and destroyed by a separate event. The cake
 * fade, the tweens and the mirror's removal run on after the event that starts them.
 */
#include "teaser/TeaserAnimationEvents.h"

#include <cstdio>
#include <string>

#include "game_core/state/Logger.h"
#include "menus/uianim/MoveTween.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/Tween.h"
#include "teaser/TeaserAnimationController.h"
#include "teaser/TeaserDialoguePlayer.h"

PL_REGISTER(TeaserAnimationEvents)

namespace {

// Both the fade and its reset use this property name, so it has to match the one in the cake
// material's shader.
constexpr const char* kTeaserCakeOpacity = "_Opacity";
constexpr float kTeaserCakeFadeStep = 0.1f;
constexpr float kTeaserCakeFadeInterval = 0.05f;
// Fourteen subtractions of 0.1 from 0.4 land a hair above -1 in floats; without the slack the
// fade would take a fifteenth step.
constexpr float kTeaserCakeFadeSlack = 1e-4f;
// ClearBerries switches off children 0 to 2 of each spot. A fourth ammo kind needs a higher number
// here, or its berry would stay visible.
constexpr int kTeaserBerryKinds = 3;
constexpr float kTeaserKnockSeconds = 0.5f;
constexpr float kTeaserKnockShakeDegrees = 2.0f;
constexpr float kTeaserKnockShakeSeconds = 1.5f;
constexpr float kTeaserMirrorLifetime = 2.0f;

// An unset reference is skipped silently, so an event for a prop that was not authored does
// nothing.
void TeaserShow(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// The points are taken by value, so clearing z changes only the measurement: (0, 0, 5) and (3, 4,
// -2) are 5 apart, however different their depths.
float TeaserPlaneDistance(Vector3 a, Vector3 b) {
    a.z = 0;
    b.z = 0;
    return platform::Distance(a, b);
}

std::string TeaserPointText(const Vector3& p) {
    char text[96];
    // Very large coordinates are cut off at the end of the buffer, which shortens the log text
    // instead of overrunning it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

// --- spot finders --------------------------------------------------------------------------

int TeaserAnimationEvents::NearestSpot(const std::vector<Ref<GameObject>>& spots, const Vector3& touchPoint) const {
    Logger::Log("TouchPoint is " + TeaserPointText(touchPoint));
    // A negative value also marks that no candidate has been seen yet, so `best` needs no large
    // starting value. It stays -1 when the list is empty or holds only unset entries.
    int chosen = -1;
    float best = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Unset entries are passed over but keep their place, so the result is an index into the
        // full list.
        if (!spots[i]) continue;
        const float d = TeaserPlaneDistance(touchPoint, spots[i]->transform().position());
        // Strictly nearer only, so a tie keeps the lower index.
        if (chosen < 0 || d < best) {
            chosen = static_cast<int>(i);
            best = d;
        }
    }
    return chosen;
}

// The index must come from NearestSpot on the same list. A value of 0 or more is then in range and
// names a set entry, which is why only the negative case is tested before the dereference.
Vector3 TeaserAnimationEvents::SpotPosition(const std::vector<Ref<GameObject>>& spots, int index,
                                            const Vector3& fallback) const {
    if (index < 0) {
        platform::Log::Warning("TeaserAnimationEvents: no body spot authored; aiming at the touch point");
        return fallback;
    }
    return spots[static_cast<std::size_t>(index)]->transform().position();
}

Vector3 TeaserAnimationEvents::GetEggOnBodyPosition(const Vector3& touchPoint) {
    // The result is stored even when it is -1, so a throw that finds no spot also forgets the
    // earlier choice, and EnableEggOnBody then logs a warning instead of showing an old egg.
    indexForBodyEgg = NearestSpot(eggsOnBody, touchPoint);
    return SpotPosition(eggsOnBody, indexForBodyEgg, touchPoint);
}

Vector3 TeaserAnimationEvents::GetCakeOnBodyPosition(const Vector3& touchPoint) {
    indexForBodyCake = NearestSpot(cakesOnBody, touchPoint);
    return SpotPosition(cakesOnBody, indexForBodyCake, touchPoint);
}

Vector3 TeaserAnimationEvents::GetBerryOnFacePosition(const Vector3& touchPoint, int BerryIndex) {
    // One ammo kind is shared by face and body, so each berry throw replaces it for both.
    // ShowBerry later uses it as a child index.
    ThrownBerryIndex = BerryIndex;
    indexForBerryFace = NearestSpot(berrysOnFace, touchPoint);
    return SpotPosition(berrysOnFace, indexForBerryFace, touchPoint);
}

Vector3 TeaserAnimationEvents::GetBerryOnBodyPosition(const Vector3& touchPoint, int BerryIndex) {
    ThrownBerryIndex = BerryIndex;
    indexForBerryBody = NearestSpot(berrysOnBody, touchPoint);
    return SpotPosition(berrysOnBody, indexForBerryBody, touchPoint);
}

// --- helpers -------------------------------------------------------------------------------

void TeaserAnimationEvents::PlayClip(const AudioClip& clip, const char* what) {
    if (!audioSource) {
        platform::Log::Warning(std::string("TeaserAnimationEvents: no audio source for ") + what);
        return;
    }
    // All effect sounds here share this one source, so each event replaces the clip set by the one
    // before.
    audioSource->clip = clip;
    audioSource->Play();
}

// Voice lines go through the dialogue player instead of audioSource. An empty clip is logged, but
// a missing player drops the line without a message.
void TeaserAnimationEvents::SpeakLine(const AudioClip& clip, const char* what) {
    if (clip.empty()) {
        platform::Log::Warning(std::string("TeaserAnimationEvents: no line ") + what);
        return;
    }
    if (TeaserDialoguePlayer* player = TeaserDialoguePlayer::Instance()) player->PlayDialogue(clip, false);
}

// Cakes and eggs are hidden together, so each event that calls this also removes the other prop's
// remains. The stored indexes and the berries are left alone.
void TeaserAnimationEvents::HideAllBodySpots() {
    for (const Ref<GameObject>& spot : cakesOnBody) TeaserShow(spot, false);
    for (const Ref<GameObject>& spot : eggsOnBody) TeaserShow(spot, false);
}

void TeaserAnimationEvents::ShowSpot(const std::vector<Ref<GameObject>>& spots, int index, const char* what) {
    // An event without a throw before it (a clip played on its own) has no spot to show.
    if (index < 0 || index >= static_cast<int>(spots.size())) {
        platform::Log::Warning(std::string("TeaserAnimationEvents: no chosen ") + what + " spot to show");
        return;
    }
    TeaserShow(spots[static_cast<std::size_t>(index)], true);
}

// Two indexes lead to the object: the spot in the list, then the ammo kind among that spot's
// children. With index 2 and ThrownBerryIndex 1, child 1 of spot 2 is switched on.
void TeaserAnimationEvents::ShowBerry(const std::vector<Ref<GameObject>>& spots, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(spots.size()) || !spots[static_cast<std::size_t>(index)]) {
        platform::Log::Warning(std::string("TeaserAnimationEvents: no chosen ") + what + " berry spot to show");
        return;
    }
    Transform& spot = spots[static_cast<std::size_t>(index)]->transform();
    // The sign is tested before the cast because -1 converted to size_t would become a huge child
    // index.
    Transform* berry = ThrownBerryIndex >= 0 ? spot.GetChild(static_cast<std::size_t>(ThrownBerryIndex)) : nullptr;
    if (!berry) {
        platform::Log::Warning("TeaserAnimationEvents: berry spot " + spot.Path() + " has no ammo kind " +
                               std::to_string(ThrownBerryIndex));
        return;
    }
    berry->gameObject().SetActive(true);
}

// Clears both lists whichever one was hit. Only the children are switched off and the spot objects
// keep their state, so ShowBerry has just one child to activate. Spots with fewer than three
// children are allowed.
void TeaserAnimationEvents::ClearBerries() {
    for (const auto* spots : {&berrysOnFace, &berrysOnBody})
        for (const Ref<GameObject>& spot : *spots) {
            if (!spot) continue;
            for (int kind = 0; kind < kTeaserBerryKinds; ++kind)
                if (Transform* berry = spot->transform().GetChild(static_cast<std::size_t>(kind)))
                    berry->gameObject().SetActive(false);
        }
}

// The result can be null, and callers store it as it is, so after a failure the hand counts as
// empty and the later release and destroy events skip it.
GameObject* TeaserAnimationEvents::HoldNew(const TemplateRef& what, const Ref<Transform>& holder, const char* name) {
    if (what.empty() || !holder) {
        platform::Log::Warning(std::string("TeaserAnimationEvents: no ") + name + " template or holder");
        return nullptr;
    }
    GameObject* made = world().Instantiate(what.path);
    if (!made) return nullptr;
    // The template's own pose becomes its pose in her hand.
    made->transform().SetParent(holder.get(), false);
    return made;
}

void TeaserAnimationEvents::Release(GameObject* held, bool makeDynamic) {
    if (!held) return;
    // Without a parent the prop no longer follows the hand; keeping its world pose lets it start
    // from where the hand left it.
    held->transform().SetParent(nullptr, true);
    auto* body = held->GetComponent<platform::Rigidbody>();
    // A prop authored without a rigid body gets one here, so one exists whenever a non-null prop
    // has been released.
    if (!body) body = held->AddComponent<platform::Rigidbody>();
    // Requested for the mirror and the hive. The gift box, its cover and the thrown hand props
    // keep the kinematic setting their body already has.
    if (makeDynamic) body->SetIsKinematic(false);
    body->SetUseGravity(true);
}

void TeaserAnimationEvents::Throw(Ref<GameObject>& held, const Vector3& force) {
    if (!held) {
        platform::Log::Warning("TeaserAnimationEvents: nothing in that hand to throw");
        return;
    }
    // Has to come before the force: it detaches the prop and provides the Rigidbody that the next
    // line dereferences without a check. The reference stays set, so DestroyHandObjectsAndHive can
    // still remove the prop after its flight.
    Release(held.get(), false);
    held->GetComponent<platform::Rigidbody>()->AddForce(force);
}

// --- animator and cake ---------------------------------------------------------------------

void TeaserAnimationEvents::ResetAnimatorState() {
    if (teacherAnimator) teacherAnimator->SetInteger("State", 0);
}

void TeaserAnimationEvents::EnableCake() { TeaserShow(Cake, true); }
void TeaserAnimationEvents::DisableCake() { TeaserShow(Cake, false); }

void TeaserAnimationEvents::ShowCakeOnFace() {
    TeaserShow(Cake, true);
    if (!materialForCakeFace) return;
    materialForCakeFace.SetMainTextureOffset({0.0f, Random::Range(-0.5f, 0.5f)});
    // VanishCake leaves the material near -1, so the opacity must be restored here before the cake
    // can be seen again.
    materialForCakeFace.SetFloat(kTeaserCakeOpacity, kCakeShownOpacity);
}

void TeaserAnimationEvents::VanishCakeFromFace() { StartCoroutine(VanishCake()); }

// From 0.4 the fade takes fourteen steps down to about -1, with a wait of 0.05 s after each, or
// roughly 0.7 s in all.
Routine TeaserAnimationEvents::VanishCake() {
    co_await NextFrame{};
    // At least one step, even from hidden.
    do {
        // Tested anew on every pass because the routine is suspended between steps. Without a
        // material the loop ends after a single wait and the cake is simply hidden.
        if (materialForCakeFace)
            materialForCakeFace.SetFloat(kTeaserCakeOpacity,
                                         materialForCakeFace.GetFloat(kTeaserCakeOpacity) - kTeaserCakeFadeStep);
        co_await WaitForSeconds{kTeaserCakeFadeInterval};
    } while (materialForCakeFace &&
             materialForCakeFace.GetFloat(kTeaserCakeOpacity) > kCakeHiddenOpacity + kTeaserCakeFadeSlack);
    // The objects are switched off only after the fade, so cakes and eggs on her body stay until
    // then and disappear at once.
    TeaserShow(Cake, false);
    HideAllBodySpots();
}

void TeaserAnimationEvents::EnableCakeOnBody() { ShowSpot(cakesOnBody, indexForBodyCake, "cake"); }

void TeaserAnimationEvents::DisableCakeOnBody() {
    HideAllBodySpots();
    // With the choice forgotten, another EnableCakeOnBody without a new throw logs a warning and
    // shows nothing.
    indexForBodyCake = -1;
}

// --- egg and berries -----------------------------------------------------------------------

void TeaserAnimationEvents::EnableEgg() { TeaserShow(brokenEggOnFace, true); }
void TeaserAnimationEvents::DisableEgg() { TeaserShow(brokenEggOnFace, false); }
void TeaserAnimationEvents::EnableEggOnBody() { ShowSpot(eggsOnBody, indexForBodyEgg, "egg"); }

void TeaserAnimationEvents::DisableEggOnBody() {
    HideAllBodySpots();
    indexForBodyEgg = -1;
}

void TeaserAnimationEvents::EnableBerryOnFace() { ShowBerry(berrysOnFace, indexForBerryFace, "face"); }
void TeaserAnimationEvents::EnableBerryOnBody() { ShowBerry(berrysOnBody, indexForBerryBody, "body"); }

// Berries on face and body both disappear, but only the face index is reset. The shared ammo kind
// is cleared as well, so a body berry cannot be shown either until the next berry throw sets it.
void TeaserAnimationEvents::DisableBerryOnFace() {
    ClearBerries();
    indexForBerryFace = -1;
    ThrownBerryIndex = -1;
}

void TeaserAnimationEvents::DisableBerryOnBody() {
    ClearBerries();
    indexForBerryBody = -1;
    ThrownBerryIndex = -1;
}

// --- bomb and looks ------------------------------------------------------------------------

void TeaserAnimationEvents::EnableBurger() { TeaserShow(Burger, true); }

// The soot materials set here stay on until EnableNormalMaterials puts the normal ones back.
// BombEffect is not touched; it has its own pair of events.
void TeaserAnimationEvents::DisableBurger() {
    if (face) face->SetMaterial(FaceBombMaterial);
    if (Body) Body->SetMaterial(BodyBombMaterial);
    PlayClip(BombAudioClip, "BombAudioClip");
    TeaserShow(Burger, false);
}

void TeaserAnimationEvents::EnableBurgerEffect() { TeaserShow(BombEffect, true); }
void TeaserAnimationEvents::DisableEffect() { TeaserShow(BombEffect, false); }

// Besides the looks, this clears cakes and eggs from her body, but not the berries or the cake on
// her face.
void TeaserAnimationEvents::EnableNormalMaterials() {
    HideAllBodySpots();
    if (face) face->SetMaterial(FaceNormalMaterial);
    if (Body) Body->SetMaterial(BodyNormalMaterial);
}

// --- sounds --------------------------------------------------------------------------------

void TeaserAnimationEvents::DisableCurrentSound() {
    if (audioSource) audioSource->Stop();
}

void TeaserAnimationEvents::CurrentSound() { PlayClip(CurrentAudioClip, "CurrentAudioClip"); }
void TeaserAnimationEvents::EatingSound() { PlayClip(EatingAudioClip, "EatingAudioClip"); }
void TeaserAnimationEvents::PlayFallingSoundEffect() { PlayClip(fallingSoundEffect, "fallingSoundEffect"); }
void TeaserAnimationEvents::PlayBoxOpenSound() { PlayClip(BoxOpenSound, "BoxOpenSound"); }
void TeaserAnimationEvents::PlayPunchSound() { PlayClip(PunchSound, "PunchSound"); }
void TeaserAnimationEvents::PlayLaughSound() { PlayClip(LaughSound, "LaughSound"); }
void TeaserAnimationEvents::PlayStompSound() { PlayClip(StompSound, "StompSound"); }
void TeaserAnimationEvents::PlayDisgustingSound() { SpeakLine(DisgustingSound, "DisgustingSound"); }

// --- effects on her ------------------------------------------------------------------------

void TeaserAnimationEvents::EnableCockroaches() { TeaserShow(Cockroaches, true); }
void TeaserAnimationEvents::DisableCockroaches() { TeaserShow(Cockroaches, false); }

void TeaserAnimationEvents::EnablePuke() {
    PlayClip(VomittingAudioClip, "VomittingAudioClip");
    TeaserShow(puke, true);
}

void TeaserAnimationEvents::DisablePuke() {
    TeaserShow(puke, false);
    SpeakLine(hangYouByTail, "hangYouByTail");
}

void TeaserAnimationEvents::EnableStars() {
    PlayClip(StarsSound, "StarsSound");
    // The fall lines belong to TeaserAnimationController, which is looked up at each event. If
    // there is none, the stars and their sound still come.
    if (auto* controller = world().FindObjectOfType<TeaserAnimationController>()) controller->PlayFallDialogue();
    TeaserShow(Stars, true);
}

// Swaps the first set of stars for the one used after the fall. DisableStars ends only the second
// set, so the first has to be switched off here.
void TeaserAnimationEvents::EnableFallingStars() {
    TeaserShow(StarsAfterFalling, true);
    TeaserShow(Stars, false);
}

void TeaserAnimationEvents::DisableStars() { TeaserShow(StarsAfterFalling, false); }

void TeaserAnimationEvents::PlayStandUpSound() {
    if (auto* controller = world().FindObjectOfType<TeaserAnimationController>()) controller->PlayStandUpDialogue();
}

// Reuses the stars of EnableStars without their sound or a fall line, and needs its own event to
// end them because DisableStars acts on the other set.
void TeaserAnimationEvents::EnableStarsForRevolvingChair() { TeaserShow(Stars, true); }
void TeaserAnimationEvents::DisableStarsForRevolvingChair() { TeaserShow(Stars, false); }

void TeaserAnimationEvents::EnableDefibrillator() {
    // Remains on her body go as this effect starts, whereas the electric effect clears them when
    // it ends.
    HideAllBodySpots();
    TeaserShow(defibrillatorEffectOnBody, true);
}

void TeaserAnimationEvents::DisableDefibrillator() { TeaserShow(defibrillatorEffectOnBody, false); }
void TeaserAnimationEvents::EnableElectricEffectOnBody() { TeaserShow(electricEffectOnBody, true); }

void TeaserAnimationEvents::DisableElectricEffectOnBody() {
    HideAllBodySpots();
    TeaserShow(electricEffectOnBody, false);
}

void TeaserAnimationEvents::EnableRatOnShoulder() { TeaserShow(RatOnShoulder, true); }
void TeaserAnimationEvents::DisableRatOnShoulder() { TeaserShow(RatOnShoulder, false); }
void TeaserAnimationEvents::EnableSteamFromMouth() { TeaserShow(steamFromMouth, true); }
void TeaserAnimationEvents::DisableSteamFromMouth() { TeaserShow(steamFromMouth, false); }

// --- hand props ----------------------------------------------------------------------------

void TeaserAnimationEvents::EnableMirrorInHand() { MirrorInHand = HoldNew(MirrorObject, BeeHiveParent, "mirror"); }

void TeaserAnimationEvents::EnableGrvityOfMirror() {
    if (!MirrorInHand) return;
    Release(MirrorInHand.get(), true);
    // DisableMirror is called by its name, so the string must follow any renaming. It tests the
    // reference again, since two seconds pass before it runs.
    Invoke("DisableMirror", kTeaserMirrorLifetime);
}

void TeaserAnimationEvents::DisableMirror() {
    if (MirrorInHand) world().Destroy(MirrorInHand.get());
}

void TeaserAnimationEvents::EnableGiftBoxInHand() {
    GiftBoxInHand = HoldNew(GiftBoxObject, GiftBoxParent, "gift box");
}

void TeaserAnimationEvents::OpenCoverOfGiftBox() {
    // The cover must be the first child in the gift box template, because it is found by position
    // and not by name.
    Transform* cover = GiftBoxInHand ? GiftBoxInHand->transform().GetChild(0) : nullptr;
    if (!cover || !BoxCoverTransformInLeftHand || !LeftHand) {
        platform::Log::Warning("TeaserAnimationEvents: no gift box cover to open");
        return;
    }
    // The cover is placed at the marker first and then attached with its world pose kept, so it
    // stays at the marker's pose and follows the hand from there.
    cover->SetPositionAndRotation(BoxCoverTransformInLeftHand->position(), BoxCoverTransformInLeftHand->rotation());
    // Once reparented, the cover no longer moves or disappears with the box, so this reference is
    // what lets later events release and destroy it.
    CoverInLeftHand = &cover->gameObject();
    cover->SetParent(LeftHand.get(), true);
}

void TeaserAnimationEvents::PunchOfGiftBox() {
    // Child 0 is the cover until OpenCoverOfGiftBox moves it to the left hand; the next child then
    // takes that index. Run before the cover is opened, this event would stretch the cover
    // instead.
    Transform* punch = GiftBoxInHand ? GiftBoxInHand->transform().GetChild(0) : nullptr;
    if (!punch) {
        platform::Log::Warning("TeaserAnimationEvents: no gift box punch");
        return;
    }
    // Only z is animated, to 2.8 within 0.1 s; a scale of (1, 1, 0.2) ends as (1, 1, 2.8).
    const Vector3 scale = punch->localScale();
    platform::Tween::ScaleTo(*punch, {scale.x, scale.y, 2.8f}, 0.1f).SetEase(platform::Ease::InOutElastic);
}

void TeaserAnimationEvents::EnablePunchEffect() { TeaserShow(PunchEffect, true); }

// Box and cover are separate objects by now, so each is released on its own. Release ignores a
// null pointer, so a box whose cover was never opened is fine.
void TeaserAnimationEvents::EnableGrvityOfGiftBox() {
    Release(GiftBoxInHand.get(), false);
    Release(CoverInLeftHand.get(), false);
}

void TeaserAnimationEvents::DestroyGiftBoxInHand() {
    if (GiftBoxInHand) world().Destroy(GiftBoxInHand.get());
    if (CoverInLeftHand) world().Destroy(CoverInLeftHand.get());
    // PunchEffect has no Disable event of its own; it ends together with the box.
    TeaserShow(PunchEffect, false);
}

void TeaserAnimationEvents::EnableHoneyBeeHiveInHand() {
    HoneyBeeHive = HoldNew(HoneyBeeObject, BeeHiveParent, "bee hive");
    // Switches the copy on even when the template was saved inactive.
    if (HoneyBeeHive) HoneyBeeHive->SetActive(true);
}

// The hive is only let go, with no force added, and its reference is kept for
// DestroyHandObjectsAndHive.
void TeaserAnimationEvents::ThrowHoneyBeeHiveFromHand() { Release(HoneyBeeHive.get(), true); }
void TeaserAnimationEvents::EnableHoneyBees() { TeaserShow(HoneyBees, true); }
void TeaserAnimationEvents::DisableHoneyBees() { TeaserShow(HoneyBees, false); }

void TeaserAnimationEvents::InstantiateObjectInRightHand() {
    PropInRightHand = HoldNew(RightHandObject, BeeHiveParent, "right-hand prop");
}

void TeaserAnimationEvents::InstantiateObjectInLeftHand() {
    PropInLeftHand = HoldNew(LeftHandObject, LeftHand, "left-hand prop");
}

// The opposite signs of x send the right-hand and left-hand props to different sides.
void TeaserAnimationEvents::AddForceOnRightHandProps() { Throw(PropInRightHand, {-100.0f, 80.0f, 15.0f}); }
void TeaserAnimationEvents::AddForceOnLeftHandProps() { Throw(PropInLeftHand, {100.0f, 40.0f, 30.0f}); }

void TeaserAnimationEvents::DestroyHandObjectsAndHive() {
    // Props already thrown are still referenced here, so they are removed along with those in her
    // hands. The mirror and the gift box have their own destroy events.
    for (Ref<GameObject>* held : {&PropInRightHand, &PropInLeftHand, &HoneyBeeHive})
        if (*held) world().Destroy(held->get());
}

// --- chairs --------------------------------------------------------------------------------

void TeaserAnimationEvents::EnableChairForRevolving() {
    TeaserShow(chair, false);
    TeaserShow(chairForRotation, true);
}

void TeaserAnimationEvents::DisableRevolvingChair() {
    TeaserShow(chairForRotation, false);
    // The flag is cleared before the chair is switched on, so its MoveTween already holds the new
    // value when the chair becomes active. DisableAllChairs sets it to true again.
    if (chair)
        if (auto* move = chair->GetComponent<MoveTween>()) move->shouldResetStartPos = false;
    TeaserShow(chair, true);
}

void TeaserAnimationEvents::DisableAllChairs() {
    TeaserShow(chair, false);
    TeaserShow(chairForRotation, false);
    if (chair)
        if (auto* move = chair->GetComponent<MoveTween>()) move->shouldResetStartPos = true;
}

// --- the knock's camera --------------------------------------------------------------------

void TeaserAnimationEvents::TweenFieldOfView(float to) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) {
        platform::Log::Warning("TeaserAnimationEvents: no main camera for the knock");
        return;
    }
    // The tween starts from the camera's current view, not from a fixed value, so a revert that
    // comes halfway through the knock does not jump: at 57 it runs from 57 to 60.
    fieldOfView_ = platform::Tween::ValueTo(*this, "TeaserKnockFieldOfView", camera->fieldOfView, to,
                                            kTeaserKnockSeconds, [this](float v) { tweenOnUpdateCallBack(v); })
                       .SetEase(platform::Ease::OutCubic);
}

void TeaserAnimationEvents::CameraEffectOnKnock() {
    TweenFieldOfView(kKnockFieldOfView);
    // The shake lasts 1.5 s against 0.5 s for the zoom and runs separately;
    // RevertCameraEffectOnKnock changes only the field of view.
    if (platform::Camera* camera = platform::Camera::main())
        platform::Tween::ShakeRotation(camera->transform(), Vector3{kTeaserKnockShakeDegrees},
                                       kTeaserKnockShakeSeconds);
}

void TeaserAnimationEvents::RevertCameraEffectOnKnock() { TweenFieldOfView(kNormalFieldOfView); }

void TeaserAnimationEvents::tweenOnUpdateCallBack(float newValue) {
    // The main camera is looked up at every tween step, so a change of main camera is followed and
    // a missing one is skipped.
    if (platform::Camera* camera = platform::Camera::main()) camera->fieldOfView = newValue;
}
