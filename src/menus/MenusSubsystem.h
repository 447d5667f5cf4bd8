#pragma once

// The subsystem's two entry points: its types join the registry, its static state is reset.

/// Registers every component type of the subsystem.
void RegisterMenusTypes();

/// Puts the menus' static state back to what a fresh application start has.
void ResetMenusState();
