#pragma once

#include <vector>

#include "game_core/hud/HudSnapshot.h"
#include "platform/ComponentBase.h"
#include "player/inventory/StockInventoyMenu.h"

namespace platform {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

class GameplayStockInventoryCell;
class GameplayStockInventoryCellsGenerator;

/// The in-level stock panel. While it is open the player stands still and, outside the step
/// tutorials, the game runs at a fifth of its speed.
class GameplayStockInventory : public StockInventoyMenu {
    PL_COMPONENT(GameplayStockInventory, StockInventoyMenu)
    PL_FIELDS(closeStoreBtn, accessBlocker, inventoryRect, contentTransform, coinText, cellsGenerator, cells)
    PL_METHODS(Init, UpdateCoins, normalizeInventory, ShowTutorialStuff)

    Ref<platform::Button> closeStoreBtn;
    /// Shown while a tutorial locks the panel.
    Ref<GameObject> accessBlocker;
    /// The horizontal scroll view of the cells.
    Ref<platform::ScrollRect> inventoryRect;
    Ref<platform::RectTransform> contentTransform;
    Ref<platform::Text> coinText;
    Ref<GameplayStockInventoryCellsGenerator> cellsGenerator;
    std::vector<Ref<GameplayStockInventoryCell>> cells;

    /// Builds the cells once and collects them.
    void Init();
    /// Writes the stored coin balance.
    void UpdateCoins();
    /// The generator, found among the children when unset.
    GameplayStockInventoryCellsGenerator* CellsGenerator();
    /// Unlocks the panel and scrolls to its start.
    void normalizeInventory();
    /// Locks the panel and, in the lockpick steps, scrolls to the lockpick cell.
    void ShowTutorialStuff();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What the panel's opening found: the time scale, the movement controls and the pupil's
    /// freedom, given back when it closes.
    HudSnapshot shown_;
};
