#pragma once

#include "platform/ComponentBase.h"

class ScaleAnim;

/// The tray's handler of its open-store button, which also leads the door-lock tutorial into
/// the stock.
class InventoryTrayCanvas : public Behaviour {
    PL_COMPONENT(InventoryTrayCanvas, Behaviour)
    PL_FIELDS(openStoreButton, itemsGrid)
    PL_METHODS(TutorialHandlingForTrayButton)

    /// The pulsing open-store button.
    Ref<ScaleAnim> openStoreButton;
    /// Authored; not read.
    Ref<GameObject> itemsGrid;

    /// Run by the open-store button.
    void TutorialHandlingForTrayButton();
};
