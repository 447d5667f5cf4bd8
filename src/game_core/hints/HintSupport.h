#pragma once

// What the hint components share.

namespace hint_support {

/// Moves the level to an authored step; a missing instruction label is reported like a bad step.
void MoveToInstruction(int step);

}  // namespace hint_support
