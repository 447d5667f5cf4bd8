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
}
