#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "platform/ui/Sprite.h"

class AssetBundleManager;
class MediationHandler;
class StockInventoyMenu;
class StoreScript;
namespace platform {
class Button;
class Image;
class ScrollRect;
class Text;
class World;
}  // namespace platform

/// The controller of the "Menu" scene: the front screen, the first-play story and character
/// choice, the road from the chapter screen into a level, the teaser and online-match entries,
/// free coins, the settings and privacy popups and the back key. Other menu components find it
/// in the scene; it keeps no static instance.
class MainMenu : public Behaviour {
    PL_COMPONENT(MainMenu, Behaviour)
    PL_FIELDS(multiplayerBtn, multiplayerBtnSprite, multiplayerBtnSpritePressed, playerSelection, selectionSprite,
              selectionSpritePressed, chap2Btn, chap3Btn, chap0Btn, chap2Name, chap3Name, chap0Name, chapterScroller,
              mainCanvas, playerSelectionCanvas, playerSelectionUpperStrip, levelScreen, MenuFrontScreen, waitingBG,
              settingPopUp, storePopUp, VideoNotAvailablePopUp, PrivacyPolicyConfirmationPopUp, RadConfirmationPopUp,
              ObjectiveScreen, gameClosePanel, CoinsValueInLevelSelection, CoinsValueInMenu, StarValueInLevelSelection,
              StarValueInMenu, BuyCoinsPanel, FreeMultiplayerPopup, store, LevelScreenEP1, LevelScreenEP2, LevelScreenEP3,
              LevelScreenEP0, DwnObj, teaserModeBtn, itemsStoreCanvas, freePlay_Up, freePlay_P, progressBar, CurrIndex,
              CoinsForMultiplayer, isInternetAvailable, ErrorPanel, MultiplayerLockedSprite, MultiplayerUnlockEffects,
              MultiplayerAlreadyPressed, StoryBoard, stockInventoryMenu, vsyncButton, errorText, connectivityProbePage,
              privacyPolicyPage, assetBundleManager)
    PL_METHODS(updateCoinsValue, CheckMultiplayerUnlocked, Episode1Tap, PlayerSelectionPressed, OnPlayButtonPressed,
               ShowLevelScreen, EpisodeIndexRegister, BtnPressed, GameplayAfterStoryBoard, LevelBackBtnPressed,
               OnBackBtnPress, TeaserModeButtonPressed, MultiPlayerButtonPressed, EnableRadShowConfirmationPopUp,
               GetFreeCoins, OnShowRewardedVideo, UpdateCoins, StoreBtn, StorePopUp, ClosesStoreButton,
               OnSettingButtonPressed, ToggleVSync, PrivacyPolicyButtonPressed, PrivacyPolicyConfirmation,
               PrivacyPolicyDecline, RateUsButtonPressed, NotEnoughCoinsCancelPressed, ShowDownloadingPanel,
               ButtonSound, CloseGame, CallForReview, LeaderBoardButtonPressed)

    /// The online-match button and its looks by character (0 the boy, 1 the girl).
    Ref<platform::Button> multiplayerBtn;
    std::vector<platform::Sprite> multiplayerBtnSprite, multiplayerBtnSpritePressed;
    /// The button that opens the character choice and its looks by character.
    Ref<platform::Button> playerSelection;
    std::vector<platform::Sprite> selectionSprite, selectionSpritePressed;
    /// Chapter header buttons and titles of episodes 2, 3 and 0 on the chapter screen.
    Ref<platform::Button> chap2Btn, chap3Btn, chap0Btn;
    Ref<GameObject> chap2Name, chap3Name, chap0Name;
    /// The chapter screen's horizontal scroll view; the chapters move its content.
    Ref<platform::ScrollRect> chapterScroller;
    /// The menu canvas, the character-choice canvas and its top strip.
    Ref<GameObject> mainCanvas, playerSelectionCanvas, playerSelectionUpperStrip;
    /// The mode screen between the front screen and the chapter screen.
    Ref<GameObject> levelScreen;
    Ref<GameObject> MenuFrontScreen;
    /// Full-screen waiting overlay while a scene loads.
    Ref<GameObject> waitingBG;
    Ref<GameObject> settingPopUp, storePopUp, VideoNotAvailablePopUp, PrivacyPolicyConfirmationPopUp,
        RadConfirmationPopUp;
    /// Shown while "LoadingScene" loads.
    Ref<GameObject> ObjectiveScreen;
    /// The quit confirmation.
    Ref<GameObject> gameClosePanel;
    /// Coin and star balances on the chapter screen and on the front screen; each may be absent.
    Ref<platform::Text> CoinsValueInLevelSelection, CoinsValueInMenu, StarValueInLevelSelection, StarValueInMenu;
    /// The coin store's not-enough-coins panel.
    Ref<GameObject> BuyCoinsPanel;
    /// The online match's free-entry popup.
    Ref<GameObject> FreeMultiplayerPopup;
    /// The coin store; its onStorePurchase refreshes the balances while the menu is enabled.
    Ref<StoreScript> store;
    /// Level screens by episode; LevelScreenEP1 is the chapter screen that holds every chapter.
    Ref<GameObject> LevelScreenEP1, LevelScreenEP2, LevelScreenEP3, LevelScreenEP0;
    /// The download panel of episode 3.
    Ref<GameObject> DwnObj;
    /// The teaser-mode button (a button and an image) and its normal and pressed looks.
    Ref<GameObject> teaserModeBtn;
    /// The item-stock store canvas.
    Ref<GameObject> itemsStoreCanvas;
    platform::Sprite freePlay_Up, freePlay_P;
    /// The download panel's bar.
    Ref<platform::Image> progressBar;
    /// The highest level pressed during this visit of the menu.
    int CurrIndex = 0;
    /// Coin pictures popping up in the online-match fee animation; the parent of the first carries the coin sound.
    std::vector<Ref<GameObject>> CoinsForMultiplayer;
    /// The result of the last connectivity probe.
    bool isInternetAvailable = false;
    /// The error panel that shows errorText.
    Ref<GameObject> ErrorPanel;
    /// The lock on the online-match button, and the highlight shown once when the match opens.
    Ref<GameObject> MultiplayerLockedSprite, MultiplayerUnlockEffects;
    /// An online-match entry is in progress: further presses are ignored.
    bool MultiplayerAlreadyPressed = false;
    /// The story pages shown on the very first play.
    Ref<GameObject> StoryBoard;
    /// The ad interface, found when the menu starts.
    Ref<MediationHandler> mediationHandler;
    /// The scene bundle loader; the menu never calls it.
    Ref<AssetBundleManager> assetBundleManager;
    /// Read by the scene bundle loader; nothing here sets it.
    inline static bool isEpisode4Ready = false;
    /// The menu's item-stock grid; the store refreshes it through this field.
    Ref<StockInventoyMenu> stockInventoryMenu;
    /// The vertical-sync toggle of the settings popup.
    Ref<platform::Button> vsyncButton;
    /// The error panel's text.
    Ref<platform::Text> errorText;
    /// The public page the connectivity probe asks for.
    std::string connectivityProbePage = "https://www.example.com/";
    /// The privacy-policy page the confirmation opens.
    std::string privacyPolicyPage = "https://www.pranklore.com/privacy";

    /// The text of the error panel; setting it also writes errorText.
    const std::string& errorMessage() const { return _errorMessage; }
    void SetErrorMessage(std::string message);

    /// Rewrites the four balance texts: coins from the cached balance, stars from the store.
    void updateCoinsValue();
    /// Hides the lock once the online match is unlocked, and shows its highlight the first time.
    void CheckMultiplayerUnlocked();
    /// The career button: the story on the very first play, else the chapter screen.
    void Episode1Tap();
    /// Opens the character choice.
    void PlayerSelectionPressed();
    /// Single play; opens the mode screen.
    void OnPlayButtonPressed();
    /// Shows the level screen of episode Constant::CurrEP and hides the mode screen.
    void ShowLevelScreen();
    /// The episode of the tiles pressed next; kept as "LastEpPlayed" (episode 0 as 4).
    void EpisodeIndexRegister(int index);
    /// A level tile: starts level `index` (from 1) of Constant::currentEpisode through the
    /// loading screen, unless it is above the episode's unlocked level.
    void BtnPressed(int index);
    /// The end of the story: the first play goes straight into level 1 of episode 1.
    void GameplayAfterStoryBoard();
    void LevelBackBtnPressed();
    /// The chapter screen's back button: back to the mode screen.
    void OnBackBtnPress();
    /// Loads the teaser scene (free to enter).
    void TeaserModeButtonPressed();
    /// The online match: free tutorial matches, else the 50-coin entry checked here and charged when a match is found.
    void MultiPlayerButtonPressed();
    /// Free coins: the confirmation when a video is ready, else the no-video popup.
    void EnableRadShowConfirmationPopUp();
    void GetFreeCoins();
    void OnShowRewardedVideo();
    /// The reward of a free-coins video: 50 coins.
    void UpdateCoins();
    /// What the free coins' video stores: its coins, with its events, and the free coins' mark.
    static void PayFreeCoins();
    /// True (and the player told so) while the online match's entry or a scene's load (the
    /// teaser, a level's loading screen) is under way: a video whose reward its screen pays (the
    /// wheel's spin, the next day's gift, the store's freebies, a level's unlock) would end after
    /// the next scene had replaced that screen.
    static bool RefusesMenuVideo(platform::World& world);
    void StoreBtn();
    void StorePopUp();
    void ClosesStoreButton();
    void OnSettingButtonPressed();
    /// Vertical sync between 1 and 0; the button shows green while it is on.
    void ToggleVSync();
    void PrivacyPolicyButtonPressed();
    void PrivacyPolicyConfirmation();
    void PrivacyPolicyDecline();
    /// Opens the game's page in the platform store.
    void RateUsButtonPressed();
    void NotEnoughCoinsCancelPressed();
    /// The episode-3 download panel and its bar.
    void ShowDownloadingPanel();
    void ButtonSound();
    /// The quit confirmation's Yes: the application closes (a Yes that did nothing kept the
    /// player in the confirmation).
    void CloseGame();
    void CallForReview() {}
    void LeaderBoardButtonPressed() {}
    /// True once a whole day has passed since midnight of the date stored under "DateTime".
    bool CheckFreeAvailability() const;
    /// A scene the menu asked for is missing: the request is logged and the menu stays usable.
    void StayOnMenu(const std::string& scene);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The back key: one action per press.
    void Update() override;

private:
    Routine CheckTeaserModeEntryMethod();
    Routine StartDummyLoading();
    Routine CoinsDeduction(std::string mode);
    Routine checkInternetConnection(bool secondProbe);
    void InternetConnectionDoubleCheck();
    void ColourVSyncButton();
    void ApplyCharacterLooks();
    std::string _errorMessage;
    RoutineHandle teaserButtonRoutine_, dummyLoadingRoutine_, feeRoutine_;
    /// This menu's listener on store.onStorePurchase while enabled; 0 when none.
    platform::ListenerId storePurchaseListener_ = 0;
    Ref<StoreScript> listenedStore_;
};
