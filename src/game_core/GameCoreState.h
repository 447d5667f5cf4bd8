#pragma once

/// Puts the static state of the game core back to what a fresh application start has.
/// Tests call it between cases.
void ResetGameCoreState();
