#pragma once

namespace platform {

enum class Space { World, Self };

}  // namespace platform
