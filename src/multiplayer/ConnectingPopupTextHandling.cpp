#include "multiplayer/ConnectingPopupTextHandling.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "menus/MatchEntryFee.h"
#include "menus/uianim/ImageAnimation.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MatchScreenSupport.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

PL_REGISTER(ConnectingPopupTextHandling)

namespace {

// Seconds of search before the match against the bot.
constexpr int kConnectingSearchSeconds = 30;
// A new hint line every this many seconds.
constexpr int kConnectingHintEvery = 3;
constexpr int kConnectingVersusCount = 5;

void ConnectingPopupSetSprite(const Ref<GameObject>& object, const platform::Sprite& sprite) {
    if (!object) return;
    if (auto* image = object->GetComponent<platform::Image>()) image->sprite = sprite;
}

void ConnectingPopupJumpTo(const Ref<GameObject>& portrait, const Ref<Transform>& reference) {
    if (!portrait) return;
    if (reference) portrait->transform().SetPosition(reference->position());
    if (auto* animation = portrait->GetComponent<ImageAnimation>()) animation->SetEnabled(true);
}

}  // namespace

void ConnectingPopupTextHandling::OnEnable() { StartConnecting(); }

void ConnectingPopupTextHandling::StartConnecting() {
    CentralVariables::Tutorial_Step = CentralVariables::MP_TS::ReachRoom;
    ConnectingPopupSetSprite(title, currentTitleSprite);
    ShowIfPresent(RetryPanel, false);
    i = 0;
    mTimer = 0;
    // A retry starts the count over rather than running a second one beside it.
    StopCoroutine(ticker_);
    ticker_ = StartCoroutine(TimerForConnectingPopUp());
}

Routine ConnectingPopupTextHandling::TimerForConnectingPopUp() {
    while (mTimer < kConnectingSearchSeconds) {
        if (mTimer % kConnectingHintEvery == 0 && i >= 0 && i < static_cast<int>(texts.size())) {
            matchscreens::SetText(MessageText, texts[static_cast<std::size_t>(i)]);
            ++i;
        }
        co_await WaitForSeconds{1.0f};
        ++mTimer;
        matchscreens::SetText(mtimerText, mTimer);
    }
    Ref<PhotonConnectionManager> connection = PhotonConnectionManager::instance;
    if (connection) connection->InternetConnectionDoubleCheck();
    co_await WaitForSeconds{1.0f};
    if (connection && connection->isInternetAvailable) {
        Constant::LogDesignEvent("Multiplayer:Connect:MatchNotFound");
        connection->CloseRoom();
        if (mGameManagerMultiplayer) mGameManagerMultiplayer->StartGame(true);
    } else if (multiplayerUIController) {
        ShowIfPresent(multiplayerUIController->InternetNotAvailablePopup, true);
    }
}

void ConnectingPopupTextHandling::MatchFound() {
    StopCoroutine(ticker_);
    Constant::LogDesignEvent("Multiplayer:MatchFound:" + std::string(platform::EnumName(CentralVariables::GAME_MODE)));
    if (!MatchEntryFee::Charge()) {
        // Short of the fee: no match is played for free. The coins popup shows, the room is
        // left, and the popup's Cancel leads back to the menu.
        if (multiplayerUIController) ShowIfPresent(multiplayerUIController->NotEnoughCoins, true);
        if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get())
            connection->DisableConnection();
        return;
    }
    StopCoroutine(intro_);
    intro_ = StartCoroutine(VersusIntro());
}

Routine ConnectingPopupTextHandling::VersusIntro() {
    ShowIfPresent(loadingTextPlayer, false);
    ShowIfPresent(LoadingTextOpponent, false);
    ShowIfPresent(myImageSpinner, false);
    ShowIfPresent(otherImageSpinner, false);
    ShowIfPresent(middleCounter, false);
    ConnectingPopupJumpTo(myImage, myImageReferencePosition);
    ConnectingPopupJumpTo(OtherImage, otherImageReferencePosition);
    ShowIfPresent(startingInText, true);
    ShowIfPresent(StartingCounter, true);
    ShowIfPresent(YouText, true);
    ShowIfPresent(OtherText, true);
    const bool thief = CentralVariables::GAME_MODE == CentralVariables::MP_MODE::Theif;
    ConnectingPopupSetSprite(myImage, thief ? theifSprite : neighbourSprite);
    ConnectingPopupSetSprite(OtherImage, thief ? neighbourSprite : theifSprite);
    if (VSText) {
        VSText->transform().SetLocalScale({2.5f, 2.5f, 1.0f});
        VSText->SetActive(true);
    }
    co_await WaitForSeconds{0.5f};
    if (VSText)
        vsTween_ = platform::Tween::ScaleTo(VSText->transform(), {1.0f, 1.0f, 1.0f}, 0.8f).SetEase(platform::Ease::OutBounce);
    int count = kConnectingVersusCount;
    while (count > 0) {
        co_await WaitForSeconds{1.0f};
        --count;
        matchscreens::SetText(startingTimerText, count);
    }
    if (multiplayerUIController) multiplayerUIController->ShowGameModePopup();
}

void ConnectingPopupTextHandling::RetryBtnPressed() {
    Constant::LogDesignEvent("Multiplayer:Connect:Retry");
    if (multiplayerUIController) multiplayerUIController->Connect();
    StartConnecting();
}

void ConnectingPopupTextHandling::CancelBtnPressed() {
    Constant::LogDesignEvent("Multiplayer:Connect:Cancel");
    // The room is left with the connection, as Home leaves it: kept, it would take in the next
    // searcher to play alone, send this player the match's calls in the menu, and leave an
    // opponent met in the versus intro waiting for a match nobody plays.
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->DisableConnection();
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
}

void ConnectingPopupTextHandling::InternetNotAvailable() {
    Constant::LogDesignEvent("Multiplayer:Connect:InternetNotAvailable:Ok");
    // The probe failed, yet the room may still be open: it goes with the connection, as on Cancel.
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->DisableConnection();
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
}
