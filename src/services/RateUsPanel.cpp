#include "services/RateUsPanel.h"

#include <string>

#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(RateUsPanel)

void RateUsPanel::RateUsButtonPressed() {
    PreferenceManager::setHasRated();
    // The headless build has no browser: the store page is written to the log in place of opening it.
    platform::Log::Info("Open link 'market://details?id=" + std::string(platform::Application::identifier()) + "'");
    world().Destroy(&gameObject());
}

void RateUsPanel::HideRateUsPanel() { world().Destroy(&gameObject()); }
