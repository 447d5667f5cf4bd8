#pragma once

// The "tags" of a fixture project that declares every tag the code looks objects up by, for
// fixtures whose case is not about tags: `pranklore validate` reports each tag it lacks.

#include <string>

#include "platform/core/CodeTags.h"

namespace testsupport {

/// A JSON array: "Untagged", then every tag of `platform::CodeTags()`.
inline std::string DeclaredCodeTags() {
    std::string array = "[\"Untagged\"";
    for (const std::string& tag : platform::CodeTags()) array += ", \"" + tag + "\"";
    return array + "]";
}

}  // namespace testsupport
