/*
 * Runs the catch cycle of a trap in the match: a player entering the trigger gets one reaction,
 * chosen by this client's own role, and ArmAgain then makes the trap ready again.
 */
#include "multiplayer/Trap.h"

#include "game_core/hud/HUD.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "level_content/effects/BlinkInRadar.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(Multiplayer::Trap)

namespace Multiplayer {

namespace {
void SetTrapCollider(GameObject& trap, bool on) {
    if (auto* collider = trap.GetComponent<platform::Collider>()) collider->SetEnabled(on);
}
void SetTrapMark(GameObject& trap, bool on) {
    if (auto* mark = trap.GetComponent<BlinkInRadar>()) mark->SetEnabled(on);
}
}  // namespace

void Trap::Enable() {
    if (GameObject* hud = world().FindWithTag(Constant::TAG::HUD))
        if (auto* controls = hud->GetComponent<HUD>()) controls->EnableControls();
}

void Trap::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(Constant::TAG::PLAYER)) return;
    // Switched off before any reaction, so that a second entry during the rest cannot start
    // another ArmAgain.
    SetTrapCollider(gameObject(), false);
    using Mode = CentralVariables::MP_MODE;
    if (CentralVariables::GAME_MODE == Mode::Neighbor) {
        // The thief's avatar as this client sees it walked in: show where.
        SetTrapMark(gameObject(), true);
        if (SoundManager* sound = SoundManager::instance.get())
            sound->PlaySingle(sound->TrapAlertSource.get(), kAlertSeconds);
        // The rest is shorter than the alert: after a catch at 0 s the mark goes and the trap is
        // armed at 2 s, while the sound was asked to play for 5 s.
        StartCoroutine(ArmAgain(true));
        return;
    }
    if (CentralVariables::GAME_MODE == Mode::Theif)
        if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get()) match->PlayerHitTrap();
    // Reached in every mode but Neighbor, so the trap rests even where nobody is stunned.
    StartCoroutine(ArmAgain(false));
}

Routine Trap::ArmAgain(bool hideMark) {
    co_await WaitForSeconds{kRestSeconds};
    SetTrapCollider(gameObject(), true);
    if (hideMark) SetTrapMark(gameObject(), false);
}

}  // namespace Multiplayer
