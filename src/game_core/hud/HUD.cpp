/*
 * Runs a level's on-screen layer: buttons, tray, crosshair, instruction texts, door prompts,
 * freezing panels, rewards and end screens. Presses are handed on to the player, his hands, the
 * inventory or the level hub, and a missing receiver is skipped. A win or a failure sets its flag,
 * closes the open panels, hides the HUD and then brings up its screen, after which the pause is
 * refused. Panels that stop time note what they found as they open, so each opening needs its
 * closing. Callbacks that outlive a call hold a Ref to the HUD and test it first.
 */
#include "game_core/hud/HUD.h"

#include "game_core/hints/Assistant.h"
#include "game_core/hints/HintManager.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/hud/PauseScreen.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/screens/LevelFailCaseManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/screens/LevelBasedUI.h"
#include "game_core/screens/LevelComplete.h"
#include "platform/ui/Text.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "game_core/state/UtilityMethods.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/ScaleAnim.h"
#include "menus/StoreMenu.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "game_core/hud/Toast.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/sdk/WebProbe.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "services/MediationHandler.h"
#include "player/doors/DoorManual.h"
#include "player/energy/EnergyManager.h"
#include "player/energy/EnergyMeter.h"
#include "player/energy/PlayerEnergyHandler.h"
#include "player/pupil/StunnModule.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/InventoryManager.h"
#include "player/inventory/InventoryTrayCanvas.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(HUD)

using platform::Ease;
using platform::Tween;

namespace {
// Switches the whole object that carries the component, not just the component. An unset reference
// is skipped, so callers need no test for a widget the scene does not have.
template <typename C>
void ShowObjectOf(const Ref<C>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}
// Switches the pulse component alone; the button it sits on keeps its visibility, which
// ShowUIElements decides.
template <typename C>
void Pulse(const Ref<C>& scale, bool on) {
    if (scale) scale->SetEnabled(on);
}

using level_hub::Player;
using level_hub::Hands;
using level_hub::Inventory;
/// The crosshair's verdict that the held item fits the placer under it.
bool CrosshairPlacerMatched() {
    PlayerController* player = Player();
    const InteractionWithView* view = player ? player->interactionWithView() : nullptr;
    return view && view->IsPlacerMatched;
}
/// Carried stock items go back to the stock before the level is left.
void ReturnStockItems() {
    if (InventoryManager* inventory = Inventory()) inventory->CheckForPersistentItemsOnLevelEnd();
}
}  // namespace

void HUD::Start() {
    // Looked up first because the preloading at the end of Start needs it. Without a handler the
    // rewarded panel shows its no-ad view and GameOverReward takes its fallback.
    mediationHandler = world().FindObjectOfType<MediationHandler>();
    if (CentralVariables::SinglePlay()) {
        // The rest positions EnableInventoryTray slides back to. They are set here in code, so a
        // changed layout of the tray or of the instruction text has to be followed in these
        // numbers, or the first slide back would end off its place.
        InventoryTrayOldPosition = {0, 52, 0};
        InstructionTextOldPosition = {0, 138.4f, 0};
        UpdateStarsText();
        // Hidden and shown again, so the stick starts from its centre.
        ShowObjectOf(joystickControl, false);
        ShowObjectOf(joystickControl, true);
    }
    // Records the gift pop-up as shown the first time a level starts, turning a stored 0 into 1.
    // Nothing is opened here.
    if (PreferenceManager::GetFunctionStatus("FirstTimeGiftPopUpShown") == 0)
        PreferenceManager::SetFunctionPerformed("FirstTimeGiftPopUpShown", 1);
    isLevelCompleted = false;
    // This flag does not belong to the HUD object, so without the reset the end of the previous
    // level would still count in this one.
    Constant::LevelWinFailDone = false;
    // From here on a failure opens the ordinary fail popup and the controls are switched on the
    // ordinary movement component, until something sets the flag again.
    CentralVariables::isLocalMultiplayer = false;
    buttonEvent.AddListener([self = Ref<HUD>(this)] {
        if (self) self->DummyEvent();
    });
    if (CentralVariables::SinglePlay() && interactButton) interactButton->onClick.AddListener([self = Ref<HUD>(this)] {
        if (self) self->ButtonEvent();
    });
    InternetConnectionDoubleCheck();
    // Asks for a video ahead of time, so that the reward panels have a chance of finding one ready
    // when the player opens them; a video already loaded is kept.
    if (mediationHandler && !mediationHandler->IsRewardedAdReady()) mediationHandler->LoadRewardedVideo();
    ShowStunButtonForCharges();
}

// --- briefing -------------------------------------------------------------------------

void HUD::EnableAssistant() { ShowIfPresent(Assistant, true); }
void HUD::disableAssitant() { ShowIfPresent(Assistant, false); }
void HUD::ShowAssistant() {
    if (!Assistant) return;
    if (auto* briefing = Assistant->GetComponent<::Assistant>()) briefing->ShowAssistant();
}

// --- buttons and tray -----------------------------------------------------------------

void HUD::ButtonEvent() {
    // A fitting placer takes the press for itself: the held item is applied and the listeners of
    // buttonEvent hear nothing of it. Every other press goes to those listeners.
    if (CrosshairPlacerMatched()) Applyitem();
    else buttonEvent.Invoke();
}

void HUD::Applyitem() {
    if (ItemsHolder* hands = Hands()) hands->ApplyItem();
}

// Follows the same placer rule as ButtonEvent: over a fitting placer the drop button applies the
// held item, so it is not thrown down just where it was meant to be used.
void HUD::DropItem() {
    if (CrosshairPlacerMatched()) Applyitem();
    else if (ItemsHolder* hands = Hands()) hands->DropCurrentItem(false, 0.2f);
}

void HUD::SelectItemAtIndex(int index) {
    if (InventoryManager* inventory = Inventory()) inventory->SelectItem(index);
}

// Start registers the same handler, so the old listeners are removed first; with both in place one
// press would run ButtonEvent twice. The removal also takes away listeners that other code has put
// on the button.
void HUD::ButtonForPlacer() {
    if (!interactButton) return;
    interactButton->onClick.RemoveAllListeners();
    interactButton->onClick.AddListener([self = Ref<HUD>(this)] {
        if (self) self->ButtonEvent();
    });
}

void HUD::Toggle_Interact_Btn(bool b) {
    if (interactButton) interactButton->interactable = b;
}

void HUD::Toggle_DropBtn(bool b) {
    if (dropItemBtn) dropItemBtn->interactable = b;
}

// The button pictures the state the next press leads to, not the present one: while crouched it
// wears the stand sprite, while standing the crouch sprite.
void HUD::ChangeSitButtonState(bool isCrouch) {
    if (!crouchBtn) return;
    if (platform::Image* image = crouchBtn->image())
        image->sprite = isCrouch ? hudSprites.standStateSprite : hudSprites.crouchStateSprite;
}

void HUD::ThrowObject() { ThrowObjectByForce.Invoke(); }

void HUD::Toggle_Crouch() {
    if (PlayerController* player = Player()) player->ToggleCrouchMode();
}

// The charges are read again after the stun, so if it used up the last one, the rewarded-video
// button takes the stun button's place at once.
void HUD::Stun() {
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->stunnModule) hub->stunnModule->Stunned();
    ShowStunButtonForCharges();
}

void HUD::ShowStunButtonForCharges() {
    // The online match keeps its own buttons: a frozen clock there would stop the match.
    if (!CentralVariables::SinglePlay() || !stunRewardedVideoBtn) return;
    // With 1 or more charges the stun button shows, with 0 the video button, so the two are not on
    // screen together. The test above also means that a HUD without a video button keeps its stun
    // button as it was.
    const bool charged = PreferenceManager::GetStunCounter() > 0;
    ShowIfPresent(stunBtn, charged);
    ShowIfPresent(stunRewardedVideoBtn, !charged);
}

// val is a change, not a new speed. Both speeds move by the same amount, so a temporary difference
// between them survives: a movementSpeed of 3 and an originalSpeed of 5 become 3.5 and 5.5 for a
// val of 0.5. The label shows the original speed, here 5.50.
void HUD::ChangePlayerSpeed(float val) {
    PlayerController* player = Player();
    Controller3DExample* movement = player ? player->controller3DExample.get() : nullptr;
    if (!movement) return;
    movement->movementSpeed += val;
    movement->originalSpeed += val;
    if (playerSpeed) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.2f", static_cast<double>(movement->originalSpeed));
        playerSpeed->text = std::string("PlayerSpeed: ") + speed;
    }
}

// Fills and empties a tray slot by the same path. Filling shows the given sprite and makes the
// slot pressable; removing shows the empty-slot sprite and blocks presses. An index outside the
// tray is logged and changes nothing.
void HUD::AddItemToHud(int index, const platform::Sprite& sprite, bool isRemoving) {
    if (index < 0 || index >= static_cast<int>(inventoryTrayButtons.size())) {
        platform::Log::Error("HUD: no tray slot " + std::to_string(index));
        return;
    }
    platform::Button* slot = inventoryTrayButtons[static_cast<std::size_t>(index)].get();
    if (!slot) return;
    if (platform::Image* image = slot->image()) image->sprite = isRemoving ? hudSprites.inventoryPrimitiveSprite : sprite;
    slot->interactable = !isRemoving;
}

// The empty sprite passed here is not displayed, because the removing flag picks the empty-slot
// sprite instead.
void HUD::RemoveItemFromHud(int index) { AddItemToHud(index, {}, true); }

// Switches the Canvas component and leaves the tray's object active, so it can be hidden and shown
// without deactivating what lives under it.
void HUD::ToggleInventoryTrayCanvas(bool b) {
    if (!InventoryTrayCanvas) return;
    if (auto* canvas = InventoryTrayCanvas->GetComponent<platform::Canvas>()) canvas->SetEnabled(b);
}

// The two toggle buttons swap at once, while the tray and the instruction text are still on their
// 1.5 s slide; the visible button therefore tells where the tray is heading, not where it is yet.
void HUD::EnableInventoryTray() {
    if (InventoryTray)
        Tween::LocalMoveTo(InventoryTray->transform(), InventoryTrayOldPosition, 1.5f).SetEase(Ease::OutExpo);
    if (InstructionText)
        Tween::LocalMoveTo(InstructionText->transform(), InstructionTextOldPosition, 1.5f).SetEase(Ease::OutExpo);
    ShowIfPresent(InventoryTrayToggleButtonDown, true);
    ShowIfPresent(InventoryTrayToggleButtonUp, false);
}

// The counterpart of EnableInventoryTray. Both have to move the same objects: one moved in just
// one direction would stay out of place after the tray has gone down and come back.
void HUD::DisableInventoryTray() {
    if (InventoryTray)
        Tween::LocalMoveTo(InventoryTray->transform(), InventoryTrayMovePosition, 1.5f).SetEase(Ease::OutExpo);
    if (InstructionText)
        Tween::LocalMoveTo(InstructionText->transform(), InstructionMovePosition, 1.5f).SetEase(Ease::OutExpo);
    ShowIfPresent(InventoryTrayToggleButtonUp, true);
    ShowIfPresent(InventoryTrayToggleButtonDown, false);
}

void HUD::Toggle_MovementControls(bool b) {
    ShowObjectOf(touchControls, b);
    ShowObjectOf(joystickControl, b);
}

bool HUD::LevelHasEnded() const {
    // In a match its manager owns the HUD's items and gives them back for a rematch.
    return CentralVariables::SinglePlay() && (isLevelCompleted || isLevelFailed);
}

void HUD::ToggleHudItems(bool b) {
    ShowIfPresent(energyPanel, b);
    ShowIfPresent(HUDITems, b);
}

// --- crosshair, texts and tutorials ---------------------------------------------------

void HUD::ChangeCrossHairToHighlightedMode(bool b) {
    // A repeated state returns before any widget is touched, which keeps repeated calls cheap. The
    // flag is stored before the image test, so it follows the calls even on a HUD without a
    // crosshair image.
    if (b == isCrossHairFocused) return;
    isCrossHairFocused = b;
    if (!crosshairImage) return;
    const float size = b ? focusedSize : normalSize;
    crosshairImage->transform().SetLocalScale({size, size, size});
    const Color color = b ? focusedCrosshairColor : normalCrosshairColor;
    crosshairImage->color = color;
    if (crosshairChild1) crosshairChild1->color = color;
    if (crosshairChild2) crosshairChild2->color = color;
}

void HUD::ShowObjectInstruction(const std::string& message, float time) {
    (void)time;
    if (!descriptionText) return;
    descriptionText->text.clear();
    ShowIfPresent(descriptionBox, true);
    // The handle is kept so that HideObjectInstruction can stop the typing before it hides the
    // box.
    routine = StartCoroutine(Pranklore_5::UtilityMethods::TypeProceduralText(descriptionText, message, 1.0f));
}

void HUD::HideObjectInstruction() {
    if (routine) StopCoroutine(routine);
    if (descriptionBox && descriptionBox->activeSelf()) descriptionBox->SetActive(false);
}

void HUD::ShowInstruction(const std::string& text, InstructionMode mode) {
    // Store texts belong to the store's own message box. With no store the text is dropped: the
    // return stands outside the test, so it does not fall through to a level panel.
    if (mode == InstructionMode::STORE_ENERGY_MESSAGE) {
        if (StoreMenu* store = StoreMenu::Instance.get()) {
            ShowIfPresent(store->tutorialInstructionBox, true);
            store->ShowStoreMessage(text);
        }
        return;
    }
    if (mode == InstructionMode::INSTRUCTION_MESSAGE) {
        if (instructionManager) instructionManager->ShowTextAtInstruction(text);
        return;
    }
    // The remaining modes serve as panel numbers counted from 1: a mode whose value is 2 writes
    // into instructionPanels[1]. Reordering the enum or the authored panel list therefore sends
    // texts to other panels.
    ShowInstructionBy(static_cast<int>(mode), text);
}

void HUD::ShowInstructionBy(int index, const std::string& instructionMessage) {
    // An authored mode without a panel would index past the list.
    if (index < 1 || index > static_cast<int>(instructionPanels.size())) {
        platform::Log::Error("HUD: no instruction panel for mode " + std::to_string(index));
        return;
    }
    const auto at = static_cast<std::size_t>(index - 1);
    InstructionBox& panel = instructionPanels[at];
    // The last text's typing would end by setting its own whole text over this one.
    StopPanelTyping(at);
    if (panel.instructionText) panel.instructionText->text.clear();
    ShowIfPresent(panel.instructionBox, true);
    if (instructionManager) instructionManager->ShowCurrentInstruction();
    // Started last, once the old typing is stopped, the text is empty and the box is shown. The
    // handle goes into this panel's own place, so panels can type side by side and be stopped one
    // by one.
    if (panel.instructionText) panelTyping_[at] = StartCoroutine(TypeIntoPanel(panel.instructionText, instructionMessage));
}

void HUD::StopPanelTyping(std::size_t at) {
    // panelTyping_ runs parallel to instructionPanels, with one handle for each panel, and grows
    // here on demand. ShowInstructionBy relies on this call having made room before it stores its
    // handle at the same index.
    if (panelTyping_.size() < instructionPanels.size()) panelTyping_.resize(instructionPanels.size());
    if (at >= panelTyping_.size()) return;
    if (panelTyping_[at]) StopCoroutine(panelTyping_[at]);
    // An empty handle marks the panel as not typing, so the next stop does not reach for a routine
    // that is already over.
    panelTyping_[at] = RoutineHandle{};
}

// The text reference and the message are taken by value because the coroutine goes on after
// ShowInstructionBy has returned; a reference to the caller's string could dangle by the time the
// typing reads it.
Routine HUD::TypeIntoPanel(Ref<platform::Text> text, std::string message) {
    co_await Pranklore_5::UtilityMethods::TypeProceduralText(text, std::move(message), 2.0f);
}

void HUD::HideInstructionPanels() {
    // A text put away is not typed on into the hidden panel.
    for (std::size_t at = 0; at < instructionPanels.size(); ++at) {
        StopPanelTyping(at);
        ShowIfPresent(instructionPanels[at].instructionBox, false);
    }
    // The store's message box is the panel of the store step's texts; the store outlives the
    // level, so a store step left unfinished must not leave its text in the store for later.
    if (StoreMenu* store = StoreMenu::Instance.get()) ShowIfPresent(store->tutorialInstructionBox, false);
}

namespace {
/// The buttons of other panels that a tutorial shows and focuses, each found through its pulse
/// (the tray's open-store button, the hint panel's reveal and close buttons), and the energy
/// bar's refill button with its pulse.
struct TutorialButtons {
    ScaleAnim* openStore = nullptr;
    ScaleAnim* revealHint = nullptr;
    ScaleAnim* closeHints = nullptr;
    ScaleAnim* refillPulse = nullptr;
    platform::Button* refill = nullptr;
};
// A missing hub, tray, hint manager or meter leaves its pointers null, and the helpers below skip
// null. The pointers are raw, so they are gathered afresh for each call and not kept across
// frames, where an object could be destroyed.
TutorialButtons FindTutorialButtons(const GameManager* hub, const EnergyMeter* meter) {
    TutorialButtons b;
    if (hub && hub->inventoryTrayCanvas) b.openStore = hub->inventoryTrayCanvas->openStoreButton.get();
    if (hub && hub->hintManager) {
        b.revealHint = hub->hintManager->revealHintBtnComp.get();
        b.closeHints = hub->hintManager->closeBtnComp.get();
    }
    if (meter) {
        b.refill = meter->refillBtn.get();
        b.refillPulse = meter->refillScale.get();
    }
    return b;
}
void ShowObjectOfPointer(Component* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}
void PulsePointer(ScaleAnim* scale, bool on) {
    if (scale) scale->SetEnabled(on);
}
// The reference set on the HUD comes first; the hub's singleton stands in when none is set.
GameManager* HubOfHud(const Ref<GameManager>& authored) {
    return authored ? authored.get() : GameManager::Instance.get();
}
}  // namespace

// Works by hiding first and showing after: what the list leaves out goes away, even if it was
// visible before. Callers must name everything that is to stay, and an empty list leaves these
// controls hidden and the player standing still.
void HUD::ShowUIElements(const std::vector<HUDElementsID>& elements) {
    GameManager* hub = HubOfHud(gameManager);
    const TutorialButtons buttons = FindTutorialButtons(hub, hudEnergyMeter.get());
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    ToggleInventoryTrayCanvas(false);
    ShowObjectOf(interactButton, false);
    ShowObjectOf(dropItemBtn, false);
    ShowIfPresent(JoyStick, false);
    ShowObjectOf(touchControls, false);
    ShowObjectOfPointer(buttons.openStore, false);
    ShowObjectOfPointer(buttons.revealHint, false);
    ShowObjectOfPointer(buttons.closeHints, false);
    // Energy never runs out, so the refill button is hidden and nothing shows it again.
    ShowObjectOfPointer(buttons.refill, false);
    ShowIfPresent(pauseBtn, false);
    ShowObjectOf(crouchBtn, false);
    ShowObjectOf(jumpBtn, false);
    ShowIfPresent(energyPanel, false);
    ShowIfPresent(economystarspanel, false);
    ShowObjectOf(hintsBtn, false);
    // Stops walking and looking together; the list gives them back separately. With JOYSTICK alone
    // the player can walk but not turn, with TOUCH_PAD alone he can turn but not walk.
    if (player) player->StopPlayerMovementRotation();

    for (HUDElementsID element : elements) {
        // ALL_ELEMENTS passes every test of this one round, and the break at its end skips the
        // rest of the list, which could add nothing more.
        const bool all = element == HUDElementsID::ALL_ELEMENTS;
        if (all || element == HUDElementsID::INTERACTION_BTN) ShowObjectOf(interactButton, true);
        if (all || element == HUDElementsID::DROP_BTN) ShowObjectOf(dropItemBtn, true);
        if (all || element == HUDElementsID::CROUCH_BTN) ShowObjectOf(crouchBtn, true);
        if (all || element == HUDElementsID::JUMP_BTN) ShowObjectOf(jumpBtn, true);
        if (all || element == HUDElementsID::INVENTORY_TRAY) ToggleInventoryTrayCanvas(true);
        if (all || element == HUDElementsID::HINTS_BTN) ShowObjectOf(hintsBtn, true);
        if (all || element == HUDElementsID::JOYSTICK) {
            ShowIfPresent(JoyStick, true);
            // Its stick too: the stock panel puts the stick away and, closed in the lock pick's
            // use step, leaves it to the step, which would otherwise show an empty joystick.
            ShowObjectOf(joystickControl, true);
            if (player) player->ResumePlayerMovement();
        }
        // The stars panel comes and goes with the store button, so a step that names the button
        // also shows the balance.
        if (all || element == HUDElementsID::STORE_BUTTON) {
            ShowObjectOfPointer(buttons.openStore, true);
            ShowIfPresent(economystarspanel, true);
        }
        if (all || element == HUDElementsID::TOUCH_PAD) {
            ShowObjectOf(touchControls, true);
            if (player) player->ResumePlayerRotation();
        }
        if (all || element == HUDElementsID::REVEAL_HINT) ShowObjectOfPointer(buttons.revealHint, true);
        if (all || element == HUDElementsID::CLOSE_HINTS) ShowObjectOfPointer(buttons.closeHints, true);
        if (all || element == HUDElementsID::PAUSE_BTN) ShowIfPresent(pauseBtn, true);
        if (all || element == HUDElementsID::ENENRGYBAR) ShowIfPresent(energyPanel, true);
        if (all) break;
    }
}

// Replaces the focus instead of adding to it: the pulses are switched off first, then the named
// ones on, so an empty list clears them. Visibility is not touched here, so a button has to be
// shown as well for its pulse to be seen.
void HUD::FocusElements(const std::vector<HUDElementsID>& elements) {
    const TutorialButtons buttons = FindTutorialButtons(HubOfHud(gameManager), hudEnergyMeter.get());
    StoreMenu* store = StoreMenu::Instance.get();
    ScaleAnim* package = store ? store->storePackageScale.get() : nullptr;
    Pulse(interactionButtonScale, false);
    PulsePointer(buttons.openStore, false);
    PulsePointer(buttons.revealHint, false);
    PulsePointer(buttons.closeHints, false);
    PulsePointer(buttons.refillPulse, false);
    Pulse(hintsBtnScale, false);
    PulsePointer(package, false);
    for (HUDElementsID element : elements) {
        switch (element) {
            case HUDElementsID::INTERACTION_BTN: Pulse(interactionButtonScale, true); break;
            case HUDElementsID::HINTS_BTN: Pulse(hintsBtnScale, true); break;
            case HUDElementsID::STORE_BUTTON: PulsePointer(buttons.openStore, true); break;
            case HUDElementsID::REVEAL_HINT: PulsePointer(buttons.revealHint, true); break;
            case HUDElementsID::CLOSE_HINTS: PulsePointer(buttons.closeHints, true); break;
            case HUDElementsID::ENERGYREFILLBUTTON: PulsePointer(buttons.refillPulse, true); break;
            case HUDElementsID::STORE_ENERGY_PACAKGE: PulsePointer(package, true); break;
            // Elements without a pulse of their own end here, ALL_ELEMENTS among them: showing
            // everything does not make everything pulse.
            default: break;
        }
    }
}

void HUD::ShowRotateTutorialScreen() { ShowIfPresent(rotateTutorialScreen, true); }
void HUD::HideRotateTutorialScreen() { ShowIfPresent(rotateTutorialScreen, false); }
void HUD::ShowForwardTutorialScreen() { ShowIfPresent(forwardJoystickTutorial, true); }
void HUD::HideForwardTutorialScreen() { ShowIfPresent(forwardJoystickTutorial, false); }
void HUD::HideRunTutorial() { ShowIfPresent(RunTutorial, false); }

void HUD::showStunGunTutorial() {
    Time::SetTimeScale(0);
    // Stored as the tutorial opens rather than as it closes, so leaving the game in the middle
    // already counts as having had it. The level stands still from the line above until
    // hideStunGunTutorial sets the clock going.
    PreferenceManager::setStunGunTutorial();
    ShowIfPresent(StunGunTutorial, true);
}

// Sets the time scale to 1 outright and leads straight on to the run tutorial, which
// HideRunTutorial later puts away.
void HUD::hideStunGunTutorial() {
    Time::SetTimeScale(1);
    ShowIfPresent(StunGunTutorial, false);
    ShowIfPresent(RunTutorial, true);
}

// --- camera, effects, stars -----------------------------------------------------------

void HUD::ToggleCam() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
    // Flipped before anything else, since the elements, the sprites and the slide's target below
    // are all chosen by the new state.
    isSecondaryCamActive = !isSecondaryCamActive;
    ToggleSecondaryCameraFromHud(isSecondaryCamActive);
    if (toggleCamBtn) {
        toggleCamBtn->spriteState.pressedSprite =
            isSecondaryCamActive ? hudSprites.ptoggleCamSimpleEnableSprite : hudSprites.ptoggleCamSimpleDisableSprite;
        if (platform::Image* image = toggleCamBtn->image())
            image->sprite =
                isSecondaryCamActive ? hudSprites.toggleCamSimpleEnableSprite : hudSprites.toggleCamSimpleDisableSprite;
        if (auto* rect = toggleCamBtn->GetComponent<platform::RectTransform>()) {
            const Vector2 target = isSecondaryCamActive ? toggleEnableBtnPos : toggleDisableBtnPos;
            // The slide starts from where the button is now, not from the opposite end, so a press
            // in the middle of a slide does not first throw the button back. Each step goes
            // through MoveUiElement, which looks the button up again in case it has gone
            // meanwhile.
            Tween::ValueTo(*toggleCamBtn, "toggleCamSlide", rect->anchoredPosition(), target, 0.5f,
                           [self = Ref<HUD>(this)](Vector2 p) {
                               if (self) self->MoveUiElement(p);
                           })
                .SetEase(Ease::Linear);
        }
    }
    // The hub is told that the view was switched, not to which state; it works out its own side.
    if (gameManager) gameManager->Toggle_SecondaryCamera();
}

// Leaves isSecondaryCamActive as it is, so the choice made through ToggleCam is still remembered
// when the elements come back.
void HUD::EnlargeSecondaryCamera(bool b) { ToggleSecondaryCameraFromHud(b); }

void HUD::ToggleSecondaryCameraFromHud(bool b) {
    for (const Ref<GameObject>& element : secondaryCameraElements) ShowIfPresent(element, b);
}

// Clears the flag along with the view and the camera; were it left set, the next ToggleCam press
// would switch off a view that is already off.
void HUD::TurnOffSecondarySmallCam() {
    isSecondaryCamActive = false;
    ToggleSecondaryCameraFromHud(false);
    if (gameManager && gameManager->secondaryCamera) gameManager->secondaryCamera->SetEnabled(false);
}

void HUD::MoveUiElement(const Vector2& position) {
    if (!toggleCamBtn) return;
    if (auto* rect = toggleCamBtn->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition(position);
}

void HUD::Toggle_ScreenEffect(bool b) { ShowIfPresent(screenElectricEffect, b); }
void HUD::Toggle_ScreenExplosion(bool b) { ShowIfPresent(screenExplosionEffect, b); }
void HUD::Toggle_ScreenDamage(bool b) { ShowIfPresent(screenHurtEffect, b); }
void HUD::ExplodeBomb() { ShowIfPresent(BombExplosionEffect, true); }

void HUD::UpdateStarsText() {
    if (starCountText) starCountText->text = std::to_string(PreferenceManager::CurrentStarsBalance());
}

void HUD::ShowStarFromPosition(const Vector3& pos) {
    (void)pos;
    if (!starImage) return;
    starImage->gameObject().SetActive(true);
    // A separate flag remembers that the search was made, so a star image without an animator is
    // searched once and not on each star.
    if (!starAnimatorLooked_) {
        starAnimator_ = starImage->GetComponent<platform::Animator>();
        starAnimatorLooked_ = true;
    }
    if (starAnimator_) starAnimator_->SetTrigger("anim");
}

// --- leftover door buttons ---------------------------------------------------------------

namespace {
/// Level 1 runs the door tutorial on the leftover door buttons until it was once finished.
bool DoorTutorialDue() { return Constant::CurrLevel == 1 && PreferenceManager::getDoorUnlockTutorial() == 0; }
// The pointer is whatever stands first among the button's children, so their order in the scene
// matters. A missing or childless button gives null, and the tutorial then runs without a pointer.
GameObject* DoorButtonPointer(const Ref<GameObject>& button) {
    if (!button || button->transform().children().empty()) return nullptr;
    return &button->transform().children().front()->gameObject();
}
}  // namespace

void HUD::showDoorOpenButton(DoorManual* door) {
    currentDoor = door;
    ShowIfPresent(doorOpenButton, true);
    ShowIfPresent(doorCloseButton, false);
    if (!DoorTutorialDue()) return;
    Constant::LogDesignEvent("ForwardTutorial:End");
    Constant::LogDesignEvent("DoorTutorial:Start");
    HideForwardTutorialScreen();
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->hintManager) hub->hintManager->UpdateHint();
    if (GameObject* pointer = DoorButtonPointer(doorOpenButton)) pointer->SetActive(true);
    // The level stands still until DoorOpenPressed sets the time scale back to 1. The currentDoor
    // stored above is needed for that, because a press without a door returns before it gets
    // there.
    Time::SetTimeScale(0);
}

void HUD::showDoorCloseButton(DoorManual* door) {
    currentDoor = door;
    ShowIfPresent(doorCloseButton, true);
    ShowIfPresent(doorOpenButton, false);
}

void HUD::hideDoorButton(DoorManual* door) {
    // Just the door the buttons stand for may take them away. When the player goes from door A to
    // door B, B's show call makes B current; a late hide from A then no longer matches, and B's
    // buttons stay. Level 1 differs in that even such a late call hides the close button.
    if (door && currentDoor.get() == door) {
        currentDoor = nullptr;
        ShowIfPresent(doorOpenButton, false);
        ShowIfPresent(doorCloseButton, false);
    } else if (Constant::CurrLevel == 1) {
        ShowIfPresent(doorCloseButton, false);
    }
}

void HUD::DoorOpenPressed() {
    DoorManual* door = currentDoor.get();
    if (!door) return;
    // Hidden before the door is worked, so that a button the door shows in answer to the press is
    // not hidden again right after.
    ShowIfPresent(doorOpenButton, false);
    ShowIfPresent(doorCloseButton, false);
    door->InterActDoor();
    // The other side is told which door by the name of its object, so doors that share a name
    // could not be told apart in a match.
    if (!CentralVariables::SinglePlay() && multiplayerControlAdapter)
        multiplayerControlAdapter->interactWithDoorLocal(door->gameObject().name());
    // True until the flag is stored in the last line of this method. After that, door presses no
    // longer touch the pointer or the time scale.
    if (!DoorTutorialDue()) return;
    Constant::LogDesignEvent("DoorTutorial:End");
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->hintManager) hub->hintManager->UpdateHint();
    if (GameObject* pointer = DoorButtonPointer(doorOpenButton)) pointer->SetActive(false);
    Time::SetTimeScale(1);
    PreferenceManager::setDoorUnlockTutorial(1);
}

// --- inert ----------------------------------------------------------------------------

void HUD::DummyEvent() { Logger::Log("Dummy Event"); }

Routine HUD::LerpCrosshairValues(Vector3 targetValues, float waitTime) {
    (void)targetValues;
    for (;;) co_await WaitForSeconds{waitTime};
}

// --- level end and screens ------------------------------------------------------------

void HUD::ShowLevelWin() {
    // A second win is ignored, so the progress event, the win screen and the rating panel come
    // once for a level.
    if (isLevelCompleted) return;
    isLevelCompleted = true;
    CloseLevelPanelsAtItsEnd();
    ShowIfPresent(neighborObj, false);
    DisableControls();
    if (CentralVariables::SinglePlay()) {
        ShowIfPresent(Assistant, false);
        // A prank that wins the level while he stands caught leaves nothing to escape from: the
        // revive screen (or its coming, 4 s into the catch) goes, so no escape gives the level's
        // controls back under the win, and none is paid for.
        CancelInvoke("ShowRevivePopup");
        if (revivePopupCopy) world().Destroy(revivePopupCopy.get());
        revivePopupCopy = nullptr;
        ReturnStockItems();
        Constant::LogProgressionEvent(platform::sdk::ProgressionStatus::Complete, Constant::World, Constant::Point,
                                      Constant::Phase + std::to_string(Constant::CurrLevel), 0);
        ToggleHudItems(false);
        ToggleInventoryTrayCanvas(false);
        PutAwayUnderOpenPanels();
        ShowIfPresent(LevelWinScreenCamera, true);
    }
    Constant::LevelWinFailDone = true;
    // The kind of screen rests on the connection check begun in Start. A level that ends before an
    // answer has arrived goes by the value the flag held until then.
    const platform::TemplateRef& screen = isInternetAvailableInGame ? LevelWinScreenWithCategory : LevelWinScreen;
    if (!screen.empty())
        levelWinScreenCopy = world().Instantiate(
            screen.path, levelCompleteParentCanvas ? &levelCompleteParentCanvas->transform() : nullptr);
    // The rating panel comes in addition to the win screen, on levels 3, 6 and 9 and just until
    // the player has rated: an unrated player sees both after level 6, but the win screen alone
    // after level 7.
    const int level = Constant::CurrLevel;
    if (!PreferenceManager::getHasRated() && (level == 3 || level == 6 || level == 9) && !rateUsPanel.empty())
        rateUsPanelCopy = world().Instantiate(
            rateUsPanel.path, levelFailedParentCanvas ? &levelFailedParentCanvas->transform() : nullptr);
}

void HUD::LevelFailed(float delay, LevelFailCase failCase) {
    // Only a win closes the level to failures: a failure does not block a later one, so a
    // hazard and a detection before the first popup each open their popup and log their event.
    if (isLevelCompleted) return;
    isLevelFailed = true;
    levelFailCase = failCase;
    Constant::LevelWinFailDone = true;
    CloseLevelPanelsAtItsEnd();
    if (CentralVariables::SinglePlay()) {
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->wayPointMovement)
            ShowIfPresent(hub->wayPointMovement->SecondaryCamera, false);
        Constant::LogProgressionEvent(platform::sdk::ProgressionStatus::Fail, Constant::World, Constant::Point,
                                      Constant::Phase + std::to_string(Constant::CurrLevel), 0);
        ShowIfPresent(Assistant, false);
        // Handed over now because the popup opens after the delay and reads the reason from the
        // hub, not from the HUD.
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->levelFail) hub->levelFail->levelFailCase = failCase;
        ToggleHudItems(false);
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->hintManager) hub->hintManager->HideHintPanel();
        ToggleInventoryTrayCanvas(false);
        PutAwayUnderOpenPanels();
        ReturnStockItems();
    }
    // The popup is found by its name when the delay is over, so renaming either method means
    // changing the string here too. In a match against the bot the match manager ends the round,
    // and no fail screen is opened by the HUD.
    Invoke(CentralVariables::isLocalMultiplayer ? "showLevelFailPopupMultiplayer" : "showLevelFailPopup", delay);
}

void HUD::PutAwayUnderOpenPanels() {
    // A panel still open over the end (the pause, under which a privacy answer set time going)
    // gives back as it closes nothing the end has put away.
    PlayerController* player = Player();
    HudSnapshot::PutAwayUnderOpenNotes({HUDITems.get(), energyPanel.get(), player ? player->joyStick.get() : nullptr},
                                       true);
}

// Begins a pair with GiveBackLevelButtonsAfterCatch: the snapshot taken here is what that method
// restores from.
void HUD::PutAwayLevelButtonsForCatch() { caughtLevelButtons_.PutAwayLevelButtons(); }

void HUD::GiveBackLevelButtonsAfterCatch() {
    // Without a snapshot there is nothing to restore, so an escape that no catch preceded leaves
    // the buttons alone. Dropping the snapshot after giving it back ends the pair, and the next
    // catch takes a new one.
    if (!caughtLevelButtons_.taken()) return;
    caughtLevelButtons_.GiveBack();
    caughtLevelButtons_.Drop();
}

void HUD::CloseLevelPanelsAtItsEnd() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || hub->IsDestroyed()) return;
    // Each gives back, as it closes, the controls it had put away (the laptop its HUD, the stock
    // tray its sticks): they close before the end puts the HUD away, so that nothing of the level
    // stays to be pressed under its screen.
    if (LevelBasedUI* overlay = hub->currentLevelBasedUI.get(); overlay && overlay->gameObject().activeSelf())
        overlay->gameObject().SetActive(false);
    // Closed just when open, because closing is what gives controls back; the same holds for the
    // stock panel below.
    if (hub->hintManager && hub->hintManager->hintPanel && hub->hintManager->hintPanel->activeSelf())
        hub->hintManager->HideHintPanel();
    if (hub->stockInventory && hub->stockInventory->gameObject().activeSelf())
        hub->stockInventory->gameObject().SetActive(false);
    // The crosshair stops offering what it rests on: its scans would make the interact button
    // pressable again and type the tooltip over the end screen.
    InteractionWithView* scanner = hub->playerController ? hub->playerController->interactionWithView() : nullptr;
    if (scanner && CentralVariables::SinglePlay()) {
        scanner->Toggle_CheckingWith_View(false);
        scanner->ForgetObjectUnderView();
    }
}

void HUD::showLevelFailPopup() {
    const platform::TemplateRef& screen = isInternetAvailableInGame ? LevelFailScreenWithCategory : LevelFailScreen;
    // Tested before the player is stopped: with no screen to open, he keeps his joystick instead
    // of standing helpless in a level without a popup.
    if (screen.empty()) return;
    // The screen takes the level out of his hands: a stick held since before a hazard's fall
    // would walk him on under it.
    if (CentralVariables::SinglePlay())
        if (PlayerController* player = Player()) {
            player->StopPlayerMovementRotation();
            ShowIfPresent(player->joyStick, false);
        }
    // The screen's LevelFail shows the popup of the reason the hub's case keeper holds.
    levelFailScreenCopy =
        world().Instantiate(screen.path, levelFailedParentCanvas ? &levelFailedParentCanvas->transform() : nullptr);
}

void HUD::ShowRevivePopup() {
    if (revivePopup.empty()) {
        platform::Log::Warning("HUD: no revive screen to open");
        return;
    }
    // The copy is kept so that ShowLevelWin can destroy it if the level is won while the revive
    // screen is up.
    revivePopupCopy =
        world().Instantiate(revivePopup.path, levelFailedParentCanvas ? &levelFailedParentCanvas->transform() : nullptr);
}

void HUD::showLevelFailPopupMultiplayer() {
    if (auto* match = world().FindObjectOfType<GameManagerMultiplayer>())
        match->MissionComplete(CentralVariables::MP_MODE::Neighbor, CentralVariables::Mission_State::Caught);
}

namespace {
/// The movement controller on the player: the networked one in a match against the bot.
Behaviour* MovementControllerOf(GameObject& player) {
    // Handed back as a plain Behaviour, because the callers just enable or disable it. A player
    // without the expected controller gives null, which they test for.
    if (CentralVariables::isLocalMultiplayer) return player.GetComponent<Controller3DExampleMultiplayer>();
    return player.GetComponent<Controller3DExample>();
}
/// The animator on the networked controller's camera, in a match against the bot.
platform::Animator* MatchCameraAnimator(GameObject& player) {
    auto* controller = player.GetComponent<Controller3DExampleMultiplayer>();
    return controller && controller->mainCamera ? controller->mainCamera->GetComponent<platform::Animator>() : nullptr;
}
}  // namespace

void HUD::DisableControls() {
    const bool bot = CentralVariables::isLocalMultiplayer;
    GameManager* hub = GameManager::Instance.get();
    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    GameObject* player = world().FindWithTag(Constant::TAG::PLAYER);
    // Made kinematic so that forces no longer move the body once its controller is off. The parts
    // here and below are tested one by one, so a missing one does not keep the others from being
    // switched off.
    if (player)
        if (auto* body = player->GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
    if (teacher && teacher->NavAgent) teacher->NavAgent->SetEnabled(false);
    if (!bot && teacher) ShowIfPresent(teacher->secondaryCamera, false);
    if (player) {
        if (bot)
            if (platform::Animator* animator = MatchCameraAnimator(*player)) animator->SetEnabled(false);
        if (Behaviour* controller = MovementControllerOf(*player)) controller->SetEnabled(false);
        if (auto* collider = player->GetComponent<platform::CharacterController>()) collider->SetEnabled(false);
        if (auto* facade = player->GetComponent<PlayerController>()) ShowIfPresent(facade->joyStick, false);
    }
    if (CentralVariables::SinglePlay() && playerCam) playerCam->SetEnabled(false);
    ToggleHudItems(false);
    ToggleInventoryTrayCanvas(false);
    // With his navigation switched off the teacher stays where he is; the idle pose keeps him from
    // playing a walk on the spot.
    if (teacher && teacher->animationController)
        teacher->animationController->ChangeAnimationState(Enemy_States::Idle, 1, Enemy_Face_States::IdleFace,
                                                           Enemy_Hold_Item_WithTwoHands::OneItem);
}

// Not a full mirror of DisableControls: the teacher's pose and his secondary camera are left as
// they are, and without a player nothing is given back at all.
void HUD::EnableControls() {
    const bool bot = CentralVariables::isLocalMultiplayer;
    GameObject* player = world().FindWithTag(Constant::TAG::PLAYER);
    if (!player) return;
    if (auto* body = player->GetComponent<platform::Rigidbody>()) body->SetIsKinematic(false);
    if (CentralVariables::SinglePlay())
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->neighbourController && hub->neighbourController->NavAgent)
            hub->neighbourController->NavAgent->SetEnabled(true);
    if (bot) {
        if (platform::Animator* animator = MatchCameraAnimator(*player)) animator->SetEnabled(true);
        if (auto* controller = player->GetComponent<Controller3DExampleMultiplayer>()) controller->isActive = true;
    } else if (auto* controller = player->GetComponent<Controller3DExample>()) {
        // Set besides the enabling below, since enabling the component does not by itself raise
        // the flag it keeps.
        controller->isActive = true;
    }
    if (Behaviour* controller = MovementControllerOf(*player)) controller->SetEnabled(true);
    // In a match the body, the controller and the camera animator are all that is given back; the
    // collider, the player camera, the joystick, the HUD items and the tray below belong to single
    // play.
    if (!CentralVariables::SinglePlay()) return;
    if (auto* collider = player->GetComponent<platform::CharacterController>()) collider->SetEnabled(true);
    if (playerCam) playerCam->SetEnabled(true);
    if (auto* facade = player->GetComponent<PlayerController>()) ShowIfPresent(facade->joyStick, true);
    ToggleHudItems(true);
    ToggleInventoryTrayCanvas(true);
}

void HUD::OnPausePressed() {
    // A screen counts while it is visible in the hierarchy; one that was closed or hidden again
    // does not block the pause by this test.
    if ((levelFailScreenCopy && levelFailScreenCopy->activeInHierarchy()) ||
        (levelWinScreenCopy && levelWinScreenCopy->activeInHierarchy()))
        return;
    // Nor once the level has ended and its screen is on its way (a hazard's fall): resuming would
    // give the controls back under that screen.
    if (isLevelCompleted || isLevelFailed) return;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
    // Before the tray and the joystick go: the screen's resume gives back what was shown.
    if (auto* pause = PauseScreen ? PauseScreen->GetComponent<::PauseScreen>() : nullptr) pause->NoteWhatIsShown();
    ToggleInventoryTrayCanvas(false);
    if (PlayerController* player = Player()) ShowIfPresent(player->joyStick, false);
    ShowIfPresent(PauseScreen, true);
}

void HUD::ShowWaitingBg() { ShowIfPresent(waitingBg, true); }

void HUD::ShowHintPopUp() {
    // The panel opens before the stick is hidden because it notes, among other things, the
    // joystick it puts away; a stick hidden beforehand could be noted as hidden and not come back
    // when the panel closes.
    if (auto* hints = world().FindObjectOfType<HintManager>()) hints->ShowHintPanel();
    ShowObjectOf(joystickControl, false);
}

// --- panels ---------------------------------------------------------------------------

void HUD::OpenStarPurchasePanel() {
    Constant::LogDesignEvent("Gameplay:StarPurchaseTap");
    if (StoreMenu* store = StoreMenu::Instance.get()) store->ShowStoreMenu(MenuTab::STARS_MENU);
}

void HUD::OpenEnergyPurchasePanel() {
    Constant::LogDesignEvent("Gameplay:EnergyPurchaseTap");
    StoreMenu* store = StoreMenu::Instance.get();
    if (store) store->ShowStoreMenu(MenuTab::ENERGY_MENU);
    using Pranklore_5::TutorialType;
    Pranklore_5::TutorialsHandler* runner = Pranklore_5::TutorialsHandler::instance.get();
    // Outside the energy tutorial the method ends here, with the store open and no coins given.
    // Inside it, the energy step is completed before the store step starts, so that the two do not
    // run together.
    if (!runner || !runner->CurrentTutorialIs(TutorialType::ENERGY_TUTORIAL)) return;
    // The energy step ends at the store's energy tab; the store step teaches its single drink there.
    runner->CompleteTutorial(runner->currentTutorial);
    runner->StartTutorial(TutorialType::STORE_TUTORIAL);
    // A new player has too few coins for the drink: the tutorial gives exactly its price, as the
    // lock pick's step gives the lock pick's.
    runner->GiveCoinsForStep(StoreMenu::singleDrinkPrice);
    // The store was opened before the gift, so its figures are refreshed here to take in the new
    // coins.
    if (store) store->UpdateStats();
}

// --- rewarded video -------------------------------------------------------------------

void HUD::FreezeForPanel(GameObject* panel, HudSnapshot& found, bool open) {
    // Unlike a close that sets the time scale to 1, the panel gives back the time it found: over
    // the stock tray's slow motion, or opened again while open, it leaves the level's time as
    // the level had it.
    if (open) found.StopTimeFor(panel);
    else found.RestartTime();
}

void HUD::ShowRewardedPanel() {
    // Time and controls are noted before the panel shows, while the level is still as the player
    // left it; HideRewardedPanel gives back just what was noted.
    FreezeForPanel(rewardedPanel.get(), rewardedPanelFound_, true);
    // The level stands still under the panel: its buttons, tray and sticks are not to be had
    // meanwhile, as under the pause; the pause button stays beside the panel.
    rewardedPanelControls_.PutAway(*this, *this, rewardedPanel.get());
    ShowIfPresent(rewardedPanel, true);
    // Read once, at the opening: a video that finishes loading while the panel is up does not
    // change its view, but the next opening finds it.
    const bool ready = mediationHandler && mediationHandler->IsRewardedAdReady();
    ShowIfPresent(defaultViewRewardedPanel, ready);
    ShowIfPresent(AdnotLoadedViewRewardedPanel, !ready);
    ShowIfPresent(congratulationText, false);
}

void HUD::HideRewardedPanel() {
    FreezeForPanel(rewardedPanel.get(), rewardedPanelFound_, false);
    rewardedPanelControls_.GiveBack();
    ShowIfPresent(rewardedPanel, false);
    // Asked for at the closing, so the next video can load while the player goes on with the
    // level.
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
}

void HUD::StunRewardedVideo() { ShowRewardedPanel(); }

void HUD::EnableConfirmationPopUpForRAd() { ShowIfPresent(ConfirmationPopUpForRAd, true); }

void HUD::ShowRewardedVideoEvent() {
    if (mediationHandler) mediationHandler->ShowRewardedVideo([self = Ref<HUD>(this)] {
        // Earned as the video pays, even with the level gone under it.
        if (self) self->onRewarded();
        else PayFreeCoins();
    });
    if (levelWinScreenCopy)
        if (auto* win = levelWinScreenCopy->GetComponentInChildren<LevelComplete>(true); win && win->rewardTxt)
            win->rewardTxt->text = "40";
}

void HUD::GameOverReward() {
    if (mediationHandler && mediationHandler->IsRewardedAdReady()) {
        mediationHandler->ShowRewardedVideo([self = Ref<HUD>(this)] {
            if (self) self->onRewarded();
            else PayFreeCoins();
        });
        return;
    }
    // No video means no coins, so the reward lines of both end screens are hidden and promise
    // nothing. The return above keeps them visible when a video does play.
    ShowIfPresent(levelFailRewardText, false);
    ShowIfPresent(levelCompleteRewardText, false);
}

void HUD::PayFreeCoins() {
    // Works on stored values and the event log alone, without any member of the HUD, which lets a
    // video's callback pay even after the HUD has gone. A stored balance of 120 becomes 170.
    Constant::LogDesignEvent("Gameplay:FreeCoinsReceived");
    PreferenceManager::SetCurrentBalance(
        stored_counts::Add(PreferenceManager::GetCurrentBalance(), 50, "CURRENTBALANCE"));
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", 50, "RewardedVid", "RewardedVid");
}

// The coins are paid first; loading the next video and showing the toast are extras that a missing
// handler or toast may skip without touching the payment.
void HUD::onRewarded() {
    PayFreeCoins();
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
    if (Toast* toast = Toast::current.get()) toast->Show("You received 50 free coins", 2);
}

// --- energy refill --------------------------------------------------------------------

namespace {
/// Hides the energy bar's refill button while a refill panel freezes the level.
void HideBarRefillButton() {
    if (auto* meter = platform::World::Current().FindObjectOfType<EnergyMeter>()) ShowIfPresent(meter->RefillEnergyBtn, false);
}
}  // namespace

void HUD::ShowEnergyRefillOnRadPanel(bool active) {
    // Each refill panel has its own note of the time it found, so closing one does not give back
    // what the other had noted. The bar's button is hidden on opening and is not shown again by
    // the closing.
    FreezeForPanel(energyRefillPanelOnRad.get(), energyRefillOnRadFound_, active);
    if (active) HideBarRefillButton();
    ShowIfPresent(energyRefillPanelOnRad, active);
}

void HUD::ShowEnergyRefillOnCoinsPanel(bool active) {
    FreezeForPanel(energyRefillPanelOnCoins.get(), energyRefillOnCoinsFound_, active);
    if (active) HideBarRefillButton();
    ShowIfPresent(energyRefillPanelOnCoins, active);
}

void HUD::OnWatchVideoToRefillEnergy() {
    if (!mediationHandler) return;
    // With no video ready one is requested and the panel stays open, so the player can press again
    // once it has loaded.
    if (!mediationHandler->IsRewardedAdReady()) {
        mediationHandler->LoadRewardedVideo();
        return;
    }
    // Unlike the free coins, this reward acts on the energy of the running level, so it is applied
    // just if the HUD is still there when the video has been watched.
    mediationHandler->ShowRewardedVideo([self = Ref<HUD>(this)] {
        if (self) self->RefillEnergyWithRad();
    });
}

void HUD::RefillEnergyWithRad() {
    if (EnergyManager* energy = EnergyManager::Instance.get()) energy->AddToEnergy(100);
    // Closing the panel sets the level's time going again. The refill comes first, so the level
    // goes on with the energy already added.
    ShowEnergyRefillOnRadPanel(false);
    ClearLowEnergyMarks();
}

void HUD::OnSpendCoinsToRefillEnergy() {
    PlayCoinsDeductionEffect();
    // The price is taken by adding -100 under the same key the rewards use: a balance of 350
    // becomes 250.
    PreferenceManager::SetCurrentBalance(
        stored_counts::Add(PreferenceManager::GetCurrentBalance(), -100, "CURRENTBALANCE"));
    if (auto* energy = world().FindObjectOfType<EnergyManager>()) energy->RefillEnergyByDrink(false);
    ClearLowEnergyMarks();
    ShowEnergyRefillOnCoinsPanel(false);
}

void HUD::PlayCoinsDeductionEffect() {
    if (!coinsDeductionParent) return;
    coinsDeductionParent->SetActive(true);
    // Walks the whole tree with a stack, because activating the parent does not switch on children
    // that were switched off themselves. For a parent with A and B, where A holds A1 and A2, the
    // stack gives B, A, A2 and A1: an object is switched on before those below it.
    std::vector<Transform*> below(coinsDeductionParent->transform().children().begin(),
                                  coinsDeductionParent->transform().children().end());
    while (!below.empty()) {
        Transform* next = below.back();
        below.pop_back();
        next->gameObject().SetActive(true);
        below.insert(below.end(), next->children().begin(), next->children().end());
    }
}

// Declining closes the panel just as a refill does, and clears the low-energy marks too, although
// no energy was added.
void HUD::OnRadEnergyRefillNoPressed() {
    ShowEnergyRefillOnRadPanel(false);
    ClearLowEnergyMarks();
}

void HUD::OnCoinsEnergyRefillNoPressed() {
    ShowEnergyRefillOnCoinsPanel(false);
    ClearLowEnergyMarks();
}

void HUD::RefillEnergy() {
    if (EnergyManager* energy = EnergyManager::Instance.get()) energy->RefillEnergyByDrink(false);
}

void HUD::ClearLowEnergyMarks() {
    // Both marks go together: one left set would have the handler count the energy as low by one
    // of them and not by the other.
    if (auto* handler = world().FindObjectOfType<PlayerEnergyHandler>()) {
        handler->isLow = false;
        handler->isLowForlog = false;
    }
}

// --- connectivity ---------------------------------------------------------------------

void HUD::InternetConnectionDoubleCheck() {
    // Tries twice before settling on offline. The first answer is stored at once, so a level that
    // ends between the tries uses the screens for no connection. As each try begins with a wait of
    // 1 s, a good connection is known after about 1 s, a second answer after about 2 s.
    StartCoroutine(checkInternetConnection([self = Ref<HUD>(this)](bool answered) {
        if (!self) return;
        self->isInternetAvailableInGame = answered;
        if (answered) return;
        self->StartCoroutine(self->checkInternetConnection([self](bool again) {
            if (self) self->isInternetAvailableInGame = again;
        }));
    }));
}

// The callback is taken by value, because it has to live in the coroutine until the wait and the
// probe are over, long after the caller has returned.
Routine HUD::checkInternetConnection(std::function<void(bool)> callback) {
    co_await WaitForSeconds{1.0f};
    const platform::sdk::WebResult result = platform::sdk::WebProbe::Get(connectivityProbePage);
    if (!result.ok) platform::Log::Debug("error:" + result.error);
    // Called with either result, so the caller hears of a failure too; the second try in
    // InternetConnectionDoubleCheck depends on that.
    if (callback) callback(result.ok);
}

// --- background sound -----------------------------------------------------------------

namespace {
/// The house's looping source on the object of that name, if any.
Ref<AudioSource> HouseLoop(std::string_view name) {
    // A missing object or one without a source gives an empty Ref, and the fades then skip that
    // sound.
    GameObject* object = platform::World::Current().Find(name);
    return object ? Ref<AudioSource>(object->GetComponent<AudioSource>()) : Ref<AudioSource>();
}
}  // namespace

Routine HUD::LowerTheBgSound() {
    // Episode 5 keeps its background at full volume: the routine ends before it has looked for any
    // sound.
    if (Constant::currentEpisode == 5) co_return;
    Ref<AudioSource> ambience = HouseLoop("Ambience Sound");
    Ref<AudioSource> exterior = HouseLoop("exterior");
    co_await WaitForSeconds{0.1f};
    bool lowered = false;
    // The limit ends the loop but does not clamp the volume: 0.55 goes through 0.45, 0.35, 0.25
    // and 0.15 to 0.05. As a step is taken just above 0.1, the volume does not fall below 0. The
    // Ref is tested on each round because the sound may be destroyed during a wait.
    while (ambience && ambience->volume > 0.1f) {
        ambience->volume -= 0.1f;
        lowered = true;
        co_await WaitForSeconds{0.1f};
    }
    // Starts once the ambience is done, so the two fades follow each other and their times add up.
    while (exterior && exterior->volume > 0.1f) {
        exterior->volume -= 0.1f;
        lowered = true;
        co_await WaitForSeconds{0.1f};
    }
    // Told once per fade, so a run's timeline shows the house giving way to a line.
    if (lowered) platform::Log::Debug("The house's background sound is lowered");
}

Routine HUD::EnhanceBgSound(float delay) {
    Ref<AudioSource> ambience = HouseLoop("Ambience Sound");
    Ref<AudioSource> exterior = HouseLoop("exterior");
    co_await WaitForSeconds{delay};
    bool raised = false;
    // Rises towards a fixed level, not to the volume from before the lowering. The last step may
    // pass it: 0.35 ends at 0.85 after five steps. Here the wait comes before the change, so the
    // Ref is tested again in between.
    while (ambience && ambience->volume < 0.8f) {
        co_await WaitForSeconds{0.1f};
        if (ambience) ambience->volume += 0.1f;
        raised = true;
    }
    // The outdoor sound has a much lower ceiling than the ambience: from 0.08 a single step to
    // 0.18 already ends the loop.
    while (exterior && exterior->volume < 0.15f) {
        co_await WaitForSeconds{0.1f};
        if (exterior) exterior->volume += 0.1f;
        raised = true;
    }
    if (raised) platform::Log::Debug("The house's background sound is back");
}
