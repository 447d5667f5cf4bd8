/*
 * Holds the player's energy, saves it to the preferences and notifies listeners on each change.
 * Awake loads the saved value, adds what was regained while the game was closed, then starts the
 * loop that refills during play. AddToEnergy limits the result to the range from 0 to maxEnergy
 * and passes it to the Energy setter, which stores and announces it. The close time saved on focus
 * loss or quit is what the next Awake measures from.
 */
#include "player/energy/EnergyManager.h"

#include <algorithm>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/storage/FloatText.h"
#include "player/energy/EnergyMeter.h"
#include "player/items/ItemKinds.h"

PL_REGISTER(EnergyManager)

namespace {
// Saved as text, which RegenerateForTimeClosed later parses back.
std::string Now() { return platform::Clock::Current().Now().ToString(); }
}  // namespace

void EnergyManager::Awake() {
    DontDestroyOnLoad(&gameObject());
    Instance = this;
    // Subscribed before the regeneration below, which can already raise this event. The saved
    // energy must also be loaded first, because the regeneration adds to it.
    onEnergyUpdated.AddListener([this] { EnergyUpdated(); });
    currentEnergy = PreferenceManager::Player_Energy();
    RegenerateForTimeClosed();
    PreferenceManager::Last_Game_Open_Time(Now());
    StartCoroutine(RefillEnergyOverTime());
}

void EnergyManager::RegenerateForTimeClosed() {
    const std::string closed = PreferenceManager::Last_Game_Close_Time();
    if (closed.empty()) return;
    const std::optional<DateTime> then = DateTime::Parse(closed);
    if (!then) {
        platform::Log::Warning("Unreadable lastGameCloseTime '" + closed + "'; no offline regeneration");
        return;
    }
    // A clock set back gives a negative interval, which lowers the energy (clamped at 0).
    const double minutes = static_cast<double>(platform::SecondsBetween(*then, platform::Clock::Current().Now())) / 60.0;
    // Here refillRate counts per minute: 90 seconds closed at a rate of 2 adds 2 * 1.5 = 3.
    AddToEnergy(static_cast<float>(refillRate * minutes));
}

Routine EnergyManager::RefillEnergyOverTime() {
    int i = 0;
    for (;;) {
        co_await WaitForSeconds{1};
        // Seconds left, shown with a leading zero from 9 down. With durationForRefill 1 the value
        // runs from 60 to 0, and the refill comes on the 61st pass, when i exceeds 60.
        const float fill = durationForRefill * 60 - static_cast<float>(i);
        currentTime = (fill <= 9 ? "0" : "") + platform::FloatText(fill);
        ++i;
        if (static_cast<float>(i) > durationForRefill * 60) {
            AddToEnergy(refillRate);
            platform::Log::Debug("Refill");
            i = 0;
        }
    }
}

void EnergyManager::Energy(float value) {
    currentEnergy = value;
    PreferenceManager::Player_Energy(value);
    onEnergyUpdated.Invoke();
}

void EnergyManager::AddToEnergy(float offset) {
    const float sum = currentEnergy + offset;
    // Listeners and the preferences get the raw sum first and the limited value second: 95 + 20
    // with a maximum of 100 gives 115, then 100, which stays.
    Energy(sum);
    Energy(std::clamp(sum, 0.0f, maxEnergy));
}

void EnergyManager::ConsumeEnergy(float amount) { (void)amount; }

void EnergyManager::ConsumeEnergyByPercentage(float percent) { (void)percent; }

void EnergyManager::RefillEnergyByDrink(bool consumeFromStock) {
    Logger::LogError("Energy Refil Call");
    if (consumeFromStock)
        PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK,
                                               PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK) - 1);
    GameManager* hub = GameManager::Instance.get();
    // Without a level hub there is no bar to animate, so the energy is simply added.
    if (!hub) {
        AddToEnergy(Constant::Items::energyDrinkReplinish);
        return;
    }
    EnergyMeter* meter = hub->mhud ? hub->mhud->hudEnergyMeter.get() : nullptr;
    // Unsubscribed while the drink animation fills the bar, so the bar does not jump.
    if (meter) meter->ReleaseEvent();
    AddToEnergy(Constant::Items::energyDrinkReplinish);
    if (meter) StartCoroutine(meter->FillEnergyBarProcedurally());
}

void EnergyManager::RefillEnergyComplete() { Energy(100); }

void EnergyManager::OnApplicationFocus(bool focused) {
    // Energy is saved on gaining and on losing focus, but the close time only on losing it, as a
    // mobile system may end a background app without a quit call.
    PreferenceManager::Player_Energy(currentEnergy);
    if (!focused) PreferenceManager::Last_Game_Close_Time(Now());
}

void EnergyManager::OnApplicationQuit() { PreferenceManager::Last_Game_Close_Time(Now()); }
