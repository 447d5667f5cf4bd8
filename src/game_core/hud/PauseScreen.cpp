#include "game_core/hud/PauseScreen.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "player/inventory/InventoryManager.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "services/MediationHandler.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(PauseScreen)

namespace {
void ShowEnergyPanel(bool on) {
    if (HUD* hud = level_hub::Hud()) ShowIfPresent(hud->energyPanel, on);
}
/// The step tutorials' overlay, when a tutorial runs and has one.
void ShowTutorialsOverlay(bool on) {
    if (Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get())
        ShowIfPresent(tutorials->tutorialsHUD, on);
}
void EnableSound(GameObject* object, bool on) {
    if (!object) return;
    if (auto* source = object->GetComponent<AudioSource>()) source->SetEnabled(on);
}
void ReturnCarriedStockItems() {
    if (InventoryManager* inventory = level_hub::Inventory()) inventory->CheckForPersistentItemsOnLevelEnd();
}
}  // namespace

void PauseScreen::Start() { mediationHandler = world().FindObjectOfType<MediationHandler>(); }

void PauseScreen::NoteWhatIsShown() {
    if (gameObject().activeSelf()) return;
    TakeNote();
}

void PauseScreen::TakeNote() {
    shown_.Drop();
    // The screen freezes the level, so nothing moves on under it: everything is noted.
    shown_.NoteAllUnderHud(&gameObject());
    // Those the screen hides, in case one stands outside the HUD.
    shown_.NoteObject(hudItem.get());
    shown_.NoteObject(joystick.get());
    if (PlayerController* player = level_hub::Player()) shown_.NoteObject(player->joyStick.get());
    if (Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get())
        shown_.NoteObject(tutorials->tutorialsHUD.get());
    shown_.NoteFreedom(false);
}

void PauseScreen::GiveBackWhatWasShown() {
    // Unlike a resume that shows the HUD's group, the joystick, the tray, the movement controls
    // and the tutorial overlay whatever was shown, this gives back only what the pause took: a
    // pause during her cutaway, after a catch, over the laptop, in a tutorial step or over a
    // panel must not bring back controls the level had put away.
    shown_.GiveBack();
}

void PauseScreen::OnEnable() {
    // Shown by other means than the HUD's pause press: nothing has been put away yet.
    if (!shown_.taken()) TakeNote();
    PlayClick();
    platform::AudioListener::SetPause(true);
    ShowEnergyPanel(false);
    ToggleCollectableCanvases(false);
    // A panel that froze or slowed the level before (the rewarded video, the stock tray) is
    // still open behind this screen: resuming gives the level back the time it had then.
    timeScaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0);
    ToggleTeacherViewAndSounds(false);
    ShowIfPresent(hudItem, false);
    ShowTutorialsOverlay(false);
}

void PauseScreen::OnDisable() {
    Time::SetTimeScale(timeScaleBefore_);
    // Resume gives the energy panel back as the note has it.
    if (!shown_.taken()) ShowEnergyPanel(true);
    platform::AudioListener::SetPause(false);
}

void PauseScreen::Update() {
    // Taken so that the hub's watcher does not pause again in the same frame.
    if (platform::Input::ConsumeKeyDown(platform::KeyCode::Escape)) OnResumePressed();
}

void PauseScreen::OnResumePressed() {
    // Once Home is pressed the screen waits for the menu: hiding it would stop that wait and
    // leave the player in the level he left, with the note of what to give back dropped.
    if (leaving_) return;
    Time::SetTimeScale(timeScaleBefore_);
    ToggleCollectableCanvases(true);
    ToggleTeacherViewAndSounds(true);
    GiveBackWhatWasShown();
    gameObject().SetActive(false);
    shown_.Drop();
    PlayClick();
}

void PauseScreen::OnRetryPressed() {
    if (leaving_) return;
    // The level is left, and with it whatever panel had frozen it.
    timeScaleBefore_ = 1;
    shown_.Drop();
    PlayClick();
    ShowIfPresent(ObjectiveScreen, true);
    ShowIfPresent(waitBG, true);
    gameObject().SetActive(false);
    Time::SetTimeScale(1);
    ReturnCarriedStockItems();
    // The loading screen builds the same level again: the current level is left as it is.
    SceneManager::LoadScene("LoadingScene");
    if (mediationHandler) mediationHandler->CloseCrossPromotion();
}

void PauseScreen::OnHomePressed() {
    if (leaving_) return;
    leaving_ = true;
    timeScaleBefore_ = 1;
    shown_.Drop();
    PlayClick();
    ShowIfPresent(waitBG, true);
    Constant::LogDesignEvent("PauseScreen:HomePressed");
    ReturnCarriedStockItems();
    // The time scale stays 0 until the menu: with it at 1 the teacher would walk on behind the
    // screen, and a prank or a catch could still win or fail the level the player has left.
    StartCoroutine(LoadMenuAfter(2.0f));
}

Routine PauseScreen::LoadMenuAfter(float realSeconds) {
    co_await WaitForSecondsRealtime{realSeconds};
    LoadMenu();
}

void PauseScreen::LoadMenu() {
    Time::SetTimeScale(1);
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
}

void PauseScreen::LoadGamePlay() {
    platform::AudioListener::SetPause(false);
    SceneManager::LoadScene(Constant::SCENE::GAME_PLAY);
}

void PauseScreen::LoadEpisode3GamePlay() {
    platform::AudioListener::SetPause(false);
    SceneManager::LoadScene(Constant::SCENE::GamePlayEpisode3);
}

void PauseScreen::ToggleCollectableCanvases(bool on) {
    WayPointMovement* navigator = world().FindObjectOfType<WayPointMovement>();
    std::vector<Ref<GameObject>> canvases;
    for (GameObject* object : world().FindGameObjectsWithTag(Constant::TAG::COLLECTABLE_CANVAS)) canvases.emplace_back(object);
    if (navigator) navigator->CollectCanvases = canvases;
    for (const Ref<GameObject>& object : canvases)
        if (auto* canvas = object->GetComponent<platform::Canvas>()) canvas->SetEnabled(on);
}

void PauseScreen::ToggleTeacherViewAndSounds(bool on) {
    if (GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY)) {
        if (auto* neighbour = teacher->GetComponent<NeighbourController>()) ShowIfPresent(neighbour->secondaryCamera, on);
        // Her voice is held rather than switched off, which would cut the line she is saying
        // (her catch line, her spotting line) for good: it goes on after the pause.
        if (auto* voice = teacher->GetComponent<AudioSource>()) {
            if (on) voice->UnPause();
            else voice->Pause();
        }
    }
    EnableSound(world().FindWithTag(Constant::TAG::HUD), on);
}

void PauseScreen::PlayClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}
