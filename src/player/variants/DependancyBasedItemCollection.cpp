/*
 * Gates the collect of an item on what the hands show. OnInteraction and CheckStateForItem ask
 * DependencyShown and, on failure, go through the virtual OnDependencyNotMet to change the
 * player's state. Success in OnInteraction leads to OnDependencyMet, which derived classes can
 * replace.
 */
#include "player/variants/DependancyBasedItemCollection.h"

#include "game_core/level/HubParts.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/PlayerController.h"

namespace Pranklore_5 {

PL_REGISTER(DependancyBasedItemCollection)

bool DependancyBasedItemCollection::DependencyShown() const {
    // Missing hands count as the required item not being shown.
    ItemsHolder* hands = level_hub::Hands();
    return hands && hands->HasItemInHand(dependencyObject.dependancyToCollect);
}

void DependancyBasedItemCollection::OnInteraction() {
    // NONE is ruled out before the hands are asked, so an item without a required kind always
    // takes the refusal path.
    if (dependencyObject.dependancyToCollect != ItemName::NONE && DependencyShown()) OnDependencyMet();
    else OnDependencyNotMet();
}

void DependancyBasedItemCollection::OnDependencyNotMet() {
    if (PlayerController* player = level_hub::Player()) player->ChangePlayerState(dependencyObject.changePlayerState);
}

void DependancyBasedItemCollection::OnDependencyMet() { LevelBasedItemCollection::OnInteraction(); }

void DependancyBasedItemCollection::CheckStateForItem(bool& isEffected) {
    // On success `isEffected` keeps the caller's value; it is set but never cleared here, so the
    // caller has to initialise it.
    if (dependencyObject.dependancyToCollect != ItemName::NONE && DependencyShown()) return;
    isEffected = true;
    OnDependencyNotMet();
}

void DependancyBasedItemCollection::CheckAuthoredValues(const platform::Component& component,
                                                        std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const DependancyBasedItemCollection&>(component);
    // The extended form is always collectable; only the plain one needs a required kind.
    if (p.GetType().name != std::string("DependancyBasedItemCollection")) return;
    if (p.dependencyObject.dependancyToCollect == ItemName::NONE)
        findings.push_back({"DependancyBasedItemCollection.dependencyObject",
                            "no required kind (NONE): the item can never be collected and every press changes the "
                            "player's state"});
}

}  // namespace Pranklore_5
