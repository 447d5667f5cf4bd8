/*
 * Remembers, across sessions, how likely the teacher is to react to each kind of item and how
 * often each level was played. Start reads both records from PreferenceManager as JSON text, or
 * creates them when the text is empty; play then changes the copies in memory, and OnDisable
 * writes them back through Save. A record that could not be read is replaced in memory only.
 */
#include "teacher/EnemyAI.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/ItemKinds.h"

PL_REGISTER(EnemyAI)

namespace {
/// Shortest exact decimal with at least one digit after the point: 100.0, 75.0, 56.25.
std::string WriteChance(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A whole number such as 100 comes out without a point and gets ".0"; text with an exponent is
    // left alone, as adding ".0" would spoil it.
    if (text.find_first_of(".e") == std::string::npos && text.find("inf") == std::string::npos &&
        text.find("nan") == std::string::npos)
        text += ".0";
    return text;
}
}  // namespace

std::string EnemyAI::WriteObservedItems(const std::map<ItemName, float>& items) {
    std::string out = "{";
    for (const auto& [item, chance] : items) {
        if (out.size() > 1) out += ',';
        // The JSON library quotes and escapes the name, while the number is written by hand to
        // keep its decimal form.
        out += nlohmann::json(platform::EnumName(item)).dump() + ":" + WriteChance(chance);
    }
    return out + "}";
}

std::string EnemyAI::WriteLevelPlayIterations(const std::vector<int>& counts) {
    return nlohmann::json(counts).dump();
}

void EnemyAI::Start() {
    enemyObservedItems.clear();
    levelPlayIterations.clear();
    // These flags block Save for a record that fails to parse, so the stored text is not
    // overwritten with fresh values.
    keepStoredItems_ = keepStoredIterations_ = false;

    const std::string items = PreferenceManager::GetTrackOfEnemyObservedItem();
    if (items.empty()) {
        for (ItemName item : itemsCanObserved) enemyObservedItems[item] = 100.0f;
        PreferenceManager::SetTrackOfEnemyObservedItem(WriteObservedItems(enemyObservedItems));
    } else {
        // With exceptions switched off, bad text gives a discarded value, which is not an object
        // and so takes the branch below.
        const nlohmann::json parsed = nlohmann::json::parse(items, nullptr, false);
        if (!parsed.is_object()) {
            platform::Log::Error("EnemyAI: unreadable TrackOfEnemyObservedItem, starting afresh");
            for (ItemName item : itemsCanObserved) enemyObservedItems[item] = 100.0f;
            keepStoredItems_ = true;
        } else {
            for (const auto& [name, chance] : parsed.items()) {
                const auto item = platform::EnumParse<ItemName>(name);
                if (item && chance.is_number()) enemyObservedItems[*item] = chance.get<float>();
                else platform::Log::Warning("EnemyAI: skipped stored item '" + name + "'");
            }
        }
    }

    const std::string counts = PreferenceManager::GetTrackOfLevelPlayIterations();
    const std::size_t levels = static_cast<std::size_t>(Constant::totalNumberOfLevels);
    if (counts.empty()) {
        levelPlayIterations.assign(levels, 0);
        PreferenceManager::SetTrackOfLevelPlayIterations(WriteLevelPlayIterations(levelPlayIterations));
    } else {
        const nlohmann::json parsed = nlohmann::json::parse(counts, nullptr, false);
        bool readable = parsed.is_array();
        // One entry that is not an integer rejects the whole list, because positions stand for
        // levels and skipping an entry would shift the rest.
        if (readable)
            for (const auto& entry : parsed) readable = readable && entry.is_number_integer();
        if (!readable) {
            platform::Log::Error("EnemyAI: unreadable TrackOfLevelPlayIterations, starting afresh");
            keepStoredIterations_ = true;
        } else {
            levelPlayIterations = parsed.get<std::vector<int>>();
        }
        // Pads a short list with zeros and keeps the counts it has: with four levels, [3,1]
        // becomes [3,1,0,0]. An unreadable record arrives here empty and gets a zero for each
        // level. A longer list is not cut.
        if (levelPlayIterations.size() < levels) {
            const std::size_t added = levels - levelPlayIterations.size();
            levelPlayIterations.resize(levels, 0);
            platform::Log::Debug("EnemyAI: added " + std::to_string(added) + " level play counters");
        }
    }
    started_ = true;
}

void EnemyAI::OnDisable() {
    // Before Start has loaded the records the members are empty, and saving them would wipe the
    // stored progress.
    if (started_) Save();
}

void EnemyAI::Save() {
    if (!keepStoredIterations_)
        PreferenceManager::SetTrackOfLevelPlayIterations(WriteLevelPlayIterations(levelPlayIterations));
    if (!keepStoredItems_) PreferenceManager::SetTrackOfEnemyObservedItem(WriteObservedItems(enemyObservedItems));
}

bool EnemyAI::ShouldEncounterWithObservedItem(ItemName itemName) {
    // The draw is a whole number from 0 to 99, so a chance of 100 always passes and 0 never does.
    // At 56.25 the draws 0 to 56 pass, 57 out of 100.
    const int draw = Random::Range(0, 100);
    const auto it = enemyObservedItems.find(itemName);
    const float chance = it == enemyObservedItems.end() ? 0.0f : it->second;
    return chance > static_cast<float>(draw);
}

// Each call takes a quarter off: 100, 75, 56.25. An item not yet in the map is added with 0 and
// stays there.
void EnemyAI::SetProbabilityForObservedItems(ItemName itemName) { enemyObservedItems[itemName] *= 0.75f; }

void EnemyAI::IncreaseLevelPlayIterations() {
    // Levels count from 1 and the list from 0, so level 1 uses entry 0.
    const int index = Constant::CurrLevel - 1;
    // A level number outside the list has no counter to raise.
    if (index < 0 || index >= static_cast<int>(levelPlayIterations.size())) {
        platform::Log::Error("EnemyAI: no play counter for level " + std::to_string(Constant::CurrLevel));
        return;
    }
    int& count = levelPlayIterations[static_cast<std::size_t>(index)];
    // The count stops rising at 3.
    if (count <= 2) ++count;
}
