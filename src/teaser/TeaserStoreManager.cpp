/*
 * Keeps the store panel's coin label in step with the cached balance and lets other code find the
 * panel through the scene's controller.
 */
#include "teaser/TeaserStoreManager.h"

#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"
#include "teaser/TeaserModeUIController.h"

PL_REGISTER(TeaserStoreManager)

void TeaserStoreManager::UpdateCoinsValue() {
    if (coinsValue) coinsValue->text = std::to_string(PreferenceManager::currentBalance);
}

TeaserStoreManager* TeaserStoreManager::OfScene() {
    auto* controller = platform::World::Current().FindObjectOfType<TeaserModeUIController>();
    // A scene without a controller, or a controller without a panel, gives null, so callers must
    // test the result.
    if (!controller || !controller->StorePanel) return nullptr;
    return controller->StorePanel->GetComponent<TeaserStoreManager>();
}
