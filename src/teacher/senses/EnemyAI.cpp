#include "teacher/senses/EnemyAI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/ItemKinds.h"

PL_REGISTER(EnemyAI)

namespace {
/// A chance as the memory keeps it: within 0..100; none for NaN, which no chance can stand for.
std::optional<float> ClampedChance(double value) {
    if (std::isnan(value)) return std::nullopt;
    return static_cast<float>(std::clamp(value, 0.0, 100.0));
}

/// Shortest exact decimal with at least one digit after the point: 100.0, 75.0, 56.25.
std::string WriteChance(float value) {
    char buffer[128];
    // Fixed notation: a chance worn down to a few thousandths stays a plain decimal.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}
}  // namespace

std::string EnemyAI::WriteObservedItems(const std::map<ItemName, float>& items) {
    std::string out = "{";
    for (const auto& [item, value] : items) {
        // "nan" or "inf" would make the whole stored text unreadable, and every chance with it.
        const std::optional<float> chance = ClampedChance(value);
        if (!chance) continue;
        if (out.size() > 1) out += ',';
        out += nlohmann::json(platform::EnumName(item)).dump() + ":" + WriteChance(*chance);
    }
    return out + "}";
}

std::string EnemyAI::WriteLevelPlayIterations(const std::vector<int>& counts) {
    return nlohmann::json(counts).dump();
}

void EnemyAI::Start() {
    enemyObservedItems.clear();
    levelPlayIterations.clear();

    // A stored value that cannot be read starts as on first use, but is left in the store until
    // she saves her own memory at the scene end.
    const std::string items = PreferenceManager::GetTrackOfEnemyObservedItem();
    const nlohmann::json parsedItems =
        items.empty() ? nlohmann::json() : nlohmann::json::parse(items, nullptr, false);
    if (!parsedItems.is_object()) {
        if (!items.empty()) platform::Log::Error("EnemyAI: unreadable TrackOfEnemyObservedItem, starting afresh");
        for (ItemName item : itemsCanObserved) enemyObservedItems[item] = 100.0f;
        if (items.empty()) PreferenceManager::SetTrackOfEnemyObservedItem(WriteObservedItems(enemyObservedItems));
    } else {
        for (const auto& [name, chance] : parsedItems.items()) {
            const auto item = platform::EnumParse<ItemName>(name);
            const std::optional<float> value =
                chance.is_number() ? ClampedChance(chance.get<double>()) : std::optional<float>();
            if (item && value) enemyObservedItems[*item] = *value;
            else platform::Log::Warning("EnemyAI: skipped stored item '" + name + "'");
        }
    }

    const std::string counts = PreferenceManager::GetTrackOfLevelPlayIterations();
    const std::size_t levels = static_cast<std::size_t>(Constant::totalNumberOfLevels);
    const nlohmann::json parsedCounts =
        counts.empty() ? nlohmann::json() : nlohmann::json::parse(counts, nullptr, false);
    bool readable = parsedCounts.is_array();
    if (readable)
        for (const auto& entry : parsedCounts) readable = readable && entry.is_number_integer();
    if (!readable) {
        if (!counts.empty()) platform::Log::Error("EnemyAI: unreadable TrackOfLevelPlayIterations, starting afresh");
        levelPlayIterations.assign(levels, 0);
        if (counts.empty())
            PreferenceManager::SetTrackOfLevelPlayIterations(WriteLevelPlayIterations(levelPlayIterations));
    } else {
        // A count outside 0..3 is held to it, so a replay never shortens the countdown by more.
        for (const auto& entry : parsedCounts)
            levelPlayIterations.push_back(static_cast<int>(std::clamp<std::int64_t>(entry.get<std::int64_t>(), 0, 3)));
        if (levelPlayIterations.size() < levels) {
            const std::size_t added = levels - levelPlayIterations.size();
            levelPlayIterations.resize(levels, 0);
            platform::Log::Debug("EnemyAI: added " + std::to_string(added) + " level play counters");
        }
    }
    started_ = true;
}

void EnemyAI::OnDisable() {
    if (started_) Save();
}

void EnemyAI::Save() {
    PreferenceManager::SetTrackOfLevelPlayIterations(WriteLevelPlayIterations(levelPlayIterations));
    PreferenceManager::SetTrackOfEnemyObservedItem(WriteObservedItems(enemyObservedItems));
}

bool EnemyAI::ShouldEncounterWithObservedItem(ItemName itemName) {
    const int draw = Random::Range(0, 100);
    const auto it = enemyObservedItems.find(itemName);
    const float chance = it == enemyObservedItems.end() ? 0.0f : it->second;
    return chance > static_cast<float>(draw);
}

void EnemyAI::SetProbabilityForObservedItems(ItemName itemName) { enemyObservedItems[itemName] *= 0.75f; }

void EnemyAI::IncreaseLevelPlayIterations() {
    const int index = Constant::CurrLevel - 1;
    // A level number outside the list has no counter to raise.
    if (index < 0 || index >= static_cast<int>(levelPlayIterations.size())) {
        platform::Log::Error("EnemyAI: no play counter for level " + std::to_string(Constant::CurrLevel));
        return;
    }
    int& count = levelPlayIterations[static_cast<std::size_t>(index)];
    if (count <= 2) ++count;
}
