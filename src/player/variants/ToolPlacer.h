#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

/// A legacy placer that shows a tool object; in the first level it turns the view away from it.
class ToolPlacer : public Interactable {
    PL_COMPONENT(ToolPlacer, Interactable)
    PL_FIELDS(dependencyID)
    PL_METHODS(PlaceTool)

    /// From 0 up, the interaction also switches off the object two levels above the button.
    int dependencyID = -1;

    /// Does nothing: the button is not shown by the camera's arrival.
    void OnTriggerEnter(platform::Collider& other) override { (void)other; }
    void OnInteraction() override;
    /// Shows `mObject`, after turning the view away from it in episode 1, level 1.
    void PlaceTool();
};
