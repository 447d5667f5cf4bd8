// The older door scripts as the sample template "Samples/LegacyDoors" places them in the
// gameplay scene. The shipped teacher walks through the doors (moved by hand, her routine held);
// the player's camera is a probe tagged "PlayerCam".

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_core/level/GameManager.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Validate.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "player/doors/DoorManual.h"
#include "player/legacy/CardState.h"
#include "player/legacydoors/DoorController.h"
#include "player/legacydoors/DoorOpenByCrowBar.h"
#include "player/legacydoors/OpenDoor.h"
#include "player/legacydoors/OpenDoorBasement.h"
#include "player/pupil/PlayerController.h"
#include "support/GamePlayScene.h"
#include "support/LevelScene.h"
#include "support/TestWorld.h"
#include "teacher/chase/NeighbourController.h"

namespace {

using platform::Mathf::DeltaAngle;
using platform::Vector3;

/// The sample stands at (0, 0, 40): the teacher's door at x 0, the toggle door at 6 and the hooked
/// door at 12 on the first row; the crowbar door, the window, the mat and the lever at 0, 6, 12
/// and 18 on the row 8 m further; the locker at x 6 on the third row.
class LegacyDoors : public GamePlayScene {
public:
    // The z of the sample's first row. The helpers take rows relative to it, so row 8 means z 48.
    static constexpr float kZ = 40;

    void SetUp() override {
        GamePlayScene::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this test
        // the lines below would go on to use a hub that may not be there.
        if (HasFatalFailure()) return;
        // With her agent off, nothing but TeacherTo moves her, so she stays where a test puts her.
        teacher().GetComponent<platform::NavMeshAgent>()->SetEnabled(false);
        // The scene's own player is moved well away, so that he does not enter the sample's
        // volumes. Tests that need a player or a camera bring their own tagged probe.
        if (hub->player) hub->player->transform().SetPosition({-25, 0, -25});
        // She is moved aside before the sample exists, so the first TeacherTo of a test is a true
        // entry into a volume.
        TeacherTo(-20, 0);
        Place();
        Frames(2);
    }
    GameObject* Place() {
        // Replaces an earlier sample, so a test can set global state and then place the doors
        // again to have them start under it.
        if (sample) platform::Destroy(sample);
        sample = world().Instantiate("Samples/LegacyDoors", Vector3{0, 0, kZ}, platform::Quat::identity);
        EXPECT_NE(sample, nullptr);
        // Part looks objects up by a path that begins with "LegacyDoors", so the instance must
        // carry exactly this name.
        if (sample) sample->SetName("LegacyDoors");
        return sample;
    }
    GameObject* Part(const std::string& path) { return Object("LegacyDoors/" + path); }
    // Asks for activity in the hierarchy, so an active object under an inactive parent counts as
    // off. Where a test must know which object was itself switched, it reads activeSelf.
    bool On(const std::string& path) {
        GameObject* o = Part(path);
        return o && o->activeInHierarchy();
    }
    GameObject& teacher() { return hub->neighbourController->gameObject(); }
    /// Puts her at (x, 0, 40 + row) and lets physics see it.
    void TeacherTo(float x, float row = 0) {
        teacher().transform().SetPosition({x, 0, kZ + row});
        // Two frames let the trigger entries and exits reach the doors before the test looks at
        // them.
        Frames(2);
    }
    /// A small box tagged as the player's camera.
    GameObject* Camera() {
        // Made on first use, so tests that never ask for a camera have none in the scene. Later
        // calls move the same probe.
        if (!camera_) {
            camera_ = world().CreateGameObject("ProbeCamera");
            camera_->SetTag("PlayerCam");
            camera_->AddComponent<platform::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        }
        return camera_;
    }
    void CameraTo(float x, float row) {
        Camera()->transform().SetPosition({x, 1, kZ + row});
        Frames(2);
    }
    // The world yaw, which includes the turn of the parents. Tests of leaves that are authored
    // relative to a frame read localEulerAngles instead.
    float Yaw(const std::string& path) { return Part(path)->transform().eulerAngles().y; }
    void Press(const std::string& path) { Part(path)->GetComponent<platform::Button>()->Click(); }
    bool LeafCollider(const std::string& path) { return Part(path)->GetComponent<platform::BoxCollider>()->enabled(); }

    GameObject* sample = nullptr;
    GameObject* camera_ = nullptr;
};

TEST_F(LegacyDoors, TheTeachersDoorOpensAsSheEntersAndClosesFourSecondsAfterSheLeaves) {
    auto* door = Part("TeacherDoor")->GetComponent<DoorController>();
    ASSERT_NE(door->_hudView.get(), nullptr) << "found at start";
    TeacherTo(0);
    EXPECT_TRUE(door->DoorOpenState);
    EXPECT_FALSE(LeafCollider("TeacherDoor/LeftLeaf")) << "the leaves cannot block her";
    EXPECT_FALSE(LeafCollider("TeacherDoor/RightLeaf"));
    world().Step(0.5);
    // The left leaf swings from 20 to -70 in 1 s. An even swing would stand at -25 after half of
    // it, which is 45 from the start; asking for more than 20 leaves room for easing.
    EXPECT_GT(DeltaAngle(Yaw("TeacherDoor/LeftLeaf"), 20), 20) << "half way after 0.5 s";
    world().Step(0.6);
    EXPECT_NEAR(DeltaAngle(Yaw("TeacherDoor/LeftLeaf"), -70), 0, 0.5f);
    EXPECT_NEAR(DeltaAngle(Yaw("TeacherDoor/RightLeaf"), 290), 0, 0.5f);

    TeacherTo(-20);
    EXPECT_TRUE(LeafCollider("TeacherDoor/LeftLeaf")) << "back at once";
    EXPECT_TRUE(LeafCollider("TeacherDoor/RightLeaf"));
    // The leaf colliders return as soon as she leaves, but the close waits. At 3.8 s the door is
    // still open, at 4.1 s the closing has begun, and one more second brings the leaves back to 20
    // and 200.
    world().Step(3.8);
    EXPECT_TRUE(door->DoorOpenState);
    EXPECT_NEAR(DeltaAngle(Yaw("TeacherDoor/LeftLeaf"), -70), 0, 0.5f);
    world().Step(0.3);
    EXPECT_FALSE(door->DoorOpenState) << "the closing starts 4 s after she left";
    world().Step(1.0);
    EXPECT_NEAR(DeltaAngle(Yaw("TeacherDoor/LeftLeaf"), 20), 0, 0.5f);
    EXPECT_NEAR(DeltaAngle(Yaw("TeacherDoor/RightLeaf"), 200), 0, 0.5f);
}

TEST_F(LegacyDoors, TheTeachersDoorStaysOpenWhenSheComesBackAndStillClosesWhenScheduled) {
    auto* door = Part("TeacherDoor")->GetComponent<DoorController>();
    TeacherTo(0);
    world().Step(1.1);
    // This exit schedules a close 4 s ahead, and coming back does not cancel it. She returns after
    // 2 s, and the steps of 1 s and 1.2 s then bring the total to 4.2 s, so the door closes while
    // she stands in it.
    TeacherTo(-20);
    world().Step(2);
    TeacherTo(0);
    EXPECT_TRUE(door->DoorOpenState);
    // Opening is what turns the leaf colliders off. As the door is already open, entering again
    // skips that and the colliders stay on.
    EXPECT_TRUE(LeafCollider("TeacherDoor/LeftLeaf")) << "an open door is not opened again";
    world().Step(1);
    EXPECT_NEAR(DeltaAngle(Yaw("TeacherDoor/LeftLeaf"), -70), 0, 0.5f) << "still open, no second swing";
    world().Step(1.2);
    EXPECT_FALSE(door->DoorOpenState) << "the close scheduled when she left runs on time";
    // Leaving schedules another close, which finds the door shut already and must neither turn the
    // leaves further nor change the state.
    TeacherTo(-20);
    world().Step(4.2);
    EXPECT_FALSE(door->DoorOpenState);
    EXPECT_NEAR(DeltaAngle(Yaw("TeacherDoor/LeftLeaf"), 20), 0, 0.5f) << "the second close finds it shut";
}

TEST_F(LegacyDoors, ThePlayersPresenceOnlySetsTheButtonFlags) {
    auto* door = Part("TeacherDoor")->GetComponent<DoorController>();
    GameObject* player = world().CreateGameObject("ProbePlayer");
    // The door tells visitors apart by tag. This one sets DoorOpenButtonState on entering and
    // clears it on leaving, while DoorOpenState, which the teacher drives, stays false.
    player->SetTag("Player");
    player->AddComponent<platform::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    player->transform().SetPosition({0, 1, kZ});
    Frames(2);
    EXPECT_TRUE(door->DoorOpenButtonState);
    EXPECT_FALSE(door->DoorCloseButtonState);
    EXPECT_FALSE(door->DoorOpenState);
    player->transform().SetPosition({-20, 1, kZ});
    Frames(2);
    EXPECT_FALSE(door->DoorOpenButtonState);
}

TEST_F(LegacyDoors, TheToggleDoorOpensAndClosesOnEveryEntryOfTheTeacher) {
    auto* door = Part("ToggleDoor")->GetComponent<OpenDoor>();
    TeacherTo(6);
    // doorValue is 1 for open and 0 for closed, and each entry flips it. Leaving has no effect, so
    // she has to go out and come in again to close the door.
    EXPECT_EQ(door->doorValue, 1);
    EXPECT_TRUE(platform::Log::Contains("OPening the door"));
    world().Step(1.1);
    // The leaves turn 90 degrees in opposite directions, from 10 to -80 and from 190 to 280.
    EXPECT_NEAR(DeltaAngle(Yaw("ToggleDoor/LeftLeaf"), -80), 0, 0.5f);
    EXPECT_NEAR(DeltaAngle(Yaw("ToggleDoor/RightLeaf"), 280), 0, 0.5f);
    TeacherTo(-20);
    EXPECT_EQ(door->doorValue, 1) << "leaving does nothing";
    TeacherTo(6);
    EXPECT_EQ(door->doorValue, 0);
    EXPECT_TRUE(platform::Log::Contains("Closing the door"));
    world().Step(1.1);
    EXPECT_NEAR(DeltaAngle(Yaw("ToggleDoor/LeftLeaf"), 10), 0, 0.5f);
    EXPECT_NEAR(DeltaAngle(Yaw("ToggleDoor/RightLeaf"), 190), 0, 0.5f);
}

TEST_F(LegacyDoors, TheHookedLeafGetsItsColliderBackWhenItsClosingEnds) {
    TeacherTo(12);
    world().Step(1.1);
    EXPECT_NEAR(DeltaAngle(Part("HookedDoor/Leaf")->transform().localEulerAngles().y, 90), 0, 0.5f);
    EXPECT_FALSE(LeafCollider("HookedDoor/Leaf"));
    TeacherTo(-20);
    // The closing starts as she leaves, without the 4 s wait of the teacher's door. The collider
    // returns when the 1 s swing ends, not when she leaves: off at 0.8 s, on at 1.1 s.
    world().Step(0.8);
    EXPECT_FALSE(LeafCollider("HookedDoor/Leaf")) << "still swinging shut";
    world().Step(0.3);
    EXPECT_TRUE(LeafCollider("HookedDoor/Leaf"));
}

TEST_F(LegacyDoors, TheKnockPlaysShowsTheNextPointAndSwitchesItsStepsOffASecondLater) {
    // Activating the knocker is the whole trigger. The sound and the next point follow at once,
    // with no frame stepped in between.
    Part("FrontSteps/Porch/Knocker")->SetActive(true);
    EXPECT_TRUE(Part("FrontSteps/Porch/Knocker")->GetComponent<platform::AudioSource>()->isPlaying());
    EXPECT_TRUE(On("NextPoint"));
    world().Step(0.9);
    EXPECT_TRUE(On("FrontSteps"));
    world().Step(0.2);
    // The steps go off 1 s after the knock, between the checks at 0.9 s and 1.1 s. activeSelf
    // shows that FrontSteps itself was switched, not a parent of it.
    EXPECT_FALSE(Part("FrontSteps")->activeSelf()) << "the object two levels above the knocker";
}

TEST_F(LegacyDoors, ADoorEnteringTheLockVolumeIsMarkedClosed) {
    GameObject* o = world().CreateGameObject("WanderingDoor");
    auto* door = o->AddComponent<DoorManual>();
    o->AddComponent<platform::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    // The point at x 24 on the first row lies in the lock volume. The box collider is what lets
    // the volume notice this door.
    o->transform().SetPosition({24, 1, kZ});
    Frames(2);
    EXPECT_TRUE(door->isClosedDoor);
}

TEST_F(LegacyDoors, ThePadlocksShowOneOrTwoOfThreeNeverThree) {
    std::set<int> counts;
    // The choice is random, so the sample is placed 30 times. A run showing none or all three
    // would add 0 or 3 to the set and fail, and so would never seeing one of the two allowed
    // counts.
    for (int run = 0; run < 30; ++run) {
        Place();
        Frames(1);
        const int shown = On("Padlocks/Top") + On("Padlocks/Middle") + On("Padlocks/Bottom");
        counts.insert(shown);
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2}));
}

TEST_F(LegacyDoors, TheMarkedDoorsOfTheCurrentLevelAreShutForTheTeacherWhenTheManipulatorIsEnabled) {
    auto* marked = Part("HookedDoorState")->GetComponent<DoorManual>();
    // Levels count from 1 and the list from 0, so level 1 reads entry 0. Both must be set before
    // MarkedDoors is activated, because its work is done on being enabled.
    LevelSpawner::currentLevel = 1;
    hub->levelSpawner->getLevels().at(0).doorsToDisable = {marked};
    Part("MarkedDoors")->SetActive(true);
    EXPECT_TRUE(marked->isTotallyClosed);
    EXPECT_FALSE(marked->enabled());
}

TEST_F(LegacyDoors, TheCrowbarDoorsButtonNeedsTheKeyAndGoesWhenTheCameraLeaves) {
    auto* crowbar = Part("CrowbarDoor")->GetComponent<DoorOpenByCrowBar>();
    CameraTo(0, 8);
    EXPECT_EQ(hub->playerCam.get(), Camera()) << "the hub learns the camera";
    EXPECT_FALSE(On("Buttons/CrowbarPanel/CrowbarButton")) << "no key 4 yet";
    EXPECT_FALSE(crowbar->IsBound());
    // The key is tested when the camera enters, so a key gained inside the volume would not show
    // the button. Leaving and entering again repeats the test with key 4 in hand.
    CameraTo(-20, 8);
    hub->AddKeyToInventory(4);
    CameraTo(0, 8);
    EXPECT_TRUE(On("Buttons/CrowbarPanel/CrowbarButton/Pointer"));
    EXPECT_TRUE(crowbar->IsBound());
    CameraTo(-20, 8);
    // With the panel off, its children count as inactive whatever their own state. Reading
    // activeSelf on the pointer proves that it was switched off separately.
    EXPECT_FALSE(Part("Buttons/CrowbarPanel")->activeSelf());
    EXPECT_FALSE(Part("Buttons/CrowbarPanel/CrowbarButton/Pointer")->activeSelf());
    EXPECT_FALSE(crowbar->IsBound());

    // The camera enters again so that the button is bound and shown. The press then hides the
    // button and the panel, each by its own switch.
    CameraTo(0, 8);
    Press("Buttons/CrowbarPanel/CrowbarButton");
    EXPECT_FALSE(Part("Buttons/CrowbarPanel/CrowbarButton")->activeSelf());
    EXPECT_FALSE(Part("Buttons/CrowbarPanel")->activeSelf());
}

TEST_F(LegacyDoors, TheCrowbarButtonStaysWhenPinned) {
    auto* crowbar = Part("CrowbarDoor")->GetComponent<DoorOpenByCrowBar>();
    // Set before the camera comes, this keeps the button shown and bound after the exit that would
    // otherwise clear both.
    crowbar->pinPlaced = true;
    hub->AddKeyToInventory(4);
    CameraTo(0, 8);
    CameraTo(-20, 8);
    EXPECT_TRUE(On("Buttons/CrowbarPanel/CrowbarButton"));
    EXPECT_TRUE(crowbar->IsBound());
}

TEST_F(LegacyDoors, TheJammedWindowIgnoresAPressWithoutItsKeyAndOpensWithIt) {
    // Unlike the crowbar door, the window shows its button without a key and tests for the key
    // when the button is pressed.
    CameraTo(6, 8);
    ASSERT_TRUE(On("Buttons/WindowButton"));
    Press("Buttons/WindowButton");
    // A full swing would be over after 1.1 s, so an unmoved pane shows that none was started.
    world().Step(1.1);
    EXPECT_TRUE(On("Buttons/WindowButton")) << "the button stays for a later press";
    EXPECT_FALSE(On("JammedWindow/Ledge"));
    EXPECT_NEAR(Part("JammedWindow/LeftPane")->transform().localEulerAngles().z, 0, 0.5f);

    hub->AddKeyToInventory(3);
    // The camera has not moved, so this is the same button, still listening after the press that
    // was refused. Button, sound, collider, ledge and jam change at once; the panes need their 1 s
    // to reach -90 and 90.
    Press("Buttons/WindowButton");
    EXPECT_FALSE(On("Buttons/WindowButton"));
    EXPECT_TRUE(Part("JammedWindow")->GetComponent<platform::AudioSource>()->isPlaying());
    EXPECT_FALSE(Part("JammedWindow")->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_TRUE(On("JammedWindow/Ledge"));
    EXPECT_FALSE(On("JammedWindow/Jam"));
    world().Step(1.1);
    EXPECT_NEAR(DeltaAngle(Part("JammedWindow/LeftPane")->transform().localEulerAngles().z, -90), 0, 0.5f);
    EXPECT_NEAR(DeltaAngle(Part("JammedWindow/RightPane")->transform().localEulerAngles().z, 90), 0, 0.5f);
}

TEST_F(LegacyDoors, TheMatSlidesAsideAndShowsTheKeyWithoutAnyKeyTest) {
    CameraTo(12, 8);
    GameObject* mat = Part("DoorMat/Mat");
    // Read before the press, since the slide moves the mat away from this position.
    const Vector3 before = mat->transform().position();
    // No key was added in this test, so the press shows that the mat asks for none. The button,
    // the collider and the key change at once, and the mat follows over 1 s.
    Press("Buttons/MatButton");
    EXPECT_FALSE(On("Buttons/MatButton"));
    EXPECT_FALSE(Part("DoorMat")->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_TRUE(On("DoorMat/Key"));
    world().Step(1.1);
    const Vector3 local = mat->transform().localPosition();
    EXPECT_NEAR(local.x, 3, 1e-3f);
    EXPECT_NEAR(local.y, before.y, 1e-3f) << "the world height taken as the local one";
    EXPECT_NEAR(local.z, before.z, 1e-3f);
}

TEST_F(LegacyDoors, TheLeverTiltsAndOpensTheSecretDoorASecondLaterWithoutAKey) {
    CameraTo(18, 8);
    ASSERT_TRUE(On("Buttons/LeverButton"));
    Press("Buttons/LeverButton");
    EXPECT_FALSE(On("Buttons/LeverButton"));
    world().Step(0.95);
    // The tolerance is far tighter than elsewhere, because a swing that started early would show
    // as a small angle at first.
    EXPECT_NEAR(DeltaAngle(Part("Lever/SecretDoor")->transform().localEulerAngles().y, 0), 0, 0.01f)
        << "the door waits 1 s";
    world().Step(0.15);
    EXPECT_NEAR(DeltaAngle(Part("Lever/Handle")->transform().localEulerAngles().x, -38), 0, 0.5f);
    // The door starts 1 s after the press and needs 1 s to turn. The steps of 0.95, 0.15 and 1.0 s
    // add up to 2.1 s, just past its end.
    world().Step(1.0);
    EXPECT_NEAR(DeltaAngle(Part("Lever/SecretDoor")->transform().localEulerAngles().y, 90), 0, 0.5f);
    CameraTo(-20, 8);
    CameraTo(18, 8);
    EXPECT_TRUE(On("Buttons/LeverButton")) << "the camera shows it again";
}

TEST_F(LegacyDoors, TheCardDoorsVolumeComesOnOnceTheCardIsTaken) {
    auto* volume = Part("CardDoor")->GetComponent<platform::BoxCollider>();
    // Half a second without the card shows that the volume waits for the card and does not come on
    // with time.
    world().Step(0.5);
    EXPECT_FALSE(volume->enabled());
    Part("CardDoor/Card")->GetComponent<CardState>()->cardValue = true;
    // Nothing calls the door when the flag changes. It has to notice cardValue by itself, within
    // this short step.
    world().Step(0.05);
    EXPECT_TRUE(volume->enabled());
}

TEST_F(LegacyDoors, TheBasementDoorStandsOpenInLevelSevenOnly) {
    for (const int level : {6, 7}) {
        SCOPED_TRACE(level);
        // Must be set before Place, because the door takes its state from the level when it
        // starts. Placing the sample again gives each level a fresh door, which keeps the yaw of
        // 75 from carrying over.
        Constant::CurrLevel = level;
        Place();
        Frames(1);
        auto* door = Part("BasementDoor")->GetComponent<DoorManual>();
        EXPECT_EQ(door->isOpen, level == 7);
        EXPECT_NEAR(DeltaAngle(Yaw("BasementDoor"), level == 7 ? 75 : 0), 0, 0.01f);
    }
}

TEST_F(LegacyDoors, TheBasementKeyVolumeOpensTheDoorThatEnteredItOnce) {
    auto* basement = Part("BasementKeyVolume")->GetComponent<OpenDoorBasement>();
    EXPECT_TRUE(platform::Log::Contains("Getting true"));
    // The cellar door stands in the volume from the start, so the frames run in SetUp were enough
    // for the volume to record it.
    ASSERT_EQ(basement->doorObject.get(), Part("BasementKeyVolume/CellarDoor"));
    auto* cellar = Part("BasementKeyVolume/CellarDoor")->GetComponent<OpenDoor>();
    basement->OpenDoor();
    EXPECT_EQ(cellar->doorValue, 1);
    // The flag is used up by the first opening. That is why the second call below leaves the leaf
    // at -90 and does not turn or close it.
    EXPECT_FALSE(basement->key);
    world().Step(1.1);
    const float left = Part("BasementKeyVolume/CellarDoor/Left")->transform().eulerAngles().y;
    EXPECT_NEAR(DeltaAngle(left, -90), 0, 0.5f);
    basement->OpenDoor();
    world().Step(1.1);
    EXPECT_NEAR(DeltaAngle(Part("BasementKeyVolume/CellarDoor/Left")->transform().eulerAngles().y, -90), 0, 0.5f)
        << "an open door is not turned again";
}

TEST_F(LegacyDoors, TheBoundSwingAndTheLockerTurnTheirDoors) {
    // The door is opened by the method's name, the way a bound event reaches it, so renaming that
    // method would break the link without a compile error.
    Part("ShedDoor")->SendMessage("open");
    world().Step(1.1);
    EXPECT_NEAR(DeltaAngle(Part("ShedDoor/Leaf")->transform().localEulerAngles().y, 90), 0, 0.5f);

    GameObject* player = world().CreateGameObject("ProbePlayer");
    player->SetTag("Player");
    player->AddComponent<platform::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    for (int entry = 0; entry < 2; ++entry) {
        player->transform().SetPosition({6, 1, kZ + 16});
        Frames(2);
        world().Step(1.0);
        // 90 degrees over 2 s puts the door at -45 after 1 s. The two frames before the step also
        // count, hence the tolerance of 2 degrees. The midpoint is checked on the first entry
        // alone, because on the second the door must end at -90 again and not turn on to -180.
        if (entry == 0) {
            EXPECT_NEAR(DeltaAngle(Yaw("Locker/LockerDoor"), -45), 0, 2) << "a linear turn over 2 s";
        }
        world().Step(1.1);
        EXPECT_NEAR(DeltaAngle(Yaw("Locker/LockerDoor"), -90), 0, 0.5f) << "entry " << entry;
        player->transform().SetPosition({-20, 1, kZ + 16});
        Frames(2);
    }
}

/// Level 2 of episode 1 (its first variant) over the shipped house: the yard east of the house
/// holds the sample of the older door scripts, turned a quarter so that it runs north to south.
class ShippedLegacyDoorsYard : public LevelScene {
public:
    // Set in the constructor, so it already holds when LevelScene::SetUp runs.
    ShippedLegacyDoorsYard() { shippedHouse = true; }

    void SetUp() override {
        LevelScene::SetUp();
        // Which variant of the level is built depends on the seed, so seeds from 1 to 39 are tried
        // until the wanted one appears. The check after the loop stops the test if none gave it.
        for (std::uint32_t seed = 1; seed < 40 && BuiltName() != "Ep1Level2(Clone)"; ++seed) Build(1, 2, seed);
        ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
        PastLevelStart();
    }
    GameObject& Yard(const std::string& path) {
        Transform* t = level()->transform().Find("LegacyDoorsYard/" + path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // Moves the real player, whose own camera then enters the volumes, in place of the tagged
    // probe used above. Five frames let the camera and the triggers catch up.
    void Stand(Vector3 at) {
        hub->playerController->transform().SetPosition(at);
        world().StepFrames(5);
    }
};

TEST_F(ShippedLegacyDoorsYard, ThePupilPullsTheLeverAndTheSecretDoorOpens) {
    GameObject& button = Yard("Buttons/LeverButton");
    const Vector3 lever = Yard("Lever").transform().position();
    EXPECT_FALSE(button.activeSelf());
    // The position comes from the level and not from fixed numbers, so the yard can be moved
    // without touching this test.
    Stand({lever.x, 0, lever.z});
    ASSERT_TRUE(button.activeSelf()) << "his camera is in the lever's volume";
    button.GetComponent<platform::Button>()->Click();
    EXPECT_FALSE(button.activeSelf());
    // 1 s of waiting and 1 s of turning, with 0.2 s to spare.
    world().Step(2.2);
    EXPECT_NEAR(DeltaAngle(Yard("Lever/Handle").transform().localEulerAngles().x, -38), 0, 0.5f);
    EXPECT_NEAR(DeltaAngle(Yard("Lever/SecretDoor").transform().localEulerAngles().y, 90), 0, 0.5f);
}

TEST_F(ShippedLegacyDoorsYard, TheTeacherPassesTheYardsTwoLeafDoor) {
    GameObject& teacher = hub->neighbourController->gameObject();
    teacher.GetComponent<platform::NavMeshAgent>()->SetEnabled(false);
    auto* door = Yard("TeacherDoor").GetComponent<DoorController>();
    // The yard is turned a quarter, so the absolute yaws of the sample do not hold here. The
    // closed yaw is read first, and the open one is expected 90 below it.
    const float closed = Yard("TeacherDoor/LeftLeaf").transform().eulerAngles().y;
    const Vector3 at = Yard("TeacherDoor").transform().position();
    teacher.transform().SetPosition({at.x, 0, at.z});
    world().Step(1.2);
    EXPECT_TRUE(door->DoorOpenState);
    EXPECT_NEAR(DeltaAngle(Yard("TeacherDoor/LeftLeaf").transform().eulerAngles().y, closed - 90), 0, 0.5f);
    teacher.transform().SetPosition({at.x + 8, 0, at.z});
    // Covers the 4 s before the close and the 1 s swing, plus 0.2 s. Moving her 8 m along x is
    // enough to leave the door's volume.
    world().Step(5.2);
    EXPECT_FALSE(door->DoorOpenState);
    EXPECT_NEAR(DeltaAngle(Yard("TeacherDoor/LeftLeaf").transform().eulerAngles().y, closed), 0, 0.5f);
}

TEST(LegacyDoorRules, ValidationReportsTheReferencesTheScriptsUseWithoutATest) {
    testing_support::TestWorld w;
    // Bare has no components, so a reference to it is set yet lacks whatever the script needs on
    // the target. That is why LeftDoor and doorCard are reported although they are filled in, next
    // to fields that are missing, such as RightDoor. Shed needs nothing more than the object and
    // reports nothing.
    w.content->AddTemplate("Levels/Doors", R"({"object": {"name": "Level", "children": [
      {"name": "Bare"},
      {"name": "Teacher", "components": [{"type": "DoorController", "LeftDoor": {"ref": "Level/Bare"}}]},
      {"name": "Knock", "components": [{"type": "DoorKnock", "NextPoint": {"ref": "Level/Bare"}}]},
      {"name": "Window", "components": [{"type": "JamWindow", "doorleft": {"ref": "Level/Bare"},
         "doorRigh": {"ref": "Level/Bare"}, "hiddenObject": {"ref": "Level/Bare"}, "interactionBtn": {"ref": "Level/Bare"}}]},
      {"name": "Card", "components": [{"type": "DoorState", "doorCard": {"ref": "Level/Bare"}}]},
      {"name": "Shed", "components": [{"type": "door_op", "door": {"ref": "Level/Bare"}}]}
    ]}})");
    const platform::ValidationReport report = platform::ValidateContent(w.content);
    std::vector<std::string> found;
    for (const platform::LoadError& e : report.errors) found.push_back(e.object + " " + e.field);
    const std::vector<std::string> expected{
        "Level/Teacher DoorController.LeftDoor",
        "Level/Teacher DoorController.RightDoor",
        "Level/Knock DoorKnock.audio",
        "Level/Window JamWindow.openWindowSound",
        "Level/Card DoorState.doorCard",
    };
    // Neither list is sorted, so this also fixes the order of the report: the objects as they
    // stand in the template, and LeftDoor before RightDoor within the teacher's door.
    EXPECT_EQ(found, expected);
}

}  // namespace
