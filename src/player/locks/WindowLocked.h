#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/placers/ItemPlacer.h"

namespace Pranklore_5 {

class PlankManager;

/// The planks nailed over a window; the matching tool removes them.
class WindowLocked : public ItemPlacer {
    PL_COMPONENT(WindowLocked, ItemPlacer)
    PL_FIELDS(plankManager, WindowPlanks, frontPlank, backPlank)
    PL_METHODS(DisableNails)

    /// The window's plank manager, set by the window lock manager.
    Ref<PlankManager> plankManager;
    /// Plank pairs: child 0 the front plank, child 1 the back plank.
    std::vector<Ref<GameObject>> WindowPlanks;
    /// Working references: the planks of the pair handled last.
    Ref<GameObject> frontPlank, backPlank;

    /// Pulls the nails, drops every plank pair and frees the window at once.
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    /// After 0.5 s both planks fall.
    Routine EnablePlankGravity(Ref<GameObject> frontP, Ref<GameObject> backP);
    /// After 2.5 s the pair is switched off.
    Routine DisablePlank(Ref<GameObject> windowPlank);
    /// Switches off the nails of the planks referenced when it runs.
    void DisableNails();
};

}  // namespace Pranklore_5
