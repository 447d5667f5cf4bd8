#pragma once

#include "platform/ComponentBase.h"
#include "teacher/senses/EnemyObserveableItem.h"

namespace platform {
class SphereCollider;
}

namespace Pranklore_5 {

/// A noticeable item that is heard: switched on, it rings for a while within a radius (its
/// sphere trigger) and then switches itself off. Its child tagged "ItemObservingPoint" is where
/// the teacher's walk to it ends.
class EnemyObserveableItemBySound : public EnemyObserveableItem {
    PL_COMPONENT(EnemyObserveableItemBySound, EnemyObserveableItem)
    PL_FIELDS(rangeOfSound, timeForSoundRinging, hasEnemyDetectMe)
    PL_METHODS(LowerColliderRadius, DisableMe)

    /// Radius of its sphere trigger while it rings. [Limit: >= 0]
    int rangeOfSound = 5;
    /// Seconds it rings before it switches itself off. [Limit: >= 0]
    int timeForSoundRinging = 5;
    /// Read by no behaviour.
    bool hasEnemyDetectMe = false;

    /// She is coming: the sphere shrinks to radius 1 and the pending switch-off is cancelled.
    void LowerColliderRadius();
    /// Switches its own object off.
    void DisableMe();

    /// Starts ringing: full radius, and the switch-off after `timeForSoundRinging`.
    void OnEnable() override;

private:
    platform::SphereCollider* Sphere() const;
};

}  // namespace Pranklore_5
