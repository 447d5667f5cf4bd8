/*
 * Logs and records completed tasks for callers that reach the manager through `Instance`, which is
 * set in Awake.
 */
#include "player/placers/PlayerTaskManager.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(PlayerTaskManager)

void PlayerTaskManager::AddToCompletedTasks(PlayerTaskName taskName) {
    platform::Log::Debug("Task completed: " + platform::EnumName(taskName));
    task.push_back(taskName);
}
// The last manager to wake takes over.
void PlayerTaskManager::Awake() { Instance = this; }

}  // namespace Pranklore_5
