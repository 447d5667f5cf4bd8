/*
 * Links the player to the shared energy value. While enabled it listens to the EnergyManager; a
 * notification schedules a delayed check, which sets the movement mode and, once the energy
 * tutorial has been played, drinks from the stock when energy is low. The action costs take the
 * other direction and end in the manager's ConsumeEnergy.
 */
#include "player/energy/PlayerEnergyHandler.h"

#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/energy/EnergyManager.h"
#include "player/items/ItemKinds.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(PlayerEnergyHandler)

namespace {
/// At and above this movement speed a walk step counts as running.
constexpr float kRunSpeed = 3.5f;

void Consume(float amount) {
    if (EnergyManager* manager = EnergyManager::Instance.get()) manager->ConsumeEnergy(amount);
}
}  // namespace

void PlayerEnergyHandler::Start() { _playerController = GetComponentInParent<PlayerController>(); }

void PlayerEnergyHandler::OnEnable() {
    EnergyManager* manager = EnergyManager::Instance.get();
    // Without a manager at this moment the handler stays unsubscribed until it is enabled again.
    if (!manager) return;
    Ref<PlayerEnergyHandler> self = this;
    listener_ = manager->onEnergyUpdated.AddListener([self] {
        if (self) self->CheckEnergy();
    });
    // Kept so that OnDisable removes the listener from the manager it was added to, whatever
    // Instance holds by then.
    boundTo_ = manager;
}

void PlayerEnergyHandler::OnDisable() {
    if (boundTo_ && listener_) boundTo_->onEnergyUpdated.RemoveListener(listener_);
    boundTo_.Reset();
    listener_ = 0;
}

// AddToEnergy notifies with the raw sum and then the clamped one; the delay lets the check read
// the settled value. The string must match the method's name.
void PlayerEnergyHandler::CheckEnergy() { Invoke("BCheckEnergy", 0.1f); }

void PlayerEnergyHandler::BCheckEnergy() {
    EnergyManager* manager = EnergyManager::Instance.get();
    if (!manager) return;
    Controller3DExample* movement = _playerController ? _playerController->controller3DExample.get() : nullptr;
    // Called on both sides of the threshold, so recovered energy also restores normal movement.
    if (movement) movement->ToggleLowEnergyMode(manager->IsLowEnergy());
    if (!manager->IsLowEnergy()) return;
    if (!isLowForlog) {
        Constant::LogDesignEvent("Gameplay:PlayerEnergy:Low");
        isLowForlog = true;
    }
    if (!PreferenceManager::IsEnergyTutorialPlayed()) return;
    if (!PreferenceManager::HasItemInStock(ItemName::ENERGY_DRINK)) {
        // Sent once per dry spell: the next automatic drink clears the flag.
        if (!isDrain) {
            Constant::LogDesignEvent("Gameplay:PlayerEnergy:FullyDrain");
            isDrain = true;
        }
        if (movement) movement->ToggleLowEnergyMode(manager->IsLowEnergy());
        return;
    }
    Constant::LogDesignEvent("Gameplay:PlayerEnergy:Refill");
    isLow = false;
    isDrain = false;
    // The refill notifies the listeners, so another check follows; if energy is still low then, a
    // further drink is taken.
    manager->RefillEnergyByDrink(true);
}

void PlayerEnergyHandler::CheckEnergyRefillPopup() { refillPopup_ = true; }

bool PlayerEnergyHandler::IsTutorialLevelOne() {
    if (Constant::CurrLevel != 1) return false;
    LevelData* level = level_hub::CurrentLevel();
    return level && level->IsTutorialLevel;
}

// Actions cost no energy: every cost goes through EnergyManager::ConsumeEnergy, which keeps the value.
void PlayerEnergyHandler::ConsumeWalkingEnergy() {
    if (CentralVariables::GAME_TYPE != CentralVariables::gType::single || IsTutorialLevelOne()) return;
    Controller3DExample* movement = _playerController ? _playerController->controller3DExample.get() : nullptr;
    // With the default costs, speed 3.5 passes on 0.2 and speed 3.4 passes on 0.1.
    if (movement && movement->movementSpeed >= kRunSpeed) ConsumeRunEnergy();
    else Consume(walkEnergy);
}

void PlayerEnergyHandler::ConsumeRunEnergy() {
    // Tested here too because this method can be called without going through the walking step.
    if (IsTutorialLevelOne()) return;
    Consume(runEnergy);
}

void PlayerEnergyHandler::ConsumeJumpEnergy() { Consume(jumpEnergy); }

void PlayerEnergyHandler::ConsumeLongJumpEnergy(float damage) { Consume(damage); }
