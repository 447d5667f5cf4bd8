#include "teacher/routine/WayPoint.h"

#include "game_core/state/LevelFailCase.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "player/items/InteractableItem.h"

PL_REGISTER(WayPoint)

float WayPoint::DelayOf(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times, std::size_t i) {
    std::size_t first = i;
    for (std::size_t k = 0; k < i; ++k)
        if (objects[k] == objects[i]) {
            first = k;
            break;
        }
    // A time list shorter than its object list is an authoring slip: the object switches at once.
    return first < times.size() ? times[first] : 0.0f;
}
