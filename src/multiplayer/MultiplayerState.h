#pragma once

/// Puts the match's static state back to what a fresh application start has.
void ResetMultiplayerState();
