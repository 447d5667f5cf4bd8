#include "teacher/TeacherSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "teacher/AlertComponent.h"
#include "teacher/AnimationEvents.h"
#include "teacher/EnemyAI.h"
#include "teacher/EnemyAnimationController.h"
#include "teacher/EnemyObserveableItem.h"
#include "teacher/HairColorRedirection.h"
#include "teacher/LineOfSight.h"
#include "teacher/NeighbourController.h"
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

void RegisterTeacherTypes() {
    platform::RegisterTypes<
        AlertComponent,
        AnimationEvents,
        EnemyAI,
        EnemyAnimationController,
        HairColorRedirection,
        LineOfSight,
        NeighbourController,
        Pranklore_5::EnemyObserveableItem,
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
    platform::AddContentRule("distraction points", RedirectToMe::StaticType(), &RedirectToMe::CheckAuthoredValues);
}

void ResetTeacherState() { LineOfSight::deactive = false; }
