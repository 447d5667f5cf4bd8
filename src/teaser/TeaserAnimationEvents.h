#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Animator;
class SkinnedMeshRenderer;
}  // namespace platform

/// Answers the animation events of the seated teacher's reaction clips in the teaser scene: the
/// prop remains on her face and body, the props she holds, her reaction sounds, her soot looks,
/// the chair swap and the knock's camera. It also picks the spots on her body at which the egg,
/// the cake and the sling's ammo are aimed, and remembers them for the events that show them.
class TeaserAnimationEvents : public Behaviour {
    PL_COMPONENT(TeaserAnimationEvents, Behaviour)
    PL_FIELDS(audioSource, BombAudioClip, CurrentAudioClip, VomittingAudioClip, EatingAudioClip, fallingSoundEffect,
              StarsSound, BoxOpenSound, PunchSound, LaughSound, StompSound, hangYouByTail, DisgustingSound,
              teacherAnimator, brokenEggOnFace, eggsOnBody, cakesOnBody, berrysOnFace, berrysOnBody, Cake,
              materialForCakeFace, Burger, Cockroaches, puke, Stars, StarsAfterFalling, BombEffect,
              defibrillatorEffectOnBody, electricEffectOnBody, RatOnShoulder, HoneyBees, steamFromMouth, PunchEffect,
              MirrorObject, GiftBoxObject, HoneyBeeObject, RightHandObject, LeftHandObject, BeeHiveParent,
              GiftBoxParent, LeftHand, BoxCoverTransformInLeftHand, MirrorInHand, GiftBoxInHand, CoverInLeftHand,
              HoneyBeeHive, PropInRightHand, PropInLeftHand, chair, chairForRotation, face, Body, FaceNormalMaterial,
              FaceBombMaterial, BodyNormalMaterial, BodyBombMaterial, indexForBodyEgg, indexForBodyCake,
              indexForBerryFace, indexForBerryBody, ThrownBerryIndex)
    PL_METHODS(ResetAnimatorState, EnableCake, DisableCake, ShowCakeOnFace, VanishCakeFromFace, VanishCake,
               EnableCakeOnBody, DisableCakeOnBody, EnableEgg, DisableEgg, EnableEggOnBody, DisableEggOnBody,
               EnableBerryOnFace, EnableBerryOnBody, DisableBerryOnFace, DisableBerryOnBody, EnableBurger,
               DisableBurger, EnableBurgerEffect, DisableEffect, EnableNormalMaterials, DisableCurrentSound,
               CurrentSound, EatingSound, PlayFallingSoundEffect, PlayBoxOpenSound, PlayPunchSound, PlayLaughSound,
               PlayStompSound, PlayDisgustingSound, PlayCryingSound, PlayReactionSounds, DisableMirrorInHand,
               EnableCockroaches, DisableCockroaches, EnablePuke, DisablePuke, EnableStars, EnableFallingStars,
               DisableStars, PlayStandUpSound, EnableStarsForRevolvingChair, DisableStarsForRevolvingChair,
               EnableDefibrillator, DisableDefibrillator, EnableElectricEffectOnBody, DisableElectricEffectOnBody,
               EnableRatOnShoulder, DisableRatOnShoulder, EnableSteamFromMouth, DisableSteamFromMouth,
               EnableMirrorInHand, EnableGrvityOfMirror, DisableMirror, EnableGiftBoxInHand, OpenCoverOfGiftBox,
               PunchOfGiftBox, EnablePunchEffect, EnableGrvityOfGiftBox, DestroyGiftBoxInHand,
               EnableHoneyBeeHiveInHand, ThrowHoneyBeeHiveFromHand, EnableHoneyBees, DisableHoneyBees,
               InstantiateObjectInRightHand, InstantiateObjectInLeftHand, AddForceOnRightHandProps,
               AddForceOnLeftHandProps, DestroyHandObjectsAndHive, EnableChairForRevolving, DisableRevolvingChair,
               DisableAllChairs, CameraEffectOnKnock, RevertCameraEffectOnKnock, tweenOnUpdateCallBack)

    /// The cake overlay's opacity when shown, and the value at which its fade ends.
    static constexpr float kCakeShownOpacity = 0.4f;
    static constexpr float kCakeHiddenOpacity = -1.0f;
    /// The knock narrows the main camera's view to this, and its revert widens it back.
    static constexpr float kKnockFieldOfView = 54.0f;
    static constexpr float kNormalFieldOfView = 60.0f;

    // --- sounds ---
    /// The teacher's effects source; the clip events play through it.
    Ref<AudioSource> audioSource;
    AudioClip BombAudioClip, CurrentAudioClip, VomittingAudioClip, EatingAudioClip, fallingSoundEffect, StarsSound,
        BoxOpenSound, PunchSound, LaughSound, StompSound;
    /// Voice lines, spoken through the scene's dialogue player.
    AudioClip hangYouByTail, DisgustingSound;
    Ref<platform::Animator> teacherAnimator;

    // --- prop visuals on her ---
    Ref<GameObject> brokenEggOnFace;
    /// Spots on her body; the finders pick one of each list. Each berry spot holds one child per
    /// sling ammo kind.
    std::vector<Ref<GameObject>> eggsOnBody, cakesOnBody, berrysOnFace, berrysOnBody;
    /// The cake on her face, fading through the "_Opacity" of its material.
    Ref<GameObject> Cake;
    platform::Material materialForCakeFace;
    Ref<GameObject> Burger, Cockroaches, puke, Stars, StarsAfterFalling, BombEffect, defibrillatorEffectOnBody,
        electricEffectOnBody, RatOnShoulder, HoneyBees, steamFromMouth, PunchEffect;

    // --- hand props ---
    TemplateRef MirrorObject, GiftBoxObject, HoneyBeeObject, RightHandObject, LeftHandObject;
    /// The right-hand holder (also the mirror's and the hive's), the gift box's, and the left hand.
    Ref<Transform> BeeHiveParent, GiftBoxParent, LeftHand;
    /// Where the gift box's cover goes when she opens it.
    Ref<Transform> BoxCoverTransformInLeftHand;
    /// Runtime: what she holds now.
    Ref<GameObject> MirrorInHand, GiftBoxInHand, CoverInLeftHand, HoneyBeeHive, PropInRightHand, PropInLeftHand;

    // --- chairs ---
    /// Her normal chair (with a MoveTween) and the revolving one.
    Ref<GameObject> chair, chairForRotation;

    // --- looks ---
    Ref<platform::SkinnedMeshRenderer> face, Body;
    platform::Material FaceNormalMaterial, FaceBombMaterial, BodyNormalMaterial, BodyBombMaterial;

    // --- chosen spots (runtime) ---
    int indexForBodyEgg = -1, indexForBodyCake = -1, indexForBerryFace = -1, indexForBerryBody = -1;
    /// The ammo kind last shot from the sling, -1 for none.
    int ThrownBerryIndex = -1;

    // --- spot finders, used when a prop is thrown ---
    /// The world position of the egg spot nearest to `touchPoint`, measured in the x-y plane; the
    /// choice is kept for EnableEggOnBody. `touchPoint` itself when there is no spot.
    Vector3 GetEggOnBodyPosition(const Vector3& touchPoint);
    Vector3 GetCakeOnBodyPosition(const Vector3& touchPoint);
    /// The same over the berry spots; also records `BerryIndex` as the ammo shot.
    Vector3 GetBerryOnFacePosition(const Vector3& touchPoint, int BerryIndex);
    Vector3 GetBerryOnBodyPosition(const Vector3& touchPoint, int BerryIndex);

    // --- animation events ---
    /// "State" back to 0: the reaction asked for has played.
    void ResetAnimatorState();
    void EnableCake();
    void DisableCake();
    /// The cake on her face at a random vertical texture offset, at opacity 0.4.
    void ShowCakeOnFace();
    void VanishCakeFromFace();
    /// Fades the cake out in 0.1 steps, 0.05 s apart, then hides it and every body spot.
    Routine VanishCake();
    void EnableCakeOnBody();
    void DisableCakeOnBody();
    void EnableEgg();
    void DisableEgg();
    void EnableEggOnBody();
    void DisableEggOnBody();
    void EnableBerryOnFace();
    void EnableBerryOnBody();
    /// Both clear every face and body berry.
    void DisableBerryOnFace();
    void DisableBerryOnBody();
    void EnableBurger();
    /// Soot looks, the bomb sound, the burger gone.
    void DisableBurger();
    void EnableBurgerEffect();
    void DisableEffect();
    /// Body spots hidden, normal looks back.
    void EnableNormalMaterials();
    void DisableCurrentSound();
    void CurrentSound();
    void EatingSound();
    void PlayFallingSoundEffect();
    void PlayBoxOpenSound();
    void PlayPunchSound();
    void PlayLaughSound();
    void PlayStompSound();
    void PlayDisgustingSound();
    /// Called by clips; nothing to do.
    void PlayCryingSound() {}
    /// Clips name the sound by its clip's name.
    void PlayReactionSounds(std::string audio) { (void)audio; }
    void DisableMirrorInHand() {}
    void EnableCockroaches();
    void DisableCockroaches();
    void EnablePuke();
    void DisablePuke();
    /// The stars' sound and a fall line, the stars over her head.
    void EnableStars();
    void EnableFallingStars();
    void DisableStars();
    /// A stand-up line.
    void PlayStandUpSound();
    void EnableStarsForRevolvingChair();
    void DisableStarsForRevolvingChair();
    void EnableDefibrillator();
    void DisableDefibrillator();
    void EnableElectricEffectOnBody();
    void DisableElectricEffectOnBody();
    void EnableRatOnShoulder();
    void DisableRatOnShoulder();
    void EnableSteamFromMouth();
    void DisableSteamFromMouth();
    void EnableMirrorInHand();
    /// Lets the mirror fall; it is removed 2 s later.
    void EnableGrvityOfMirror();
    void DisableMirror();
    void EnableGiftBoxInHand();
    /// The box's cover moves to her left hand.
    void OpenCoverOfGiftBox();
    /// The box's punch springs out along its depth.
    void PunchOfGiftBox();
    void EnablePunchEffect();
    /// The box and its cover fall.
    void EnableGrvityOfGiftBox();
    void DestroyGiftBoxInHand();
    void EnableHoneyBeeHiveInHand();
    void ThrowHoneyBeeHiveFromHand();
    void EnableHoneyBees();
    void DisableHoneyBees();
    void InstantiateObjectInRightHand();
    void InstantiateObjectInLeftHand();
    /// Throws what she holds in that hand.
    void AddForceOnRightHandProps();
    void AddForceOnLeftHandProps();
    void DestroyHandObjectsAndHive();
    void EnableChairForRevolving();
    void DisableRevolvingChair();
    void DisableAllChairs();
    /// Narrows the main camera's view to 54 and shakes it while she knocks on the screen.
    void CameraEffectOnKnock();
    /// Widens the view back to 60.
    void RevertCameraEffectOnKnock();
    /// The main camera's field of view.
    void tweenOnUpdateCallBack(float newValue);

private:
    void PlayClip(const AudioClip& clip, const char* what);
    void SpeakLine(const AudioClip& clip, const char* what);
    void HideAllBodySpots();
    void ShowSpot(const std::vector<Ref<GameObject>>& spots, int index, const char* what);
    void ShowBerry(const std::vector<Ref<GameObject>>& spots, int index, const char* what);
    void ClearBerries();
    /// The nearest spot's index in the x-y plane, -1 for an empty list.
    int NearestSpot(const std::vector<Ref<GameObject>>& spots, const Vector3& touchPoint) const;
    Vector3 SpotPosition(const std::vector<Ref<GameObject>>& spots, int index, const Vector3& fallback) const;
    /// A new copy of `what` under `holder`, its template pose taken as its local pose.
    GameObject* HoldNew(const TemplateRef& what, const Ref<Transform>& holder, const char* name);
    void Release(GameObject* held, bool makeDynamic);
    void Throw(Ref<GameObject>& held, const Vector3& force);
    void TweenFieldOfView(float to);

    platform::TweenHandle fieldOfView_;
};
