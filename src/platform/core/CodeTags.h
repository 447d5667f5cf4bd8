#pragma once

#include <string>
#include <vector>

namespace platform {

/// Names a tag that code compares objects with (`CompareTag`, `FindWithTag`) and lists it, so
/// that validation can tell content that declares no such tag: no object could then carry it,
/// and the code's test would never pass. Returns the name. Define code tags at namespace scope
/// or as static members, so they are listed before validation runs.
std::string CodeTag(const char* name);

/// Every tag named through `CodeTag`, each once, in the order first named.
const std::vector<std::string>& CodeTags();

}  // namespace platform
