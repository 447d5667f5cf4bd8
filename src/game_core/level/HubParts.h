#pragma once

// Short ways from any component to the parts of the running level's hub. Each reads null when
// there is no hub or the hub has no such part, so callers test one pointer.

class HUD;
class InventoryManager;
class ItemsHolder;
class LevelData;
class PlayerController;

namespace level_hub {

HUD* Hud();
PlayerController* Player();
/// The player's hands.
ItemsHolder* Hands();
InventoryManager* Inventory();
/// The description of the level being played, once it is built.
LevelData* CurrentLevel();

}  // namespace level_hub
