#pragma once

#include <map>
#include <vector>

#include "platform/ComponentBase.h"

enum class ItemName : int;

/// The teacher's memory, kept from one run of the game to the next: per item kind the chance
/// that she falls for it, and per level number how often the level has been started.
class EnemyAI : public Behaviour {
    PL_COMPONENT(EnemyAI, Behaviour)
    PL_FIELDS(itemsCanObserved, enemyAI_Level)
    PL_METHODS(IncreaseLevelPlayIterations)

    /// The item kinds given the full chance on first use; each kind once.
    std::vector<ItemName> itemsCanObserved;
    /// Read by no behaviour.
    int enemyAI_Level = 1;
    /// Chance from 0 to 100 that she falls for an item of the kind.
    std::map<ItemName, float> enemyObservedItems;
    /// Per level index (`Constant::CurrLevel` - 1, any episode), how often the level was started: 0 to 3.
    std::vector<int> levelPlayIterations;

    /// One draw of 0..99 against the kind's chance; a kind without an entry never.
    bool ShouldEncounterWithObservedItem(ItemName itemName);
    /// The kind's chance times 0.75; a kind without an entry gets 0.
    void SetProbabilityForObservedItems(ItemName itemName);
    /// Counts a start of the current level, up to 3.
    void IncreaseLevelPlayIterations();

    /// The stored forms of the two values; a NaN chance is left out, the others held to 0..100.
    static std::string WriteObservedItems(const std::map<ItemName, float>& items);
    static std::string WriteLevelPlayIterations(const std::vector<int>& counts);

    void Start() override;
    void OnDisable() override;

private:
    void Save();
    bool started_ = false;
};
