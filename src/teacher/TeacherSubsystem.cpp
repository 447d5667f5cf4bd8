#include "teacher/TeacherSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "teacher/AlertComponent.h"
#include "teacher/AnimationEvents.h"
#include "teacher/BotAlertComponent.h"
#include "teacher/EnemyAI.h"
#include "teacher/EnemyAnimationController.h"
#include "teacher/EnemyObservence.h"
#include "teacher/EnemyObserveableItem.h"
#include "teacher/EnemyObserveableItemBySound.h"
#include "teacher/HairColorRedirection.h"
#include "teacher/LineOfSight.h"
#include "teacher/NeighborChase.h"
#include "teacher/NeighbourController.h"
#include "teacher/NeighbourControllerMultiplayer.h"
#include "teacher/RedirectEnemyToMeUpdated.h"
#include "teacher/RedirectPointsManager.h"
#include "teacher/RedirectToBathroom.h"
#include "teacher/RedirectToMe.h"
#include "teacher/RedirectVexaOnEnable.h"
#include "teacher/RedirectVexaToAPoint.h"
#include "teacher/Task.h"
#include "teacher/TaskManager.h"
#include "teacher/TaskMeta.h"
#include "teacher/WayPoint.h"
#include "teacher/WayPointMovement.h"
#include "teacher/hooks/DisableContinuousChaseOfNeighbour.h"
#include "teacher/hooks/DisableDetection.h"
#include "teacher/hooks/EnableDetection.h"
#include "teacher/hooks/EnableTeacherChase.h"
#include "teacher/hooks/EnemyDoorInteraction.h"
#include "teacher/hooks/HitVexa.h"
#include "teacher/hooks/InteractAsDoorOnNeighbour.h"
#include "teacher/hooks/MakeHumanBodyLookAtMe.h"
#include "teacher/hooks/RotateHumanBodyToLook.h"
#include "teacher/hooks/TeacherIK.h"
#include "teacher/voice/DialoguePlayer.h"
#include "teacher/voice/PlaySoundAtPoint.h"
#include "teacher/voice/RandomSounds.h"
#include "teacher/voice/SituationSounds.h"

void RegisterTeacherTypes() {
    platform::RegisterTypes<
        AlertComponent,
        AnimationEvents,
        BotAlertComponent,
        EnemyAI,
        EnemyAnimationController,
        EnemyObservence,
        HairColorRedirection,
        LineOfSight,
        NeighborChase,
        NeighbourController,
        NeighbourControllerMultiplayer,
        Pranklore_5::EnemyObserveableItem,
        Pranklore_5::EnemyObserveableItemBySound,
        Pranklore_5::Trap,
        RedirectEnemyToMeUpdated,
        RedirectPointsManager,
        RedirectToBathroom,
        RedirectToMe,
        RedirectVexaOnEnable,
        RedirectVexaToAPoint,
        Task,
        TaskManager,
        TaskMeta,
        WayPoint,
        WayPointMovement>();
    // Scene hooks and voice lines.
    platform::RegisterTypes<DisableContinuousChaseOfNeighbour, DisableDetection, EnableDetection, EnableTeacherChase, EnemyDoorInteraction, HitVexa, InteractAsDoorOnNeighbour, MakeHumanBodyLookAtMe, RotateHumanBodyToLook, TeacherIK, DialoguePlayer, PlaySoundAtPoint, RandomSounds, SituationSounds>();
    platform::AddContentRule("distraction points", RedirectToMe::StaticType(), &RedirectToMe::CheckAuthoredValues);
}

void ResetTeacherState() { LineOfSight::deactive = false; }
