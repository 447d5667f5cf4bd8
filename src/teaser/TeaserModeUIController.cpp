/*
 * Drives the teaser scene from Start: it greets the player, fills the tray and starts an idle loop
 * of yawns and knocks. A tray button goes through EnableObject, which checks the lock and logs, to
 * EnableDisableObjects, which toggles the selection, and on to PlaceObject, which makes the prop.
 * RemovePlacedObject uses the same toggle to deselect. The static isItemApplying and
 * timeForCheckNoInput are shared with other teaser components: the lock refuses tray buttons and
 * holds back yawns and knocks. The time-out sets that lock and shows its popup.
 */
#include "teaser/TeaserModeUIController.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/wheel/FortuneWheel.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Content.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"
#include "teaser/TeaserAnimationController.h"
#include "teaser/TeaserDialoguePlayer.h"
#include "teaser/TeaserInventoryManager.h"
#include "teaser/TeaserModeAnimations.h"
#include "teaser/TeaserSupport.h"

PL_REGISTER(TeaserModeUIController)

namespace {
constexpr int kTeaserTrayOffset = 2;  // tray index = stock index + 2: chalk and paper come first
// Both are values of the idle counter: 10 brings the yawn, and "above 18" makes 19 the first value
// that knocks.
constexpr int kTeaserYawnAt = 10;
constexpr int kTeaserKnockAfter = 18;
constexpr std::size_t kTeaserKnockLine = 3;
constexpr float kTeaserTimeOut = 60.0f;
}  // namespace

void TeaserModeUIController::Start() {
    soundManager = world().FindObjectOfType<SoundManager>();
    enabledObjectIndex = -1;
    // The lock is static and the time-out leaves it set, so without this a later visit could begin
    // with the tray refused.
    isItemApplying = false;
    // Read once, before the flag is cleared below, so the tutorial and the greeting agree on which
    // visit this is.
    const bool firstVisit = PreferenceManager::GetTeaserModeFirstEntry();
    ShowIfPresent(Tutorial, firstVisit);
    SetState(static_cast<int>(TeaserModeAnimations::SeeingNails));
    PlayLine(firstVisit ? newVisitor : backagain);
    if (firstVisit) PreferenceManager::SetTeaserModeFirstEntry(0);
    // The menu's daily gifts show their first gift popup once they find 1 here.
    if (PreferenceManager::GetFunctionStatus("FirstTimeGiftPopUpShown") == 0)
        PreferenceManager::SetFunctionPerformed("FirstTimeGiftPopUpShown", 1);
    FillQuantities();
    StartCoroutine(IdleCheck());
}

// --- the tray ---------------------------------------------------------------------------------

void TeaserModeUIController::EnableObject(int ObjectIndex) {
    if (isItemApplying) return;
    // Button -2 gives tray index 0 and button 12 gives 14, the last of 15 entries; 13 would give
    // 15 and be refused.
    const int trayIndex = ObjectIndex + kTeaserTrayOffset;
    if (trayIndex < 0 || static_cast<std::size_t>(trayIndex) >= ObjectsToTease.size()) {
        platform::Log::Error("TeaserModeUIController: no prop on the tray at " + std::to_string(trayIndex));
        return;
    }
    const std::string name = teaserInventoryManager ? teaserInventoryManager->GetItemName(trayIndex) : "";
    if (trayIndex == enabledObjectIndex) {
        Constant::LogDesignEvent("TeaserMode:ItemUnSelected:" + name);
    } else {
        const auto at = static_cast<std::size_t>(trayIndex);
        // The sound list may be shorter than the tray or have unset entries; the selection goes on
        // silently then.
        if (at < objectSelectSounds.size() && !objectSelectSounds[at].empty() && soundManager)
            soundManager->PlaySingle(objectSelectSounds[at], 1.0f);
        Constant::LogDesignEvent("TeaserMode:ItemSelected:" + name);
    }
    EnableDisableObjects(ObjectIndex);
}

// Toggles one prop and keeps at most one selected. It doesn't check the lock itself; EnableObject
// does that for the buttons.
void TeaserModeUIController::EnableDisableObjects(int ObjectIndex) {
    const int trayIndex = ObjectIndex + kTeaserTrayOffset;
    if (trayIndex < 0 || static_cast<std::size_t>(trayIndex) >= ObjectsToTease.size()) {
        platform::Log::Error("TeaserModeUIController: no prop on the tray at " + std::to_string(trayIndex));
        return;
    }
    auto mark = [&](int at, bool on) {
        if (at >= 0 && static_cast<std::size_t>(at) < selectedImages.size())
            ShowIfPresent(selectedImages[static_cast<std::size_t>(at)], on);
    };
    // Only the request: enabledObjectIndex keeps the old selection until PlaceObject, so the two
    // can be compared below.
    index = trayIndex;
    if (IsAnyObjectEnabled && enabledObjectIndex == index) {
        mark(index, false);
        IsAnyObjectEnabled = false;
        if (enabledObject) platform::Destroy(enabledObject.get());
        enabledObject.Reset();
        enabledObjectIndex = -1;
        return;
    }
    if (IsAnyObjectEnabled) {
        // The old mark has to go while enabledObjectIndex still names it, since PlaceObject
        // overwrites that index.
        mark(enabledObjectIndex, false);
        if (enabledObject) platform::Destroy(enabledObject.get());
        enabledObject.Reset();
    }
    mark(index, true);
    IsAnyObjectEnabled = true;
    PlaceObject();
}

void TeaserModeUIController::PlaceObject() {
    // Recorded before the template is loaded, so a second press on the same button still deselects
    // when no prop could be made.
    enabledObjectIndex = index;
    isItemApplying = false;
    if (index < 0 || static_cast<std::size_t>(index) >= ObjectsToTease.size()) return;
    const TemplateRef& prop = ObjectsToTease[static_cast<std::size_t>(index)];
    const platform::Template* t = world().content().LoadTemplate(prop.path);
    if (!t) {
        platform::Log::Error("TeaserModeUIController: no prop template \"" + prop.path + "\"");
        return;
    }
    // At the placing point, with the template's own rotation.
    const Vector3 at = PositionOfObjectToEnable ? PositionOfObjectToEnable->position() : transform().position();
    enabledObject = world().Instantiate(*t, nullptr, &at, nullptr);
}

void TeaserModeUIController::RemovePlacedObject() {
    // Released ahead of the early return, so the lock opens even when nothing is selected.
    isItemApplying = false;
    if (enabledObjectIndex < 0) return;  // nothing selected any more
    // Hands the toggle the selected prop's own button index: tray index 4 goes in as 2, becomes 4
    // again and matches enabledObjectIndex, which deselects it while IsAnyObjectEnabled is set.
    EnableDisableObjects(enabledObjectIndex - kTeaserTrayOffset);
}

void TeaserModeUIController::ResetValues() {
    IsAnyObjectEnabled = false;
    isItemApplying = false;
}

// Reads no counts: it hides each label and shows the mark at the same position, accepting unset
// labels and a shorter list of marks.
void TeaserModeUIController::FillQuantities() {
    for (std::size_t i = 0; i < Quantity.size(); ++i) {
        if (Quantity[i]) Quantity[i]->gameObject().SetActive(false);
        if (i < infiniteQuantitiesImg.size()) ShowIfPresent(infiniteQuantitiesImg[i], true);
    }
    ShowIfPresent(storeBtn, false);
}

// --- idle, time-out -----------------------------------------------------------------------------

bool TeaserModeUIController::WheelShown() const {
    return fortuneWheel && fortuneWheel->fortuneWheelPopup && fortuneWheel->fortuneWheelPopup->activeSelf();
}

// Checks once a second and then adds 1. From 0, the yawn comes at 10 and the knock at 19, so an
// undisturbed round takes 20 checks. The counter also runs under the lock: a 10 passed while
// locked skips that yawn, and a value above 18 knocks at the first check after the release. A
// start at -30 puts the yawn 40 counts away.
Routine TeaserModeUIController::IdleCheck() {
    for (;;) {
        co_await WaitForSeconds{1.0f};
        // This also skips the increment at the end of the loop.
        if (WheelShown()) continue;
        if (timeForCheckNoInput == kTeaserYawnAt && !isItemApplying) {
            if (yawnDialogues.size() >= 2) {
                // Leaves out the last entry, so 0 to 2 of four can be drawn. PickRandom returns a
                // pointer into this copy, which must therefore live until PlayLine has run.
                const std::vector<AudioClip> yawns(yawnDialogues.begin(), yawnDialogues.end() - 1);
                if (const AudioClip* line = teaser_support::PickRandom(yawns)) PlayLine(*line);
            }
            SetState(static_cast<int>(TeaserModeAnimations::Yawn));
        } else if (timeForCheckNoInput > kTeaserKnockAfter && !isItemApplying) {
            // The increment below turns this into 0, the start of the next round.
            timeForCheckNoInput = -1;
            if (yawnDialogues.size() > kTeaserKnockLine) PlayLine(yawnDialogues[kTeaserKnockLine]);
            SetState(static_cast<int>(TeaserModeAnimations::Knock));
        }
        ++timeForCheckNoInput;
    }
}

void TeaserModeUIController::StartTimeOutRoutine() { StartCoroutine(TimeOut()); }

Routine TeaserModeUIController::TimeOut() {
    Logger::Log("CheckingTime");
    co_await WaitForSeconds{kTeaserTimeOut};
    // Locked before the line plays, so the idle loop can't start a yawn or knock over it.
    isItemApplying = true;
    ShowIfPresent(StorePanel, false);
    Logger::Log("TimeOver");
    PlayLine(timeIsOver);
    SetState(static_cast<int>(TeaserModeAnimations::YourTimeIsOver));
    ShowIfPresent(timeOverPopup, true);
}

// Locks and shows the popup as TimeOut does, but at once and without the line or animation.
void TeaserModeUIController::ShowTimeOverPopup() {
    isItemApplying = true;
    ShowIfPresent(timeOverPopup, true);
}

void TeaserModeUIController::GoIntoGameplay() {
    ShowIfPresent(WaitingBG, true);
    ShowIfPresent(timeOverPopup, false);
    // A first play ends at the story board with no scene loaded here; clearing the flag sends
    // later calls on to the loading scene.
    if (PreferenceManager::GetIsGamePlayedFirstTime()) {
        ShowIfPresent(storyBoard, true);
        PreferenceManager::SetIsGamePlayedFirstTime(0);
        return;
    }
    Logger::Log("Scene is Loading Now.");
    Constant::CurrLevel = PreferenceManager::getLevelLockingIndexEP(Constant::currentEpisode);
    SceneManager::LoadScene("LoadingScene");
}

// --- the way back -------------------------------------------------------------------------------

void TeaserModeUIController::ShowGoBackPopup() {
    Time::SetTimeScale(0);
    ShowIfPresent(goBackConfirmationpopup, true);
}

void TeaserModeUIController::HideGoBackPopup() {
    Time::SetTimeScale(1);
    ButtonSound();
    ShowIfPresent(goBackConfirmationpopup, false);
}

void TeaserModeUIController::ReturnToMainMenu() {
    // ShowGoBackPopup stopped time, so it must run again before the scene is left.
    Time::SetTimeScale(1);
    ShowIfPresent(goBackConfirmationpopup, false);
    Constant::LogDesignEvent("TeaserMode:BackToMainMenu");
    ShowIfPresent(Neighbour, false);
    ShowIfPresent(WaitingBG, true);
    SceneManager::LoadSceneAsync(Constant::SCENE::MAIN_MENU);
}

void TeaserModeUIController::ButtonSound() {
    if (soundManager) soundManager->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}

// --- shared -------------------------------------------------------------------------------------

void TeaserModeUIController::PlayLine(const AudioClip& clip) {
    if (TeaserDialoguePlayer* player = TeaserDialoguePlayer::Instance()) player->PlayDialogue(clip, false);
}

// Taking an int lets the header do without the animation enum; callers cast to it and the cast is
// undone here.
void TeaserModeUIController::SetState(int state) {
    if (teaserAnimationController) teaserAnimationController->PlaySpecificAnimation(static_cast<TeaserModeAnimations>(state));
}

// Start clears only the lock; this puts the idle counter back to 0 as well.
void TeaserModeUIController::ResetStatics() {
    isItemApplying = false;
    timeForCheckNoInput = 0;
}
