/*
 * Drives the teaser scene's UI controller through its public calls and checks what a player would
 * notice: tray selection, idle reactions, the time-out, first and later visits, and the ways out
 * of the scene. Tests build the scene with BuildTray, press or wait, then read back the
 * controller's fields, the stored preferences, the sent events and the played sounds. The input
 * lock, the idle counter and the health are static members, so a test sets them directly and the
 * running scene sees the change at once. Destroyed objects and scene changes are looked at only
 * after a further frame.
 */
#include <gtest/gtest.h>

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/wheel/FortuneWheel.h"
#include "platform/ui/Text.h"
#include "teaser/TeaserModeAnimations.h"
#include "teaser/TeaserModeConfirmationExit.h"
#include "teaser/TeaserRig.h"

namespace {

using teaser_test::TeaserRig;

/// The rig with a tray of 15 props ("TrayProp0" ... "TrayProp14"), their marks and count labels,
/// a stored stock of Egg and Cake, a fortune wheel whose popup the test shows, and the scenes
/// the controller leads to.
class TeaserSceneController : public TeaserRig {
protected:
    // Only content and stored values are prepared here. The scene itself waits for BuildTray, so a
    // test can still change firstVisit or a preference before the controller starts.
    void SetUp() override {
        TeaserRig::SetUp();
        // The template key and the object name agree, so prop 5 is instantiated as
        // "TrayProp5(Clone)", the name the tests search for.
        for (int i = 0; i < 15; ++i)
            w->content->AddTemplate("TrayProp" + std::to_string(i),
                                    R"({"object": {"name": "TrayProp)" + std::to_string(i) + R"("}})");
        w->content->AddScene("Menu", R"({"objects": []})");
        w->content->AddScene("LoadingScene", R"({"objects": []})");
        PreferenceManager::SetTeaserPropsProgress(
            R"([{"Name":"Egg","index":0,"quantity":3,"price":100},{"Name":"Cake","index":1,"quantity":2,"price":100}])");
    }
    // Wires the controller's fields inside the callback given to Build. Nearly everything is
    // parented to root, so destroying root clears the tray and lets a test build a second one.
    void BuildTray() {
        Build([&] {
            GameObject* point = (*w)->CreateGameObject("PropPoint");
            point->transform().SetParent(&root->transform());
            point->transform().SetPosition(Vector3{0.2f, 1.1f, 1.5f});
            ui->PositionOfObjectToEnable = &point->transform();
            for (int i = 0; i < 15; ++i) {
                ui->ObjectsToTease.push_back(TemplateRef{"TrayProp" + std::to_string(i)});
                ui->objectSelectSounds.push_back(AudioClip{i == 1 ? "" : "Select" + std::to_string(i)});
                GameObject* mark = (*w)->CreateGameObject("Mark" + std::to_string(i));
                mark->transform().SetParent(&root->transform());
                mark->SetActive(false);
                ui->selectedImages.push_back(mark);
            }
            // Two fewer labels than props: the chalk and the paper have no stock count. Label i
            // therefore belongs to tray prop i + 2, so label 0 counts the egg, which is TrayProp2.
            for (int i = 0; i < 13; ++i) {
                GameObject* label = (*w)->CreateGameObject("Count" + std::to_string(i));
                label->transform().SetParent(&root->transform());
                ui->Quantity.push_back(label->AddComponent<platform::Text>());
                GameObject* infinite = (*w)->CreateGameObject("Infinite" + std::to_string(i));
                infinite->transform().SetParent(&root->transform());
                // Hidden at first, so a mark found active later must have been switched on by the
                // controller.
                infinite->SetActive(false);
                ui->infiniteQuantitiesImg.push_back(infinite);
            }
            GameObject* store = (*w)->CreateGameObject("StoreButton");
            store->transform().SetParent(&root->transform());
            ui->storeBtn = store;
            // A wheel that never wakes: only its popup is read.
            GameObject* wheel = (*w)->CreateGameObject("Wheel");
            // Deactivated before the component is added; on an active object the wheel would wake.
            wheel->SetActive(false);
            ui->fortuneWheel = wheel->AddComponent<FortuneWheel>();
            // Kept in the fixture so that a test can show the popup without running the wheel.
            wheelPopup = (*w)->CreateGameObject("WheelPopup");
            wheelPopup->SetActive(false);
            ui->fortuneWheel->fortuneWheelPopup = wheelPopup;
        });
    }
    // Counts exact matches of the whole id, each comparison adding 0 or 1, so a repeated event
    // shows up as 2.
    int Count(const std::string& eventId) {
        int n = 0;
        for (const auto& e : events()) n += e.eventId == eventId;
        return n;
    }
    // Takes a tray index from 0 to 14, not the number a tray button passes to EnableObject, which
    // is 2 lower.
    bool Marked(int trayIndex) const { return ui->selectedImages[static_cast<std::size_t>(trayIndex)]->activeSelf(); }
    static int Value(TeaserModeAnimations a) { return static_cast<int>(a); }
    GameObject* wheelPopup = nullptr;
};

// A button passes its stock number, and the tray index is that plus 2: the chalk's -2 selects
// index 0. The same press a second time undoes the selection, the mark and the instance, and sends
// the opposite event.
TEST_F(TeaserSceneController, PressingTheSelectedPropAgainDeselectsItAndDestroysItsInstance) {
    BuildTray();
    ui->EnableObject(-2);  // the chalk
    // Fatal on failure, because the next lines dereference the instance.
    ASSERT_TRUE(ui->enabledObject);
    GameObject* chalk = ui->enabledObject.get();
    EXPECT_EQ(chalk->name(), "TrayProp0(Clone)");
    EXPECT_NEAR(chalk->transform().position().z, 1.5f, 1e-5f) << "made at the placing point";
    EXPECT_TRUE(ui->IsAnyObjectEnabled);
    EXPECT_EQ(ui->enabledObjectIndex, 0);
    EXPECT_TRUE(Marked(0));
    EXPECT_EQ(Count("TeaserMode:ItemSelected:Chalk"), 1);
    EXPECT_EQ(Played("Select0"), 1u);

    ui->EnableObject(-2);
    // The destroyed instance leaves the scene only once a frame has run, so the search by name has
    // to wait for it.
    w->Frame();
    EXPECT_EQ((*w)->Find("TrayProp0(Clone)"), nullptr);
    EXPECT_FALSE(ui->IsAnyObjectEnabled);
    EXPECT_EQ(ui->enabledObjectIndex, -1);
    EXPECT_FALSE(Marked(0));
    EXPECT_EQ(Count("TeaserMode:ItemUnSelected:Chalk"), 1);
    EXPECT_EQ(Played("Select0"), 1u) << "no selection sound on the way out";
}

// No deselecting press lies between the two calls: choosing the egg must itself destroy the paper
// and clear its mark. The numbers -1 and 0 become tray indexes 1 and 2.
TEST_F(TeaserSceneController, SelectingAnotherPropReplacesTheSelectedOne) {
    BuildTray();
    ui->EnableObject(-1);  // the paper, which has no selection sound
    ui->EnableObject(0);   // the egg
    w->Frame();
    EXPECT_EQ((*w)->Find("TrayProp1(Clone)"), nullptr);
    ASSERT_NE((*w)->Find("TrayProp2(Clone)"), nullptr);
    EXPECT_FALSE(Marked(1));
    EXPECT_TRUE(Marked(2));
    EXPECT_EQ(ui->enabledObjectIndex, 2);
    EXPECT_EQ(Count("TeaserMode:ItemSelected:Paper"), 1);
    EXPECT_EQ(Count("TeaserMode:ItemSelected:Egg"), 1);
}

// Two separate guards are tested, the input lock and the range. With the offset of 2 the valid
// numbers run from -2 to 12, so -3 gives index -1 and 13 gives 15, one step past either end.
// Refused presses must send no event either.
TEST_F(TeaserSceneController, TrayPressesOutsideTheTrayOrWhileAPropPlaysDoNothing) {
    BuildTray();
    TeaserModeUIController::isItemApplying = true;
    ui->EnableObject(0);
    EXPECT_FALSE(ui->IsAnyObjectEnabled);
    // Released before the range check, otherwise the lock alone would refuse those presses.
    TeaserModeUIController::isItemApplying = false;
    for (int outside : {-3, 13, 40}) ui->EnableObject(outside);
    EXPECT_FALSE(ui->IsAnyObjectEnabled);
    EXPECT_TRUE(events().empty());
}

// The lock is set by hand in place of a prop that is playing. RemovePlacedObject must then clear
// the lock, the selection, the mark and the instance together, and accept being called again with
// nothing selected. Number 3 is tray index 5.
TEST_F(TeaserSceneController, APropThatHasPlayedReleasesTheLockAndTheSelection) {
    BuildTray();
    ui->EnableObject(3);
    TeaserModeUIController::isItemApplying = true;
    ui->RemovePlacedObject();
    w->Frame();
    EXPECT_FALSE(TeaserModeUIController::isItemApplying);
    EXPECT_FALSE(ui->IsAnyObjectEnabled);
    EXPECT_FALSE(Marked(5));
    EXPECT_EQ((*w)->Find("TrayProp5(Clone)"), nullptr);
    ui->RemovePlacedObject();  // a second report finds nothing selected
    EXPECT_FALSE(ui->IsAnyObjectEnabled);
}

// The stored stock holds 3 eggs and 2 cakes, yet no number is shown: each count label is hidden in
// favour of its infinite mark, and the store button goes too.
TEST_F(TeaserSceneController, TheTrayShowsEveryPropAsUnlimited) {
    BuildTray();
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_FALSE(ui->Quantity[i]->gameObject().activeSelf()) << i;
        EXPECT_TRUE(ui->infiniteQuantitiesImg[i]->activeSelf()) << i;
    }
    EXPECT_FALSE(ui->storeBtn->activeSelf());
}

// The idle counter is read once a second. After 10.5 s the eleventh tick is still to come, and at
// 11.5 s it has brought the yawn. At 19.5 s the yawn still holds, and by 20.5 s the twentieth tick
// has read 19 and started the knock.
TEST_F(TeaserSceneController, SheYawnsAfterTenIdleSecondsAndKnocksAfterNineteenUnlessTheWheelShows) {
    BuildTray();
    // Set just after a tick, so the counter reads 10 at the eleventh one.
    TeaserModeUIController::timeForCheckNoInput = 0;
    Seconds(10.5f);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::SeeingNails)) << "not yet";
    Seconds(1.0f);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::Yawn));
    const std::string yawn = lipSync->currentClip().name;
    // Any of the three yawn lines may be picked, so the test accepts each of them.
    EXPECT_TRUE(yawn == "Yawn1" || yawn == "Yawn2" || yawn == "Yawn3") << yawn;
    Seconds(8.0f);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::Yawn));
    Seconds(1.0f);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::Knock)) << "at the twentieth tick";
    EXPECT_EQ(lipSync->currentClip().name, "KnockLine");
    EXPECT_LE(TeaserModeUIController::timeForCheckNoInput, 1) << "the count starts again";

    wheelPopup->SetActive(true);
    const int before = TeaserModeUIController::timeForCheckNoInput;
    // Puts her in a known state, so that a yawn or knock during the wait would be seen.
    reactions->PlaySpecificAnimation(TeaserModeAnimations::IDLE);
    // Longer than the yawn needs: a counter still running from 0 or 1 would pass 10 in this time.
    Seconds(12.0f);
    EXPECT_EQ(TeaserModeUIController::timeForCheckNoInput, before) << "the counter stands while the wheel shows";
    EXPECT_EQ(State(), Value(TeaserModeAnimations::IDLE));
}

// The lock covers only the eleventh tick, the one that reads 10. Once it is released the next
// second still brings no yawn, so a missed yawn is dropped and not made up for later.
TEST_F(TeaserSceneController, AYawnDueWhileInputIsLockedIsSkipped) {
    BuildTray();
    TeaserModeUIController::timeForCheckNoInput = 0;
    Seconds(10.5f);
    TeaserModeUIController::isItemApplying = true;
    reactions->PlaySpecificAnimation(TeaserModeAnimations::IDLE);
    Seconds(1.0f);
    TeaserModeUIController::isItemApplying = false;
    Seconds(1.0f);
    EXPECT_EQ(State(), Value(TeaserModeAnimations::IDLE));
}

// The waits of 59.5 s and then 1 s bracket the sixty-second limit.
TEST_F(TeaserSceneController, TheTimeOutLocksTheTeacherAndShowsItsPopupAfterSixtySeconds) {
    BuildTray();
    // Opened first, so that its closing by the time-out can be seen.
    ui->StorePanel->SetActive(true);
    ui->StartTimeOutRoutine();
    Seconds(59.5f);
    EXPECT_FALSE(ui->timeOverPopup->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(ui->timeOverPopup->activeSelf());
    EXPECT_TRUE(TeaserModeUIController::isItemApplying);
    EXPECT_FALSE(ui->StorePanel->activeSelf());
    EXPECT_EQ(lipSync->currentClip().name, "TimeOverLine");
    EXPECT_EQ(State(), Value(TeaserModeAnimations::YourTimeIsOver));
    TapWorld(kFace);
    EXPECT_EQ(TeaserModeHealth::health, 40) << "she can no longer be touched";
}

// The first call clears the first-play flag, which is why the same button leads to the loading
// screen on the second call.
TEST_F(TeaserSceneController, TheTimeOutsPlayButtonShowsTheStoryBoardOnTheVeryFirstPlayElseTheLoadingScreen) {
    BuildTray();
    ui->ShowTimeOverPopup();
    ui->GoIntoGameplay();
    w->Frame();
    EXPECT_TRUE(ui->storyBoard->activeSelf());
    EXPECT_TRUE(ui->WaitingBG->activeSelf());
    EXPECT_FALSE(ui->timeOverPopup->activeSelf());
    EXPECT_FALSE(PreferenceManager::GetIsGamePlayedFirstTime());
    EXPECT_NE((*w)->activeScene(), "LoadingScene");

    // Level 4 is stored for episode 1 and that episode is made current, so CurrLevel must become 4
    // before the scene changes.
    PreferenceManager::setLevelLockingIndexEP(1, 4);
    Constant::currentEpisode = 1;
    ui->GoIntoGameplay();
    w->Frame();
    EXPECT_EQ(Constant::CurrLevel, 4) << "the highest unlocked level of the episode";
    EXPECT_EQ((*w)->activeScene(), "LoadingScene");
}

// Both visits run in one test, because the second depends on what must not be overwritten from the
// first. The value of firstVisit has to be set before each build.
TEST_F(TeaserSceneController, AFirstVisitShowsTheTutorialAndALaterOneGreetsTheReturningPlayer) {
    firstVisit = true;
    BuildTray();
    EXPECT_TRUE(ui->Tutorial->activeSelf());
    EXPECT_EQ(lipSync->currentClip().name, "Welcome");
    EXPECT_EQ(State(), Value(TeaserModeAnimations::SeeingNails));
    EXPECT_FALSE(PreferenceManager::GetTeaserModeFirstEntry());
    EXPECT_EQ(PreferenceManager::GetFunctionStatus("FirstTimeGiftPopUpShown"), 1) << "the menu's first gift is due";

    // The first scene must be gone before another is built, or both controllers would be alive
    // together.
    platform::Destroy(root);
    w->Frame();
    // Moves the status past 1, so that a later visit which wrote 1 again would be caught.
    PreferenceManager::SetFunctionPerformed("FirstTimeGiftPopUpShown", 2);
    firstVisit = false;
    BuildTray();
    EXPECT_FALSE(ui->Tutorial->activeSelf());
    EXPECT_EQ(lipSync->currentClip().name, "WelcomeBack");
    EXPECT_EQ(PreferenceManager::GetFunctionStatus("FirstTimeGiftPopUpShown"), 2);
}

// Covers both answers to the popup. Staying and leaving each have to bring the time scale back to
// 1, as the popup sets it to 0.
TEST_F(TeaserSceneController, TheBackButtonAsksFirstWithTheSceneStandingStill) {
    BuildTray();
    ui->ShowGoBackPopup();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->goBackConfirmationpopup->activeSelf());
    // Below the 40 seen elsewhere as her starting health, so there is room for a regain that would
    // break the check.
    const int health = TeaserModeHealth::health = 30;
    Seconds(2.0f);
    EXPECT_EQ(TeaserModeHealth::health, health) << "nothing regains while it asks";
    ui->HideGoBackPopup();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->goBackConfirmationpopup->activeSelf());

    ui->ShowGoBackPopup();
    ui->ReturnToMainMenu();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->goBackConfirmationpopup->activeSelf());
    EXPECT_FALSE(teacher->activeSelf());
    EXPECT_TRUE(ui->WaitingBG->activeSelf());
    EXPECT_EQ(Count("TeaserMode:BackToMainMenu"), 1);
    // The waiting background shows first, and the menu has loaded by the end of this second.
    Seconds(1.0f);
    EXPECT_EQ((*w)->activeScene(), "Menu");
}

// The component is added while the popup is hidden, so showing the popup is the event that freezes
// time.
TEST_F(TeaserSceneController, AConfirmationPopupFreezesTheSceneWhileShownAndItsNoButtonClosesIt) {
    BuildTray();
    GameObject* popup = (*w)->CreateGameObject("Confirm");
    popup->SetActive(false);
    auto* confirm = popup->AddComponent<TeaserModeConfirmationExit>();
    popup->SetActive(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    confirm->NoPressed();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
