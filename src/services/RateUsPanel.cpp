/*
 * Both ways out destroy the popup's whole object; the rating button stores the rated mark first,
 * whether or not the player then rates in the store.
 */
#include "services/RateUsPanel.h"

#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/Browser.h"

PL_REGISTER(RateUsPanel)

void RateUsPanel::RateUsButtonPressed() {
    PreferenceManager::setHasRated();
    platform::sdk::Browser::OpenURL(platform::sdk::Browser::StorePage(platform::Application::identifier()));
    world().Destroy(&gameObject());
}

void RateUsPanel::HideRateUsPanel() { world().Destroy(&gameObject()); }
