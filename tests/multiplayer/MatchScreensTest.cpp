#include <gtest/gtest.h>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

class MatchScreens : public GameCoreFixture {
protected:
    void TearDown() override {
        ResetMultiplayerState();
        GameCoreFixture::TearDown();
    }
    GameObject* Hidden(const char* name) {
        GameObject* o = w->CreateGameObject(name);
        o->SetActive(false);
        return o;
    }
    testing_support::TestWorld w;
};

TEST_F(MatchScreens, TheGameTypePicksTheSceneObjectSet) {
    struct Case {
        CentralVariables::gType type;
        bool single, multi, shared;
    };
    for (const Case& c : {Case{CentralVariables::gType::single, true, false, true},
                          Case{CentralVariables::gType::multi, false, true, false}}) {
        CentralVariables::GAME_TYPE = c.type;
        GameObject* singleSet = Hidden("Single");
        GameObject* multiSet = Hidden("Multi");
        GameObject* env = Hidden("Env");
        GameObject* shared = w->CreateGameObject("SharedProp");
        shared->SetActive(!c.shared);
        GameObject* holder = Hidden("GameMode");
        auto* mode = holder->AddComponent<GameModeController>();
        mode->SinglePlayerObjects = singleSet;
        mode->MultiplayerObject = multiSet;
        mode->Env = env;
        mode->ObjectsToOffInMultiplayer = {shared};
        holder->SetActive(true);
        EXPECT_EQ(singleSet->activeSelf(), c.single);
        EXPECT_EQ(multiSet->activeSelf(), c.multi);
        EXPECT_EQ(shared->activeSelf(), c.shared);
        EXPECT_TRUE(env->activeSelf());
    }
}

TEST_F(MatchScreens, ThePausePressFreezesTheLocalControlsAndTheOpponentView) {
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::Theif;
    auto* match = w->CreateGameObject("Match")->AddComponent<GameManagerMultiplayer>();
    auto* ui = w->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
    auto* adapter = w->CreateGameObject("Avatar")->AddComponent<ControlsAdapter>();
    match->mUIControllerMultiplayer = ui;
    match->mControlsAdapter = adapter;
    match->CnControls = w->CreateGameObject("CnControls");
    ui->gameManagerMultiplayer = match;
    ui->HUDItems = w->CreateGameObject("HUDItems");
    ui->PauseScreenMultiplayer = Hidden("Pause");
    GameObject* opponentView = w->CreateGameObject("NeighbourSecondaryCamera");
    auto* camera = opponentView->AddComponent<platform::Camera>();
    ui->NeighbourSecondaryCamera = opponentView;

    ui->OnPauseBtnPressed();
    EXPECT_TRUE(ui->PauseScreenMultiplayer->activeSelf());
    EXPECT_FALSE(ui->HUDItems->activeSelf());
    EXPECT_TRUE(adapter->DisablePlayerControls);
    EXPECT_FALSE(match->CnControls->activeSelf());
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(GameManagerMultiplayer::Instance.get(), match);
}

TEST_F(MatchScreens, AMatchEndsOnceWithItsResultEvent) {
    CentralVariables::isLocalMultiplayer = true;
    auto* match = w->CreateGameObject("Match")->AddComponent<GameManagerMultiplayer>();
    match->MissionComplete(CentralVariables::MP_MODE::Neighbor, CentralVariables::Mission_State::Caught);
    match->MissionComplete(CentralVariables::MP_MODE::None, CentralVariables::Mission_State::TimeUp);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].eventId, "Multiplayer:BotMatchEnd:Neighbor:Caught");
    EXPECT_EQ(CentralVariables::Curr_Mission_State, CentralVariables::Mission_State::Caught);
}

TEST_F(MatchScreens, TheMatchCrosshairAndInteractButtonFollowTheScanner) {
    auto* ui = w->CreateGameObject("Screens")->AddComponent<MultiplayerUIController>();
    ui->Toggle_Interact_Btn(true);  // without a button: nothing
    ui->crosshairImage = w->CreateGameObject("Crosshair")->AddComponent<platform::Image>();
    ui->DoorOpenCloseButton = w->CreateGameObject("Interact")->AddComponent<platform::Button>();
    ui->ChangeCrossHairToHighlightedModeMultiplayer(true);
    EXPECT_EQ(ui->crosshairImage->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(ui->crosshairImage->color, (Color{1, 0, 0, 1}));
    ui->Toggle_Interact_Btn(false);
    EXPECT_FALSE(ui->DoorOpenCloseButton->interactable);
}

}  // namespace
