#pragma once

#include <string>
#include <vector>

#include "platform/core/Content.h"

namespace platform {

struct ValidationReport {
    int files = 0;
    std::vector<LoadError> errors;
};

/// Loads every scene of the project and every template under Resources/ without running
/// them, with the template instances they place and their overrides, and reports every
/// problem once with its file, object and field.
ValidationReport ValidateContent(const std::shared_ptr<Content>& content);

}  // namespace platform
