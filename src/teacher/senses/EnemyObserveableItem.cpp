/*
 * Registers the noticeable item and its trap variant as components.
 */
#include "teacher/senses/EnemyObserveableItem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(EnemyObserveableItem)
PL_REGISTER(Trap)

}  // namespace Pranklore_5
