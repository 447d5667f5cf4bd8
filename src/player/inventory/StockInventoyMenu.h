#pragma once

#include "platform/ComponentBase.h"

/// The base of stock panels: it refreshes the cells below it.
class StockInventoyMenu : public Behaviour {
    PL_COMPONENT(StockInventoyMenu, Behaviour)
    PL_METHODS(UpdateChildCells)

    /// Every stock cell below the panel, shown or not, refreshes.
    void UpdateChildCells();
};
