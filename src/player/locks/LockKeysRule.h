#pragma once

/// Adds the check that every lock of each level a scene's spawner builds (a closet's or a door's
/// padlock, a cage's, a window's boarding) opens with something the pupil can get in that level:
/// an item of the scene or the level, the item a hint of the level offers, or a cell of the
/// level's stock tray. A lock whose key nothing gives keeps what is behind it shut for good.
void AddLockKeysRule();
