/*
 * Searches a list of kinds front to back and reads delays by index with a bounds check.
 */
#include "player/placers/PlacerSupport.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"

namespace Pranklore_5::placer_support {

bool Holds(const std::vector<ItemName>& kinds, ItemName kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

float DelayOf(const std::vector<float>& delays, std::size_t index) {
    // With two delays, index 2 logs an error and yields 0.
    if (index < delays.size()) return delays[index];
    platform::Log::Error("No delay for entry " + std::to_string(index));
    return 0;
}

}  // namespace Pranklore_5::placer_support
