#pragma once

#include "platform/ComponentBase.h"

/// A small popup offering more coins: close it, or open the store on its coins tab.
class BuyMoreCoins : public Behaviour {
    PL_COMPONENT(BuyMoreCoins, Behaviour)
    PL_METHODS(Ok_Btn, ShowStore)

    /// Hides the popup.
    void Ok_Btn();
    /// Opens the store on its coins tab, then hides the popup.
    void ShowStore();
};
