#include "game_core/level/GameManager.h"

#include "game_core/hints/Assistant.h"
#include "game_core/hints/HintManager.h"
#include "game_core/hud/CameraShake.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/screens/LevelBasedUI.h"
#include "game_core/screens/LevelFailCaseManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "menus/StoreMenu.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/InventoryManager.h"
#include "player/inventory/InventoryTrayCanvas.h"
#include "player/locks/ChockeyLockManager.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/WindowLockManager.h"
#include "player/pupil/StunnModule.h"
#include "services/GDPRPanelHandler.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/EnemyAI.h"
#include "teacher/senses/LineOfSight.h"

PL_REGISTER(GameManager)

using platform::Input;
using platform::KeyCode;

void GameManager::Awake() {
    levelCollectedCoins = 0;
    // Her sight switch is class-wide: a level left during an item encounter, which switches it
    // off, would leave the next level's or match's teacher blind.
    LineOfSight::deactive = false;
    Instance = this;
    watcher_ = StartCoroutine(_Update());
}

void GameManager::Start() {
    // Unused assets: the engine holds none that a scene does not name, so nothing to unload.
    soundManager = world().FindObjectOfType<SoundManager>();
    if (!camObject) {
        if (GameObject* mainCamera = world().FindWithTag(Constant::TAG::MAIN_CAMERA))
            if (Transform* pivot = mainCamera->transform().parent()) camObject = &pivot->gameObject();
    }
    AddKeyToInventory(0);
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::single)
        if (GameplayStockInventory* stock = stockInventory.get()) stock->Init();
    Constant::isCinematicEnd = false;
}

void GameManager::OnDisable() {
    // The watcher ends with the hub's first disabling and is not restarted.
    StopCoroutine(watcher_);
}

bool GameManager::hasKey(int keyId) const { return DoorKeys.contains(keyId); }

void GameManager::AddKeyToInventory(int keyId) { DoorKeys.try_emplace(keyId, true); }

void GameManager::ShakeCameraForTime(float seconds) {
    if (!shakeEffect) return;
    // Enabling resets the duration to the default first, so the argument is written after it.
    shakeEffect->SetEnabled(true);
    shakeEffect->shakeDuration = seconds;
}

void GameManager::HurtEffect() {
    if (mhud) mhud->Toggle_ScreenDamage(true);
    ShakeCameraForTime(0.25f);
    Invoke("HideHurtEffect", 0.3f);
}

void GameManager::ShowScreenElectricEffect(float time) {
    ShakeCameraForTime(time);
    if (mhud) mhud->Toggle_ScreenEffect(true);
    Invoke("HideShockEffect", time);
}

void GameManager::ShowScreenExplosionEffect(float time) {
    ShakeCameraForTime(time);
    if (mhud) mhud->Toggle_ScreenExplosion(true);
    if (!IsInvoking("HideExplosion")) Invoke("HideExplosion", time);
}

void GameManager::ShowBombExplodeEffect() {
    if (mhud) mhud->ExplodeBomb();
}

void GameManager::HideHurtEffect() {
    if (mhud) mhud->Toggle_ScreenDamage(false);
}

void GameManager::HideShockEffect() {
    if (mhud) mhud->Toggle_ScreenEffect(false);
}

void GameManager::HideExplosion() {
    if (mhud) mhud->Toggle_ScreenExplosion(false);
}

void GameManager::Toggle_SecondaryCamera() {
    if (secondaryCamera) secondaryCamera->SetEnabled(!secondaryCamera->enabled());
}

void GameManager::ShowLevelWin() {
    if (mhud) mhud->ShowLevelWin();
}

Routine GameManager::ShowLevelFail(float delay, LevelFailCase failCase) {
    // The routine runs on the caller's component, which may outlive this hub.
    Ref<GameManager> self(this);
    co_await WaitForSeconds{delay};
    if (self && self->mhud) self->mhud->LevelFailed(0, failCase);
}

void GameManager::SetGameState(GameState state) {
    previousGameState = currentGameState;
    currentGameState = state;
}

namespace {
/// The single-play conditions under which the back key opens the pause screen.
bool BackKeyMayPause(const ::HUD* hud) {
    if (!Constant::isCinematicEnd) return false;
    // A panel that froze the level (the rewarded-video and energy panels, a frozen tutorial step)
    // keeps the level frozen until its own button closes it; the pause screen's resume would
    // hand the level its time back under the panel.
    if (platform::Time::timeScale() == 0) return false;
    // The first-run privacy panel holds the game until it is answered, and its answer hands the
    // level its time back: a pause opened under it would stand over a level in play.
    if (GDPRPanelHandler::Awaiting()) return false;
    if (!hud || !hud->HUDITems || !hud->HUDITems->activeSelf()) return false;
    const GameManager* hub = GameManager::Instance.get();
    if (hub && hub->hintManager && hub->hintManager->hintPanel && hub->hintManager->hintPanel->activeSelf())
        return false;
    if (hub && hub->stockInventory && hub->stockInventory->gameObject().activeInHierarchy()) return false;
    if (StoreMenu* store = StoreMenu::Instance.get(); store && store->storeTabsMenu && store->storeTabsMenu->activeSelf())
        return false;
    return true;
}
}  // namespace

Routine GameManager::_Update() {
    for (;;) {
        co_await EndOfFrame{};
        if (!Input::GetKeyDown(KeyCode::Escape)) continue;
        if (CentralVariables::GAME_TYPE != CentralVariables::gType::single) {
            // Only a match in play pauses: the pause's resume gives the controls and the match
            // HUD back, which must not appear over the matchmaking popups or a result screen.
            if (CentralVariables::Curr_Mission_State != CentralVariables::Mission_State::Started) continue;
            if (!Input::ConsumeKeyDown(KeyCode::Escape)) continue;
            if (auto* ui = world().FindObjectOfType<MultiplayerUIController>()) ui->OnPauseBtnPressed();
            continue;
        }
        // An ignored key is left to whoever else watches it in this frame.
        if (!BackKeyMayPause(mhud.get())) continue;
        if (!Input::ConsumeKeyDown(KeyCode::Escape)) continue;
        if (Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get();
            tutorials && !tutorials->CurrentTutorialIs(Pranklore_5::TutorialType::NONE))
            co_await NextFrame{};
        if (HUD)
            if (auto* hud = HUD->GetComponent<::HUD>()) hud->OnPausePressed();
    }
}
