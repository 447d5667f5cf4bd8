#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Text;
}
class MultiplayerUIController;
class GameManagerMultiplayer;

/// The matchmaking popup: a seconds counter with rotating hint lines while the search runs, the
/// match against the bot when nobody comes within 30 s, the entry fee when a match is found and
/// the versus intro that leads to the objective popup.
class ConnectingPopupTextHandling : public Behaviour {
    PL_COMPONENT(ConnectingPopupTextHandling, Behaviour)
    PL_FIELDS(MessageText, texts, mtimerText, startingTimerText, mTimer, multiplayerUIController, title, myImage,
              OtherImage, myImageSpinner, otherImageSpinner, startingInText, StartingCounter, YouText, OtherText,
              middleCounter, VSText, loadingTextPlayer, LoadingTextOpponent, NoMatchFindSprite, RetryPaneltitle,
              theifSprite, neighbourSprite, currentTitleSprite, myImageReferencePosition, otherImageReferencePosition,
              i, mGameManagerMultiplayer, RetryPanel)
    PL_METHODS(StartConnecting, MatchFound, RetryBtnPressed, CancelBtnPressed, InternetNotAvailable)

    /// The rotating hint line.
    Ref<platform::Text> MessageText;
    /// The hint lines, one every 3 s of the search; the last one stays.
    std::vector<std::string> texts;
    /// Seconds waited.
    Ref<platform::Text> mtimerText;
    /// The versus count.
    Ref<platform::Text> startingTimerText;
    /// Seconds waited in this search.
    int mTimer = 0;
    Ref<MultiplayerUIController> multiplayerUIController;
    /// The popup title, an object with an image.
    Ref<GameObject> title;
    /// The two portraits, each with an image and an ImageAnimation.
    Ref<GameObject> myImage, OtherImage;
    /// Searching spinners, hidden at the intro.
    Ref<GameObject> myImageSpinner, otherImageSpinner;
    /// Versus texts, shown at the intro.
    Ref<GameObject> startingInText, StartingCounter, YouText, OtherText;
    /// The search counter, hidden at the intro.
    Ref<GameObject> middleCounter;
    /// The versus mark.
    Ref<GameObject> VSText;
    /// Searching texts, hidden at the intro.
    Ref<GameObject> loadingTextPlayer, LoadingTextOpponent;
    /// Not used.
    platform::Sprite NoMatchFindSprite, RetryPaneltitle;
    /// Portraits of the two roles.
    platform::Sprite theifSprite, neighbourSprite;
    /// The title image set when a search starts.
    platform::Sprite currentTitleSprite;
    /// Where the portraits jump at the intro.
    Ref<Transform> myImageReferencePosition, otherImageReferencePosition;
    /// Index of the next hint line.
    int i = 0;
    Ref<GameManagerMultiplayer> mGameManagerMultiplayer;
    /// Hidden when a search starts.
    Ref<GameObject> RetryPanel;

    /// Starts a new search display: title, counters and the search ticker.
    void StartConnecting();
    /// An opponent or the bot was found: stops the ticker, charges the entry fee and plays the
    /// versus intro. Short of the fee nothing is played: the match screens' coins popup shows and
    /// the room is left.
    void MatchFound();
    void RetryBtnPressed();
    /// Leaves the room and the connection, and goes back to the menu.
    void CancelBtnPressed();
    /// The no-internet popup's OK: leaves the room and the connection, and goes back to the menu.
    void InternetNotAvailable();

    void OnEnable() override;

private:
    Routine TimerForConnectingPopUp();
    Routine VersusIntro();
    RoutineHandle ticker_;
    RoutineHandle intro_;
    platform::TweenHandle vsTween_;
};
