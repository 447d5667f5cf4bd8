/*
 * Drives the main menu by showing and hiding panels and by passing the player's choice on to the
 * next scene. Awake picks the first screen, Start prepares ads and balances, and OnEnable and
 * OnDisable pair the store listener with its removal. Level taps end in BtnPressed, which checks
 * the lock before loading. An online entry spans several frames: MultiplayerAlreadyPressed is
 * raised, routines probe the connection and count the fee down on screen, and the flag drops again
 * if the entry fails. Balances live in PreferenceManager; the texts are only copies that
 * updateCoinsValue repaints.
 */
#include "menus/MainMenu.h"

#include <string>

#include "game_core/hud/Toast.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/CharacterChoice.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/StoreMenu.h"
#include "menus/store/StoreScript.h"
#include "menus/wheel/FortuneWheel.h"
#include "platform/Engine.h"
#include "platform/core/QualitySettings.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/WebProbe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/inventory/StockInventoyMenu.h"
#include "services/AssetBundleManager.h"
#include "services/MediationHandler.h"

PL_REGISTER(MainMenu)

namespace {
// Tests the whole parent chain: a panel switched on under a hidden canvas counts as not shown.
bool MainMenuShown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

void SetText(const Ref<platform::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

/// The look of a button for the chosen character: its image's sprite and its pressed sprite.
void ApplyLook(const Ref<platform::Button>& button, const std::vector<platform::Sprite>& normal,
               const std::vector<platform::Sprite>& pressed, int character) {
    if (!button) return;
    const std::size_t at = static_cast<std::size_t>(character);
    // The two lists are checked separately, so a list too short for the character leaves that part
    // of the button's look as it was.
    if (at < normal.size())
        if (platform::Image* image = button->image()) image->sprite = normal[at];
    if (at < pressed.size()) button->spriteState.pressedSprite = pressed[at];
}

}  // namespace

void MainMenu::SetErrorMessage(std::string message) {
    _errorMessage = std::move(message);
    if (errorText) errorText->text = _errorMessage;
}

// --- lifecycle ----------------------------------------------------------------------------

void MainMenu::Awake() {
    // A first game opens the story board and skips the character choice. Otherwise the choice
    // opens by itself once, because PlayerSelectionPressed sets the status to 1.
    if (PreferenceManager::GetIsGamePlayedFirstTime()) {
        ShowIfPresent(StoryBoard, true);
        Constant::currentEpisode = Constant::totalEpisodes;
    } else if (PreferenceManager::FirstTimeMenuStatus() == 0) {
        PlayerSelectionPressed();
    }
}

void MainMenu::Start() {
    mediationHandler = world().FindObjectOfType<MediationHandler>();
    platform::Resources::UnloadUnusedAssets();
    // Copies the single level lock into episode 1's own lock one time. Without the flag, each
    // start of the menu would write the old value over newer progress.
    if (PreferenceManager::getIsOldValuesCopy() == 0) {
        PreferenceManager::setLevelLockingIndexEP(1, PreferenceManager::getLevelLockingIndex());
        PreferenceManager::setIsOldValuesCopy(1);
    }
    // Asks for a video early, since the buttons that offer one only test whether it is ready and
    // do not wait for it.
    if (mediationHandler && !mediationHandler->IsRewardedAdReady()) mediationHandler->LoadRewardedVideo();
    ColourVSyncButton();
    if (mediationHandler) mediationHandler->CloseCrossPromotion();
    Constant::LogDesignEvent("MainMenu");
    updateCoinsValue();
    // The menu starts in single-player mode; checkInternetConnection switches to multi just before
    // it loads the match.
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    teaserButtonRoutine_ = StartCoroutine(CheckTeaserModeEntryMethod());
}

void MainMenu::OnEnable() {
    // A flag left over from an entry that was under way when the menu was disabled would block the
    // multiplayer button and keep RefusesMenuVideo refusing.
    MultiplayerAlreadyPressed = false;
    // A non-zero handle means already subscribed. The store subscribed to is remembered apart from
    // the store field, so OnDisable removes the listener from the same object even if the field
    // has changed.
    if (store && !storePurchaseListener_) {
        listenedStore_ = store;
        storePurchaseListener_ = store->onStorePurchase.AddListener([self = Ref<MainMenu>(this)] {
            if (self) self->updateCoinsValue();
        });
    }
    CheckMultiplayerUnlocked();
    ApplyCharacterLooks();
}

void MainMenu::OnDisable() {
    if (storePurchaseListener_ && listenedStore_) listenedStore_->onStorePurchase.RemoveListener(storePurchaseListener_);
    // Clearing the handle lets the next OnEnable subscribe again; otherwise purchases would no
    // longer refresh the balances.
    storePurchaseListener_ = 0;
    listenedStore_.Reset();
    if (teaserButtonRoutine_) StopCoroutine(teaserButtonRoutine_);
    if (dummyLoadingRoutine_) StopCoroutine(dummyLoadingRoutine_);
    // The scene that replaces the menu unloads it; there is nothing else to unload.
}

void MainMenu::ApplyCharacterLooks() {
    const int character = CharacterChoice::Stored();
    ApplyLook(playerSelection, selectionSprite, selectionSpritePressed, character);
    ApplyLook(multiplayerBtn, multiplayerBtnSprite, multiplayerBtnSpritePressed, character);
}

void MainMenu::Update() {
    using platform::Input;
    using platform::KeyCode;
    // Only looks at the key here. The press is consumed further down, once it is certain that none
    // of the self-closing screens is open and the menu will act on it.
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // The character choice, the store panel and the fortune wheel close themselves on the back
    // key; one press does one thing, so the menu leaves it to them while they are shown.
    if (MainMenuShown(playerSelectionCanvas)) return;
    if (const FortuneWheel* wheel = world().FindObjectOfType<FortuneWheel>(); wheel && MainMenuShown(wheel->fortuneWheelPopup))
        return;
    const StoreMenu* store = StoreMenu::Instance.get();
    const bool storeShown = store && MainMenuShown(store->storeTabsMenu);
    if (storeShown || !Input::ConsumeKeyDown(KeyCode::Escape)) return;
    // The first panel found open is the only one closed, so the order decides which goes first.
    // With none open the quit panel appears, and a further press closes it again.
    if (MainMenuShown(LevelScreenEP1)) {
        ShowIfPresent(MenuFrontScreen, true);
        ShowIfPresent(LevelScreenEP1, false);
    } else if (MainMenuShown(itemsStoreCanvas)) {
        ShowIfPresent(itemsStoreCanvas, false);
    } else if (MainMenuShown(settingPopUp)) {
        ShowIfPresent(settingPopUp, false);
    } else if (MainMenuShown(gameClosePanel)) {
        ShowIfPresent(gameClosePanel, false);
    } else {
        ShowIfPresent(gameClosePanel, true);
    }
}

// --- balances and looks ---------------------------------------------------------------------

void MainMenu::updateCoinsValue() {
    const int stars = PreferenceManager::CurrentStarsBalance();
    SetText(CoinsValueInLevelSelection, PreferenceManager::currentBalance);
    SetText(CoinsValueInMenu, PreferenceManager::currentBalance);
    SetText(StarValueInLevelSelection, stars);
    SetText(StarValueInMenu, stars);
    // Every balance shown agrees: the header strips are refreshed with the menu's own texts, so
    // a gift, the wheel, the daily bonus or free coins never leave a strip on the old count.
    for (MenuHeadeHandler* header : world().FindObjectsOfType<MenuHeadeHandler>(true)) header->UpdateHeaderStats();
}

void MainMenu::CheckMultiplayerUnlocked() {
    // A locked match leaves early while episode 1's lock is below 3, so the locked sprite stays;
    // at 3 or more the unlock is stored and the code goes on to show it.
    if (!PreferenceManager::GetMultiplayerUnlocked()) {
        // Every way to episode 1's third level opens the online match with it. A store that got
        // there without it (a level paid for in a menu left before its opening showed) gets it
        // back here, as no later win would give it.
        if (PreferenceManager::getLevelLockingIndexEP(1) < 3) return;
        PreferenceManager::SetMultiplayerUnlocked(1);
    }
    ShowIfPresent(MultiplayerLockedSprite, false);
    // The flag is set when the unlock effect is first shown, not when a match is played, so the
    // effect appears on one visit only.
    if (!PreferenceManager::GetMultiplayerPlayedFirstTime()) {
        PreferenceManager::SetMultiplayerPlayedFirstTime(1);
        ShowIfPresent(MultiplayerUnlockEffects, true);
    }
}

// Has no wait in it: the co_return makes it a routine, but both sprites are set in a single pass.
Routine MainMenu::CheckTeaserModeEntryMethod() {
    if (teaserModeBtn) {
        if (auto* image = teaserModeBtn->GetComponent<platform::Image>()) image->sprite = freePlay_Up;
        if (auto* button = teaserModeBtn->GetComponent<platform::Button>()) button->spriteState.pressedSprite = freePlay_P;
    }
    co_return;
}

// --- screens ----------------------------------------------------------------------------------

void MainMenu::CloseGame() { platform::Application::Quit(); }

void MainMenu::ButtonSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}

void MainMenu::PlayerSelectionPressed() {
    Constant::LogDesignEvent("MainMenu:PlayerSelectionScreen:Show");
    // Stored on opening, not on choosing, so leaving the screen without a choice still keeps Awake
    // from opening it again.
    PreferenceManager::FirstTimeMenuStatus(1);
    ButtonSound();
    ShowIfPresent(playerSelectionCanvas, true);
    ShowIfPresent(playerSelectionUpperStrip, true);
    ShowIfPresent(mainCanvas, false);
}

void MainMenu::OnPlayButtonPressed() {
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    Constant::LogDesignEvent("MainMenu:PLayButton");
    ShowIfPresent(levelScreen, true);
}

void MainMenu::LevelBackBtnPressed() { ShowIfPresent(levelScreen, false); }

void MainMenu::OnBackBtnPress() {
    // Hides the level list of the current episode and goes back to the episode choice; a value
    // outside 0 to 3 hides nothing but still goes back.
    switch (Constant::CurrEP) {
        case 1: ShowIfPresent(LevelScreenEP1, false); break;
        case 2: ShowIfPresent(LevelScreenEP2, false); break;
        case 3: ShowIfPresent(LevelScreenEP3, false); break;
        case 0: ShowIfPresent(LevelScreenEP0, false); break;
        default: break;
    }
    ShowIfPresent(levelScreen, true);
}

void MainMenu::StoreBtn() {
    Constant::LogDesignEvent("Menu:InventoryTap");
    ButtonSound();
}

void MainMenu::StorePopUp() { ShowIfPresent(storePopUp, true); }

void MainMenu::ClosesStoreButton() { ShowIfPresent(storePopUp, false); }

void MainMenu::OnSettingButtonPressed() {
    ButtonSound();
    ShowIfPresent(settingPopUp, true);
    Constant::LogDesignEvent("MainMenu:SettingPopup:Show");
}

void MainMenu::ToggleVSync() {
    // Any positive count, 2 included, turns to 0; 0 turns to 1.
    platform::QualitySettings::SetVSyncCount(platform::QualitySettings::vSyncCount() <= 0 ? 1 : 0);
    ColourVSyncButton();
}

// Reads the setting back instead of keeping a copy, so Start and ToggleVSync can share it: green
// is on, red is off.
void MainMenu::ColourVSyncButton() {
    if (!vsyncButton) return;
    if (platform::Image* image = vsyncButton->image())
        image->color = platform::QualitySettings::vSyncCount() > 0 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
}

void MainMenu::PrivacyPolicyButtonPressed() {
    ButtonSound();
    Constant::LogDesignEvent("MainMenu:PrivacyPolicyPressed");
    ShowIfPresent(PrivacyPolicyConfirmationPopUp, true);
}

void MainMenu::PrivacyPolicyConfirmation() {
    ButtonSound();
    Constant::LogDesignEvent("MainMenu:PrivacyPolicyOkPressed");
    platform::sdk::Browser::OpenURL(privacyPolicyPage);
}

void MainMenu::PrivacyPolicyDecline() {
    ButtonSound();
    Constant::LogDesignEvent("MainMenu:PrivacyPolicyNoPressed");
}

void MainMenu::RateUsButtonPressed() {
    platform::sdk::Browser::OpenURL(platform::sdk::Browser::StorePage(platform::Application::identifier()));
}

void MainMenu::NotEnoughCoinsCancelPressed() {
    ShowIfPresent(BuyCoinsPanel, false);
    Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins:Cancel");
}

// Counts from midnight of the stored day, not from the stored time. A stamp made at 18:00 is
// therefore free again six hours later, at the next midnight, and not after a full day.
bool MainMenu::CheckFreeAvailability() const {
    const std::string stored = PreferenceManager::GetDateTime();
    // Without a space, find returns npos and substr keeps the whole string, so a stamp holding
    // only a date works too.
    const std::string date = stored.substr(0, stored.find(' '));
    const std::optional<platform::DateTime> midnight = platform::DateTime::Parse(date + " 00:00:00");
    if (!midnight) {
        platform::Log::Warning("MainMenu: the stored \"DateTime\" \"" + stored + "\" is not a date");
        return false;
    }
    return platform::SecondsBetween(*midnight, platform::Clock::Current().Now()) >= 24 * 60 * 60;
}

// --- the level start road -----------------------------------------------------------------------

void MainMenu::Episode1Tap() {
    ButtonSound();
    // Until the story board has been finished, the tap leads there; GameplayAfterStoryBoard clears
    // the flag and starts level 1.
    if (PreferenceManager::GetIsGamePlayedFirstTime()) {
        ShowIfPresent(StoryBoard, true);
        return;
    }
    ShowIfPresent(levelScreen, true);
    Constant::LogDesignEvent("MainMenu:CareerMode");
    Constant::currentEpisode = 1;
    // Hides levelScreen again in favour of the episode's own list, so the panel shown above does
    // not stay open.
    ShowLevelScreen();
    for (const Ref<platform::Button>& chapter : {chap2Btn, chap3Btn, chap0Btn})
        if (chapter) chapter->interactable = true;
    for (const Ref<GameObject>& name : {chap2Name, chap3Name, chap0Name}) ShowIfPresent(name, true);
}

void MainMenu::ShowLevelScreen() {
    switch (Constant::CurrEP) {
        case 1: ShowIfPresent(LevelScreenEP1, true); break;
        case 2: ShowIfPresent(LevelScreenEP2, true); break;
        case 3: ShowIfPresent(LevelScreenEP3, true); break;
        case 0: ShowIfPresent(LevelScreenEP0, true); break;
        default: break;
    }
    ShowIfPresent(levelScreen, false);
}

void MainMenu::EpisodeIndexRegister(int index) {
    Constant::currentEpisode = index;
    // Episode 0 is stored as 4, while currentEpisode keeps the 0; code that reads the stored value
    // has to map it back.
    PreferenceManager::SetLastEpisodePlayed(index == 0 ? 4 : index);
}

void MainMenu::BtnPressed(int index) {
    // The lock is the highest level open in the current episode: with 3 stored, levels 1 to 3
    // start and 4 is ignored without a message. currentEpisode must be set before this call.
    if (index > PreferenceManager::getLevelLockingIndexEP(Constant::currentEpisode)) return;
    if (index < 1) {
        platform::Log::Error("MainMenu: there is no level " + std::to_string(index) + " to start");
        return;
    }
    ButtonSound();
    // The stored current level only moves up from here: with CurrIndex at 3, replaying level 2
    // leaves it alone, yet ChooseLevel below still receives 2.
    if (index > CurrIndex) {
        CurrIndex = index;
        PreferenceManager::setCurrentLevel(index);
    }
    LevelEntry::ChooseLevel(Constant::currentEpisode, index);
    ShowIfPresent(LevelScreenEP1, false);
    ShowIfPresent(ObjectiveScreen, true);
    SceneManager::LoadScene("LoadingScene");
}

void MainMenu::GameplayAfterStoryBoard() {
    PreferenceManager::SetIsGamePlayedFirstTime(0);
    // Awake left currentEpisode at totalEpisodes for a first game, so it is set to 1 before
    // BtnPressed reads that episode's lock.
    Constant::currentEpisode = 1;
    BtnPressed(1);
}

// --- teaser and online match ------------------------------------------------------------------------

void MainMenu::StayOnMenu(const std::string& scene) {
    platform::Log::Warning("MainMenu: \"" + scene + "\" is not in this build; the menu stays");
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    ShowIfPresent(waitingBG, false);
    MultiplayerAlreadyPressed = false;
    if (feeRoutine_) StopCoroutine(feeRoutine_);
    SetText(CoinsValueInMenu, PreferenceManager::currentBalance);
}

void MainMenu::TeaserModeButtonPressed() {
    ButtonSound();
    Constant::LogDesignEvent("MainMenu:TeaserMode:Tap");
    Constant::LogDesignEvent("MainMenu:TeaserMode:LoadTeaserScene:Free");
    ShowIfPresent(waitingBG, true);
    if (!SceneManager::LoadSceneAsync(Constant::SCENE::GAMEPLAY_TEASERMODE))
        StayOnMenu(Constant::SCENE::GAMEPLAY_TEASERMODE);
}

void MainMenu::MultiPlayerButtonPressed() {
    // The flag ignores further taps while the probes run, so one entry cannot start two loads or
    // two countdowns.
    if (!PreferenceManager::GetMultiplayerUnlocked() || MultiplayerAlreadyPressed) return;
    MultiplayerAlreadyPressed = true;
    ShowIfPresent(MultiplayerUnlockEffects, false);
    Constant::LogDesignEvent("Menu:Multiplayer:Tap:" + std::to_string(PreferenceManager::getCurrentLevelEp1()));
    const int tutorialMatches = PreferenceManager::getIsTutorialLevelsWithBot();
    const int balance = PreferenceManager::currentBalance;
    // The first two tutorial matches skip the fee check and show the waiting screen at once; later
    // ones need the balance to cover the fee.
    if (tutorialMatches < 2) {
        InternetConnectionDoubleCheck();
        ShowIfPresent(waitingBG, true);
    } else if (balance >= Constant::MultiplayerFees) {
        // The countdown and the probe run side by side. The handle is kept so that a failed entry
        // can stop the countdown.
        feeRoutine_ = StartCoroutine(CoinsDeduction("Multiplayer"));
        InternetConnectionDoubleCheck();
    } else {
        Constant::LogDesignEvent("Menu:Multiplayer:UserHasLessCoins");
        // A rewarded video can pay the entry (FreeMultiplayerEntryHandler on the popup).
        if (mediationHandler && mediationHandler->IsRewardedAdReady()) ShowIfPresent(FreeMultiplayerPopup, true);
        // No entry was started, so the button is freed for a tap after coins have been earned.
        MultiplayerAlreadyPressed = false;
        if (const int played = PreferenceManager::getPlayedMultiplayer(); played > 0)
            Constant::LogDesignEvent("Menu:Multiplayer:DeniedDueToCoins:" + std::to_string(played));
    }
}

// Animates the fee and changes only the text: the stored balance is not touched here, which is why
// a failed entry can simply repaint it. It takes one frame per coin object and one per unit of the
// fee, so a fee of 50 counts down over 50 frames.
Routine MainMenu::CoinsDeduction(std::string mode) {
    (void)mode;  // the online match is the only fee this animation shows
    const int fee = Constant::MultiplayerFees;
    int counter = PreferenceManager::currentBalance;
    AudioSource* coinSound = nullptr;
    if (!CoinsForMultiplayer.empty() && CoinsForMultiplayer[0])
        if (Transform* parent = CoinsForMultiplayer[0]->transform().parent())
            coinSound = parent->gameObject().GetComponent<AudioSource>();
    // Held as a Ref because the loop waits a frame between coins, and the source may be destroyed
    // in the meantime.
    Ref<AudioSource> sound(coinSound);
    for (const Ref<GameObject>& coin : CoinsForMultiplayer) {
        if (sound) sound->Play();
        ShowIfPresent(coin, true);
        co_await NextFrame{};
    }
    for (int step = 0; step < fee; ++step) {
        SetText(CoinsValueInMenu, counter);
        co_await NextFrame{};
        --counter;
    }
    ShowIfPresent(waitingBG, true);
}

void MainMenu::InternetConnectionDoubleCheck() { StartCoroutine(checkInternetConnection(false)); }

// Makes at most two attempts, each after a 1 s wait. A first success loads the match; a first
// failure starts the routine again with secondProbe set, which cannot start a third.
Routine MainMenu::checkInternetConnection(bool secondProbe) {
    co_await WaitForSeconds{1.0f};
    const platform::sdk::WebResult result = platform::sdk::WebProbe::Get(connectivityProbePage);
    if (!result.ok) platform::Log::Debug("error:" + result.error);
    if (result.ok && !secondProbe) {
        isInternetAvailable = true;
        CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
        Constant::LogDesignEvent("Menu:Multiplayer:LoadScene");
        ShowIfPresent(waitingBG, true);
        // A refused load returns false, and StayOnMenu then undoes the multi mode set just above.
        if (!SceneManager::LoadScene(Constant::SCENE::MULTIPLAYER)) StayOnMenu(Constant::SCENE::MULTIPLAYER);
        co_return;
    }
    if (!secondProbe) {
        StartCoroutine(checkInternetConnection(true));
        co_return;
    }
    // The second probe ends the entry whatever it found: the player presses again.
    isInternetAvailable = result.ok;
    SetErrorMessage("Internet Not Available");
    ShowIfPresent(waitingBG, false);
    MultiplayerAlreadyPressed = false;
    // Same clean-up as in StayOnMenu, except for the mode: it turns to multi only on the
    // successful path, so it needs no reset here.
    if (feeRoutine_) StopCoroutine(feeRoutine_);
    SetText(CoinsValueInMenu, PreferenceManager::currentBalance);
    Constant::LogDesignEvent("Menu:Multiplayer:InternetNotAvailable");
    ShowIfPresent(ErrorPanel, true);
}

// --- free coins ------------------------------------------------------------------------------------

void MainMenu::EnableRadShowConfirmationPopUp() {
    if (mediationHandler && mediationHandler->IsRewardedAdReady()) {
        ShowIfPresent(RadConfirmationPopUp, true);
        return;
    }
    Constant::LogDesignEvent("Menu:GetFreeCoins:VideoNotAvailable");
    ShowIfPresent(VideoNotAvailablePopUp, true);
    // Starts loading for a later try; the popup that says no video is available stays up
    // meanwhile.
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
}

void MainMenu::GetFreeCoins() {
    Constant::LogDesignEvent("Menu:GetFreeCoins:Tap");
    if (!mediationHandler) return;
    // A tap with no video ready pays nothing and only starts loading one, so the player has to tap
    // again.
    if (mediationHandler->IsRewardedAdReady()) OnShowRewardedVideo();
    else mediationHandler->LoadRewardedVideo();
}

void MainMenu::OnShowRewardedVideo() {
    if (!mediationHandler) return;
    mediationHandler->ShowRewardedVideo([self = Ref<MainMenu>(this)] {
        // Earned as the video pays: with the menu gone under it (the match's scene loading as
        // its fee was counted) the coins are stored all the same.
        if (self) self->UpdateCoins();
        else PayFreeCoins();
    });
}

// Refused, rather than the match's entry or the scene's load held for the video: the wheel's
// prize comes a whole spin after its video, so the load would wait on every routine a menu reward
// starts.
bool MainMenu::RefusesMenuVideo(platform::World& world) {
    // May run with no menu in the scene; then only a pending scene change refuses the video.
    const MainMenu* menu = world.FindObjectOfType<MainMenu>();
    const bool entering = menu && menu->MultiplayerAlreadyPressed;
    if (!entering && !world.SceneChangePending()) return false;
    platform::Log::Debug(entering ? "MainMenu: the online match is being entered; no video now"
                                  : "MainMenu: the next scene is loading; no video now");
    if (Toast* toast = Toast::current.get()) toast->Show("Rewarded video is not available", 1.5f);
    return true;
}

// Uses stored state only and no menu members, because the video's callback also calls it after the
// menu is gone. Keep it that way; screen updates belong in UpdateCoins.
void MainMenu::PayFreeCoins() {
    Constant::LogDesignEvent("Menu:NotEnoughCoins:FreeCoinsReceived");
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", static_cast<float>(Constant::RewardedforVid),
                               Constant::RewardedVid, Constant::RewardedVid);
    PreferenceManager::AddToCurrentBalance(Constant::RewardedforVid);
    PreferenceManager::setFreeCoinsReceived(1);
}

void MainMenu::UpdateCoins() {
    if (mediationHandler && !mediationHandler->IsRewardedAdReady()) mediationHandler->LoadRewardedVideo();
    // Paid before the texts are refreshed, as updateCoinsValue shows whatever balance is stored at
    // that moment.
    PayFreeCoins();
    updateCoinsValue();
    if (Toast* toast = Toast::current.get()) toast->Show("50 coins received.", 1.5f);
}

// --- episode 3 download ---------------------------------------------------------------------------

void MainMenu::ShowDownloadingPanel() {
    if (PreferenceManager::GetEP3Downloaded()) return;
    Constant::LogDesignEvent("MainMenu:UnlockEpisode3:DownloadStart");
    ShowIfPresent(DwnObj, true);
    // A second tap restarts the bar; with the old routine still running, two loops would fill it
    // at once.
    if (dummyLoadingRoutine_) StopCoroutine(dummyLoadingRoutine_);
    dummyLoadingRoutine_ = StartCoroutine(StartDummyLoading());
    Constant::LogDesignEvent("MainMenu:");
}

// Moves the bar only and downloads nothing. It starts at 0.01 and adds 0.01 a step until it passes
// 0.2, about 20 steps; with waits of 0.1 to 0.7 s that takes roughly 2 to 14 s, and the bar then
// rests there.
Routine MainMenu::StartDummyLoading() {
    if (!progressBar) co_return;
    progressBar->SetFillAmount(0.01f);
    // The bar is tested again on every pass, since it may have been destroyed during the wait.
    while (progressBar && progressBar->fillAmount() <= 0.2f) {
        progressBar->SetFillAmount(progressBar->fillAmount() + 0.01f);
        co_await WaitForSeconds{Random::Range(0.1f, 0.7f)};
    }
}
