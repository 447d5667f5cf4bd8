#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game_core/hud/HUDRecords.h"
#include "game_core/hud/HudSnapshot.h"
#include "game_core/hud/InstructionRecords.h"
#include "game_core/hud/PutAwayControls.h"
#include "game_core/state/LevelFailCase.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GameManager;
class ScaleAnim;
class ControlsAdapter;
class CameraFollowExample;
class EnergyMeter;
class MediationHandler;
class DoorManual;
namespace Pranklore_5 {
class InstructionsManager;
}
namespace platform {
class Animator;
class Button;
class Image;
class Joystick;
class Text;
class TouchPad;
}  // namespace platform

/// The in-level heads-up display: it shows and hides scene objects, switches buttons and
/// forwards presses to the player; it holds no game rules of its own.
class HUD : public Behaviour {
    PL_COMPONENT(HUD, Behaviour)
    PL_FIELDS(gameManager, interactButton, dropItemBtn, crouchBtn, jumpBtn, hintsBtn, toggleCamBtn, pauseBtn, JoyStick,
              touchControls, joystickControl, inventoryTrayButtons, InventoryTrayCanvas, InventoryTray, InstructionText,
              InventoryTrayToggleButtonUp, InventoryTrayToggleButtonDown, InventoryTrayOldPosition,
              InstructionTextOldPosition, InventoryTrayMovePosition, InstructionMovePosition, interactionButtonScale,
              hintsBtnScale, energyPanel, hudEnergyMeter, economystarspanel, HUDITems, crosshairImage, crosshairChild1,
              crosshairChild2,
              normalCrosshairColor, focusedCrosshairColor, normalSize, focusedSize, isCrossHairFocused, descriptionBox,
              descriptionText, instructionPanels, instructionManager, starCountText, starImage, isSecondaryCamActive,
              secondaryCameraElements, toggleEnableBtnPos, toggleDisableBtnPos, hudSprites, screenElectricEffect,
              screenHurtEffect, screenExplosionEffect, BombExplosionEffect, rotateTutorialScreen,
              forwardJoystickTutorial, RunTutorial, StunGunTutorial, doorOpenButton, doorCloseButton,
              multiplayerControlAdapter, playerSpeed, buttonEvent, isLevelCompleted, neighborObj, Assistant,
              LevelWinScreen, LevelWinScreenWithCategory, LevelFailScreen, LevelFailScreenWithCategory,
              revivePopup, levelCompleteParentCanvas, levelFailedParentCanvas, LevelWinScreenCamera, PauseScreen,
              waitingBg, isInternetAvailableInGame, connectivityProbePage, rateUsPanel, objectiveScreen,
              simpleObjectiveScreen, respawnPoint1, respawnPoint2, rewardedPanel, defaultViewRewardedPanel,
              AdnotLoadedViewRewardedPanel, congratulationText, levelCompleteRewardText, levelFailRewardText,
              ConfirmationPopUpForRAd, energyRefillPanelOnRad, energyRefillPanelOnCoins, coinsDeductionParent, stunBtn,
              stunRewardedVideoBtn)
    PL_METHODS(ButtonEvent, ButtonForPlacer, Toggle_Interact_Btn, DropItem, Applyitem, SelectItemAtIndex,
               Toggle_DropBtn, Toggle_PlacementBtn,
               ChangeSitButtonState, ToggleJump, ToggleIsJumped, ThrowObject, RemoveItemFromHud,
               ToggleInventoryTrayCanvas, EnableInventoryTray, DisableInventoryTray, Toggle_MovementControls,
               ToggleHudItems, ChangeCrossHairToHighlightedMode, HideObjectInstruction, HideInstructionPanels,
               ShowRotateTutorialScreen, HideRotateTutorialScreen, ShowForwardTutorialScreen,
               HideForwardTutorialScreen, HideRunTutorial, showStunGunTutorial, hideStunGunTutorial, ToggleCam,
               EnlargeSecondaryCamera, ToggleSecondaryCameraFromHud, TurnOffSecondarySmallCam, Toggle_ScreenEffect,
               Toggle_ScreenExplosion, Toggle_ScreenDamage, ExplodeBomb, UpdateStarsText, EnableAssistant,
               disableAssitant, ShowAssistant, DummyEvent, GoToNextScreen, ShowLevelWin, showLevelFailPopup, showLevelFailPopupMultiplayer,
               ShowRevivePopup, DisableControls, EnableControls, InternetConnectionDoubleCheck, OnPausePressed,
               ShowWaitingBg, ShowHintPopUp, Toggle_Crouch, Stun, ChangePlayerSpeed, DoorOpenPressed,
               OpenStarPurchasePanel, OpenEnergyPurchasePanel, PurchaseStarOnRad, updateCoinsValue, ShowRewardedPanel,
               HideRewardedPanel, StunRewardedVideo, EnableConfirmationPopUpForRAd, ShowRewardedVideoEvent,
               GameOverReward, onRewarded, ShowEnergyRefillOnRadPanel, ShowEnergyRefillOnCoinsPanel,
               OnWatchVideoToRefillEnergy, RefillEnergyWithRad, OnSpendCoinsToRefillEnergy, PlayCoinsDeductionEffect,
               OnRadEnergyRefillNoPressed, OnCoinsEnergyRefillNoPressed, RefillEnergy)

    Ref<GameManager> gameManager;
    /// Its click list is shared by the HUD and the current interaction target.
    Ref<platform::Button> interactButton;
    Ref<platform::Button> dropItemBtn, crouchBtn, jumpBtn, hintsBtn, toggleCamBtn;
    Ref<GameObject> pauseBtn, JoyStick;
    /// The look touch pad.
    Ref<platform::TouchPad> touchControls;
    /// The on-screen joystick.
    Ref<platform::Joystick> joystickControl;
    /// The tray slots, index 0 to 3 as in the carried inventory.
    std::vector<Ref<platform::Button>> inventoryTrayButtons;
    /// Holds the tray's canvas.
    Ref<GameObject> InventoryTrayCanvas;
    /// The tray panel and the instruction label that slide together.
    Ref<GameObject> InventoryTray, InstructionText;
    Ref<GameObject> InventoryTrayToggleButtonUp, InventoryTrayToggleButtonDown;
    /// Shown local positions of the tray and the label.
    Vector3 InventoryTrayOldPosition{0.0f}, InstructionTextOldPosition{0.0f};
    /// Hidden local positions of the tray and the label.
    Vector3 InventoryTrayMovePosition{0.0f}, InstructionMovePosition{0.0f};
    Ref<ScaleAnim> interactionButtonScale, hintsBtnScale;
    Ref<GameObject> energyPanel, economystarspanel, HUDITems;
    /// The energy bar; its drink fill runs when a drink is taken in the level.
    Ref<EnergyMeter> hudEnergyMeter;
    Ref<platform::Image> crosshairImage, crosshairChild1, crosshairChild2;
    Color normalCrosshairColor{1, 1, 1, 1};
    Color focusedCrosshairColor{1, 0, 0, 1};
    float normalSize = 1;
    float focusedSize = 1.5f;
    bool isCrossHairFocused = false;
    Ref<GameObject> descriptionBox;
    Ref<platform::Text> descriptionText;
    /// The running typewriter of the description box.
    RoutineHandle routine;
    /// One panel per instruction mode 1 to 7, at index mode - 1.
    std::vector<InstructionBox> instructionPanels;
    Ref<Pranklore_5::InstructionsManager> instructionManager;
    Ref<platform::Text> starCountText;
    Ref<platform::Image> starImage;
    /// The picture-in-picture view is shown.
    bool isSecondaryCamActive = true;
    std::vector<Ref<GameObject>> secondaryCameraElements;
    /// Anchored positions of the camera toggle button with the view on and off.
    Vector2 toggleEnableBtnPos{0.0f}, toggleDisableBtnPos{0.0f};
    HUDSprites hudSprites;
    Ref<GameObject> screenElectricEffect, screenHurtEffect, screenExplosionEffect, BombExplosionEffect;
    Ref<GameObject> rotateTutorialScreen, forwardJoystickTutorial, RunTutorial, StunGunTutorial;
    /// Leftover door buttons; nothing shows them.
    Ref<GameObject> doorOpenButton, doorCloseButton;
    /// The door the leftover door buttons act on.
    Ref<DoorManual> currentDoor;
    Ref<ControlsAdapter> multiplayerControlAdapter;
    /// Debug label of the player speed.
    Ref<platform::Text> playerSpeed;
    /// What the interact button does when no placer is targeted.
    platform::Event<> buttonEvent;
    /// The player's look component, set when the player is spawned.
    Ref<CameraFollowExample> playerCam;

    // --- level end and screens ---
    /// The level is won; never cleared in the scene.
    bool isLevelCompleted = false;
    /// Result of the connectivity probe; picks the online variants of the end screens.
    bool isInternetAvailableInGame = false;
    /// The teacher.
    Ref<GameObject> neighborObj;
    /// The intro briefing panel.
    Ref<GameObject> Assistant;
    platform::TemplateRef LevelWinScreen, LevelWinScreenWithCategory, LevelFailScreen, LevelFailScreenWithCategory;
    /// The revive screen offered after the teacher's catch.
    platform::TemplateRef revivePopup;
    /// Where the copies of the end screens are created.
    Ref<GameObject> levelCompleteParentCanvas, levelFailedParentCanvas;
    Ref<GameObject> LevelWinScreenCamera, PauseScreen, waitingBg;
    /// The rate-us prompt offered after the wins of levels 3, 6 and 9.
    platform::TemplateRef rateUsPanel;
    /// The waiting backgrounds the end screens show while the next scene loads.
    Ref<GameObject> objectiveScreen, simpleObjectiveScreen;
    /// The teacher's two respawn points for an escape from the revive screen.
    Ref<GameObject> respawnPoint1, respawnPoint2;
    /// The end screens' copies created in this level.
    Ref<GameObject> levelWinScreenCopy, levelFailScreenCopy, revivePopupCopy, rateUsPanelCopy;
    /// Why the level failed, the latest failure's reason (as the hub's case keeper holds it).
    LevelFailCase levelFailCase = LevelFailCase::PrankFailed;
    /// The level has failed at least once (a later failure is still carried out).
    bool isLevelFailed = false;

    // --- rewarded video and energy refill ---
    /// The ad interface, found in the scene at start.
    Ref<MediationHandler> mediationHandler;
    Ref<GameObject> rewardedPanel, defaultViewRewardedPanel, AdnotLoadedViewRewardedPanel, congratulationText;
    Ref<GameObject> levelCompleteRewardText, levelFailRewardText, ConfirmationPopUpForRAd;
    Ref<GameObject> energyRefillPanelOnRad, energyRefillPanelOnCoins, coinsDeductionParent;
    /// The stun button, and the button shown in its place in single play once the stun gun has no
    /// charge left (the stun button would do nothing): it opens the rewarded-video panel.
    Ref<GameObject> stunBtn, stunRewardedVideoBtn;

    // --- shared with the player parts ---
    /// Fired by the throw button.
    inline static platform::Event<> ThrowObjectByForce;
    /// The jump button is held.
    inline static bool IsJump = false;
    /// A jump has been taken for the current press.
    inline static bool isJumped = false;

    // --- briefing ---
    void EnableAssistant();
    void disableAssitant();
    /// Opens the briefing panel with the level's sentence; only scene data binds it.
    void ShowAssistant();

    // --- buttons and tray ---
    /// Applies the held item on a matched placer, otherwise runs `buttonEvent`.
    void ButtonEvent();
    /// Leaves ButtonEvent as the interact button's only listener.
    void ButtonForPlacer();
    void Toggle_Interact_Btn(bool b);
    /// Applies the held item to the player's hands' target placer.
    void Applyitem();
    /// The drop button: applies on a matched placer, otherwise throws the held item after 0.2 s.
    void DropItem();
    /// A tray slot button: selects the item of slot `index`.
    void SelectItemAtIndex(int index);
    void Toggle_DropBtn(bool b);
    /// Does nothing.
    void Toggle_PlacementBtn(bool b) { (void)b; }
    /// The crouch button shows the stand face while crouching.
    void ChangeSitButtonState(bool isCrouch);
    void ToggleJump(bool b) { IsJump = b; }
    void ToggleIsJumped(bool b) { isJumped = b; }
    /// Fires ThrowObjectByForce; without subscribers nothing happens.
    void ThrowObject();
    /// The crouch button: the player crouches or stands up.
    void Toggle_Crouch();
    /// The stun button: the level's stun gun fires; once its last charge is spent the button
    /// that opens the rewarded-video panel takes its place.
    void Stun();
    /// Debug buttons: adds `val` to the player's speed and shows the new speed.
    void ChangePlayerSpeed(float val);
    /// Slot `index` shows `sprite` and is pressable, or the empty sprite and is not when removing.
    void AddItemToHud(int index, const platform::Sprite& sprite, bool isRemoving);
    void RemoveItemFromHud(int index);
    /// Enables or disables the drawing of the tray canvas; the tray keeps its state.
    void ToggleInventoryTrayCanvas(bool b);
    /// Slides the tray and the instruction label in.
    void EnableInventoryTray();
    /// Slides the tray and the instruction label out.
    void DisableInventoryTray();
    void Toggle_MovementControls(bool b);
    /// Shows or hides the energy panel and the HUD button group together.
    void ToggleHudItems(bool b);
    /// The level in single play has been won or failed: its controls are put away for good.
    bool LevelHasEnded() const;

    // --- crosshair, texts and tutorials ---
    void ChangeCrossHairToHighlightedMode(bool b);
    /// Types `message` into the description box over 1 s; `time` is not used.
    void ShowObjectInstruction(const std::string& message, float time);
    void HideObjectInstruction();
    /// Routes a tutorial text to the instruction label, a typed panel or the store's message box.
    void ShowInstruction(const std::string& text, InstructionMode mode);
    /// Types the message into panel `index` - 1 over 2 s; an index without a panel shows nothing.
    void ShowInstructionBy(int index, const std::string& instructionMessage);
    void HideInstructionPanels();
    /// Hides every tutorial-controlled element and the player's controls, then shows the listed ones.
    void ShowUIElements(const std::vector<HUDElementsID>& elements);
    /// Only the listed elements pulse.
    void FocusElements(const std::vector<HUDElementsID>& elements);
    void ShowRotateTutorialScreen();
    void HideRotateTutorialScreen();
    void ShowForwardTutorialScreen();
    void HideForwardTutorialScreen();
    void HideRunTutorial();
    /// Freezes time and shows the stun-gun tutorial, storing that it was shown.
    void showStunGunTutorial();
    void hideStunGunTutorial();

    // --- camera, effects, stars ---
    /// Flips the picture-in-picture view, its button faces and position, and the camera.
    void ToggleCam();
    void EnlargeSecondaryCamera(bool b);
    void ToggleSecondaryCameraFromHud(bool b);
    void TurnOffSecondarySmallCam();
    /// Sets the camera toggle button's anchored position.
    void MoveUiElement(const Vector2& position);
    /// The electric shock overlay.
    void Toggle_ScreenEffect(bool b);
    void Toggle_ScreenExplosion(bool b);
    /// The hurt overlay.
    void Toggle_ScreenDamage(bool b);
    void ExplodeBomb();
    void UpdateStarsText();
    /// Shows the star image and plays its "anim" trigger; `pos` is not used.
    void ShowStarFromPosition(const Vector3& pos);

    // --- leftover door buttons ---
    /// Remembers `door` and offers its open button; in level 1 the door tutorial freezes time.
    void showDoorOpenButton(DoorManual* door);
    /// Remembers `door` and offers its close button.
    void showDoorCloseButton(DoorManual* door);
    /// Forgets the remembered door and hides both buttons; another door hides only the close
    /// button, and only in level 1.
    void hideDoorButton(DoorManual* door);
    /// Works the remembered door; ends the level-1 door tutorial.
    void DoorOpenPressed();

    // --- inert ---
    void GoToNextScreen() {}
    void DummyEvent();
    /// Waits `waitTime` over and over; nothing starts it.
    Routine LerpCrosshairValues(Vector3 targetValues, float waitTime);

    // --- level end and screens ---
    /// Ends the level as won, once.
    void ShowLevelWin();
    /// Ends the level as failed; the fail screen opens after `delay` seconds of scaled time.
    void LevelFailed(float delay, LevelFailCase failCase);
    void showLevelFailPopup();
    /// In a match against the bot: the teacher side wins by the catch.
    void showLevelFailPopupMultiplayer();
    /// The level's end closes its overlay, the hint panel and the stock tray, and stops the
    /// crosshair's scans, before it puts the HUD away.
    void CloseLevelPanelsAtItsEnd();
    /// What the level's end put away stays away when a panel open over it closes.
    void PutAwayUnderOpenPanels();
    /// Opens the revive screen under the level-fail canvas; the teacher's catch calls it by name.
    void ShowRevivePopup();
    /// Her catch puts the level's own buttons beside the HUD out of reach (a prop's button he
    /// stood by would arm her next prank while she holds him), as it puts the HUD's items away;
    /// the escape gives back what the catch found. Under the fail screen they stay away.
    void PutAwayLevelButtonsForCatch();
    void GiveBackLevelButtonsAfterCatch();
    /// Freezes the player (tag "Player") and the HUD's controls, hides the teacher's
    /// picture-in-picture view and puts her in her idle pose; screens open over this.
    void DisableControls();
    /// Undoes DisableControls: the player moves again and, in single play, the HUD comes back.
    void EnableControls();
    /// Opens the pause screen unless an end screen is up.
    void OnPausePressed();
    void ShowWaitingBg();
    /// The hint button: opens the hint panel and hides the joystick.
    void ShowHintPopUp();

    // --- panels ---
    void OpenStarPurchasePanel();
    void OpenEnergyPurchasePanel();
    void PurchaseStarOnRad() {}
    void updateCoinsValue() {}

    // --- rewarded video ---
    /// Freezes time and shows the rewarded panel in its ready or not-loaded view; the level's
    /// controls are out of reach while it stands.
    void ShowRewardedPanel();
    /// Time runs again, the controls the panel put away come back, the panel hides and the next
    /// rewarded video is asked for.
    void HideRewardedPanel();
    void StunRewardedVideo();
    void EnableConfirmationPopUpForRAd();
    /// Shows the rewarded video for the free coins and marks the win screen's reward.
    void ShowRewardedVideoEvent();
    /// The end screens' reward: the video when one is ready, else their reward texts go.
    void GameOverReward();
    /// The free-coins reward: 50 coins and a toast.
    void onRewarded();
    /// What the free coins' video stores: its 50 coins, with their events.
    static void PayFreeCoins();

    // --- energy refill ---
    /// Freezes time (hiding the bar's refill button) or lets it run, and shows or hides the panel.
    void ShowEnergyRefillOnRadPanel(bool active);
    void ShowEnergyRefillOnCoinsPanel(bool active);
    /// Shows a rewarded video that refills the energy; without one ready it only asks for a load.
    void OnWatchVideoToRefillEnergy();
    void RefillEnergyWithRad();
    /// Takes 100 coins for a full drink; the balance is not tested first.
    void OnSpendCoinsToRefillEnergy();
    /// Shows the coin-deduction effect and everything below it.
    void PlayCoinsDeductionEffect();
    void OnRadEnergyRefillNoPressed();
    void OnCoinsEnergyRefillNoPressed();
    /// A full drink from the persistent energy manager.
    void RefillEnergy();

    // --- connectivity ---
    /// The public page the connectivity probe fetches.
    std::string connectivityProbePage = "https://www.example.com/";
    /// Probes the network into `isInternetAvailableInGame`, and once more when the first probe fails.
    void InternetConnectionDoubleCheck();
    /// Waits 1 s, fetches the probe page and calls `callback` with whether the request succeeded.
    Routine checkInternetConnection(std::function<void(bool)> callback);

    // --- background sound ---
    /// Lowers the house's ambience and exterior loops to 0.1, a step every 0.1 s; nothing in episode 5.
    /// Callers start it on their own component.
    Routine LowerTheBgSound();
    /// After `delay`, raises the ambience to 0.8 and the exterior to 0.15, a step every 0.1 s.
    Routine EnhanceBgSound(float delay);

    void Start() override;

private:
    /// The player's low-energy marks are cleared once a refill panel closes.
    void ClearLowEnergyMarks();
    /// In single play, the stun button while the stun gun has a charge, else the rewarded-video
    /// button in its place.
    void ShowStunButtonForCharges();
    Routine TypeIntoPanel(Ref<platform::Text> text, std::string message);
    /// Stops the typing of instruction panel `at`, if it still types.
    void StopPanelTyping(std::size_t at);
    /// The typing of each instruction panel, by its place in `instructionPanels`.
    std::vector<RoutineHandle> panelTyping_;
    /// The time scale each freezing panel found when it opened, given back when it closes.
    HudSnapshot rewardedPanelFound_, energyRefillOnRadFound_, energyRefillOnCoinsFound_;
    /// Opens or closes a panel that freezes the level, noting or giving back what it found.
    void FreezeForPanel(GameObject* panel, HudSnapshot& found, bool open);
    Ref<platform::Animator> starAnimator_;
    bool starAnimatorLooked_ = false;
    /// What the rewarded panel put away while it freezes the level.
    PutAwayControls rewardedPanelControls_;
    /// The level's buttons as her catch found them.
    HudSnapshot caughtLevelButtons_;
};
