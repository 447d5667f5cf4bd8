#pragma once

namespace platform {

/// Which sides of a character controller met something during its last move; bits.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

/// Combines and masks flags.
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
/// True when `flags` has any of `bits`.
constexpr bool HasAny(CollisionFlags flags, CollisionFlags bits) { return (flags & bits) != CollisionFlags::None; }

}  // namespace platform
