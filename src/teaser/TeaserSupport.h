#pragma once

// Helpers the teaser scene's components share.

#include <cstddef>
#include <vector>

#include "platform/core/Random.h"

namespace teaser_support {

/// One entry drawn uniformly from the list, or null for an empty list.
template <typename T>
const T* PickRandom(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace teaser_support
