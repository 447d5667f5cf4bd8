#pragma once

/// Registers every component type of the subsystem.
void RegisterLevelContentTypes();
/// Puts the subsystem's static state back as at a fresh start.
void ResetLevelContentState();
