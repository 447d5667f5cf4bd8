#pragma once

// What the rules read of the game, shared by the files that hold them.

#include <vector>

class HUD;
class GameManagerMultiplayer;
namespace platform {
class GameObject;
class Selectable;
class World;
}  // namespace platform

namespace explore {

bool IsShown(const platform::GameObject* o);
/// Single play in a gameplay scene with its hub and HUD.
HUD* LevelHud();
/// The match of the scene in play (online or against the bot), with its screens; null elsewhere.
GameManagerMultiplayer* Match();
/// The screens the match's result shows and the popups they open (the rematch's, the coins',
/// the leave's and the call-off's): the only ones that may take a press once it has ended.
std::vector<const platform::GameObject*> MatchEndScreens(platform::World& world, const GameManagerMultiplayer& match);
/// Every button and toggle of the match's play a player could press now: the match screens'
/// (the interact button, the pause, sit and stand, the trap choice, the popups) and the
/// level HUD's the match plays with (the run button).
std::vector<const platform::Selectable*> MatchPressables(const GameManagerMultiplayer& match);
/// The match's touch controls that take a finger now: the stick and the look pad.
std::vector<const platform::GameObject*> MatchTouchControls();

}  // namespace explore
