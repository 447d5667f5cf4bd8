#pragma once

#include <cstddef>
#include <vector>

#include "player/items/ItemKinds.h"

// What the placers share: list lookups of kinds and of authored delays.

namespace Pranklore_5::placer_support {

/// The list holds the kind.
bool Holds(const std::vector<ItemName>& kinds, ItemName kind);

/// The delay of object `index`; an authored list shorter than its objects reads 0 past its end.
float DelayOf(const std::vector<float>& delays, std::size_t index);

}  // namespace Pranklore_5::placer_support
