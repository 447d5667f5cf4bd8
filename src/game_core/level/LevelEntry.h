#pragma once

// A level entered straight away, with no menu and no loading screen in front of it, as the
// runner's --scene does and the level tests do. These calls do those screens' part.

#include <optional>
#include <string>

namespace platform {
class World;
}

namespace LevelEntry {

/// The menu's choice, made before the gameplay scene loads and builds the level in play:
/// single play of `level` of `episode`.
void ChooseLevel(int episode, int level);

/// Loads `scene` now as the game reaches it: through the project's first scene, whose kept
/// objects (the sound manager, the energy manager, the item catalog) stay for the scenes
/// after it. False when a scene could not be loaded.
bool LoadThroughFirstScene(platform::World& world, const std::string& scene);

/// A play of a level, as Continue counted it.
struct CountedPlay {
    int level = 0;
    int plays = 0;  // of the level so far, this one included
};

/// The loading screen's hand-over, in place of the loaded scene's first frame: the frame runs
/// at time scale 0, so every component starts and the level is built before any scaled time
/// passes; then Continue counts one more play of the level for the teacher's memory
/// (EnemyAI.IncreaseLevelPlayIterations) and gives the time scale back. The level's delayed
/// steps thus read a play counter that includes this play. Empty when the scene has no
/// teacher's memory to count in.
std::optional<CountedPlay> RunFirstFrameAndContinue(platform::World& world);

}  // namespace LevelEntry
