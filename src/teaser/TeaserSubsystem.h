#pragma once

// The subsystem's two entry points: its types join the registry, its static state is reset.

/// Registers every component type of the teaser scene, and its content checks.
void RegisterTeaserTypes();

/// Puts the teaser scene's class-wide state back to what a fresh application start has.
void ResetTeaserState();
