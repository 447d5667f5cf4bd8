#pragma once

// What the rules read of the game, shared by the files that hold them.

class HUD;
class GameManagerMultiplayer;
namespace platform {
class GameObject;
}

namespace explore {

bool IsShown(const platform::GameObject* o);
/// Single play in a gameplay scene with its hub and HUD.
HUD* LevelHud();
/// The match of the scene in play (online or against the bot), with its screens; null elsewhere.
GameManagerMultiplayer* Match();

}  // namespace explore
