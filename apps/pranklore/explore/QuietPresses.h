#pragma once

// The presses the game answers with nothing on purpose: a button shown and pressable whose
// press the game's own rules make do nothing at that moment. The no-dead-control rule leaves
// them alone; any other shown button must do something when pressed.

#include <string>

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace explore {

/// Why a press of `button` does nothing now by the game's design, or empty when it must do
/// something.
std::string QuietByDesign(platform::World& world, const platform::GameObject& button);

}  // namespace explore
