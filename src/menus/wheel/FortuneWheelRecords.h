#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// One attempt's outcome list: the slot numbers 1..8 it may land on. A number listed twice is
/// twice as likely.
struct Probabilty {
    PL_RECORD(Probabilty, indexesForResults)
    std::vector<int> indexesForResults;
};
