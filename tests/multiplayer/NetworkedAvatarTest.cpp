/*
 * Drives an avatar through simulated frames and checks how stick, look pad, sprint, sitting, traps
 * and doors change its position, its animation state and the remote calls it sends. The fixture
 * builds the scene parts first, because the avatar finds them for itself while Avatar() runs one
 * frame. Tests then steer with Stick() or call the adapter directly, and read the outcome from the
 * movement, the animation driver, the camera or the net service's record of sent calls. A test
 * that needs a peer calls InRoomWithPeer() before Avatar(); the matches against the bot set
 * isLocalMultiplayer instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game_core/GameCoreFixture.h"
#include "game_core/level/PositionSetter.h"
#include "game_core/state/CentralVariables.h"
#include "multiplayer/AnimController.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/doors/DoorManual.h"
#include "support/TestWorld.h"

namespace {

using AvatarState = AnimController::AnimState;
using platform::net::NetService;

// The parameter names must match those the driver writes: State takes the number of an AnimState,
// BoxCollected the flag of ChangeHandAnimation(). One state is enough, because the tests read the
// parameters back and not the clip being played.
constexpr const char* kAvatarAnimator = R"({
  "parameters": [{"name": "State", "type": "int"}, {"name": "BoxCollected", "type": "bool"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1, "loop": true}]}]
})";

/// The scene parts an avatar looks for: a stick, a look pad, a follow camera whose pivot turns
/// (at the origin, facing +z), the head target and the camera rig's position setter. The avatar
/// stands at (0, 0, 0) with its own network view; the opponent's copy is made by the peer.
class NetworkedAvatar : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        NetService::ResetCurrent();
        CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
        std::vector<platform::LoadError> errors;
        // Fatal, because gtest skips the test body after a fatal failure in SetUp(), so a broken
        // controller shows up here and not as odd State values later.
        ASSERT_TRUE(w->GetOrAddSystem<platform::AnimationSystem>().AddController("Avatar", kAvatarAnimator, errors));
        w->GetOrAddSystem<platform::net::NetServicePump>();
        stick = w->CreateGameObject("Stick")->AddComponent<platform::Joystick>();
        pad = w->CreateGameObject("Pad")->AddComponent<platform::TouchPad>();
        rig = w->CreateGameObject("CameraRig")->AddComponent<PositionSetter>();
        GameObject* pivot = w->CreateGameObject("Pivot");
        pivot->transform().SetParent(&rig->transform());
        GameObject* camera = w->CreateGameObject("Camera");
        camera->transform().SetParent(&pivot->transform());
        cam = camera->AddComponent<CameraFollowExampleMultiplayer>();
        blur = camera->AddComponent<platform::MotionBlur>();
        // Starts off, so that the trap test can tell that the trap switched it on.
        blur->SetEnabled(false);
        w->CreateGameObject("TargetForHead");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp(): the match state and the service first, the base
        // fixture last.
        ResetMultiplayerState();
        NetService::ResetCurrent();
        GameCoreFixture::TearDown();
    }

    /// The local player's avatar, started.
    ControlsAdapter* Avatar() {
        GameObject* body = w->CreateGameObject("Avatar");
        body->AddComponent<platform::net::NetworkView>();
        body->AddComponent<platform::CharacterController>();
        // Has to be the name under which SetUp() registered the controller.
        body->AddComponent<platform::Animator>()->SetController({"Avatar"});
        driver = body->AddComponent<AnimController>();
        movement = body->AddComponent<Controller3DExampleMultiplayer>();
        adapter = body->AddComponent<ControlsAdapter>();
        GameObject* mesh = w->CreateGameObject("Mesh");
        mesh->transform().SetParent(&body->transform());
        GameObject* skin = w->CreateGameObject("Skin");
        skin->transform().SetParent(&mesh->transform());
        bodySkin = skin->AddComponent<platform::SkinnedMeshRenderer>();
        // Set before the first frame below. The renderer sits on a child of this object, so hiding
        // the body has to reach below the mesh object itself.
        adapter->PlayerMesh = mesh;
        // By the end of this frame the avatar has found its stick, pad, camera and head target;
        // the links may only be used after it.
        w.Frame();
        return adapter;
    }
    /// One frame with the stick at (h, v).
    void Stick(float h, float v, int frames = 1) {
        // The axes stay set after the call, so later frames keep steering until another Stick()
        // changes them.
        stick->SetAxes(h, v);
        w.Frame(frames);
    }
    // Needs Avatar() first, since movement is null until then.
    Vector3 Where() const { return movement->transform().position(); }
    int Sent(const std::string& method) const {
        // Counts over the service's whole record and not since the last call, so expected numbers
        // add up within a test: 1 after a walk, 2 after its release.
        const auto& sent = NetService::Current().sentRpcs();
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& r) { return r.method == method; }));
    }
    /// Connected, in a room of two with the peer.
    void InRoomWithPeer() {
        NetService& net = NetService::Current();
        ASSERT_TRUE(net.ConnectUsingSettings("1.1"));
        // Connecting takes frames. The cap ends the loop even if the lobby is never reached, and
        // the check on CreateRoom() then reports it.
        for (int i = 0; i < 120 && !net.InLobby(); ++i) w.Frame();
        ASSERT_TRUE(net.CreateRoom("Room", platform::net::RoomOptions{.maxPlayers = 2}));
        net.PeerJoins(0.1);
        // The own entry and the peer's arrival both take time, so the loop waits until the two
        // hold together.
        for (int i = 0; i < 120 && !(net.InRoom() && net.PeerInRoom()); ++i) w.Frame();
        ASSERT_TRUE(net.InRoom() && net.PeerInRoom());
    }

    // Owns the objects that the raw pointers below refer to.
    testing_support::TestWorld w;
    platform::Joystick* stick = nullptr;
    platform::TouchPad* pad = nullptr;
    PositionSetter* rig = nullptr;
    CameraFollowExampleMultiplayer* cam = nullptr;
    platform::MotionBlur* blur = nullptr;
    AnimController* driver = nullptr;
    Controller3DExampleMultiplayer* movement = nullptr;
    ControlsAdapter* adapter = nullptr;
    platform::SkinnedMeshRenderer* bodySkin = nullptr;
};

TEST_F(NetworkedAvatar, TheLocalAvatarTakesTheSceneControlsAndHidesItsBody) {
    CentralVariables::isLocalMultiplayer = true;
    Avatar();
    EXPECT_EQ(adapter->MovementJoystick.get(), stick);
    EXPECT_EQ(adapter->RotateJoystick.get(), pad);
    EXPECT_EQ(adapter->myCam.get(), cam);
    EXPECT_EQ(adapter->player.get(), movement);
    // This link runs the other way: the avatar enters itself as the target of the camera rig.
    EXPECT_EQ(rig->target.get(), &adapter->gameObject());
    EXPECT_EQ(movement->mainCamera.get(), &cam->gameObject());
    // Fatal, because the next line dereferences the target.
    ASSERT_NE(movement->target.get(), nullptr);
    EXPECT_EQ(movement->target->gameObject().name(), "TargetForHead");
    EXPECT_FALSE(bodySkin->enabled());
}

TEST_F(NetworkedAvatar, TheStickAsksForStatesAsTheMatchWalksThem) {
    CentralVariables::isLocalMultiplayer = true;
    Avatar();
    struct Step {
        const char* what;
        float h, v;
        bool sprint;
        AvatarState state;
        int towardZ;  // the sign of the step's z movement
    };
    // The rows run in order on one avatar and build on each other: "back" expects the WALK left by
    // the first row, "left alone" the IDLE left by the release. Under sprint the stick's direction
    // does not count: v = -1 and a released stick both move toward +z.
    const Step steps[] = {
        {"forward walks", 0, 1, false, AvatarState::WALK, 1},
        // Straight back without sprint turns toward the camera's back and asks for nothing.
        {"back keeps the walk", 0, -1, false, AvatarState::WALK, -1},
        {"release idles", 0, 0, false, AvatarState::IDLE, 0},
        {"left alone asks nothing", -1, 0, false, AvatarState::IDLE, 0},
        {"sprint runs straight ahead", 0, -1, true, AvatarState::RUN, 1},
        {"release under sprint still runs", 0, 0, true, AvatarState::RUN, 1},
    };
    for (const Step& s : steps) {
        movement->isSprint = s.sprint;
        const Vector3 before = Where();
        Stick(s.h, s.v);
        EXPECT_EQ(driver->currAnim, s.state) << s.what;
        const float dz = Where().z - before.z;
        if (s.towardZ > 0) {
            EXPECT_GT(dz, 0.0f) << s.what;
        } else if (s.towardZ < 0) {
            EXPECT_LT(dz, 0.0f) << s.what;
        } else {
            EXPECT_NEAR(dz, 0.0f, 1e-4f) << s.what;
        }
    }
    // A sprint step covers three times the walk's ground.
    movement->isSprint = false;
    Vector3 a = Where();
    Stick(0, 1);
    // Both distances come from one frame with the same stick, so their ratio is the ratio of the
    // two speeds.
    const float walk = Where().z - a.z;
    movement->isSprint = true;
    a = Where();
    Stick(0, 1);
    EXPECT_NEAR(Where().z - a.z, 3 * walk, 1e-3f);
    EXPECT_EQ(NetService::Current().sentRpcs().size(), 0u) << "a match against the bot sends nothing";
}

TEST_F(NetworkedAvatar, OnlineOnlyChangesAreMirroredAndTheOtherCopyPlaysTheRun) {
    InRoomWithPeer();
    Avatar();
    // Three frames with the same stick ask for WALK again and again, but only the change from IDLE
    // is sent, so the count is 1 and not 3.
    Stick(0, 1, 3);
    EXPECT_EQ(Sent("ChangeAnimation"), 1);
    Stick(0, 0, 3);
    EXPECT_EQ(Sent("ChangeAnimation"), 2) << "a release sends IDLE once";
    EXPECT_EQ(adapter->GetComponent<platform::Animator>()->GetInteger("State"), static_cast<int>(AvatarState::IDLE));
    // A state travels as its number, and IDLE is 0.
    EXPECT_EQ(NetService::Current().sentRpcs().back().args.front(), platform::net::NetValue{0});

    // The other client's copy: its state comes in and its running sound follows RUN only.
    GameObject* other = w->CreateGameObject("OtherCopy");
    auto* mirror = other->AddComponent<AnimController>();
    other->AddComponent<platform::Animator>()->SetController({"Avatar"});
    GameObject* run = w->CreateGameObject("RunSound");
    // Starts silent, so the first pass of the loop shows that RUN switches it on.
    run->SetActive(false);
    mirror->runAudio = run;
    w.Frame();
    mirror->mAnimator = other->GetComponent<platform::Animator>();
    // RUN comes twice, to show that the sound starts again after a stop, and is left once for WALK
    // and once for IDLE, to show that either stops it.
    for (AvatarState s : {AvatarState::RUN, AvatarState::WALK, AvatarState::RUN, AvatarState::IDLE}) {
        mirror->ChangeAnimation(static_cast<int>(s));
        EXPECT_EQ(run->activeSelf(), s == AvatarState::RUN);
        EXPECT_EQ(mirror->mAnimator->GetInteger("State"), static_cast<int>(s));
    }
    mirror->ChangeHandAnimation(true);
    EXPECT_TRUE(mirror->mAnimator->GetBool("BoxCollected"));
}

TEST_F(NetworkedAvatar, SittingLowersTheCameraAndHoldsTheStickButNotTheLook) {
    CentralVariables::isLocalMultiplayer = true;
    Avatar();
    const float camY = cam->transform().position().y;
    adapter->OnSitPressed();
    adapter->OnSitPressed();  // a second press lowers nothing more
    EXPECT_TRUE(adapter->isAlreadySit);
    // The drop of 0.7 is applied once; a second press that counted would put the camera 1.4 lower.
    EXPECT_NEAR(cam->transform().position().y, camY - 0.7f, 1e-4f);
    EXPECT_EQ(driver->currAnim, AvatarState::SIT);
    const Vector3 seat = Where();
    Stick(0, 1, 5);
    EXPECT_NEAR(Where().x, seat.x, 1e-4f);
    EXPECT_NEAR(Where().z, seat.z, 1e-4f);
    pad->Press();
    pad->SetAxes(1, 0);
    // Read before a frame has applied the pad's axes, so this is still the yaw from before the
    // look.
    const float yaw = cam->transform().parent()->eulerAngles().y;
    w.Frame(5);
    EXPECT_NE(cam->transform().parent()->eulerAngles().y, yaw) << "the look still turns while sitting";
    pad->Release();

    adapter->OnStandPressed();
    EXPECT_FALSE(adapter->isAlreadySit);
    EXPECT_NEAR(cam->transform().position().y, camY, 1e-4f);
    EXPECT_EQ(driver->currAnim, AvatarState::SIT) << "the idle request is ignored while sitting";
    // A move is what leaves SIT: the driver drops IDLE while sitting but accepts WALK.
    Stick(0, 1);
    EXPECT_EQ(driver->currAnim, AvatarState::WALK);
}

TEST_F(NetworkedAvatar, ATrapSlowsAndBlursForFiveSecondsFromTheLastOne) {
    CentralVariables::isLocalMultiplayer = true;
    Avatar();
    // Taken from the component and not written as a number, so the test holds for whatever speed
    // the avatar is given.
    const float authored = movement->movementSpeed;
    adapter->SprintStart();
    ASSERT_TRUE(movement->isSprint);
    adapter->PlayerStuckInTrap();
    EXPECT_FALSE(movement->isSprint) << "a stun ends the sprint";
    EXPECT_TRUE(adapter->isIntrap);
    EXPECT_FLOAT_EQ(movement->movementSpeed, 1);
    EXPECT_TRUE(blur->enabled());
    adapter->SprintStart();
    EXPECT_FALSE(movement->isSprint) << "no sprint while stunned";

    w->Step(3.0);
    adapter->PlayerStuckInTrap();  // a second trap 3 s later restarts the 5 s
    // Counted from the first trap, this check falls at 7 s and the next at 8.2 s. Without the
    // restart the stun would have ended at 5 s; with it the end is at 3 + 5 = 8 s.
    w->Step(4.0);
    EXPECT_TRUE(adapter->isIntrap);
    EXPECT_FLOAT_EQ(movement->movementSpeed, 1);
    w->Step(1.2);
    EXPECT_FALSE(adapter->isIntrap);
    EXPECT_FALSE(blur->enabled());
    // The second trap struck while the speed was already 1, so the speed to restore must not be
    // taken again at that moment, or the avatar would stay at 1.
    EXPECT_FLOAT_EQ(movement->movementSpeed, authored) << "the avatar's own speed comes back";
    adapter->SprintStart();
    EXPECT_TRUE(movement->isSprint);
}

TEST_F(NetworkedAvatar, FrozenOrInactiveControlsMoveNothing) {
    CentralVariables::isLocalMultiplayer = true;
    Avatar();
    adapter->DisablePlayerControls = true;
    Vector3 at = Where();
    // In the stick test a single such frame moves the avatar; here five must leave it in place.
    Stick(0, 1, 5);
    EXPECT_NEAR(Where().z, at.z, 1e-4f);
    EXPECT_EQ(driver->currAnim, AvatarState::IDLE);

    // The first flag is cleared, so that the second one is tested alone.
    adapter->DisablePlayerControls = false;
    movement->isActive = false;  // the bot's catch
    at = Where();
    Stick(0, 1, 5);
    EXPECT_NEAR(Where().z, at.z, 1e-4f);
    EXPECT_EQ(driver->currAnim, AvatarState::IDLE) << "no state is asked while inactive";
}

TEST_F(NetworkedAvatar, ThePitchStopsAtItsLimits) {
    struct Case {
        const char* what;
        float lower, high, y;
        float pitch;  // read back in 0..360
    };
    // One rotate() with y at 1 or -1 turns 150 / 60 = 2.5 degrees, so ten turn 25. Looking down
    // would reach 25 but stops at 2. Looking up reaches -25, read back as 335; with a high limit
    // of 355 it stops 5 degrees above level.
    const Case cases[] = {
        {"looking down stops at the lower limit", 2, 25, -1, 2},
        {"looking up with a limit under 180 is free", 2, 25, 1, 360 - 150.0f / 60 * 10},
        {"looking up stops at a limit above 180", 2, 355, 1, 355},
    };
    for (const Case& c : cases) {
        cam->lowerLimit = c.lower;
        cam->highLimit = c.high;
        // The cases share one pivot, so each starts again from level.
        cam->transform().parent()->SetLocalEulerAngles({0, 0, 0});
        for (int i = 0; i < 10; ++i) {
            cam->rotate(0, c.y);
            w.Frame();
        }
        // Brings either form of an angle into one range: -25 and 335 both give 335.
        float pitch = std::fmod(cam->transform().parent()->localEulerAngles().x + 360.0f, 360.0f);
        EXPECT_NEAR(pitch, c.pitch, 0.05f) << c.what;
    }
}

TEST_F(NetworkedAvatar, ADoorUsedHereIsWorkedOnTheOtherClientsCopyOnly) {
    InRoomWithPeer();
    Avatar();
    auto* door = w->CreateGameObject("KitchenDoor")->AddComponent<DoorManual>();
    adapter->interactWithDoorLocal("KitchenDoor");
    // Fatal, because back() below needs a recorded call.
    ASSERT_EQ(Sent("interactWithDoor"), 1);
    const auto& sent = NetService::Current().sentRpcs().back();
    EXPECT_EQ(sent.target, platform::net::RpcTarget::Others);
    EXPECT_EQ(sent.args, (platform::net::NetArgs{std::string("KitchenDoor")}));

    // The relay reaching the own copy changes nothing; on the opponent's copy it works the door,
    // and a name that is no door of this scene is ignored.
    adapter->interactWithDoor("KitchenDoor");
    EXPECT_FALSE(door->isOpen);
    w.content->AddTemplate("Peer/Avatar", R"({"object": {"name": "PeerAvatar", "components": [
        {"type": "NetworkView"}, {"type": "ControlsAdapter"}]}})");
    NetService::Current().PeerSpawns(0, "Peer/Avatar", {4, 0, 4});
    NetService::Current().PeerCalls(0.2, "avatar", "interactWithDoor", {std::string("KitchenDoor")});
    // Arrives after the valid name, so the door must also stay open through the ignored call. The
    // 0.6 s step covers both delays.
    NetService::Current().PeerCalls(0.3, "avatar", "interactWithDoor", {std::string("../Avatar")});
    w->Step(0.6);
    EXPECT_TRUE(door->isOpen);
    const auto adapters = w->FindObjectsOfType<ControlsAdapter>();
    ASSERT_EQ(adapters.size(), 2u);
    // With two adapters in the scene, only the one the fixture made may count as the local player,
    // whatever order the search returns them in.
    for (ControlsAdapter* a : adapters) EXPECT_EQ(a->IsLocalPlayer(), a == adapter);
}

}  // namespace
