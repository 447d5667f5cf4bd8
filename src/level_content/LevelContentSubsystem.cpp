#include "level_content/LevelContentSubsystem.h"

#include "level_content/AnimationOfObject.h"
#include "level_content/BigItemsHitReaction.h"
#include "level_content/CakeHitReaction.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "level_content/SimpleShoot.h"
#include "level_content/SmallItemsHitReaction.h"
#include "level_content/TrapPlacement.h"
#include "level_content/props/BombPlacer.h"
#include "level_content/props/BottleMixing.h"
#include "level_content/props/ChairWithPin.h"
#include "level_content/props/FreezerScript.h"
#include "level_content/props/FridgeDoorScript.h"
#include "level_content/props/GhostPaperPlacement.h"
#include "level_content/props/PaperCutting.h"
#include "level_content/props/Thorw_Stone.h"
#include "level_content/props/Vandalize.h"
#include "level_content/props/VandalizeAnimationChange.h"
#include "level_content/props/VandalizeFloor.h"
#include "level_content/props/VandalizeFloorReaction.h"
#include "level_content/props/VandalizeReaction.h"
#include "level_content/props/VandalizeRun.h"
#include "level_content/props/sideTable.h"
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
        Pranklore_5::TrapPlacement,
        BombPlacer,
        BottleMixing,
        ChairWithPin,
        FreezerScript,
        FridgeDoorScript,
        GhostPaperPlacement,
        PaperCutting,
        Thorw_Stone,
        Vandalize,
        VandalizeAnimationChange,
        VandalizeFloor,
        VandalizeFloorReaction,
        VandalizeReaction,
        VandalizeRun,
        sideTable>();
}

void ResetLevelContentState() {
    ChairWithPin::isVandalize = false;
    GhostPaperPlacement::isVandalize = false;
    ChairWithPin::IsVandalized.RemoveAllListeners();
    BombPlacer::IsVandalized.RemoveAllListeners();
    GhostPaperPlacement::IsVandalized.RemoveAllListeners();
    BottleMixing::shoutAnimation.RemoveAllListeners();
    VandalizeFloorReaction::fearAnimationCake.RemoveAllListeners();
    VandalizeRun::runAnim.RemoveAllListeners();
}
