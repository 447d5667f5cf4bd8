/*
 * Places copies of a template at randomly drawn positions, using no position twice. Start caps the
 * number of copies at the free places, then draws until each copy has one and records it. The
 * authoring check uses the same rounding and the same count of distinct places, so it reports
 * beforehand the shortage that Start would log.
 */
#include "level_content/props/RandomObjectsSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"

PL_REGISTER(RandomObjectsSpawner)

namespace {

int SpawnCopiesWanted(float count) {
    // The negated test also turns NaN into zero, which `count <= 0` would let through.
    if (!(count > 0)) return 0;
    // A count of 2.1 gives 3 copies. The cap at a million keeps the value within the range of int,
    // outside which the conversion is undefined.
    return static_cast<int>(std::ceil(std::min(count, 1.0e6f)));
}

}  // namespace

// Compares addresses and skips empty entries: A, A, null, B counts as 2. Two transforms at the
// same spot still count as two.
int RandomObjectsSpawner::DistinctPositions() const {
    std::vector<const Transform*> seen;
    for (const auto& p : spawnPositions)
        if (p && std::find(seen.begin(), seen.end(), p.get()) == seen.end()) seen.push_back(p.get());
    return static_cast<int>(seen.size());
}

bool RandomObjectsSpawner::Used(const Transform* position) const {
    return std::any_of(spawnedPosition.begin(), spawnedPosition.end(),
                       [&](const Ref<Transform>& used) { return used.get() == position; });
}

void RandomObjectsSpawner::CheckAuthoredValues(const platform::Component& c, std::vector<platform::RuleFinding>& f) {
    const auto& s = static_cast<const RandomObjectsSpawner&>(c);
    const int wanted = SpawnCopiesWanted(s.numberOfObjectsToSpawn);
    const int free = s.DistinctPositions();
    if (wanted > free)
        f.push_back({"RandomObjectsSpawner.numberOfObjectsToSpawn",
                     "asks for " + std::to_string(wanted) + " copies but has " + std::to_string(free) +
                         " distinct spawn positions"});
    if (s.ObjectToSpawnPrefab.path.empty())
        f.push_back({"RandomObjectsSpawner.ObjectToSpawnPrefab", "no template to copy"});
}

void RandomObjectsSpawner::Start() {
    int wanted = SpawnCopiesWanted(numberOfObjectsToSpawn);
    // More copies than free places could never all be placed: make as many as fit.
    const int free = DistinctPositions() - static_cast<int>(spawnedPosition.size());
    if (wanted > free) {
        platform::Log::Error("RandomObjectsSpawner on " + gameObject().name() + ": " + std::to_string(wanted) +
                             " copies asked for, " + std::to_string(std::max(free, 0)) + " free positions");
        wanted = std::max(free, 0);
    }
    const int count = static_cast<int>(spawnPositions.size());
    for (int made = 0; made < wanted; ++made) {
        Transform* pick = nullptr;
        // Draws can hit used or empty entries, so they are bounded: 10 entries allow 640 draws for
        // each copy.
        for (int tries = kTriesPerPosition * count; tries > 0 && !pick; --tries) {
            Transform* candidate = spawnPositions[static_cast<std::size_t>(Random::Range(0, count))].get();
            if (candidate && !Used(candidate)) pick = candidate;
        }
        // Chance can miss a place that is free. The copies made so far stay.
        if (!pick) {
            platform::Log::Error("RandomObjectsSpawner on " + gameObject().name() + ": no free position found");
            return;
        }
        world().Instantiate(ObjectToSpawnPrefab.path, pick->position(), pick->rotation());
        spawnedPosition.emplace_back(pick);
    }
}
