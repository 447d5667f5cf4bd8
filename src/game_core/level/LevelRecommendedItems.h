#pragma once

#include <string>
#include <vector>

#include "game_core/level/RecommendationRecords.h"
#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"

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
