#pragma once

/// Puts the menus' static state back to what a fresh application start has.
void ResetMenusState();
