#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class FortuneWheel;
class SoundManager;
class TeaserAnimationController;
class TeaserInventoryManager;
namespace platform {
class Text;
}

/// Runs the teaser scene: the greeting and first-visit tutorial, the prop tray (a selected prop
/// is made in front of the camera), the input lock and idle counter every teaser component
/// shares, the idle yawns and knocks, the 60-s time-out and the way back to the menu.
class TeaserModeUIController : public Behaviour {
    PL_COMPONENT(TeaserModeUIController, Behaviour)
    PL_FIELDS(teaserInventoryManager, teaserAnimationController, fortuneWheel, ObjectsToTease, selectedImages,
              infiniteQuantitiesImg, objectSelectSounds, yawnDialogues, Quantity, WaitingBG, Neighbour, StorePanel,
              storyBoard, timeOverPopup, Tutorial, goBackConfirmationpopup, storeBtn, PositionOfObjectToEnable,
              newVisitor, backagain, timeIsOver)
    PL_METHODS(EnableObject, EnableDisableObjects, PlaceObject, RemovePlacedObject, ResetValues, FillQuantities,
               StartTimeOutRoutine, ShowTimeOverPopup, GoIntoGameplay, ShowGoBackPopup, HideGoBackPopup,
               ReturnToMainMenu, ButtonSound)

    Ref<TeaserInventoryManager> teaserInventoryManager;
    Ref<TeaserAnimationController> teaserAnimationController;
    /// Only its popup is read: the idle counter stands still while it shows.
    Ref<FortuneWheel> fortuneWheel;
    /// The prop made when a tray button is selected, by tray index (0 chalk, 1 paper, then the
    /// stock props). [Limit: 15 entries]
    std::vector<TemplateRef> ObjectsToTease;
    /// The selection mark of each tray button, by tray index.
    std::vector<Ref<GameObject>> selectedImages;
    /// The unlimited mark shown instead of each count label.
    std::vector<Ref<GameObject>> infiniteQuantitiesImg;
    /// Played on selection where set, by tray index.
    std::vector<AudioClip> objectSelectSounds;
    /// Entries 0 up to the second-to-last are yawns; entry 3 is the knock. [Limit: 4 entries]
    std::vector<AudioClip> yawnDialogues;
    /// The tray's count labels, by stock index.
    std::vector<Ref<platform::Text>> Quantity;
    /// The prop instance currently selected, or none.
    Ref<GameObject> enabledObject;
    /// The cover shown while the scene is left.
    Ref<GameObject> WaitingBG;
    /// The teacher.
    Ref<GameObject> Neighbour;
    /// The prop store panel; it stays hidden.
    Ref<GameObject> StorePanel;
    /// Shown instead of a level when the game has never been played.
    Ref<GameObject> storyBoard;
    Ref<GameObject> timeOverPopup;
    /// The first-visit tutorial overlay.
    Ref<GameObject> Tutorial;
    Ref<GameObject> goBackConfirmationpopup;
    /// Hidden at start.
    Ref<GameObject> storeBtn;
    /// Tray index of the selection, -1 for none.
    int enabledObjectIndex = -1;
    bool IsAnyObjectEnabled = false;
    /// The input lock: while set, taps on the teacher and tray buttons are refused.
    inline static bool isItemApplying = false;
    /// Where a selected prop is made.
    Ref<Transform> PositionOfObjectToEnable;
    /// The tray index being selected.
    int index = 0;
    /// Greeting of a first visit, of a later one, and the time-out line.
    AudioClip newVisitor, backagain, timeIsOver;
    /// Found in the scene at start.
    Ref<SoundManager> soundManager;
    /// Seconds of no input; taps reset it to 0, props set it below 0 while they play.
    inline static int timeForCheckNoInput = 0;

    void Start() override;

    /// A tray button: `ObjectIndex` is the tray index less 2 (-2 chalk ... 12 revolving chair).
    void EnableObject(int ObjectIndex);
    /// Selects that prop, or deselects it when it is the selected one.
    void EnableDisableObjects(int ObjectIndex);
    /// Makes the prop of `index` in front of the camera.
    void PlaceObject();
    /// A prop has played: releases the lock and clears the selection.
    void RemovePlacedObject();
    /// Clears the selection flag and the lock (after a fall or a high foot hit).
    void ResetValues();
    /// Refreshes the tray: every prop shows the unlimited mark.
    void FillQuantities();
    /// Starts the 60-s time-out.
    void StartTimeOutRoutine();
    void ShowTimeOverPopup();
    /// The time-out popup's play button: the story board on a first play, else the loading screen.
    void GoIntoGameplay();
    /// The back button: freezes the scene and asks to confirm.
    void ShowGoBackPopup();
    void HideGoBackPopup();
    /// The confirmation's yes button: back to the menu.
    void ReturnToMainMenu();
    void ButtonSound();

    /// Back to what a fresh application start has.
    static void ResetStatics();

private:
    Routine IdleCheck();
    Routine TimeOut();
    void PlayLine(const AudioClip& clip);
    void SetState(int state);
    bool WheelShown() const;
};
