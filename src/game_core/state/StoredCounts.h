#pragma once

#include <string_view>

/// Arithmetic on saved counts (coins, stun charges, prop stock, gift days). A stored value
/// may have been written by anything, so a sum or a product never wraps: it stops at the
/// count's bounds, with a warning naming the key, and nothing stores a value the game could
/// not have earned.
namespace stored_counts {

/// `value` + `amount` held within low..high; a warning names `key` when it was held.
int Add(int value, long long amount, std::string_view key, int low, int high);
/// The same over the whole int range.
int Add(int value, long long amount, std::string_view key);
/// `value` * `factor` held within the int range; a warning names `key` when it was held.
int Multiply(int value, int factor, std::string_view key);
/// A stored count outside low..high reads as its nearest bound, with a warning naming `key`.
int InRange(int value, std::string_view key, int low, int high);

}  // namespace stored_counts
