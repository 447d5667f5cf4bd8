#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/render/Material.h"

class NeighbourController;
class SimpleShoot;
namespace platform {
class Animator;
class Camera;
class SkinnedMeshRenderer;
}  // namespace platform

/// Receives the animation events of the teacher's clips, so her reactions show in step with the
/// animation: props in her hands, her face, eye and body looks, tears and cake fading on and off,
/// voice lines, the reaction and level-fail cameras, throws and fixed spots. It sits beside her
/// animator, which calls its operations by name.
class AnimationEvents : public Behaviour {
    PL_COMPONENT(AnimationEvents, Behaviour)
    PL_FIELDS(neighbor, NeighborTransform, myJacket, upperTeeth, lowerTeeth, holdingItemsList, GlassInHand,
              GlassOnTable, PizzaPieceInHand, Water, PizzaInHand, PizzaInHandAfterBake, CupOnTable, SnortingClip,
              explosionAudio, VexaSleepingCharacter, VexaCharacter, CupOfTea, forceOnCupDiretion, FingersAfterTrap,
              SecCam, steamFromEars, DustingCloth, MouseTrap, cameraForLevelFail, burntHair, clothFire,
              TeacherPositionInTub, burpEffect, gunSimpleShoot, burpSoundEffect, beesBittenClip, childlocalposition,
              childlocalrotation, parentlocalrotation, l_eye, r_eye, face, body, normalEyes_Material,
              redEyes_Material, greenEyes_Material, tearsInEyes_Material, cakeOnFace_Material, faceBomb_Material,
              bodyBombMaterial, rashOnFace_Material, tannicFace_Material, SleepingParticle, cakeSplattersOnFace,
              cakeOnBody, itemsForThrowingWhileSearching, scream, clipOnGetup, endCinematicCamera,
              itemPosForRightHand, itemPosForLeftHand, isSleeping)
    PL_METHODS(Reset, DisableAllHoldingItems, ShowBeeHiveInHand, ShowBeesOnFace, EnableStarsOnHead, DisableStarsOnHead,
               EnableMaskPeelingSmoothly, EnableMaskPeelingRoughly, MakeAngerEyes, MakeNormalEyes, MakeGreenEyes,
               MakeRashesFace, MakeTannicFace, MakeNormalFace, ElectricBombBlast, ExplosionEffect, CakeBlastEffect,
               ShowTearsInEyes, RemoveTearsFromEyes, RemoveTears, ShowCakeOnFace, VanishCakeFromFace, VanishCake,
               ShowCakeOnBody, vanishCakeOnBody, AngryFace, PainOnFace, FearOnFace, ShockedFace, ResetFaceLayer,
               ReduceLayerWeight, IncreaseLayerWeight, AddMaskAfterHavingTea, BittenPlayDialogue, PlayDialogueOnGetUp,
               StartStompEffect, EndStompEffect, SteamFromEars, ShowBurpEffect, ShootWithGun, EnableGlass,
               DisableGlass, EnableWater, ThrowCup, DisableSleepingBubbles, EnableTeeth, DisableTeeth, SwellFingers,
               AnimateFingers, EnableMouseTrap, EnableDustingCloth, DisableDustingCloth, ThrowItemWhileSearching,
               EnableMyJacket, EnableMyPurpleJacket, EnableMyJacketAfterDelay, PositionSet, SetTeacherPosition,
               RotateAfterDrumBlast, EnableCameraFail, DisableCameraFail, BustedCameraAngle,
               BustedCameraAngleWhileStand, ChangeCameraAngle, ChangeCameraAngleInAnimation,
               ChangeCameraAngleDuringPlug, ReturnToOrignalPosition, StartCinematicCameraAngleChange, CameraShake,
               SmokeFromEarCameraAngle, SetCamera, EnableSleepingState, DisableSleepingState, ShowSwellFace,
               EnableSleepingTexture, DisableSleepingTexture, SnortingSound, EnableCupInHand, DisableCupFromHand,
               ShakeSecondaryCameraUpDown)

    /// The opacity of a fully hidden overlay.
    static constexpr float kHiddenOpacity = -1.0f;
    /// The opacity an overlay is shown at.
    static constexpr float kShownOpacity = 0.4f;

    /// The teacher's root object: her hub, her navigation agent and her navigator.
    Ref<GameObject> neighbor;
    /// Where PositionSet puts her.
    Ref<GameObject> NeighborTransform;
    /// The jacket the jacket events show.
    Ref<GameObject> myJacket;
    Ref<GameObject> upperTeeth, lowerTeeth;
    /// Her held props and body effects, indexed by EnemyHoldingItems.
    std::vector<Ref<GameObject>> holdingItemsList;
    /// The glass in her hand.
    Ref<GameObject> GlassInHand;
    /// Found by the tag "GlassOnTable" when she takes the glass.
    Ref<GameObject> GlassOnTable;
    /// Read by no behaviour.
    Ref<GameObject> PizzaPieceInHand;
    /// Found by the tag "TapWater" when she opens the tap.
    Ref<GameObject> Water;
    /// Read by no behaviour.
    Ref<GameObject> PizzaInHand, PizzaInHandAfterBake, CupOnTable;
    /// Read by no behaviour (her snort has no sound).
    AudioClip SnortingClip;
    /// The line of the explosion.
    AudioClip explosionAudio;
    /// Read by no behaviour.
    Ref<GameObject> VexaSleepingCharacter, VexaCharacter;
    /// The cup she throws, and the point it is thrown toward.
    Ref<GameObject> CupOfTea, forceOnCupDiretion;
    /// Her swollen fingers after a mouse trap.
    std::vector<Ref<GameObject>> FingersAfterTrap;
    /// Read by no behaviour.
    Ref<GameObject> SecCam;
    Ref<GameObject> steamFromEars, DustingCloth, MouseTrap;
    /// The level-fail cameras, one per player character (0 boy, 1 girl); entry 0 in online play.
    std::vector<Ref<GameObject>> cameraForLevelFail;
    /// Burnt hair after an explosion; optional.
    Ref<GameObject> burntHair;
    /// Fire on her clothes after an explosion.
    std::vector<Ref<GameObject>> clothFire;
    /// Where SetTeacherPosition puts her.
    Ref<GameObject> TeacherPositionInTub;
    /// The burp particles; optional.
    Ref<GameObject> burpEffect;
    /// The gun she fires.
    Ref<SimpleShoot> gunSimpleShoot;
    /// The burp sound (optional) and the bee-bite line.
    AudioClip burpSoundEffect, beesBittenClip;
    /// The reaction camera's local position and rotation and its parent's local rotation, as
    /// ChangeCameraAngleDuringPlug saved them (Euler angles in degrees).
    Vector3 childlocalposition{0.0f}, childlocalrotation{0.0f}, parentlocalrotation{0.0f};
    /// The renderers whose first material the looks replace.
    Ref<platform::SkinnedMeshRenderer> l_eye, r_eye, face, body;
    /// Eye looks; the normal eye look is also her normal face.
    platform::Material normalEyes_Material, redEyes_Material, greenEyes_Material;
    /// Overlays that fade through their "_Opacity", -1 hidden.
    platform::Material tearsInEyes_Material, cakeOnFace_Material;
    /// Face and body looks.
    platform::Material faceBomb_Material, bodyBombMaterial, rashOnFace_Material, tannicFace_Material;
    /// Found by the tag "SleepingBubbles" when her sleep ends.
    Ref<GameObject> SleepingParticle;
    /// Cake remains on her face and body.
    Ref<GameObject> cakeSplattersOnFace, cakeOnBody;
    /// What she throws about while searching.
    std::vector<TemplateRef> itemsForThrowingWhileSearching;
    /// The stomp scream and the line on getting up.
    AudioClip scream, clipOnGetup;
    /// The camera of a level-end cinematic.
    Ref<Transform> endCinematicCamera;
    /// Where thrown things appear.
    Ref<Transform> itemPosForRightHand, itemPosForLeftHand;
    /// She is asleep; thrown items do not hit her meanwhile.
    bool isSleeping = false;

    /// In single play, hides the tears and the cake on her face.
    void OnEnable() override;

    // --- held props ---
    /// Tears and cake-on-face overlays hidden.
    void Reset();
    /// Every held prop off.
    void DisableAllHoldingItems();
    /// Shows or hides the held prop at `index`; an index outside the list is skipped with a log line.
    void SetHoldingItem(int index, bool on);
    /// The bee hive in her hand when `fl` is 1, else hidden.
    void ShowBeeHiveInHand(int fl);
    /// The bees around her face when `u` is 1, else hidden.
    void ShowBeesOnFace(int u);
    void EnableStarsOnHead();
    void DisableStarsOnHead();
    /// The face mask gives way to its smooth peel.
    void EnableMaskPeelingSmoothly();
    /// The face mask gives way to its rough peel.
    void EnableMaskPeelingRoughly();

    // --- material swaps ---
    void MakeAngerEyes();
    void MakeNormalEyes();
    void MakeGreenEyes();
    void MakeRashesFace();
    void MakeTannicFace();
    /// Her face gets the normal eye material: there is no separate normal face.
    void MakeNormalFace();
    /// Bomb looks on face and body.
    void ElectricBombBlast();
    /// Burnt hair, burning clothes, the explosion line and the bomb looks.
    void ExplosionEffect();
    /// The bomb looks, then cake on her face.
    void CakeBlastEffect();

    // --- fading overlays ---
    void ShowTearsInEyes();
    void RemoveTearsFromEyes();
    /// Lowers the tears' opacity by 0.1 every 0.05 s until it is hidden.
    Routine RemoveTears();
    /// Cake splatters on, the cake overlay shown at a random vertical texture offset.
    void ShowCakeOnFace();
    void VanishCakeFromFace();
    /// Fades the cake overlay like RemoveTears, then hides the cake remains.
    Routine VanishCake();
    void ShowCakeOnBody();
    void vanishCakeOnBody();

    // --- face and layer cues ---
    void AngryFace();
    void PainOnFace();
    void FearOnFace();
    void ShockedFace();
    /// The face layer's weight to 0 at once, through her animation driver.
    void ResetFaceLayer();
    /// The one-arm layer's weight to 0.
    void ReduceLayerWeight();
    /// The one-arm layer's weight to 1.
    void IncreaseLayerWeight();
    /// Her animator's "CupInHand" set.
    void AddMaskAfterHavingTea();

    // --- voice lines and sounds ---
    void BittenPlayDialogue();
    void PlayDialogueOnGetUp();
    /// Angry eyes, steam from her ears, the face layer released and the stomp scream.
    void StartStompEffect();
    void EndStompEffect();
    void SteamFromEars();
    /// The burp shown when `i` is 1 (with its sound, when set), else hidden; nothing without a burp object.
    void ShowBurpEffect(int i);
    /// The gun's sound, then the gun fires.
    void ShootWithGun();

    // --- scene props and throws ---
    /// The glass leaves the table for her hand.
    void EnableGlass();
    void DisableGlass();
    /// The tap's water (its second child) on.
    void EnableWater();
    /// Single play: the cup flies off toward its aim point and she lets it go.
    void ThrowCup();
    /// Single play: the sleeping bubbles off.
    void DisableSleepingBubbles();
    void EnableTeeth();
    void DisableTeeth();
    /// Her swollen fingers shown, each pulsing to 1.2 times its size.
    void SwellFingers();
    /// Each finger in turn flattens and thins.
    Routine AnimateFingers();
    /// The mouse trap moves from the table to her hand.
    void EnableMouseTrap();
    /// Episode 1 only.
    void EnableDustingCloth();
    /// Episode 1 only.
    void DisableDustingCloth();
    /// Throws a random one of her search items from her right hand when `rightHand` is 1, else her left.
    void ThrowItemWhileSearching(int rightHand);
    void EnableMyJacket();
    void EnableMyPurpleJacket();
    /// The jacket 5 s later.
    void EnableMyJacketAfterDelay();

    // --- placement ---
    /// Her agent off, she stands at NeighborTransform.
    void PositionSet();
    /// Her agent off, she lies at her spot in the tub.
    void SetTeacherPosition();
    /// She turns and the level-end camera swings round, over 1 s.
    void RotateAfterDrumBlast();

    // --- cameras ---
    /// The level-fail camera of the chosen player character (entry 0 online) on; in single play
    /// the player's camera draws only what is nearest.
    void EnableCameraFail();
    /// The camera EnableCameraFail chose, off; the player's camera is left as it is.
    void DisableCameraFail();
    void BustedCameraAngle();
    void BustedCameraAngleWhileStand();
    void ChangeCameraAngle();
    void ChangeCameraAngleInAnimation();
    /// Saves the reaction camera's pose, then frames the plug.
    void ChangeCameraAngleDuringPlug();
    /// The pose ChangeCameraAngleDuringPlug saved.
    void ReturnToOrignalPosition();
    void StartCinematicCameraAngleChange();
    /// Shakes the reaction camera by `power` degrees on each axis for 1 s.
    void CameraShake(float power);
    void SmokeFromEarCameraAngle();
    /// Turns her navigator's camera rig.
    void SetCamera();

    // --- state flags and events without effect ---
    void EnableSleepingState();
    void DisableSleepingState();
    void ShowSwellFace(int fl) { (void)fl; }
    void EnableSleepingTexture() {}
    void DisableSleepingTexture() {}
    void SnortingSound() {}
    void EnableCupInHand() {}
    void DisableCupFromHand() {}
    void ShakeSecondaryCameraUpDown(float Camangle) { (void)Camangle; }

private:
    NeighbourController* Hub() const;
    platform::Animator* OwnAnimator() const;
    /// The level-fail camera for the play type and the stored character, or null with a log line.
    GameObject* LevelFailCamera() const;
    void PlayVoiceLine(const AudioClip& clip, const char* what);
    void SetEyes(const platform::Material& material);
    void SetFace(const platform::Material& material);
    void SetBody(const platform::Material& material);
    void SetTrigger(const std::string& trigger);
    void StartFaceLayerRelease();
    void PlaceNeighbourAt(const Transform& spot);
    /// Lowers the overlay to hidden in 0.1 steps, 0.05 s apart.
    Routine FadeOut(platform::Material material);
};
