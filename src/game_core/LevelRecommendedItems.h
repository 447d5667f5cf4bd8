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

/// The recommendation table of every level. Its users search it for the last entry of the
/// current episode and level.
class LevelRecommendedItems : public Behaviour {
    PL_COMPONENT(LevelRecommendedItems, Behaviour)
    PL_FIELDS(levelRecommendedItems)

    std::vector<LevelWithRecommendations> levelRecommendedItems;

    /// The last entry of that level and episode, or null.
    const LevelWithRecommendations* LastFor(int levelIndex, int episodeIndex) const;
    /// The entry at list index `index`, or null outside the list.
    const LevelWithRecommendations* LevelRecommendation(int index) const;
    /// The two item lists of the entry at `index`; empty outside the list.
    std::vector<ItemName> RecommendedItems(int index) const;
    std::vector<ItemName> ImportantItems(int index) const;
};
