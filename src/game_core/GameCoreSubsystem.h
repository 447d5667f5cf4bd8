#pragma once

// The subsystem's two entry points: its types join the registry, its static state is reset.

/// Registers every component type of the subsystem.
void RegisterGameCoreTypes();

/// Puts the static state of the game core back to what a fresh application start has.
/// Tests call it between cases.
void ResetGameCoreState();
