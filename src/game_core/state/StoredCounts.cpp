/*
 * Works out sums, products and bounds checks for saved counts in a wider type or by clamping, so
 * that the result always fits the count's limits. The functions hold no state and do not touch the
 * store: reading and saving are left to the caller. The key serves only to name the count in the
 * warning, which is logged just when clamping changed the result.
 */
#include "game_core/state/StoredCounts.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace stored_counts {
namespace {

std::string Key(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

int Add(int value, long long amount, std::string_view key, int low, int high) {
    // Both fit in 64 bits with room to spare: the exact sum, then held.
    const long long exact = static_cast<long long>(value) + amount;
    // Needs low <= high, as std::clamp is undefined otherwise. Adding 10 to 95 within 0..100 gives
    // 105, held at 100.
    const long long held = std::clamp(exact, static_cast<long long>(low), static_cast<long long>(high));
    if (held != exact)
        platform::Log::Warning("preference store: " + Key(key) + " stays at " + std::to_string(held) + ": " +
                               std::to_string(value) + (amount < 0 ? " - " : " + ") +
                               std::to_string(amount < 0 ? -amount : amount) + " lies past " +
                               std::to_string(exact < low ? low : high));
    return static_cast<int>(held);
}

int Add(int value, long long amount, std::string_view key) {
    return Add(value, amount, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int Multiply(int value, int factor, std::string_view key) {
    // Widening one operand first makes the product 64-bit: 2000000000 times 2 is 4000000000, then
    // held at 2147483647.
    const long long exact = static_cast<long long>(value) * factor;
    const long long held = std::clamp(exact, static_cast<long long>(std::numeric_limits<int>::min()),
                                      static_cast<long long>(std::numeric_limits<int>::max()));
    if (held != exact)
        platform::Log::Warning("preference store: " + Key(key) + ": " + std::to_string(value) + " times " +
                               std::to_string(factor) + " is held at " + std::to_string(held));
    return static_cast<int>(held);
}

int InRange(int value, std::string_view key, int low, int high) {
    const int read = std::clamp(value, low, high);
    if (read != value)
        platform::Log::Warning("preference store: the value of " + Key(key) + " is outside " + std::to_string(low) +
                               ".." + std::to_string(high) + "; it reads as " + std::to_string(read));
    return read;
}

}  // namespace stored_counts
