/*
 * Feeds stick, touch pad and button input to a player in a simulated world and checks the motion,
 * state, sounds and screens that result. The fixture builds the scene, stands the player on a
 * floor and keeps the HUD's stick and pad at hand; the tests then set input, let time pass with
 * Frames or world().Step, and read the player, the movement component, the HUD or the recorded
 * sounds and events. Input stays in force until it is released, so a test that holds the stick
 * must let go before it measures something else. The hazard tests run one timed script over a
 * table of states.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game_core/hud/Toast.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/TrapPlacement.h"
#include "platform/animation/Animator.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/sdk/Analytics.h"
#include "player/PlayerScene.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/CharacterSelector.h"
#include "player/pupil/PlayerModelController.h"
#include "player/pupil/PlayerSoundsHaandler.h"
#include "player/pupil/Sprint.h"
#include "player/pupil/StunnModule.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/chase/NeighbourController.h"

namespace {

using platform::AudioOperation;

/// The pupil standing on a wide floor, facing +Z, with the scanner off.
class Pupil : public PlayerScene {
protected:
    // The base SetUp has to come first, because it provides the scanner, HUD and audio used below.
    // The log is cleared last, so sounds made while the scene was being built do not enter a
    // test's counts.
    void SetUp() override {
        PlayerScene::SetUp();
        scanner->Toggle_CheckingWith_View(false);
        FloorUnderPlayer(0);
        // The same x and z at which the selector test expects a newly created character.
        PlacePlayer(Vector3{6.7f, 0.05f, 10.8f});
        joystick = hud->joystickControl.get();
        pad = hud->touchControls.get();
        audio->log().Clear();
    }

    /// Moves the stick, waits, lets go; returns the player's displacement.
    Vector3 Walk(Vector2 axes, double seconds) {
        // The result is the net displacement on all three axes, so a fall shows up in y. No step
        // runs after the release, which keeps the measured time equal to the seconds passed in.
        const Vector3 from = PlayerPosition();
        joystick->SetAxes(axes.x, axes.y);
        world().Step(seconds);
        joystick->Release();
        return PlayerPosition() - from;
    }
    // Euler angles read from 0 to 360, so a look 45 degrees up arrives as 315. Folding turns that
    // into 315 - 360 = -45 and leaves 75 alone: down is positive, up is negative.
    float FoldedPitch() {
        const float x = Pivot().eulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    // The same folding for the player's own local rotation: 0 is upright, and the hazard tests
    // expect about 90 once he lies on his side.
    float Tilt() {
        const float x = player->transform().localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    // Counts since the last clear of the log, so a test with several cases has to clear it between
    // them.
    std::size_t HurtSounds() { return audio->log().Count(AudioOperation::PlayOneShot, "BoyHurt"); }
    // The copy of the fail screen exists only after the level has failed on screen. The analytics
    // report can come much earlier, so FailReported is a separate question.
    bool Failed() { return static_cast<bool>(hud->levelFailScreenCopy); }
    // Searches all events recorded so far, so one fail at any earlier time is enough to make it
    // true.
    bool FailReported() {
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Progression &&
                e.status == platform::sdk::ProgressionStatus::Fail)
                return true;
        return false;
    }

    // Both controls belong to the HUD and are merely borrowed here; they are null until SetUp has
    // run.
    platform::Joystick* joystick = nullptr;
    platform::TouchPad* pad = nullptr;
};

// Turning the camera by 90 degrees shows that the axes are read relative to the camera: pushing
// forward goes along +X, not +Z. One second at 4 * 1.3 covers 5.2 units.
TEST_F(Pupil, TheStickMovesThePlayerAlongTheCameraHeadingAtTheSetsSpeed) {
    Pivot().SetRotation(Quat::Euler(0, 90, 0));  // the camera faces +X
    const Vector3 moved = Walk({0, 1}, 1.0);
    const float perSecond = 4 * 1.3f;  // the normal set's speed times the multiplier
    EXPECT_NEAR(moved.x, perSecond, 0.1f);
    EXPECT_NEAR(moved.z, 0, 0.01f);
    EXPECT_NEAR(moved.y, 0, 0.01f) << "the floor holds the constant pull down";
    // The body is a child that turns on its own, so its heading is checked apart from the
    // camera's. A forward x above 0.9 means it is within about 26 degrees of +X.
    Transform* body = player->transform().Find("Cocoon");
    EXPECT_GT(body->forward().x, 0.9f) << "the body has turned to the heading";

    const Vector3 back = Walk({-1, 0}, 0.5);  // left of +X is +Z
    EXPECT_NEAR(back.z, perSecond * 0.5f, 0.1f);
}

// The one-second steps after the toggles matter, because the capsule changes size gradually while
// the state changes with the call.
TEST_F(Pupil, CrouchingSwapsTheCapsuleAndTheSpeedSetAndStandingRestoresThem) {
    auto* capsule = player->GetComponent<platform::CapsuleCollider>();
    auto* model = player->playerModelController.get();
    player->ToggleCrouchMode();
    world().Step(1.0);
    EXPECT_EQ(player->playerState(), PlayerState::CROUCH);
    EXPECT_NEAR(capsule->height(), 1.4f, 0.02f);
    EXPECT_NEAR(capsule->radius(), 0.3f, 0.01f);
    EXPECT_NEAR(model->transform().localPosition().y, 0.2f, 1e-4f);
    EXPECT_FALSE(movement->canJump);
    EXPECT_FALSE(movement->canSprint);
    // The crouch set's speed is half the normal one: 2 * 1.3 = 2.6 units in the second, against
    // 5.2 standing.
    EXPECT_NEAR(Walk({0, 1}, 1.0).z, 2 * 1.3f, 0.1f);
    // The stance also moves the arms between two layers; standing up has to put them back on the
    // item layer.
    EXPECT_EQ(player->itemsHolder->arms.front()->layer(), LayerMask::NameToLayer("NonVisibleBodyParts"));

    player->ToggleCrouchMode();
    world().Step(1.0);
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);
    // The speed floor lifts the speed at once, and the capsule eases only until the speed has.
    EXPECT_GT(capsule->height(), 1.5f);
    EXPECT_LT(capsule->height(), 2.0f);
    EXPECT_TRUE(movement->canJump);
    EXPECT_NEAR(Walk({0, 1}, 1.0).z, 4 * 1.3f, 0.1f);
    EXPECT_EQ(player->itemsHolder->arms.front()->layer(), LayerMask::NameToLayer("ItemsForCameraCulling"));
}

// Switching low energy off must leave another active set alone, or it would make a crouching
// player stand up. Switching it on replaces whichever set is in force, here the crouch.
TEST_F(Pupil, TheLowEnergySetTakesOverOnlyFromAnotherSet) {
    player->ToggleCrouchMode();
    movement->ToggleLowEnergyMode(false);
    EXPECT_EQ(player->playerState(), PlayerState::CROUCH) << "the low-energy set was not active";
    movement->ToggleLowEnergyMode(true);
    EXPECT_EQ(player->playerState(), PlayerState::LOW_ENERGY);
    EXPECT_FALSE(movement->canCrouch);
    // The toggle goes by the crouched posture and not by the state, which already reads
    // LOW_ENERGY. That is why it leads to NORMAL even though canCrouch is false.
    player->ToggleCrouchMode();  // still crouched from before: standing up is allowed
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);
    world().Step(1.0);
    EXPECT_NEAR(Walk({0, 1}, 1.0).z, 4 * 1.3f, 0.1f);
}

TEST_F(Pupil, TheChaseSprintRampsTheSpeedToItsCeilingAndTheRunButtonJumpsToIt) {
    movement->Toggle_Player_Sprint(true);
    joystick->SetAxes(0, 1);
    world().Step(1.0);
    EXPECT_NEAR(movement->movementSpeed, 5, 0.05f);
    // The breathing object follows the chase sprint itself, not the speed: it is off again while
    // the speed is still 6.
    auto* breath = player->playerSoundsHandler->sprintAudioObject.get();
    EXPECT_TRUE(breath->activeSelf());
    world().Step(3.0);
    EXPECT_FLOAT_EQ(movement->movementSpeed, 7) << "held at the ceiling";
    movement->Toggle_Player_Sprint(false);
    world().Step(1.0);
    EXPECT_NEAR(movement->movementSpeed, 6, 0.05f);
    EXPECT_FALSE(breath->activeSelf());

    movement->SprintStart();
    Frames(1);
    EXPECT_FLOAT_EQ(movement->movementSpeed, 7) << "the ceiling";
    EXPECT_TRUE(movement->cameraController->GetBool("Sprint"));
    movement->SprintEnd();
    Frames(1);
    EXPECT_FLOAT_EQ(movement->movementSpeed, 4) << "the floor, not 3";
    joystick->Release();

    // Crouching lowers the speed to 2, and the same sprint call that ramped it before must leave
    // it there for two seconds.
    player->ToggleCrouchMode();
    movement->Toggle_Player_Sprint(true);
    joystick->SetAxes(0, 1);
    world().Step(2.0);
    EXPECT_NEAR(movement->movementSpeed, 2, 0.01f) << "no ramp while crouched";
}

// The two cases lie on either side of the depletion height without pinning its value: a jump from
// flat ground stays below it, and one from a 3.2 ledge reaches it.
TEST_F(Pupil, AJumpHurtsOnLandingOnlyFromTheDepletionHeightOrAbove) {
    struct Case {
        const char* what;
        float ledge;  // height of the ledge the jump starts from
        bool hurts;
    };
    const Case cases[] = {{"on flat ground", 0, false}, {"off a ledge above the depletion height", 3.2f, true}};
    float x = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases stand at x = 80 and x = 120. The ground boxes are 10 wide, so the boxes of one
        // case cannot catch the player in the other.
        x += 40;
        // A box is placed by its centre, so half the height puts its top at the ledge height: 1.6
        // + 1.6 = 3.2. The ground below is centred at -0.5 and 1 thick, which puts its top at 0.
        if (c.ledge > 0) Box("Ledge", Vector3{x, c.ledge / 2, 0}, Vector3{2, c.ledge, 2});
        Box("Ground", Vector3{x, -0.5f, 10}, Vector3{10, 1, 30});
        PlacePlayer(Vector3{x, c.ledge + 0.05f, 0.5f});
        // A player still in the air could not start the jump, and the checks below would then fail
        // for the wrong reason.
        ASSERT_TRUE(player->GetComponent<platform::CharacterController>()->isGrounded());
        audio->log().Clear();
        // The press lasts one frame. The flag is static, so a value left in it would carry over
        // into the next case.
        HUD::IsJump = true;
        joystick->SetAxes(0, 1);
        Frames(1);
        HUD::IsJump = false;
        EXPECT_TRUE(movement->isJumping);
        // The stick stays held in the air to carry him over the ledge's edge, half a unit ahead of
        // the start. The two seconds after the release are for the fall and the landing.
        world().Step(0.5);
        joystick->Release();
        world().Step(2.0);
        EXPECT_FALSE(movement->isJumping || movement->isFalling) << "landed";
        EXPECT_NEAR(PlayerPosition().y, 0, 0.1f);
        EXPECT_EQ(HurtSounds(), c.hurts ? 1u : 0u);
        EXPECT_EQ(audio->log().Count(AudioOperation::PlayOneShot, "BoyJumpVoice"), 1u);
        HUD::isJumped = false;  // the HUD clears it when the button is let go
    }
}

// IsJump stays true for the whole test, longer than a jump lasts, yet the voice is heard once.
// isJumped is the latch: clearing it lets the still held button start a second jump.
TEST_F(Pupil, OnePressGivesOneJump) {
    HUD::IsJump = true;
    world().Step(3.0);
    EXPECT_EQ(audio->log().Count(AudioOperation::PlayOneShot, "BoyJumpVoice"), 1u);
    HUD::isJumped = false;
    world().Step(0.2);
    EXPECT_EQ(audio->log().Count(AudioOperation::PlayOneShot, "BoyJumpVoice"), 2u);
}

// Both traps stand in the walking line, 2 and 4 units ahead, and 1.2 s at 5.2 units per second
// covers about 6.2, so he passes both. The second was spent beforehand, so a single hurt sound
// means it stayed inert.
TEST_F(Pupil, AnArmedBearTrapHurtsOnceAndIsSpent) {
    GameObject* trapObject = Box("BearTrap", PlayerPosition() + Vector3{0, 0.3f, 2}, Vector3{1, 0.6f, 1}, true);
    trapObject->SetTag("TRAP");
    auto* trap = trapObject->AddComponent<Pranklore_5::TrapPlacement>();
    GameObject* spentObject = Box("SprungTrap", PlayerPosition() + Vector3{0, 0.3f, 4}, Vector3{1, 0.6f, 1}, true);
    spentObject->SetTag("TRAP");
    spentObject->AddComponent<Pranklore_5::TrapPlacement>()->CanDamage = false;
    // This handle turns false when the object is destroyed. The raw trap pointer cannot tell, and
    // must not be read after the removal.
    Ref<GameObject> trapHandle(trapObject);

    Walk({0, 1}, 1.2);
    EXPECT_EQ(HurtSounds(), 1u) << "the spent trap does nothing";
    // The walk is shorter than the 2 s until the removal, so the sprung trap can still be read
    // here.
    EXPECT_FALSE(trap->CanDamage);
    EXPECT_FALSE(trap->isInteractable);
    world().Step(2.1);
    EXPECT_FALSE(trapHandle) << "removed 2 s after it sprang";
}

// Half a second of full deflection turns about 50 degrees. The vertical holds last long enough to
// run into the limits, which differ: 75 degrees down but 45 up.
TEST_F(Pupil, TheLookTurnsThePivotAndStopsAtThePitchLimits) {
    pad->Press();
    pad->SetAxes(1, 0);
    world().Step(0.5);
    EXPECT_NEAR(Pivot().eulerAngles().y, 50, 2);
    EXPECT_NE(hub->rotX, 0.0f);
    pad->SetAxes(0, -1);  // down
    world().Step(2.0);
    EXPECT_NEAR(FoldedPitch(), 75, 1e-3f);
    pad->SetAxes(0, 1);  // up
    world().Step(3.0);
    EXPECT_NEAR(FoldedPitch(), -45, 1e-3f);
    // Letting go must neither recentre the view nor leave a turn running: the pitch stays at its
    // limit and both rotation inputs return to zero.
    pad->Release();
    world().Step(0.5);
    EXPECT_NEAR(FoldedPitch(), -45, 1e-3f);
    EXPECT_EQ(hub->rotX, 0.0f);
    EXPECT_EQ(hub->rotY, 0.0f);
}

TEST_F(Pupil, StopAndResumeAreNotCountedTheLastCallWins) {
    struct Case {
        std::vector<const char*> calls;
        bool moves;
    };
    // Three stops and one resume tell a flag from a counter, since a counter would still hold two
    // stops and keep him frozen. A resume without an earlier stop must not store up credit against
    // the next stop.
    const Case cases[] = {
        {{"stop", "resume"}, true},
        {{"stop", "stop", "stop", "resume"}, true},
        {{"resume", "stop"}, false},
        {{"stop", "resume", "stop"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.calls));
        for (const char* call : c.calls) {
            // The conversion to std::string compares the text; comparing the bare pointers would
            // compare addresses.
            if (std::string(call) == "stop") player->StopPlayerMovementRotation();
            else player->ResumePlayerMovementRotation();
        }
        EXPECT_EQ(hub->IsInputAllowed, c.moves);
        const Vector3 moved = Walk({0, 1}, 0.5);
        // The yaw is read after the walk and before the pad is touched, so a difference can come
        // only from the pad.
        const float yaw = Pivot().eulerAngles().y;
        pad->Press();
        pad->SetAxes(1, 0);
        world().Step(0.2);
        pad->Release();
        if (c.moves) {
            EXPECT_NEAR(moved.z, 4 * 1.3f * 0.5f, 0.1f) << "the floor speed, though the stop zeroed it";
            EXPECT_NE(Pivot().eulerAngles().y, yaw);
        } else {
            EXPECT_EQ(moved, Vector3(0.0f)) << "not even the pull down moves it";
            EXPECT_EQ(Pivot().eulerAngles().y, yaw);
        }
        // The cases share one player. Each must end resumed and facing +Z, or the next would start
        // frozen or walk along another axis than the z it measures.
        player->ResumePlayerMovementRotation();
        Pivot().SetRotation(Quat::identity);
    }
}

// One row of the hazard table. The fail has to come more than 0.15 s after the fall, because the
// test steps by fail - fall - 0.15.
struct HazardCase {
    PlayerState state;
    const char* effect;  // the object the hazard shows, if any
    double fall, fail;   // seconds after the state change
};

// GoogleTest finds this through the argument's namespace and prints the state's name for a failing
// row instead of the raw bytes of the struct.
void PrintTo(const HazardCase& c, std::ostream* os) { *os << platform::EnumName(c.state); }

// Joins the player fixture to the table, so a parameterised test can use Walk, Tilt and the other
// helpers along with GetParam.
class Hazard : public Pupil, public ::testing::WithParamInterface<HazardCase> {};

// The steps bracket both moments closely. For delays of 0.7 and 2.5 the checks fall at 0.65, 0.75,
// 2.40 and 2.50 s, so an event that comes too early or too late by about a tenth of a second is
// noticed.
TEST_P(Hazard, FellsThePlayerAndFailsTheLevelAfterItsDelays) {
    const HazardCase& c = GetParam();
    player->ChangePlayerState(c.state);
    EXPECT_EQ(player->playerState(), c.state);
    if (c.effect) {
        EXPECT_TRUE(Shown(c.effect));
    }
    // The bees alone delay the report. With the other states it is sent at once, well before the
    // fail screen appears.
    EXPECT_EQ(FailReported(), c.state != PlayerState::BEES_BITTEN) << "the fail is reported when it is called";
    world().Step(c.fall - 0.05);
    EXPECT_EQ(Tilt(), 0.0f);
    world().Step(0.1);
    EXPECT_GT(Tilt(), 0.0f) << "the body pitches over";
    world().Step(c.fail - c.fall - 0.15);
    EXPECT_FALSE(Failed());
    EXPECT_TRUE(movement->isActive) << "a hazard stops neither movement nor look";
    world().Step(0.1);
    EXPECT_TRUE(Failed()) << "the fail screen";
    EXPECT_TRUE(FailReported());
    EXPECT_FALSE(movement->isActive) << "the fail screen holds him";
    world().Step(3.0);
    EXPECT_NEAR(Tilt(), 90, 1.0f) << "lying on its side";
}

// The last argument builds each test's name from its state, so a state may appear in the table
// just once. The bees row runs one second behind the others, and its path relies on Player0 being
// the character in the scene.
INSTANTIATE_TEST_SUITE_P(
    States, Hazard,
    ::testing::Values(HazardCase{PlayerState::ELECTRIC_SHOCK, "HUD/ScreenElectricEffect", 0.7, 2.5},
                      HazardCase{PlayerState::LIZZARDBITTEN, "HUD/ScreenHurtEffect", 0.7, 2.5},
                      HazardCase{PlayerState::EXPLOSION, nullptr, 0.7, 2.5},
                      HazardCase{PlayerState::ELECTRICBOMBEXPLODE, nullptr, 0.7, 2.5},
                      HazardCase{PlayerState::BEES_BITTEN,
                                 "CharacterSelector/Player0(Clone)/CameraPivot/PlayerCamera/BeesOnScreen", 1.7, 3.5}),
    [](const ::testing::TestParamInfo<HazardCase>& info) { return platform::EnumName(info.param.state); });

// 2.6 s is just past the explosion's fail delay of 2.5 s. Crouching replaces the state but cancels
// nothing, so the pending fail cannot depend on the state still being EXPLOSION.
TEST_F(Pupil, ACrouchAfterAHazardOverwritesTheStateButNotTheScheduledFail) {
    player->ChangePlayerState(PlayerState::EXPLOSION);
    player->ToggleCrouchMode();
    EXPECT_EQ(player->playerState(), PlayerState::CROUCH);
    world().Step(2.6);
    EXPECT_TRUE(Failed());
}

TEST_F(Pupil, TheRunButtonSprintsWhileHeldUnlessItServesTheTutorial) {
    auto* button = world().CreateGameObject("RunButton")->AddComponent<Sprint>();
    // The button is built by hand here, so it needs its manager before the frame that follows.
    button->gameManager = hub;
    Object("HUD/RunTutorial")->SetActive(true);
    Frames(1);
    joystick->SetAxes(0, 1);
    // A scale of zero imitates a tutorial that has frozen the game; the press has to bring the
    // time back before the sprint can show in the speed.
    Time::SetTimeScale(0);
    button->onDown();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(movement->isSprint);
    EXPECT_FALSE(Shown("HUD/RunTutorial"));
    Frames(1);
    EXPECT_FLOAT_EQ(movement->movementSpeed, 7);
    button->onUp();
    EXPECT_FALSE(movement->isSprint);
    Frames(1);
    EXPECT_FLOAT_EQ(movement->movementSpeed, 4);

    button->isSprintTutorial = true;
    Time::SetTimeScale(0);
    button->onDown();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(movement->isSprint) << "the tutorial's press only restores the time";
}

// The range check excludes the boundary: 10 units is refused with a toast, 9.9 is hit. A press
// during a running stun shows a toast and leaves the counter at 1, so it costs no charge.
TEST_F(Pupil, TheStunGunFreezesTheTeacherWithinTenUnitsWhileChargesLast) {
    auto* toastObject = world().CreateGameObject("Toast");
    toastObject->AddComponent<Toast>();
    std::vector<std::string> toasts;
    Toast::shown.AddListener([&](const std::string& message) { toasts.push_back(message); });
    auto* gun = world().CreateGameObject("StunGun")->AddComponent<StunnModule>();
    NeighbourController* teacher = hub->neighbourController.get();
    Transform& her = hub->neighbor->transform();

    her.SetPosition(PlayerPosition() + Vector3{10, 0, 0});
    gun->Stunned();
    EXPECT_EQ(toasts, (std::vector<std::string>{"Vexa is not in range"})) << "exactly 10 units is out of range";
    EXPECT_FALSE(gun->isStunned);

    her.SetPosition(PlayerPosition() + Vector3{9.9f, 0, 0});
    gun->Stunned();
    EXPECT_TRUE(gun->isStunned);
    EXPECT_TRUE(teacher->stunned);
    EXPECT_FALSE(teacher->EnemyAnimator->enabled());
    EXPECT_EQ(PreferenceManager::GetStunCounter(), 1);
    gun->Stunned();
    EXPECT_EQ(toasts.size(), 2u) << "a running stun only shows the toast";
    EXPECT_EQ(PreferenceManager::GetStunCounter(), 1);

    // The end of the stun has to undo all of it: both flags are cleared and the teacher's
    // animator, switched off for the stun, runs again.
    world().Step(13.05);
    EXPECT_FALSE(gun->isStunned);
    EXPECT_FALSE(teacher->stunned);
    EXPECT_TRUE(teacher->EnemyAnimator->enabled());

    PreferenceManager::SetStunCounter(0);
    gun->Stunned();
    EXPECT_FALSE(gun->isStunned) << "no charges: nothing at all";
    EXPECT_EQ(toasts.size(), 2u);
    // The listener holds a reference to the local list of toasts, so it must be gone before this
    // function returns.
    Toast::shown.RemoveAllListeners();
}

TEST_F(Pupil, TheSelectorCreatesTheStoredCharacterAndFallsBackToTheBoy) {
    struct Case {
        int stored;
        const char* created;
    };
    const Case cases[] = {{1, "Player1(Clone)"}, {0, "Player0(Clone)"}, {7, "Player0(Clone)"}, {-1, "Player0(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PreferenceManager::CurrentCharacterIndex(c.stored);
        GameObject* selectorObject = world().CreateGameObject("Selector");
        // The object is inactive while the component is added and given its joystick, so the
        // selector starts its work on activation with the joystick already in place.
        selectorObject->SetActive(false);
        auto* selector = selectorObject->AddComponent<CharacterSelector>();
        selector->movementJoystick = joystick;
        selectorObject->SetActive(true);
        ASSERT_TRUE(selector->currentPlayerController);
        GameObject& created = selector->currentPlayerController->gameObject();
        EXPECT_EQ(created.name(), c.created);
        EXPECT_EQ(created.transform().localPosition(), (Vector3{6.7f, 0, 10.8f}));
        // The fixture's own player already exists, so these comparisons prove that the hub and the
        // HUD were switched over to the new one and kept no reference to the old.
        EXPECT_EQ(hub->player.get(), &created);
        EXPECT_EQ(hub->playerController.get(), selector->currentPlayerController.get());
        EXPECT_EQ(hub->playerCam.get(), selector->currentPlayerController->controller3DExample->mainCamera.get());
        EXPECT_EQ(hud->playerCam.get(), selector->currentPlayerController->cameraFollowExample.get());
        EXPECT_EQ(selector->currentPlayerController->controller3DExample->MovementJoystick.get(), joystick);
        EXPECT_EQ(platform::Log::Contains("the boy stands in"), c.stored != 0 && c.stored != 1);
        // Without this, one case's message would still be found in the next.
        platform::Log::Clear();
        platform::Destroy(selectorObject);
    }
}

// The look is split in two: the yaw of 30 turns the whole model, while the pitch of 20 bends just
// the torso bone.
TEST_F(Pupil, TheBodyFollowsTheLookAndTheWalkSetsItsAnimatorSpeed) {
    auto* model = player->playerModelController.get();
    Pivot().SetLocalRotation(Quat::Euler(20, 30, 0));
    Frames(1);
    EXPECT_NEAR(model->transform().localEulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(model->TorsoBone->transform().localEulerAngles().x, 20, 1e-3f);

    auto* animator = model->animatorController.animator.get();
    joystick->SetAxes(0, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("FORWARD"), 0.5f);
    joystick->SetAxes(-1, 0);  // only leftward: the speed stays
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("FORWARD"), 0.5f);
    joystick->Release();
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("FORWARD"), 0.0f);
    EXPECT_TRUE(animator->GetBool("ONGROUND"));
}

// The steps come from the running walk animation, so the test lets two seconds pass and asks for
// at least two of them, not an exact number.
TEST_F(Pupil, TheWalkAnimationsFootstepsPlayTheWalkSound) {
    joystick->SetAxes(0, 1);
    world().Step(2.0);
    EXPECT_GE(audio->log().Count(AudioOperation::PlayOneShot, "Footstep"), 2u);
    EXPECT_EQ(player->playerSoundsHandler->CurrentlyPlayingSound(), SoundType::WALK);
}

}  // namespace
