/*
 * Collects tag names in one list that is created on first use, so namespace-scope initialisers in
 * different sources can add to it in any order.
 */
#include "platform/core/CodeTags.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<std::string>& Listed() {
    static std::vector<std::string> tags;
    return tags;
}
}  // namespace

std::string CodeTag(const char* name) {
    std::vector<std::string>& tags = Listed();
    if (std::find(tags.begin(), tags.end(), name) == tags.end()) tags.emplace_back(name);
    return name;
}

const std::vector<std::string>& CodeTags() { return Listed(); }

}  // namespace platform
