#pragma once

// The subsystem's two entry points: its types join the registry, its static state is reset.

/// Registers every component type of the subsystem.
void RegisterMultiplayerTypes();

/// Puts the match's static state back to what a fresh application start has.
void ResetMultiplayerState();
