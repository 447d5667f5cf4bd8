/*
 * Caches the player's components and start speeds once, then turns stop, resume, crouch and hazard
 * requests into calls on them. The level hub is looked up afresh on each request and may be null,
 * as may the cached parts, hence the checks. Start has to come before a stop, because the speeds
 * it copies are what a resume restores. Hazards enter through ChangePlayerState and end in Hazard,
 * which schedules the fall and the failure.
 */
#include "player/pupil/PlayerController.h"

#include "game_core/hud/CameraShake.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "player/energy/PlayerEnergyHandler.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerModelController.h"
#include "player/pupil/PlayerSoundsHaandler.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(PlayerController)

void PlayerController::Start() {
    if (controller3DExample) playerStartMovementSpeed = controller3DExample->movementSpeed;
    if (cameraFollowExample) playerStartRotationSpeed = cameraFollowExample->RotationSpeed;
    _interactionWithView = TakeScanner();
    playerModelController = GetComponentInChildren<PlayerModelController>();
    playerEnergyHandler = GetComponentInChildren<PlayerEnergyHandler>();
    itemsHolder = GetComponent<ItemsHolder>();
    playerSoundsHandler = GetComponent<Pranklore_5::PlayerSoundsHaandler>();
}

// Picks the scanner by game type. The result is null when the object carries neither variant, so
// users of interactionWithView() have to check it.
InteractionWithView* PlayerController::TakeScanner() {
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::single) return GetComponent<InteractionWithView>();
    if (auto* match = GetComponent<InteractionWithViewMultiplayer>()) return match;
    // A player without the match's scanner still aims with the one it has.
    InteractionWithView* any = GetComponent<InteractionWithView>();
    if (any) platform::Log::Warning("PlayerController on " + transform().Path() + ": no match scanner, the single-play one aims");
    return any;
}

InteractionWithView* PlayerController::interactionWithView() const { return _interactionWithView.get(); }

// Goes through the hub's camera, so the result can be a different component from the
// cameraFollowExample field. Stopping the look therefore clears the active flag here and the turn
// rate there.
CameraFollowExample* PlayerController::HubLook() const {
    GameManager* hub = GameManager::Instance.get();
    return hub && hub->playerCam ? hub->playerCam->GetComponent<CameraFollowExample>() : nullptr;
}

// --- stop and resume --------------------------------------------------------------------------

void PlayerController::StopPlayerMovement() {
    if (controller3DExample) {
        controller3DExample->isActive = false;
        // Both speeds are cleared, but resuming restores only originalSpeed: a start speed of 4
        // gives 0 and 0 after the stop, then originalSpeed 4 with movementSpeed still 0 until the
        // controller raises it.
        controller3DExample->originalSpeed = 0;
        controller3DExample->movementSpeed = 0;
    }
    if (playerModelController) playerModelController->SetAnimatorSpeed(0);
}

void PlayerController::ResumePlayerMovement() {
    // Each resume half allows input by itself, so after a combined stop, resuming only the
    // movement lets input through while the look stays stopped.
    if (GameManager* hub = GameManager::Instance.get()) hub->IsInputAllowed = true;
    if (controller3DExample) {
        controller3DExample->isActive = true;
        controller3DExample->originalSpeed = playerStartMovementSpeed;
    }
}

void PlayerController::StopPlayerRotation() {
    if (CameraFollowExample* look = HubLook()) look->isActive = false;
    if (cameraFollowExample) cameraFollowExample->RotationSpeed = 0;
}

void PlayerController::ResumePlayerRotation() {
    if (cameraFollowExample) cameraFollowExample->RotationSpeed = playerStartRotationSpeed;
    if (GameManager* hub = GameManager::Instance.get()) hub->IsInputAllowed = true;
    if (CameraFollowExample* look = HubLook()) look->isActive = true;
}

void PlayerController::StopPlayerMovementRotation() {
    StopPlayerMovement();
    StopPlayerRotation();
    if (GameManager* hub = GameManager::Instance.get()) hub->IsInputAllowed = false;
}

void PlayerController::ResumePlayerMovementRotation() {
    ResumePlayerMovement();
    ResumePlayerRotation();
}

void PlayerController::ToggleCrouchMode() {
    if (controller3DExample) controller3DExample->ToggleCrouchMode();
    // The state is read after the controller's toggle, so a state change made during that call
    // decides whether the arms show.
    if (itemsHolder) itemsHolder->ToggleArmsRendering(_playerState != PlayerState::CROUCH);
}

// --- state and hazards ------------------------------------------------------------------------

namespace {
// A new hazard has to be added here as well as to the switch in ChangePlayerState, or the
// once-only check would not hold it back.
bool IsHazard(PlayerState state) {
    return state == PlayerState::ELECTRIC_SHOCK || state == PlayerState::LIZZARDBITTEN ||
           state == PlayerState::EXPLOSION || state == PlayerState::BEES_BITTEN ||
           state == PlayerState::ELECTRICBOMBEXPLODE;
}
}  // namespace

void PlayerController::ChangePlayerState(PlayerState state) {
    platform::Log::Debug("Change State play");
    // One hazard fails the level once: the hive or the lead pressed again while its first hazard
    // runs would fell him and fail the level a second time.
    if (IsHazard(_playerState) && IsHazard(state)) return;
    // Stored before the effects run, so a second hazard is already turned away during the
    // one-second bee delay. Only the current state counts: after a change to a non-hazard state, a
    // new hazard is accepted.
    _playerState = state;
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->stockInventory) hub->stockInventory->gameObject().SetActive(false);
    switch (state) {
        case PlayerState::ELECTRIC_SHOCK:
            if (hub) hub->ShowScreenElectricEffect(2);
            Hazard();
            break;
        case PlayerState::LIZZARDBITTEN:
            LizardBittenState();
            break;
        case PlayerState::EXPLOSION:
            if (hub) hub->ShakeCameraForTime(2);
            Hazard();
            break;
        case PlayerState::ELECTRICBOMBEXPLODE:
            if (hub) {
                hub->ShowBombExplodeEffect();
                hub->ShakeCameraForTime(2);
            }
            // She stops where she stands.
            if (hub && hub->neighbourController && hub->neighbourController->NavAgent)
                hub->neighbourController->NavAgent->SetEnabled(false);
            Hazard();
            break;
        case PlayerState::BEES_BITTEN:
            if (itemsHolder && itemsHolder->beesParticleOnScreen) itemsHolder->beesParticleOnScreen->SetActive(true);
            // The delay puts the fall at 1 + 0.7 = 1.7 s and the failure at 1 + 2.5 = 3.5 s after
            // the sting. The method is named by string, so a rename must reach this line too.
            Invoke("LizardBittenState", 1);
            break;
        default:
            break;
    }
}

void PlayerController::LizardBittenState() {
    if (GameManager* hub = GameManager::Instance.get()) hub->HurtEffect();
    Hazard();
}

// The two halves are independent: without a movement controller the level still fails, and without
// a HUD the body still falls.
void PlayerController::Hazard() {
    if (controller3DExample) controller3DExample->Invoke("FallOnRightSide", 0.7f);
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud)
        hub->mhud->LevelFailed(2.5f, LevelFailCase::PrankFailed);
}

void PlayerController::OnTriggerEnter(platform::Collider& other) {
    GameManager* hub = GameManager::Instance.get();
    HUD* hud = hub ? hub->mhud.get() : nullptr;
    // A stored 0 lets the tutorial start, and its trigger is switched off so that it cannot be
    // entered again. The hiding trigger stores 1, which keeps later forward triggers from starting
    // it.
    if (other.CompareTag(Constant::TAG::FORWARD_TUTORIAL) && PreferenceManager::getForwardTutorialValue() == 0) {
        other.gameObject().SetActive(false);
        Constant::LogDesignEvent("ForwardTutorial:Start");
        StopPlayerRotation();
        if (hud) hud->ShowForwardTutorialScreen();
    } else if (other.CompareTag(Constant::TAG::HIDE_FORWARD_TUTORIAL)) {
        PreferenceManager::setForwardTutorialValue(1);
        if (hud) hud->HideForwardTutorialScreen();
    }
}
