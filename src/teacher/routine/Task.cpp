/*
 * Makes the task component known to the engine's component registry.
 */
#include "teacher/routine/Task.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/InteractableItem.h"

PL_REGISTER(Task)
