#pragma once

/// Registers every component type of the subsystem.
void RegisterLevelContentTypes();
/// Resets the subsystem's static state.
void ResetLevelContentState();
