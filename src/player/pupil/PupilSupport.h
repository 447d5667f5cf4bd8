#pragma once

// The level hub lookups shared by the scene components placed around the pupil.

class GameManager;
class PlayerController;

namespace pupil_support {

/// The running level hub, or null.
GameManager* Hub();
/// The hub's player, or null.
PlayerController* HubPlayer();

}  // namespace pupil_support
