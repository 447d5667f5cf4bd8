#pragma once

// Where a run went, as cells: the step tutorial and its step, what she does (her routine, her
// walk to the pupil, a chase, a catch, a stun, a hit, a trap, a distraction, a cinematic), the
// room he stands in, what holds him and the screen in front (the match's phase among them), the
// menu's screens open and a hazard that felled him. The paths random play seldom takes (an escape from the revive screen,
// a hint bought, a level unlocked, the match entered free, a reward doubled) are kinds reached
// too. Read from the world and the game's analytics lines; the game knows nothing of them.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class World;
}

namespace explore {

/// One cell: each part's kind and its value ({"her", "chase"}, {"room", "Kitchen"}).
using Cell = std::map<std::string, std::string>;
/// "her=chase;room=Kitchen;...", the parts in order.
std::string CellKey(const Cell& cell);

/// The room of the house a point lies in: the nearest of the house's named spots inside its
/// floor, "garden" outside it; empty when the scene has no house.
class RoomMap {
public:
    explicit RoomMap(platform::World& world);
    std::string RoomOf(const platform::Vector3& at) const;
    /// Points to walk to: each room's spot and each door's.
    const std::vector<std::pair<std::string, platform::Vector3>>& spots() const { return spots_; }

private:
    std::vector<std::pair<std::string, platform::Vector3>> rooms_, spots_;
    float half_ = 0;
};

/// Watches one world: call AfterFrame after every frame.
class CellWatch {
public:
    explicit CellWatch(platform::World& world);
    ~CellWatch();
    CellWatch(const CellWatch&) = delete;
    CellWatch& operator=(const CellWatch&) = delete;

    /// True when the cell he stands in now is new to this run.
    bool AfterFrame();
    const Cell& now() const { return now_; }
    /// Each part reached as "kind: value", the paths among them, and again after the level it
    /// was reached in ("ep1-level4 her: chase"); a step tutorial's steps as "tutorial step 03: X", in their order.
    const std::set<std::string>& kinds() const { return kinds_; }

private:
    Cell Observe();
    void Note(const std::string& level, const std::string& kind);
    platform::World& world_;
    int listener_ = -1;
    std::size_t scenes_ = 0;
    std::unique_ptr<RoomMap> rooms_;
    bool caught_ = false;
    std::vector<std::string> events_;
    Cell now_;
    std::set<std::string> seen_, kinds_;
};

}  // namespace explore
