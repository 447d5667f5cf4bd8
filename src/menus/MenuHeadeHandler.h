#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/ui/Text.h"

/// The balance header: the coin and star balances and buttons that open the store on a tab.
class MenuHeadeHandler : public Behaviour {
    PL_COMPONENT(MenuHeadeHandler, Behaviour)
    PL_FIELDS(prefixString, coinsText, starsText)
    PL_METHODS(UpdateHeaderStats, ShowCoinsMenu, ShowStarsMenu, ShowEnergyMenu, BtnTapSound, BackButtonPressed)

    /// The first part of the header's design events.
    std::string prefixString = "Menu";
    Ref<platform::Text> coinsText, starsText;

    /// Writes the stored coin and star balances into the two texts.
    void UpdateHeaderStats();
    void ShowCoinsMenu();
    void ShowStarsMenu();
    void ShowEnergyMenu();
    void BtnTapSound();
    void BackButtonPressed();

    void OnEnable() override;
};
