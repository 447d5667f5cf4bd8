/*
 * Checks how control passes between the player, the HUD and the teacher when play is frozen and
 * released, and how the HUD probes for a network connection. One fixture uses the full gameplay
 * scene and describes a freeze as a list of the parts found in their frozen state, so a whole
 * freeze or release is compared in a single step. A second fixture builds by hand the few objects
 * a bot match needs, because the player there moves by a different controller. The probe tests
 * script the web answers and step the clock to count the requests.
 */
#include <functional>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/hud/HUD.h"
#include "game_core/state/CentralVariables.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/WebProbe.h"
#include "platform/ui/Canvas.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/GamePlayScene.h"
#include "support/TestWorld.h"
#include "teacher/TeacherEnums.h"
#include "teacher/chase/NeighbourController.h"

namespace {

using platform::sdk::WebProbe;
using platform::sdk::WebResult;

/// The gameplay scene's pupil, as the player spawner placed it, with a physics body added so
/// the freeze can be seen on it (the shipped pupil moves by its character controller alone).
class HudHandOff : public GamePlayScene {
protected:
    // A fatal failure inside the base SetUp only returns from that function, so it is checked here
    // before `hub` is used. The teacher's view is switched on at the end because an unfrozen start
    // must give an empty `FrozenParts` list, and because its hiding could not be seen otherwise.
    void SetUp() override {
        GamePlayScene::SetUp();
        if (HasFatalFailure()) return;
        player = hub->player.get();
        ASSERT_NE(player, nullptr);
        body = player->AddComponent<platform::Rigidbody>();
        movement = player->GetComponent<Controller3DExample>();
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(hud->playerCam, nullptr);
        ASSERT_NE(hub->neighbourController->secondaryCamera, nullptr);
        hub->neighbourController->secondaryCamera->SetActive(true);
    }
    bool TrayDrawn() { return Object("HUD/InventoryTrayCanvas")->GetComponent<platform::Canvas>()->enabled(); }
    int TeacherState() { return hub->neighbourController->EnemyAnimator->GetInteger("State"); }
    /// Everything a freeze switches, as one line per part that is in its frozen state.
    std::vector<std::string> FrozenParts() {
        // Parts are added in the same order as in `allFrozen`; the vectors are compared directly,
        // so a new part has to go into both at the same place.
        std::vector<std::string> out;
        if (body->isKinematic()) out.push_back("body kinematic");
        if (!movement->enabled()) out.push_back("movement off");
        if (!player->GetComponent<platform::CharacterController>()->enabled()) out.push_back("collider off");
        if (!hud->playerCam->enabled()) out.push_back("look off");
        if (!hub->playerController->joyStick->activeSelf()) out.push_back("joystick hidden");
        // Reported only when both objects are hidden. If a freeze hid just one of them, the line
        // would be missing and the comparison with `allFrozen` would fail.
        if (!Shown("HUD/HUDItems") && !Shown("HUD/EnergyPanel")) out.push_back("HUD items hidden");
        if (!TrayDrawn()) out.push_back("tray off");
        if (!hub->neighbourController->secondaryCamera->activeSelf()) out.push_back("teacher view hidden");
        return out;
    }
    const std::vector<std::string> allFrozen = {"body kinematic", "movement off", "collider off",   "look off",
                                                "joystick hidden", "HUD items hidden", "tray off", "teacher view hidden"};

    GameObject* player = nullptr;
    platform::Rigidbody* body = nullptr;
    Controller3DExample* movement = nullptr;
};

TEST_F(HudHandOff, AFreezeStopsThePlayerAndTheHudAndIdlesTheTeacherAndEnableControlsUndoesIt) {
    struct Case {
        const char* what;
        std::function<void(HudHandOff&)> freeze;
    };
    const std::vector<Case> cases = {
        {"DisableControls", [](HudHandOff& t) { t.hud->DisableControls(); }},
        {"a win", [](HudHandOff& t) { t.hud->ShowLevelWin(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is rebuilt for each case, which also renews `player`, `body` and `movement`;
        // the pointers from the previous scene must not be used after this.
        TearDown();
        SetUp();
        ASSERT_TRUE(FrozenParts().empty());
        // The teacher is put into Run first, so finding Idle afterwards shows that the freeze
        // changed her state.
        hub->neighbourController->EnemyAnimator->SetInteger("State", static_cast<int>(Enemy_States::Run));
        c.freeze(*this);
        EXPECT_EQ(FrozenParts(), allFrozen);
        EXPECT_EQ(TeacherState(), static_cast<int>(Enemy_States::Idle));

        movement->isActive = false;  // as a catch leaves it
        // Switching the component back on is not enough after a catch: `isActive` is a separate
        // flag, and EnableControls has to set both.
        hud->EnableControls();
        EXPECT_EQ(FrozenParts(), (std::vector<std::string>{"teacher view hidden"}))
            << "the teacher's view comes back through her own camera switch";
        EXPECT_TRUE(movement->isActive);
    }
}

TEST_F(HudHandOff, TheConnectivityProbeAsksASecondTimeOnlyWhenTheFirstFails) {
    struct Case {
        const char* what;
        std::vector<bool> answers;
        bool available;
        std::size_t requests;
    };
    const std::vector<Case> cases = {
        {"answered at once", {true}, true, 1},
        {"answered on the second try", {false, true}, true, 2},
        {"no answer twice", {false, false}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The HUD started in the first frame; its probe waits 1 s before it asks.
        std::size_t asked = 0;
        // Answers are handed out by request number: for {false, true} the first request times out
        // and the second succeeds. A request beyond the list fails but is still counted in
        // `Requests`, so an unexpected third one shows up in the size check.
        WebProbe::SetResponder([&](std::string_view) {
            const bool ok = asked < c.answers.size() && c.answers[asked];
            ++asked;
            return ok ? WebResult{true, ""} : WebResult{false, "timed out"};
        });
        // Stops just short of the 1 s wait, so there must be no request yet and the flag must
        // still be false.
        world().Step(0.9);
        EXPECT_TRUE(WebProbe::Requests().empty());
        EXPECT_FALSE(hud->isInternetAvailableInGame);
        // Brings the clock to 3.9 s, enough for the first request and the second try after it.
        world().Step(3.0);
        EXPECT_EQ(hud->isInternetAvailableInGame, c.available);
        EXPECT_EQ(WebProbe::Requests().size(), c.requests);
        world().Step(10.0);
        EXPECT_EQ(WebProbe::Requests().size(), c.requests) << "no later re-check";
        // The two cases whose first answer fails must leave the responder's error text in the log,
        // with "error:" in front of it.
        if (!c.answers.front()) {
            bool logged = false;
            for (const platform::LogLine& line : platform::Log::Lines()) logged |= line.text == "error:timed out";
            EXPECT_TRUE(logged);
        }
    }
}

TEST_F(HudHandOff, WithoutANetworkTheProbeLeavesTheOfflineScreensInPlace) {
    // No responder is scripted here, so both tries go unanswered; five seconds leave room for the
    // two of them.
    world().Step(5.0);
    EXPECT_FALSE(hud->isInternetAvailableInGame);
    ASSERT_EQ(WebProbe::Requests().size(), 2u);
    EXPECT_EQ(WebProbe::Requests().front(), hud->connectivityProbePage);
}

/// A match against the bot teacher, reduced to what the freeze touches: the player with the
/// networked movement controller, whose camera carries an animator, and a HUD.
class BotMatchFreeze : public GameCoreFixture {
protected:
    // The order matters: the game type, the tagged player and the controller's link to its camera
    // are all in place before the frame in which the HUD starts. The local-match flag comes after
    // that frame, since the HUD's start would clear it.
    void SetUp() override {
        GameCoreFixture::SetUp();
        CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
        player = w->CreateGameObject("Thief");
        ASSERT_TRUE(player->SetTag("Player"));
        body = player->AddComponent<platform::Rigidbody>();
        collider = player->AddComponent<platform::CharacterController>();
        controller = player->AddComponent<Controller3DExampleMultiplayer>();
        GameObject* camera = w->CreateGameObject("Camera", &player->transform());
        cameraAnimator = camera->AddComponent<platform::Animator>();
        controller->mainCamera = camera;
        hud = w->CreateGameObject("HUD")->AddComponent<HUD>();
        w.Frame();
        // The HUD clears the flag when it starts; the match sets it for a bot match afterwards.
        CentralVariables::isLocalMultiplayer = true;
    }
    testing_support::TestWorld w;
    GameObject* player = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::CharacterController* collider = nullptr;
    Controller3DExampleMultiplayer* controller = nullptr;
    platform::Animator* cameraAnimator = nullptr;
    HUD* hud = nullptr;
};

TEST_F(BotMatchFreeze, TheNetworkedControllerAndItsCameraAnimatorAreFrozenAndRestored) {
    // The camera's animator hangs on a child of the player and is reachable through the
    // controller's `mainCamera`; it has to stop together with the controller itself.
    hud->DisableControls();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(cameraAnimator->enabled());

    controller->isActive = false;  // the bot teacher's catch clears it
    hud->EnableControls();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(controller->enabled());
    // As in the single-player scene, the release must set `isActive` again as well as enable the
    // component, or the player would stay caught.
    EXPECT_TRUE(controller->isActive);
    EXPECT_TRUE(cameraAnimator->enabled());
}

}  // namespace
