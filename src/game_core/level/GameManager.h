#pragma once

#include <map>

#include "game_core/state/LevelFailCase.h"
#include "platform/ComponentBase.h"

class HUD;
class SoundManager;
class CameraShake;
class NeighbourController;
class WayPointMovement;
class AlertComponent;
class EnemyAI;
class LinkEnvironmentUtility;
class ControlsAdapter;
class PlayerController;
class InventoryManager;
class StunnModule;
class LevelSpawner;
class LevelFailCaseManager;
class LevelBasedUI;
class HintManager;
class Assistant;
class DoorLockManager;
class ChockeyLockManager;
class GameplayStockInventory;
class InventoryTrayCanvas;
class LevelFailCaseManager;
class LevelBasedUI;
namespace Pranklore_5 {
class WindowLockManager;
}
namespace platform {
class Camera;
}

/// The hub of one level: every component of the gameplay scene reaches the HUD, the teacher
/// and the player through `GameManager::Instance`. It also keeps the level's door keys, runs
/// the screen effects and the delayed level failure, and watches the back key.
class GameManager : public Behaviour {
    PL_COMPONENT(GameManager, Behaviour)
    PL_FIELDS(IsInputAllowed, canUpdateContext, secondaryCamera, mhud, neighbourController, wayPointMovement,
              soundManager, alertComponent, enemyAI, environmentUtility, player, playerCam, neighbor, camObject, HUD,
              shakeEffect, multiplayerControlerAdpter, rotX, rotY, levelCollectedCoins, levelSpawner,
              doorLockManager, windowLockManager, chockeyLockManager, hintManager, assistant, inventoryManager,
              stockInventory, inventoryTrayCanvas, stunnModule, levelFail, currentLevelBasedUI)
    PL_METHODS(HideHurtEffect, HideShockEffect, HideExplosion, ShowLevelWin, Toggle_SecondaryCamera, HurtEffect,
               ShowBombExplodeEffect, ShakeCameraForTime, ShowScreenElectricEffect, ShowScreenExplosionEffect)

    PL_NESTED_ENUM(GameState, HIDE = 0, UNHIDE = 1)

    /// The hub of the running gameplay scene; reads null once that hub is destroyed.
    inline static Ref<GameManager> Instance;

    /// While false the joystick and the look pad read zero.
    bool IsInputAllowed = true;
    /// Whether contextual hints and instructions may follow the play.
    bool canUpdateContext = true;
    /// The picture-in-picture camera that Toggle_SecondaryCamera switches.
    Ref<platform::Camera> secondaryCamera;
    Ref<::HUD> mhud;
    Ref<NeighbourController> neighbourController;
    Ref<WayPointMovement> wayPointMovement;
    /// Found by type when the hub starts.
    Ref<SoundManager> soundManager;
    Ref<AlertComponent> alertComponent;
    /// The teacher's memory, whose per-level play counter the level start reads.
    Ref<EnemyAI> enemyAI;
    Ref<LinkEnvironmentUtility> environmentUtility;
    /// The pupil, set when the player is spawned.
    Ref<GameObject> player;
    /// The player's main camera object, set when the player is spawned.
    Ref<GameObject> playerCam;
    /// The teacher's scene object.
    Ref<GameObject> neighbor;
    /// The player's camera pivot; the parent of the "MainCamera" object when unset at start.
    Ref<GameObject> camObject;
    /// The object carrying the HUD component; the back-key watcher reaches the HUD through it.
    Ref<GameObject> HUD;
    /// The shake of the spawned player's camera.
    Ref<CameraShake> shakeEffect;
    /// The local networked avatar's adapter, in the multiplayer scene.
    Ref<ControlsAdapter> multiplayerControlerAdpter;
    GameState previousGameState = GameState::HIDE;
    GameState currentGameState = GameState::HIDE;
    /// The door keys held in this level.
    std::map<int, bool> DoorKeys;
    /// The look controller's last rotation input, kept for the camera follower.
    float rotX = 0, rotY = 0;
    /// The stars collected in this level.
    int levelCollectedCoins = 0;
    /// The pupil's facade, set when the player is spawned.
    Ref<PlayerController> playerController;
    /// The carried inventory, whose current item is the one in the player's hands.
    Ref<InventoryManager> inventoryManager;
    /// The builder of the level; its `currentLevelObject` describes the running level.
    Ref<LevelSpawner> levelSpawner;
    /// The lock managers the level start hands its lock and trap records to.
    Ref<DoorLockManager> doorLockManager;
    Ref<Pranklore_5::WindowLockManager> windowLockManager;
    Ref<ChockeyLockManager> chockeyLockManager;
    /// The hint panel of the HUD.
    Ref<HintManager> hintManager;
    /// The intro briefing on the HUD, with the skip of the teacher's intro cutaway.
    Ref<::Assistant> assistant;
    /// The in-level stock panel; its object is shown while it is open.
    Ref<GameplayStockInventory> stockInventory;
    /// The tray's open-store button handler.
    Ref<::InventoryTrayCanvas> inventoryTrayCanvas;
    /// Carries the reason of a failure to the fail screen.
    Ref<LevelFailCaseManager> levelFail;
    /// The in-level overlay shown last; it stays set when the overlay is hidden.
    Ref<LevelBasedUI> currentLevelBasedUI;
    /// The stun gun of the level.
    Ref<StunnModule> stunnModule;

    /// The stars collected in this level.
    int STARS() const { return levelCollectedCoins; }
    void STARS(int value) { levelCollectedCoins = value; }

    /// Whether the key is held; key 0 is held by everybody once the hub has started.
    bool hasKey(int keyId) const;
    /// Adds a key; a held key stays as it is.
    void AddKeyToInventory(int keyId);

    /// Shakes the player's camera for `seconds`.
    void ShakeCameraForTime(float seconds);
    /// The hurt overlay with a short shake, hidden 0.3 s later.
    void HurtEffect();
    /// The electric overlay with a shake, both for `time`.
    void ShowScreenElectricEffect(float time);
    /// The explosion overlay with a shake; one pending hide at most.
    void ShowScreenExplosionEffect(float time);
    /// The HUD's bomb explosion effect.
    void ShowBombExplodeEffect();
    void HideHurtEffect();
    void HideShockEffect();
    void HideExplosion();
    /// Flips the picture-in-picture camera on or off.
    void Toggle_SecondaryCamera();
    /// Ends the level as won.
    void ShowLevelWin();
    /// Waits `delay` seconds of scaled time, then fails the level for `failCase`. Callers start
    /// the routine on their own component.
    Routine ShowLevelFail(float delay, LevelFailCase failCase);

    void SetGameState(GameState state);
    GameState GetCurrentGameState() const { return currentGameState; }
    GameState GetPreviousGameState() const { return previousGameState; }
    void SetPreviousGameState(GameState state) { previousGameState = state; }
    /// Declared for the authors; does nothing.
    void ChangeState(GameState state) { (void)state; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    /// Watches the back key at the end of every frame for the life of the hub.
    Routine _Update();
    RoutineHandle watcher_;
};
