#pragma once

/// Registers every component type of the subsystem.
void RegisterLevelContentTypes();
/// Drops the listeners of the level events, which outlive scenes.
void ResetLevelContentState();
