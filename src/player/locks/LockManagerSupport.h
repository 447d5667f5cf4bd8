#pragma once

// What the door, window and closet lock managers share: guarded lookups into their lists, the
// colour check, the padlock paint and the entrance bear traps.

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/core/Log.h"

namespace platform {
class Material;
class World;
}  // namespace platform

namespace lock_managers {

/// The entry `index` of a manager's list, or null (with a log line) when the list has none.
/// Level records are authored apart from the house, so a stale index must not bring the level down.
template <typename T>
T* Entry(const std::vector<Ref<T>>& list, int index, const char* what) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)])
        return list[static_cast<std::size_t>(index)].get();
    platform::Log::Error(std::string("No ") + what + " " + std::to_string(index) + " in the house; its record is skipped");
    return nullptr;
}

/// True when the colour has both its key kind and its material; logs the record away otherwise.
bool HasColour(std::size_t colour, std::size_t kinds, std::size_t materials, const char* what, int index);

/// Gives the renderer of child `index` of `parent` the material, when both are there.
void Paint(Transform& parent, std::size_t index, const platform::Material& material);

/// An armed bear trap at the point's world pose.
void PlaceTrap(platform::World& world, const TemplateRef& trap, const GameObject& point);

}  // namespace lock_managers
