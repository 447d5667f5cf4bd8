#pragma once

#include <vector>

#include "game_core/LevelData.h"
#include "platform/Engine.h"

namespace Pranklore_5 {
class ClosetDoorsOpen;
}

/// Turns a level's closet records into padlocks.
class ChockeyLockManager : public Behaviour {
    PL_COMPONENT(ChockeyLockManager, Behaviour)
    PL_FIELDS(allChockeys, chockeyLockDependency)

    /// Every closet of the house; ChockeyLockInfo.chockeyIndex indexes it.
    std::vector<Ref<Pranklore_5::ClosetDoorsOpen>> allChockeys;
    /// The key kind for each colour, indexed by ChokeyKeyColor.
    std::vector<ItemName> chockeyLockDependency;

    virtual void LockChockeys(const std::vector<ChockeyLockInfo>& chockeysToLock);
};
