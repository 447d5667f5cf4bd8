#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "player/placers/PlacerRecords.h"
#include "player/pupil/PlayerState.h"

namespace platform {
class Renderer;
}  // namespace platform

namespace Pranklore_5 {

/// A placer that changes the player's state once its pair of kinds is applied (a shock, a bite).
class ActionBasedItemPlacer : public LevelBasedItemPlacer {
    PL_COMPONENT(ActionBasedItemPlacer, LevelBasedItemPlacer)
    PL_FIELDS(dependencyObjects, copyDependencies, DisableSelfAppearance, selfMeshes, state)
    PL_METHODS(ChangeState)

    std::vector<ItemDependency> dependencyObjects;
    bool copyDependencies = false;
    bool DisableSelfAppearance = false;
    std::vector<Ref<platform::Renderer>> selfMeshes;
    /// The state waiting to be applied.
    PlayerState state = PlayerState::NONE;

    virtual void ChangeStateAfterDependency(ItemDependency& dependency);
    /// Hands `state` to the player.
    void ChangeState();

    void TakePlacerValuesFrom(ItemPlacer* placer) override;
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    bool HasDependencies() const override;
    void CheckDependency(ItemCollection* item, bool& flagToCheck) override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Pranklore_5
