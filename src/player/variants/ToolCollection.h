#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

namespace platform {
struct RuleFinding;
}

/// A legacy tool: its interaction flies `mObject` toward the camera, where it vanishes.
class ToolCollection : public Interactable {
    PL_COMPONENT(ToolCollection, Interactable)
    PL_FIELDS(inventoryID, isInventoryItem)

    /// Not read.
    int inventoryID = 0;
    /// Not read.
    bool isInventoryItem = false;

    /// The legacy interaction, then the flight of `mObject`.
    void OnInteraction() override;
    /// Rises 0.5 over 0.5 s, moves halfway to the camera over 0.5 s, then 1 s later vanishes.
    Routine CollectObject(Ref<GameObject> collectObj);

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);
};
