#pragma once

// Helpers the collectable variants and the legacy tools share: delays read past a short list,
// the player's scanner, and the content check of matched lists.

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

namespace platform {
struct RuleFinding;
}
class InteractionWithView;

namespace variant_support {

/// Entry `index` of `values`; past a short list the default, and the shortfall is logged.
float DelayAt(const std::vector<float>& values, std::size_t index, const char* list, const Component& owner);
bool FlagAt(const std::vector<bool>& values, std::size_t index, const char* list, const Component& owner);

/// The player's crosshair scanner, or null.
InteractionWithView* Scanner();

/// A finding when `values` (named `valuesName`) is shorter than the list `listName` of `count`.
void RequireMatched(const std::string& type, const char* listName, std::size_t count, const char* valuesName,
                    std::size_t values, std::vector<platform::RuleFinding>& findings);
/// A finding for each empty entry of an object list whose entries are used without a test.
void RequireEntries(const std::string& type, const char* listName, const std::vector<Ref<GameObject>>& list,
                    std::vector<platform::RuleFinding>& findings);

}  // namespace variant_support
