/*
 * Turns one press on a pickup into its reward. The press shuts out further presses, starts the
 * collect coroutine and records the object's name as collected. The coroutine branches on the
 * perk: a star is credited without a wait, while a can first rises and flies toward the camera and
 * is then drunk or put in stock. The energy held by the shared EnergyManager decides which of the
 * two happens.
 */
#include "player/energy/PerkCollectible.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/energy/EnergyManager.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/PlayerController.h"

namespace Pranklore_5 {

PL_REGISTER(PerkCollectible)

using platform::Tween;

void PerkCollectible::Start() {
    // Looked up by the object's name, so pickups that share a name also share the collected state.
    if (isPrefBasedItem) gameObject().SetActive(!PreferenceManager::IsObjectCollected(gameObject().name()));
    ItemCollection::Start();
}

void PerkCollectible::OnInteraction() {
    // A pickup is taken once: it leaves the crosshair and lets go of the interact button at the
    // first press, so later presses before it is removed collect nothing more. It runs only its
    // own steps, not the base interaction's instruction, context lock and timed lists.
    if (collected_) return;
    collected_ = true;
    isInteractable = false;
    if (objectCollider) objectCollider->SetEnabled(false);
    OnDetected(false);
    PlaySound(SoundType::ON_INTERACT);
    StartCoroutine(CollectPerk());
    PreferenceManager::MarkObjectCollected(gameObject().name());
}

// Without a manager a drink stays still, in line with EnergyDrinkItemBehaviour, which then puts it
// in stock.
bool PerkCollectible::canPlayAnimation() const {
    if (itemName != ItemName::ENERGY_DRINK) return true;
    EnergyManager* manager = EnergyManager::Instance.get();
    return manager && manager->CanRefillEnergy();
}

Routine PerkCollectible::CollectPerk() {
    if (objectAnimator && canPlayAnimation()) objectAnimator->SetTrigger(objectAnimatorString);
    GameManager* hub = GameManager::Instance.get();
    switch (perk) {
        case PerkType::STAR:
            Constant::LogDesignEvent("Gameplay:Star:Collected");
            if (hub && hub->mhud) hub->mhud->ShowStarFromPosition(transform().position());
            if (SoundManager* sound = SoundManager::instance.get())
                sound->PlaySound(SoundManager::SoundEfect::CARD_COLLECTION);
            StarItemBehaviour();
            if (isTutorialCollectible)
                if (TutorialsHandler* tutorials = TutorialsHandler::instance.get()) tutorials->CompleteCurrentTutorials();
            platform::World::Current().Destroy(&gameObject(), DestroyTime);
            break;
        case PerkType::ENERGY_CAN: {
            Transform& t = transform();
            const Vector3 start = t.position();
            // With no camera the can comes back down to its start. With start (0, 1, 0) and camera
            // (0, 2, 4) the target is (0, 1.5, 2); the rise of 0.5 does not enter into it.
            Vector3 target = start;
            // Halfway to the camera, both as they were at the collect.
            if (hub && hub->playerCam) target = (start + hub->playerCam->transform().position()) * 0.5f;
            Tween::MoveTo(t, Tween::Axis::Y, start.y + 0.5f, 0.5f);
            // As long as the tween it follows, so the rise has ended before the next move takes
            // over the position.
            co_await WaitForSeconds{0.5f};
            Tween::MoveTo(transform(), target, 0.5f);
            co_await WaitForSeconds{0.5f};
            // Fetched again because the manager may have gone during the two waits.
            hub = GameManager::Instance.get();
            if (hub && hub->playerController && hub->playerController->itemsHolder)
                hub->playerController->itemsHolder->ShowItem(itemName);
            Constant::LogDesignEvent("Gameplay:EnergyDrink:Collected");
            EnergyDrinkItemBehaviour();
            // Counted from the end of the flight: with the default 2 the can goes about 3 seconds
            // after the press.
            platform::World::Current().Destroy(&gameObject(), DestroyTime);
            break;
        }
        case PerkType::UNLIMITEDENERGY: break;
    }
}

void PerkCollectible::EnergyDrinkItemBehaviour() {
    EnergyManager* manager = EnergyManager::Instance.get();
    // With the default threshold of 70, energy 69 drinks the can and energy 70 stores it. The
    // false keeps the stock untouched, since this can was never in it.
    if (manager && manager->CanRefillEnergy()) {
        manager->RefillEnergyByDrink(false);
        return;
    }
    PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK,
                                           PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK) + 1);
}

void PerkCollectible::StarItemBehaviour() {
    const int balance = stored_counts::Add(PreferenceManager::CurrentStarsBalance(), 1, "CURRENTSTARSBALANCE");
    PreferenceManager::CurrentStarsBalance(balance);
    // Separate from the saved balance, which grows even when no GameManager exists.
    if (GameManager* hub = GameManager::Instance.get()) hub->STARS(hub->STARS() + 1);
    platform::Log::Debug("Stars " + std::to_string(balance));
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, Constant::Currency_Star,
                               Constant::StarCollectGameplay, Constant::StarInGameplay, Constant::StarInGameplay);
}

}  // namespace Pranklore_5
