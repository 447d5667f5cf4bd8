#include "level_content/LevelContentSubsystem.h"

#include "level_content/AnimationOfObject.h"
#include "level_content/BigItemsHitReaction.h"
#include "level_content/CakeHitReaction.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "level_content/SimpleShoot.h"
#include "level_content/SmallItemsHitReaction.h"
#include "level_content/TrapPlacement.h"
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
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "platform/core/Register.h"

void RegisterLevelContentTypes() {
    platform::RegisterTypes<
        ActiveBurnPizza,
        AddForceOnMouseTrap,
        AnimalTrap,
        Animate_PK_Fireworks,
        AnimationEventsProps,
        AnimationOfObject,
        AssignPosition,
        AutoDestroy,
        BigItemsHitReaction,
        Blink,
        Blinking,
        BlinkInRadar,
        CakeHitReaction,
        ChangeCameraFar,
        ChangeOutlineScript,
        ChangeSkybox,
        DayNightCycle,
        DrawStringBetweenPoints,
        EffectHandling,
        EnvironmentSoundChange,
        EnvironmentTest,
        FadeInOut,
        FadeInOutScreen,
        FindAndDisable,
        FloatingEffect,
        FootprintsBlinking,
        FootprintsDisable,
        Footsteps,
        HammerStrikingOnPool,
        HeartBeatEffect,
        HelpMe,
        jghg,
        LightBlinkEffect,
        LinkEnvironmentUtility,
        LoadTestPanel,
        MagicObjectScript,
        MeshVisibilityEvents,
        MoveCube,
        MovePosition,
        MoveT,
        MoveToObject,
        ObjectC,
        ObjectInteraction,
        ObjectMovementStraight,
        OffDummyObject,
        OnOffLight,
        PerishMeshBehaviour,
        RandomObjectsSpawner,
        RatManager,
        RatsMovement,
        ScaleForLevel,
        ShakeTween,
        SimpleShoot,
        SmallItemsHitReaction,
        tes,
        test,
        TestDial,
        testscript,
        Pranklore_5::TrapPlacement>();
    platform::AddContentRule("random spawn positions", RandomObjectsSpawner::StaticType(),
                             &RandomObjectsSpawner::CheckAuthoredValues);
}
