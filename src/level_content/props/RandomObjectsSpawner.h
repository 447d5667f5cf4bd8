#pragma once

#include <vector>

#include "platform/ComponentBase.h"

namespace platform {
struct RuleFinding;
}

/// At start, copies of a template at distinct random spawn positions.
class RandomObjectsSpawner : public Behaviour {
    PL_COMPONENT(RandomObjectsSpawner, Behaviour)
    PL_FIELDS(spawnPositions, ObjectToSpawnPrefab, numberOfObjectsToSpawn)

    std::vector<Ref<Transform>> spawnPositions;
    TemplateRef ObjectToSpawnPrefab;
    /// Copies to make, rounded up. [Limit: <= the number of distinct spawn positions]
    float numberOfObjectsToSpawn = 0;
    /// The positions used so far.
    std::vector<Ref<Transform>> spawnedPosition;

    void Start() override;

    /// Draws left before a pick of a free position gives up.
    static constexpr int kTriesPerPosition = 64;

    /// A finding when more copies are asked for than there are distinct positions.
    static void CheckAuthoredValues(const platform::Component& spawner, std::vector<platform::RuleFinding>& findings);

private:
    int DistinctPositions() const;
    bool Used(const Transform* position) const;
};
