#pragma once

// Entering a level. The loading screen's Continue counts the play and hands the frozen level
// over (CountPlayAndResume); a level entered straight away, with no menu and no loading screen
// in front of it, as the runner's --scene does and the level tests do, has these calls do
// those screens' part.

#include <optional>
#include <string>

#include "platform/ui/Event.h"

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

/// Raised with each play Continue counted, for the runner's timeline.
inline platform::Event<CountedPlay> continued;

/// Continue's hand-over of a level that stands frozen: one more play of the current level for
/// the teacher's memory (EnemyAI.IncreaseLevelPlayIterations, at most 3), then the time scale
/// goes back to 1, so the level's delayed steps read a counter that includes this play. Empty
/// when no hub with a teacher's memory is live; the time scale goes back to 1 all the same,
/// unless the first-run privacy panel awaits its answer: that answer sets time going.
std::optional<CountedPlay> CountPlayAndResume(platform::World& world);

/// The loading screen's hand-over, in place of the loaded scene's first frame: the frame runs
/// at time scale 0, so every component starts and the level is built before any scaled time
/// passes; then CountPlayAndResume, as Continue does.
std::optional<CountedPlay> RunFirstFrameAndContinue(platform::World& world);

}  // namespace LevelEntry
