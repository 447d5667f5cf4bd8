/*
 * Makes the teacher's component types known to the platform and adds the checks run on authored
 * content. RegisterTeacherTypes does both in one call: types first, then a rule for distraction
 * points and one for task kinds. ResetTeacherState is separate and touches only static state, so
 * it can be called without registering anything again.
 */
#include "teacher/TeacherSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighborChase.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/chase/NeighbourControllerMultiplayer.h"
#include "teacher/distraction/HairColorRedirection.h"
#include "teacher/distraction/RedirectEnemyToMeUpdated.h"
#include "teacher/distraction/RedirectPointsManager.h"
#include "teacher/distraction/RedirectToBathroom.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/distraction/RedirectVexaOnEnable.h"
#include "teacher/distraction/RedirectVexaToAPoint.h"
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
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/routine/TaskMeta.h"
#include "teacher/routine/WayPoint.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/BotAlertComponent.h"
#include "teacher/senses/EnemyAI.h"
#include "teacher/senses/EnemyObserveableItem.h"
#include "teacher/senses/EnemyObserveableItemBySound.h"
#include "teacher/senses/EnemyObservence.h"
#include "teacher/senses/LineOfSight.h"
#include "teacher/cinematic/BantaAnimationController.h"
#include "teacher/cinematic/BantaDialoguePlayer.h"
#include "teacher/cinematic/BantaSetDestination.h"
#include "teacher/cinematic/BathingWayPointMovement.h"
#include "teacher/voice/DialoguePlayer.h"
#include "teacher/voice/PlaySoundAtPoint.h"
#include "teacher/voice/RandomSounds.h"
#include "teacher/voice/SituationSounds.h"

// A new teacher component has to be added to one of these lists. The split into three calls only
// groups the types by role.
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
    // The bath cinematic's mover and the secondary character.
    platform::RegisterTypes<BantaAnimationController, BantaDialoguePlayer, BantaSetDestination, BathingWayPointMovement>();
    // Binds the check to the RedirectToMe type; the check itself belongs to that class, next to
    // the fields it reads.
    platform::AddContentRule("distraction points", RedirectToMe::StaticType(), &RedirectToMe::CheckAuthoredValues);
    // The task manager copies "Tasks/" plus the name of the kind it picks and reads its Task.
    platform::AddContentRule("task kinds", TaskMeta::StaticType(), [](const platform::Component& c, auto& findings) {
        // The cast relies on the rule being registered for TaskMeta, so the component handed in is
        // one.
        const auto& kind = static_cast<const TaskMeta&>(c);
        // Passed to TemplateRootHas, and its text becomes the message of the finding when the
        // check fails.
        std::string problem;
        // None stands for no task and has no template, so it is ruled out before the lookup. For
        // SitOnSofa1 the path is "Tasks/SitOnSofa1" and its root must carry a Task. Since the path
        // is built from the enumerator's name, renaming one means renaming its template too.
        if (kind.taskName != TaskName::None &&
            !platform::TemplateRootHas(c.world().content(), "Tasks/" + platform::EnumName(kind.taskName),
                                       Task::StaticType(), problem))
            findings.push_back({"TaskMeta.taskName", problem});
    });
}

// The flag is static, so loading a new scene does not clear it; without this call a switched-off
// line of sight would carry over.
void ResetTeacherState() { LineOfSight::deactive = false; }
