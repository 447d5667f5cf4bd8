/*
 * Reports the teacher's routine by comparing her task, its trigger, her pose and the cutaway flag
 * with the previous poll and printing what differs. Each change of task arms the arrival check
 * again. While the world has no WayPointMovement, nothing is read and the memory stays as it was.
 */
#include "TeacherTimeline.h"

#include <cstdio>

#include "platform/animation/Animator.h"
#include "platform/core/Enum.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "teacher/TeacherEnums.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/routine/WayPointMovement.h"

namespace {
// Gives the position on the ground plane, x and z, leaving out the height.
std::string At(const platform::Vector3& p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return buf;
}
}  // namespace

void TeacherTimeline::Poll(platform::World& world) {
    auto* navigator = world.FindObjectOfType<WayPointMovement>();
    if (!navigator) return;
    const platform::Vector3 where = navigator->transform().position();
    if (navigator->isCameraEnlarged != cutaway_) {
        cutaway_ = navigator->isCameraEnlarged;
        print_(std::string("full-screen cutaway ") + (cutaway_ ? "on" : "off"));
    }
    const Task* task = navigator->nextTask.get();
    // Tasks are compared by address. A null task prints nothing but is remembered, so the same
    // task is announced again after it.
    if (task != task_) {
        task_ = task;
        arrived_ = false;
        if (task) {
            const int slot = navigator->taskManager ? navigator->taskManager->taskNumber : 0;
            print_("sets off for " + platform::EnumName(task->taskName) + " (slot " + std::to_string(slot) +
                   ") at " + At(task->transform().position()) + " from " + At(where));
        }
    }
    // Her arrival switches the task's trigger off.
    if (task && !arrived_) {
        const auto* box = task->GetComponent<platform::BoxCollider>();
        // A task without a box collider never reports an arrival.
        if (box && !box->enabled()) {
            arrived_ = true;
            print_("arrives at " + platform::EnumName(task->taskName) + " " + At(where));
        }
    }
    if (auto* animator = navigator->GetComponent<platform::Animator>()) {
        const int pose = animator->GetInteger("State");
        if (pose != pose_) {
            pose_ = pose;
            print_("pose " + platform::EnumName(static_cast<Enemy_States>(pose)));
        }
    }
}
