#include "teacher/TeacherSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/AlertComponent.h"
#include "teacher/AnimationEvents.h"
#include "teacher/EnemyAI.h"
#include "teacher/EnemyAnimationController.h"
#include "teacher/EnemyObservence.h"
#include "teacher/EnemyObserveableItem.h"
#include "teacher/EnemyObserveableItemBySound.h"
#include "teacher/LineOfSight.h"
#include "teacher/NeighbourController.h"
#include "teacher/RedirectToMe.h"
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
        EnemyObservence,
        LineOfSight,
        NeighbourController,
        Pranklore_5::EnemyObserveableItem,
        Pranklore_5::EnemyObserveableItemBySound,
        Pranklore_5::Trap,
        RedirectToMe,
        Task,
        TaskManager,
        TaskMeta,
        WayPoint,
        WayPointMovement>();
}

void ResetTeacherState() { LineOfSight::deactive = false; }
