/*
 * Takes a snapshot of the direct children and their local positions, then deals those positions
 * out again, so the set of occupied spots stays the same and only their holders change.
 */
#include "game_core/triggers/PositionRandomizer.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PositionRandomizer)

void PositionRandomizer::OnEnable() {
    childObjects.clear();
    positions.clear();
    for (Transform* child : transform().children()) {
        childObjects.emplace_back(&child->gameObject());
        positions.push_back(child->localPosition());
    }
    for (const Ref<GameObject>& child : childObjects) {
        if (positions.empty()) break;
        const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(positions.size())));
        if (child) child->transform().SetLocalPosition(positions[pick]);
        // A dealt spot leaves the list, so no two children draw the same entry: three spots become
        // two, then one.
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}
