#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"

/// The items the game recommends for one level.
struct LevelWithRecommendations {
    PL_RECORD(LevelWithRecommendations, LevelName, LevelIndex, EpisodeIndex, levelRecommendedItems,
              importantLevelItems)

    std::string LevelName;
    /// The level number.
    int LevelIndex = 0;
    int EpisodeIndex = 1;
    std::vector<ItemName> levelRecommendedItems;
    std::vector<ItemName> importantLevelItems;
};
