/*
 * Answers queries on the recommendation table, either by list index or by level and episode. The
 * item getters return copies, while the entry getters return pointers into the table, which stop
 * being valid if the vector reallocates.
 */
#include "game_core/level/LevelRecommendedItems.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(LevelRecommendedItems)

const LevelWithRecommendations* LevelRecommendedItems::LevelRecommendation(int index) const {
    if (index < 0 || index >= static_cast<int>(levelRecommendedItems.size())) return nullptr;
    return &levelRecommendedItems[static_cast<std::size_t>(index)];
}

std::vector<ItemName> LevelRecommendedItems::RecommendedItems(int index) const {
    const LevelWithRecommendations* entry = LevelRecommendation(index);
    return entry ? entry->levelRecommendedItems : std::vector<ItemName>{};
}

std::vector<ItemName> LevelRecommendedItems::ImportantItems(int index) const {
    const LevelWithRecommendations* entry = LevelRecommendation(index);
    return entry ? entry->importantLevelItems : std::vector<ItemName>{};
}

const LevelWithRecommendations* LevelRecommendedItems::LastFor(int levelIndex, int episodeIndex) const {
    const LevelWithRecommendations* found = nullptr;
    // The loop runs on after a match, so a later duplicate wins: if entries 0 and 4 both name
    // level 2 of episode 1, entry 4 is returned.
    for (const LevelWithRecommendations& entry : levelRecommendedItems)
        if (entry.LevelIndex == levelIndex && entry.EpisodeIndex == episodeIndex) found = &entry;
    return found;
}
