// The older tutorial scripts as the sample template "Samples/OldTutorials" wires them, placed in
// the gameplay scene beside the pupil: the collect corner, the look-pad hint that holds the game
// still, the radar volume that removes itself and the poster that lights up when seen.

#include <gtest/gtest.h>

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/ActionAfterRotateTutorial.h"
#include "game_core/tutorials/ActionOnBecameVisible.h"
#include "game_core/tutorials/RadarTutorial.h"
#include "game_core/tutorials/TutorialCollect.h"
#include "game_core/tutorials/TutorialPanel.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "player/PlayerScene.h"

namespace {

using platform::Vector3;

/// The pupil on a wide floor at (6.7, 0.05, 10.8), the crosshair off; the sample's root 30 m
/// north of him: the collect corner's 3 m box at the root with its parcel 4 m beyond, the radar
/// box 8 m east of the root, the poster 10 m north of it at eye height.
class OldTutorials : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        if (HasFatalFailure()) return;
        scanner->Toggle_CheckingWith_View(false);
        FloorUnderPlayer(0);
        PlacePlayer(Vector3{6.7f, 0.05f, 10.8f});
        home = PlayerPosition();
        root = home + Vector3{0, 0, 30};
        sample = world().Instantiate("Samples/OldTutorials", root, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        sample->SetName("OldTutorials");
        collect = Object("OldTutorials/CollectCorner")->GetComponent<TutorialCollect>();
        ASSERT_NE(collect, nullptr);
        button = Object("OldTutorials/Buttons/CollectButton");
        hint = Object("OldTutorials/Buttons/LookPadHint");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(hint, nullptr);
        Frames(1);
    }
    void EnterCorner() { PlacePlayer(root); }
    void Leave() { PlacePlayer(home); }
    void Press(GameObject* b) { b->GetComponent<platform::Button>()->onClick.Invoke(); }
    std::size_t Designed(const std::string& id) {
        std::size_t n = 0;
        for (const auto& e : events()) n += e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id;
        return n;
    }
    /// Degrees between where the pupil's camera looks and `point`.
    float AngleTo(Vector3 point) {
        const Transform& camera = look->transform();
        return platform::Angle(camera.forward(), point - camera.position());
    }

    Vector3 home{0.0f}, root{0.0f};
    GameObject* sample = nullptr;
    TutorialCollect* collect = nullptr;
    GameObject* button = nullptr;
    GameObject* hint = nullptr;
};

TEST_F(OldTutorials, TheCollectCornerTurnsTheViewOffersItsButtonAndThePressHandsTheLookBack) {
    const Vector3 parcel = Object("OldTutorials/CollectCorner/Parcel")->transform().position();
    EnterCorner();
    EXPECT_TRUE(collect->isTriggered);
    EXPECT_EQ(collect->camObj.get(), &look->gameObject());
    EXPECT_FALSE(look->enabled()) << "the look is off while the view turns";
    EXPECT_FALSE(button->activeSelf()) << "the button waits for the turn";
    Frames(55);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(collect->IsBound());
    EXPECT_LT(AngleTo(parcel), 3.0f) << "the view turned to the parcel";

    Press(button);
    EXPECT_EQ(Designed("Tutorial:Step3"), 1u);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(hint->activeSelf()) << "the look-pad hint";
    EXPECT_FLOAT_EQ(movement->movementSpeed, 3);
    EXPECT_TRUE(look->enabled());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the hint holds the game still";

    Press(Object("OldTutorials/Buttons/LookPadHint/OkButton"));
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(OldTutorials, LeavingBeforeTheTurnEndsHidesTheButtonButTheSecondStillShowsAndBindsIt) {
    EnterCorner();  // 10 frames in
    Leave();        // 20 frames in
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(collect->IsBound());
    EXPECT_TRUE(look->enabled()) << "walking away from the tutorial gives the look back";
    Frames(45);
    EXPECT_TRUE(button->activeSelf()) << "shown out of the volume all the same";
    EXPECT_TRUE(collect->IsBound());
    Press(button);
    EXPECT_EQ(Designed("Tutorial:Step3"), 1u);
}

TEST_F(OldTutorials, ItRunsOncePerLevel) {
    EnterCorner();
    Frames(55);
    Press(button);
    Press(Object("OldTutorials/Buttons/LookPadHint/OkButton"));
    Leave();
    EXPECT_FALSE(collect->IsBound());
    look->SetEnabled(true);

    EnterCorner();
    Frames(70);
    EXPECT_FALSE(button->activeSelf()) << "a later entry does nothing";
    EXPECT_FALSE(collect->IsBound());
    EXPECT_TRUE(look->enabled());
}

TEST_F(OldTutorials, WithTheKeyTutorialFlagOffTheButtonIsNeverOffered) {
    PreferenceManager::setKeyTutorialValue(0);
    EnterCorner();
    Frames(70);
    EXPECT_TRUE(collect->isTriggered);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(collect->IsBound());
}

TEST_F(OldTutorials, HidingTheTutorialPanelResumesTheGameEvenWhenSomethingElsePausedIt) {
    Time::SetTimeScale(0);  // another part holds the game paused
    hint->SetActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    hint->SetActive(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(OldTutorials, TheRadarVolumeRemovesItselfForThePlayerAndAnyLeavingColliderResumesTime) {
    GameObject* radar = Object("OldTutorials/RadarZone");
    const Vector3 zone = radar->transform().position() + Vector3{0, 1.5f, 0};
    GameObject* probe = world().CreateGameObject("Probe");
    probe->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    probe->transform().SetPosition(zone + Vector3{0, 0, 10});
    Frames(2);

    // An untagged collider walks in and out before the player ever came: time scale back to 1.
    Time::SetTimeScale(0.5f);
    probe->transform().SetPosition(zone);
    Frames(4);
    EXPECT_TRUE(radar->activeSelf()) << "only the player removes it";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    probe->transform().SetPosition(zone + Vector3{0, 0, 10});
    Frames(4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    probe->SetTag("Player");
    probe->transform().SetPosition(zone);
    Frames(4);
    EXPECT_FALSE(radar->activeSelf());
}

TEST_F(OldTutorials, ThePosterLightsUpEachTimeItComesIntoView) {
    GameObject* glow = Object("OldTutorials/Poster/Glow");
    Transform& poster = Object("OldTutorials/Poster")->transform();
    const Vector3 at = poster.position();
    EXPECT_TRUE(glow->activeSelf()) << "in view from the start";
    // Beyond every camera's far plane (the teacher's small camera sees 1000 m).
    poster.SetPosition(at + Vector3{0, 0, 3000});
    glow->SetActive(false);
    Frames(2);
    EXPECT_FALSE(glow->activeSelf()) << "nothing while it is out of view";
    poster.SetPosition(at);
    Frames(1);
    EXPECT_TRUE(glow->activeSelf());
}

/// The end of the look-around tutorial on a renderer 5 m ahead of the pupil's camera.
TEST_F(OldTutorials, TheLookAroundTutorialEndsEachTimeItsRendererComesIntoViewAndReportsOnce) {
    look->SetEnabled(false);
    Pivot().SetRotation(platform::Quat::identity);
    look->transform().SetLocalRotation(platform::Quat::identity);
    GameObject* mark = world().CreateGameObject("LookHere");
    mark->transform().SetPosition(look->transform().position() + Vector3{0, 0, 5});
    auto* renderer = mark->AddComponent<platform::MeshRenderer>();
    renderer->SetEnabled(false);
    auto* end = mark->AddComponent<ActionAfterRotateTutorial>();
    Frames(1);
    EXPECT_EQ(end->gameManager.get(), hub) << "the hub is found at start";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        hud->ShowRotateTutorialScreen();
        player->StopPlayerMovement();
        renderer->SetEnabled(true);
        Frames(1);
        EXPECT_FALSE(hud->rotateTutorialScreen->activeSelf());
        EXPECT_TRUE(movement->isActive);
        renderer->SetEnabled(false);
        Frames(1);
    }
    EXPECT_TRUE(end->logSent);
    EXPECT_EQ(Designed("RotateTutorial:End"), 1u) << "reported the first time only";
}

}  // namespace
