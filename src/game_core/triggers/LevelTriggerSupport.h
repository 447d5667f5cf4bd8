#pragma once

// What the level's small trigger and switch components share: the scene's HUD reached by its
// tag, switches after a delay, and the authored-value checks of their content rules.

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

class HUD;
namespace platform {
struct RuleFinding;
}

namespace level_triggers {

/// The HUD component on the object tagged "HUD"; null, with an error line naming `who`, when
/// the scene has none.
HUD* TaggedHud(const Component& who);

/// Waits `seconds` of scaled time, then switches `target` on or off; a target gone by then is skipped.
Routine SwitchAfter(Ref<GameObject> target, float seconds, bool on);

/// Starts one timed switch per entry of `objects`, each with the delay at the index of the
/// entry's first occurrence; an entry without a delay waits 0 s and is logged.
void ScheduleSwitches(Behaviour& owner, const std::vector<Ref<GameObject>>& objects,
                      const std::vector<float>& delays, bool on, const char* delaysName);

/// Content-rule helpers: each adds a finding on `Type.field`.
void RequireSet(const Component& c, const char* field, bool set, std::vector<platform::RuleFinding>& findings);
void RequireEntries(const Component& c, const char* field, const std::vector<Ref<GameObject>>& list,
                    std::vector<platform::RuleFinding>& findings);
void RequireDelays(const Component& c, const char* listName, std::size_t entries, const char* delaysName,
                   std::size_t delays, std::vector<platform::RuleFinding>& findings);

}  // namespace level_triggers
