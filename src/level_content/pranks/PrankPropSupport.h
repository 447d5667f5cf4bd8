#pragma once

// Steps the prank props share: the key gate, the player's slowed walk, the hint, and the teacher's
// routine armed or started.

class GameManager;
class NeighbourController;
class WayPointMovement;

namespace prank_props {

/// True when `id` is -1 (no key needed) or the hub holds that collected key.
bool PrankKeyHeld(const GameManager* hub, int id);
/// The use gate of the placement props: no key needed, or the key held and not used yet.
bool PrankUseAllowed(const GameManager* hub, int id, bool alreadyUsed);
/// The player walks at `speed` after placing something.
void SetPlayerWalkSpeed(float speed);
/// Asks the level's hint manager for the next hint.
void UpdateLevelHint(const GameManager* hub);
/// The first teacher of the scene, or null.
NeighbourController* FirstTeacher();
/// Her routine: the navigator beside her controller.
WayPointMovement* TeacherRoutine(NeighbourController* teacher);
/// Switches on the box collider of each of her waypoints, and the reaction on it when there is one.
void ArmTeacherRoutine(NeighbourController* teacher, bool withReactions);
/// Sends her agent to her first waypoint and turns her body (second child) to look at it.
void SendTeacherToFirstWaypoint(NeighbourController* teacher);

}  // namespace prank_props
