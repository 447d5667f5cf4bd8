#pragma once

// The game library's entry points, for the runner, the tests and the benchmarks.

/// Registers the engine's and every subsystem's component types and sets their execution
/// orders. Call once before loading content; calling again does nothing new.
void RegisterGameTypes();

/// Puts every subsystem's static state back to what a fresh application start has.
void ResetGameStatics();
