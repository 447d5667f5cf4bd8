#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/render/Material.h"
#include "player/items/ItemKinds.h"

struct ChockeyLockInfo;

namespace Pranklore_5 {
class ClosetDoorsOpen;
}

/// Turns a level's closet records into padlocks.
class ChockeyLockManager : public Behaviour {
    PL_COMPONENT(ChockeyLockManager, Behaviour)
    PL_FIELDS(allChockeys, chockeyLockDependency, chockeyLockMaterials)

    /// Every closet of the house; ChockeyLockInfo.chockeyIndex indexes it.
    std::vector<Ref<Pranklore_5::ClosetDoorsOpen>> allChockeys;
    /// The key kind for each colour, indexed by ChokeyKeyColor.
    std::vector<ItemName> chockeyLockDependency;
    /// The padlock's look for each colour, same index.
    std::vector<platform::Material> chockeyLockMaterials;

    /// Locks each listed closet and switches its padlock on, in the record's colour. A record
    /// whose closet or colour has no entry is skipped with a log line.
    virtual void LockChockeys(const std::vector<ChockeyLockInfo>& chockeysToLock);
};
