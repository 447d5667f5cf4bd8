#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// One row of a leaderboard as the game keeps it.
struct UserData {
    PL_RECORD(UserData, name, score, rank, id)
    std::string name;
    int score = 0;
    int rank = 0;
    std::string id;
};
