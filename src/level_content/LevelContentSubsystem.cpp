/*
 * Ties the level's components and events to the platform through two free functions.
 * RegisterLevelContentTypes passes the component classes to the registry in batches and adds one
 * check on authored data. ResetLevelContentState works on the other kind of shared state, the
 * static events of the reaction classes, and empties their listener lists. The two are
 * independent: the reset leaves the registrations and the content rule alone, and registering
 * subscribes nobody to an event. Neither function keeps state of its own in this code.
 */
#include "level_content/LevelContentSubsystem.h"

#include "level_content/AnimationOfObject.h"
#include "level_content/BigItemsHitReaction.h"
#include "level_content/CakeHitReaction.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "level_content/SimpleShoot.h"
#include "level_content/SmallItemsHitReaction.h"
#include "level_content/TrapPlacement.h"
#include "level_content/cinematics/ArmyCinematic.h"
#include "level_content/cinematics/CameraWaypointMovement.h"
#include "level_content/cinematics/ChainedWayPoint.h"
#include "level_content/cinematics/CinematicSounds.h"
#include "level_content/cinematics/CinematicWaypointMovement.h"
#include "level_content/cinematics/ItchingPowderEndCinematic.h"
#include "level_content/cinematics/RuinHairEndCinematic.h"
#include "level_content/devtest/AnimalTrap.h"
#include "level_content/devtest/EnvironmentSoundChange.h"
#include "level_content/devtest/EnvironmentTest.h"
#include "level_content/devtest/LoadTestPanel.h"
#include "level_content/devtest/MagicObjectScript.h"
#include "level_content/devtest/MoveCube.h"
#include "level_content/devtest/MoveT.h"
#include "level_content/devtest/ObjectC.h"
#include "level_content/devtest/ObjectInteraction.h"
#include "level_content/devtest/OnOffLight.h"
#include "level_content/devtest/TestDial.h"
#include "level_content/devtest/jghg.h"
#include "level_content/devtest/tes.h"
#include "level_content/devtest/test.h"
#include "level_content/devtest/testscript.h"
#include "level_content/effects/Animate_PK_Fireworks.h"
#include "level_content/effects/Blink.h"
#include "level_content/effects/BlinkInRadar.h"
#include "level_content/effects/Blinking.h"
#include "level_content/effects/ChangeCameraFar.h"
#include "level_content/effects/ChangeOutlineScript.h"
#include "level_content/effects/ChangeSkybox.h"
#include "level_content/effects/DayNightCycle.h"
#include "level_content/effects/FadeInOut.h"
#include "level_content/effects/FadeInOutScreen.h"
#include "level_content/effects/FloatingEffect.h"
#include "level_content/effects/FootprintsBlinking.h"
#include "level_content/effects/FootprintsDisable.h"
#include "level_content/effects/Footsteps.h"
#include "level_content/effects/HammerStrikingOnPool.h"
#include "level_content/effects/HeartBeatEffect.h"
#include "level_content/effects/HelpMe.h"
#include "level_content/effects/LightBlinkEffect.h"
#include "level_content/effects/MovePosition.h"
#include "level_content/effects/MoveToObject.h"
#include "level_content/effects/PerishMeshBehaviour.h"
#include "level_content/effects/ShakeTween.h"
#include "level_content/props/ActiveBurnPizza.h"
#include "level_content/props/AddForceOnMouseTrap.h"
#include "level_content/props/AnimationEventsProps.h"
#include "level_content/props/AssignPosition.h"
#include "level_content/props/AutoDestroy.h"
#include "level_content/props/DrawStringBetweenPoints.h"
#include "level_content/props/EffectHandling.h"
#include "level_content/props/FindAndDisable.h"
#include "level_content/props/MeshVisibilityEvents.h"
#include "level_content/props/ObjectMovementStraight.h"
#include "level_content/props/OffDummyObject.h"
#include "level_content/props/RandomObjectsSpawner.h"
#include "level_content/props/RatManager.h"
#include "level_content/props/RatsMovement.h"
#include "level_content/props/ScaleForLevel.h"
#include "level_content/reactions/ActionAtAHurdle.h"
#include "level_content/reactions/ActionOnEnemyTrigger.h"
#include "level_content/reactions/AngryAnimation.h"
#include "level_content/reactions/BlanketTrigger.h"
#include "level_content/reactions/CarScript.h"
#include "level_content/reactions/CatPlaced.h"
#include "level_content/reactions/CatRepositioning.h"
#include "level_content/reactions/ChangeAnimation.h"
#include "level_content/reactions/ChangeBantaAnimation.h"
#include "level_content/reactions/ChangeHairColorClass.h"
#include "level_content/reactions/ChangeIcedPoolAnimation.h"
#include "level_content/reactions/Finish.h"
#include "level_content/reactions/FireClothes.h"
#include "level_content/reactions/HideEnemy.h"
#include "level_content/reactions/LookAtTargetUpdated.h"
#include "level_content/reactions/MirrorEffect.h"
#include "level_content/reactions/OpenWindow.h"
#include "level_content/reactions/PinPinched.h"
#include "level_content/reactions/PinReaction.h"
#include "level_content/reactions/RespawnEnemy.h"
#include "level_content/reactions/SawImplementation.h"
#include "level_content/reactions/VexaDetection.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"

// The batches follow the folders of the includes: the classes directly under level_content come
// first, then cinematics, reactions, props, effects and devtest. To add a component, include its
// header above and put its name in the batch of its folder; a name without its header does not
// compile, while a header without its name compiles quietly and leaves the class out of these
// lists. The devtest batch is registered unconditionally, like the others.
void RegisterLevelContentTypes() {
    // This function stands in the global namespace, so a class from Pranklore_5 has to be written
    // with its qualifier, as TrapPlacement is here and VexaDetection is in the reactions batch.
    // The three item reactions are listed as concrete classes; their shared base, ItemHitReaction,
    // belongs to the player's items and is not part of this list.
    platform::RegisterTypes<
        AnimationOfObject,
        BigItemsHitReaction,
        CakeHitReaction,
        LinkEnvironmentUtility,
        SimpleShoot,
        SmallItemsHitReaction,
        Pranklore_5::TrapPlacement>();
    // Cinematics.
    platform::RegisterTypes<ArmyCinematic, CameraWaypointMovement, ChainedWayPoint, CinematicSounds,
                            CinematicWaypointMovement, ItchingPowderEndCinematic, RuinHairEndCinematic>();
    // The teacher-trigger reactions and the effects other components switch on.
    platform::RegisterTypes<ActionAtAHurdle, ActionOnEnemyTrigger, AngryAnimation, BlanketTrigger, CarScript, CatPlaced, CatRepositioning, ChangeAnimation, ChangeBantaAnimation, ChangeHairColorClass, ChangeIcedPoolAnimation, Finish, FireClothes, HideEnemy, LookAtTargetUpdated, MirrorEffect, OpenWindow, PinPinched, PinReaction, RespawnEnemy, SawImplementation, Pranklore_5::VexaDetection>();
    // Timed and moving props.
    platform::RegisterTypes<ActiveBurnPizza, AddForceOnMouseTrap, AnimationEventsProps, AssignPosition,
                            AutoDestroy, DrawStringBetweenPoints, EffectHandling, FindAndDisable,
                            MeshVisibilityEvents, ObjectMovementStraight, OffDummyObject, RandomObjectsSpawner,
                            RatManager, RatsMovement, ScaleForLevel>();
    // Visual and sound effects.
    platform::RegisterTypes<Animate_PK_Fireworks, Blink, BlinkInRadar, Blinking, ChangeCameraFar,
                            ChangeOutlineScript, ChangeSkybox, DayNightCycle, FadeInOut, FadeInOutScreen,
                            FloatingEffect, FootprintsBlinking, FootprintsDisable, Footsteps,
                            HammerStrikingOnPool, HeartBeatEffect, HelpMe, LightBlinkEffect, MovePosition,
                            MoveToObject, PerishMeshBehaviour, ShakeTween>();
    // Developer test components.
    platform::RegisterTypes<AnimalTrap, EnvironmentSoundChange, EnvironmentTest, LoadTestPanel,
                            MagicObjectScript, MoveCube, MoveT, ObjectC, ObjectInteraction, OnOffLight,
                            TestDial, jghg, tes, test, testscript>();
    // The rule pairs a readable name with the spawner's type and the address of its check. Nothing
    // is checked at this point, since the function is only handed over, not called. Renaming or
    // changing the signature of CheckAuthoredValues therefore has to be matched here.
    platform::AddContentRule("random spawn positions", RandomObjectsSpawner::StaticType(),
                             &RandomObjectsSpawner::CheckAuthoredValues);
}

// The events are static members, so destroying a scene's objects does not empty them. A listener
// left behind could be called after the component it refers to is gone, or answer a second time
// beside the one a new scene adds. The call clears every listener, including those of objects
// still alive, so it has to run before the next scene's components subscribe; anything subscribed
// earlier must subscribe again. Calling it twice in a row changes nothing more.
void ResetLevelContentState() {
    // A new static event on a reaction class needs its own line in this list, as nothing here
    // finds such events by itself.
    AngryAnimation::shoutAnimation.RemoveAllListeners();
    BlanketTrigger::OnReachedAtRoom.RemoveAllListeners();
    CatPlaced::CatPlace.RemoveAllListeners();
    ChangeHairColorClass::ChangeColor.RemoveAllListeners();
    // This class owns two separate events, and clearing one leaves the listeners of the other in
    // place, so both are named.
    PinReaction::OnPinPinchReaction.RemoveAllListeners();
    PinReaction::OnTrapReaction.RemoveAllListeners();
}
