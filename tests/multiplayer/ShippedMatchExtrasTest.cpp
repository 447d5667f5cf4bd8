/*
 * Checks that the multiplayer scene in the shipped content is wired as the match code expects:
 * trap spots, trap selection, rematch popups, escape caution and start hint. The fixture loads the
 * real scene and takes the manager from its static instance; the tests then follow the manager's
 * references to the screens and their components. Two tests also play the teacher's selection
 * forward in world time, which hangs on two clocks: the choosing ends after 9 s or on OK, and the
 * match begins with the thief's 10-second count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "level_content/effects/BlinkInRadar.h"
#include "multiplayer/EscapeCaution.h"
#include "multiplayer/LevelCompleteFailMultiplayer.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerStartTutorial.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/RematchConfirmationPopup.h"
#include "multiplayer/ReplayConfirmation.h"
#include "multiplayer/ToggleButton.h"
#include "multiplayer/Trap.h"
#include "multiplayer/TrapSelect.h"
#include "platform/ui/Button.h"
#include "platform/core/Content.h"
#include "platform/core/World.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"
#include "platform/physics/Collider.h"

namespace {

/// The shipped "GamePlayMulti" scene as the menu enters it, loaded and started, before any match.
class ShippedMatchExtras : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        platform::net::NetService::ResetCurrent();
        // Set before the scene loads, so that its objects already find the multiplayer play type
        // when they start.
        CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
        std::vector<platform::LoadError> errors;
        content_ = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content_, nullptr);
        world_ = std::make_unique<platform::World>(content_, platform::WorldSettings{});
        world_->GetOrAddSystem<platform::net::NetServicePump>();
        ASSERT_TRUE(world_->LoadSceneNow(Constant::SCENE::MULTIPLAYER));
        // One frame lets the loaded objects start before the manager is fetched and its references
        // are read.
        world_->RunFrame();
        match = GameManagerMultiplayer::Instance.get();
        ASSERT_NE(match, nullptr);
        ASSERT_NE(match->mUIControllerMultiplayer, nullptr);
    }
    void TearDown() override {
        // The world goes first, so whatever its objects write while being destroyed is cleared by
        // the resets after it.
        world_.reset();
        ResetMultiplayerState();
        platform::net::NetService::ResetCurrent();
        GameCoreFixture::TearDown();
    }
    // Declared before the world so that, members being destroyed in reverse order, the content
    // outlives it even when TearDown did not run.
    std::shared_ptr<platform::Content> content_;
    std::unique_ptr<platform::World> world_;
    GameManagerMultiplayer* match = nullptr;
};

TEST_F(ShippedMatchExtras, TheTeachersTenTrapSpotsStandOffUntilHerSelectionArmsThem) {
    ASSERT_EQ(match->mtraps.size(), 10u);
    for (const Ref<GameObject>& spot : match->mtraps) {
        ASSERT_NE(spot, nullptr);
        EXPECT_FALSE(spot->activeSelf()) << spot->name();
        // Hanging below one parent lets the match arm the chosen spots together: each spot carries
        // its own choice, and the parent holds them all off until the start.
        EXPECT_EQ(spot->transform().parent(), &match->trapsParent->transform());
        EXPECT_NE(spot->GetComponent<Multiplayer::Trap>(), nullptr);
        auto* collider = spot->GetComponent<platform::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger());
        ASSERT_NE(spot->GetComponent<BlinkInRadar>(), nullptr);
        EXPECT_FALSE(spot->GetComponent<BlinkInRadar>()->enabled()) << "the radar mark shows only on a catch";
    }

    MultiplayerUIController* screens = match->mUIControllerMultiplayer.get();
    ASSERT_NE(screens->selectTrapPopup, nullptr);
    auto* select = screens->selectTrapPopup->GetComponent<TrapSelect>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->mGameManagerMultiplayer.get(), match);
    EXPECT_EQ(select->mTimer, 9) << "the selection ends with the thief's 10-second objective count";
    const auto switches = screens->selectTrapPopup->GetComponentsInChildren<ToggleButton>(true);
    ASSERT_EQ(switches.size(), 10u);
    // The mode decides what ShowGameModePopup opens; it is the teacher's that brings up the trap
    // selection, so it has to be set first.
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::Neighbor;
    screens->ShowGameModePopup();
    ASSERT_TRUE(screens->selectTrapPopup->activeSelf()) << "the online teacher sets her traps";
    world_->RunFrame();
    // Two separate switches, the last one among them, show that a switch arms the spot at its own
    // index and no other.
    switches[4]->onTap();
    switches[9]->onTap();
    select->OKBtnPressed();
    // Together with the 8 s below this makes 10.5 s, just past the thief's count. At 2.5 s the
    // choice is closed, yet the parent is still off.
    world_->Step(2.5);
    EXPECT_FALSE(match->trapsParent->activeSelf()) << "OK ends the choosing, not the thief's count";
    world_->Step(8.0);
    EXPECT_FALSE(screens->selectTrapPopup->activeSelf());
    EXPECT_TRUE(match->trapsParent->activeSelf()) << "the match started with the thief's count";
    // The order of the switches found below the popup must match the order of mtraps; a switch
    // moved in the scene would arm the wrong spot.
    for (std::size_t i = 0; i < match->mtraps.size(); ++i)
        EXPECT_EQ(match->mtraps[i]->activeSelf(), i == 4 || i == 9) << i;
}

// The selection stands on through the thief's count once OK or its own time has ended the
// choosing: its switches and OK are greyed then, as a tap would change nothing.
class TrapSelectionEnd : public ShippedMatchExtras, public ::testing::WithParamInterface<bool> {};

TEST_P(TrapSelectionEnd, GreysItsSwitchesAndOk) {
    const bool byOk = GetParam();
    MultiplayerUIController* screens = match->mUIControllerMultiplayer.get();
    auto* select = screens->selectTrapPopup->GetComponent<TrapSelect>();
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::Neighbor;
    screens->ShowGameModePopup();
    world_->RunFrame();
    // Collected once and checked twice: the first pass shows that the buttons can be pressed at
    // the start, so being greyed later is a real change.
    const auto buttons = screens->selectTrapPopup->GetComponentsInChildren<platform::Button>(true);
    ASSERT_EQ(buttons.size(), 11u) << "ten switches and OK";
    for (const platform::Button* b : buttons) EXPECT_TRUE(b->interactable) << b->gameObject().name();
    if (byOk) select->OKBtnPressed();
    // Without OK the check has to fall between the two clocks: at 9.5 s the choosing has ended at
    // 9, while the popup stays up until 10.
    world_->Step(byOk ? 2.5 : 9.5);
    ASSERT_FALSE(select->choosing());
    ASSERT_TRUE(screens->selectTrapPopup->activeSelf()) << "the selection stands through the thief's count";
    for (const platform::Button* b : buttons) EXPECT_FALSE(b->interactable) << b->gameObject().name();
}

// Bool() runs the test with false and then true; the name function turns these into ByItsTime and
// ByOk in the test's name.
INSTANTIATE_TEST_SUITE_P(ByOkOrItsTime, TrapSelectionEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ByOk" : "ByItsTime"; });

TEST_F(ShippedMatchExtras, TheScreensHoldTheRematchPopupsTheCautionAndTheStartHint) {
    MultiplayerUIController* screens = match->mUIControllerMultiplayer.get();
    ASSERT_NE(screens->ReplayConfirmationPopup, nullptr);
    // Both components must sit on the popup object itself, since GetComponent does not look at its
    // children: one shows the count, the other takes the answer.
    EXPECT_NE(screens->ReplayConfirmationPopup->GetComponent<ReplayConfirmation>(), nullptr);
    EXPECT_NE(screens->ReplayConfirmationPopup->GetComponent<RematchConfirmationPopup>(), nullptr);
    for (const Ref<GameObject>& popup : {screens->ReplayConfirmationPopup, screens->ResponsePopup, screens->NotEnoughCoins,
                                         screens->Caution, screens->TutorialPopup}) {
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->activeSelf()) << popup->name() << " is hidden until the match shows it";
    }
    EXPECT_NE(screens->Caution->GetComponent<EscapeCaution>(), nullptr);
    // Win, lose and draw each need a panel of their own below them. The search includes inactive
    // objects, as the result screens are not open before a match.
    for (const Ref<GameObject>& result : {screens->LevelWinScreen, screens->LevelFailScreen, screens->LevelDrawScreen}) {
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result->GetComponentInChildren<LevelCompleteFailMultiplayer>(true), nullptr)
            << result->name() << " offers the rematch";
    }
    EXPECT_NE(screens->TutorialPopup->GetComponent<MultiplayerStartTutorial>(), nullptr);
}

}  // namespace
