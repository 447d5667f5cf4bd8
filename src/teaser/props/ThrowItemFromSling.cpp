/*
 * Draws one ammo kind at random, shows only that one, and later launches it as a physics body at
 * the point SlingShotAction has stored.
 */
#include "teaser/props/ThrowItemFromSling.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Rigidbody.h"
#include "teaser/props/SlingShotAction.h"

PL_REGISTER(ThrowItemFromSling)

void ThrowItemFromSling::Awake() {
    if (items.empty()) {
        platform::Log::Warning("ThrowItemFromSling: no ammo kinds authored");
        return;
    }
    itemIndex = Random::Range(0, static_cast<int>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetActive(static_cast<int>(i) == itemIndex);
}

GameObject* ThrowItemFromSling::PickedItem() const {
    // An empty list leaves itemIndex at its default of -1, which ends here as null instead of an
    // access out of range.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(itemIndex)].get();
}

void ThrowItemFromSling::ThrowItemToTeacher() {
    GameObject* ammo = PickedItem();
    if (!ammo || !slingShotAction) {
        platform::Log::Warning("ThrowItemFromSling: no ammo or sling to shoot with");
        return;
    }
    ammo->transform().SetParent(nullptr, true);
    auto* body = ammo->GetComponent<platform::Rigidbody>();
    if (!body) body = ammo->AddComponent<platform::Rigidbody>();
    body->SetUseGravity(true);
    // The offset is not normalized, so the force grows with distance: an offset of (0, 1, 4) with
    // forceToHit 10 gives (0, 10, 40).
    body->AddForce((slingShotAction->pointToThrow - ammo->transform().position()) * slingShotAction->forceToHit);
}
