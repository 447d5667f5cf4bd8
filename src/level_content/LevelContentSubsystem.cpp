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

void RegisterLevelContentTypes() {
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
}

void ResetLevelContentState() {
    AngryAnimation::shoutAnimation.RemoveAllListeners();
    BlanketTrigger::OnReachedAtRoom.RemoveAllListeners();
    CatPlaced::CatPlace.RemoveAllListeners();
    ChangeHairColorClass::ChangeColor.RemoveAllListeners();
    PinReaction::OnPinPinchReaction.RemoveAllListeners();
    PinReaction::OnTrapReaction.RemoveAllListeners();
}
