// The shipped house's doors, props, hide spot and the teacher's cameras, as authored: each family
// works where it stands, for the player and for the teacher.

#include <gtest/gtest.h>

#include <string>

#include "game_core/level/LevelRecords.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "player/PlayerScene.h"
#include "player/cameras/CameraAngleChange.h"
#include "player/cameras/SecondaryCam.h"
#include "player/doors/DoorBellRang.h"
#include "player/doors/DoorManual.h"
#include "player/doors/DoorManualScript.h"
#include "player/doors/DoorMatInteraction.h"
#include "player/doors/CommodeInteraction.h"
#include "player/doors/InteractableDoor.h"
#include "player/doors/InteractableDrawer.h"
#include "player/doors/KnockableDoor.h"
#include "player/items/ItemsHolder.h"
#include "player/locks/CageLock.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/DoorLocked.h"
#include "player/props/DependencyBasedEnvironmentInteractable.h"
#include "player/props/DriveToyCar.h"
#include "player/props/GongStrike.h"
#include "player/props/InteractWithTV.h"
#include "player/props/RadioOperator.h"
#include "player/props/ToyHorseMovement.h"
#include "player/pupil/CharacterIK.h"
#include "player/pupil/PlayerCheck.h"
#include "player/pupil/PlayerController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using namespace Pranklore_5;
using platform::AudioOperation;

// Compares axis by axis, so a failure names the axis. Angles reached by a tween are given a wider
// tolerance by their callers.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

/// The shipped gameplay scene and house, no level built, the crosshair off so only the test uses
/// the props. The house's props stand under `House/Props` (GamePlay/House/Props).
class HouseObjects : public PlayerScene {
public:
    // Set in the constructor, which runs before SetUp, so the choice stands when the base loads
    // the scene.
    HouseObjects() { shippedHouse = true; }

protected:
    void SetUp() override {
        PlayerScene::SetUp();
        if (HasFatalFailure()) return;
        scanner->Toggle_CheckingWith_View(false);
        // Teacher() dereferences this without a check, so a scene without her has to stop the test
        // here.
        ASSERT_NE(hub->neighbourController.get(), nullptr);
    }

    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. A missing
    // object or component is reported with its path and null comes back, so callers assert before
    // using the pointer.
    template <typename T>
    T* At(const std::string& path) {
        GameObject* o = Object(path);
        EXPECT_NE(o, nullptr) << path;
        T* component = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return component;
    }
    NeighbourController& Teacher() { return *hub->neighbourController; }
    /// Her feet at `at`, held there (her agent off), so only trigger volumes act on her.
    void StandHer(Vector3 at) {
        Teacher().NavAgent->SetEnabled(false);
        Teacher().transform().SetPosition(at);
        // The move is a jump, so frames must pass before the volumes notice her entering or
        // leaving.
        Frames(2);
    }
    // Counts since the log was last cleared, so a second use of the same prop in a test adds to
    // the first.
    std::size_t Plays(const std::string& clip) { return audio->log().Count(AudioOperation::Play, clip); }
};

TEST_F(HouseObjects, TheMainDoorIsKnockableAndGoesOffOnlyInTheFifthEpisodesFourthLevel) {
    auto* knock = At<KnockableDoor>("House/Doors/MainDoor");
    auto* door = At<DoorManual>("House/Doors/MainDoor");
    ASSERT_TRUE(knock && door);
    EXPECT_TRUE(knock->IsDoorKnockable);
    struct Case {
        int episode, level;
        bool doorOn;
    };
    // Episode and level must both match: 1/4 and 5/3 each have only one half right and leave the
    // door on. The last case follows the one that turned it off, so it also shows that the door is
    // turned on again.
    for (const Case& c : {Case{1, 4, true}, Case{5, 3, true}, Case{5, 4, false}, Case{1, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.episode) + "/" + std::to_string(c.level));
        Constant::currentEpisode = c.episode;
        Constant::CurrLevel = c.level;
        // The decision is made on enabling, so the component is toggled after the episode and
        // level have changed.
        knock->SetEnabled(false);
        knock->SetEnabled(true);
        EXPECT_EQ(door->enabled(), c.doorOn);
    }
}

TEST_F(HouseObjects, TheFrontGateFlipsForHerBothWaysCarriesTheClosedMarkAndGivesItsOldKey) {
    auto* gate = At<DoorManualScript>("House/Doors/FrontGate");
    ASSERT_NE(gate, nullptr);
    // Looked up with at(), so a house without this entry fails the test instead of reading past
    // the list.
    EXPECT_EQ(hub->doorLockManager->allDoors.at(45).get(), gate) << "door 45 of the house";
    EXPECT_TRUE(gate->isClosedDoor) << "its mark volume marks it at the start";
    EXPECT_TRUE(hub->hasKey(45)) << "the older key set holds the gate's key";
    EXPECT_FALSE(gate->isOpen);
    StandHer(gate->transform().position());
    EXPECT_TRUE(gate->isOpen) << "her entry flips it open";
    // Four units off, clear of the gate's volume, so the jump counts as her exit.
    StandHer(gate->transform().position() + Vector3{0, 0, -4});
    EXPECT_FALSE(gate->isOpen) << "her exit flips it shut";
}

TEST_F(HouseObjects, TheGatesPadlockTakesTheMarkersPoseOnlyInTheSecondLevelBeforeTheTutorialIsPlayed) {
    DoorLockManager& locks = *hub->doorLockManager;
    // Read before a padlock is placed, so the comparison is with the marker as authored.
    const Vector3 marker = locks.MainGateLockTransform->position();
    struct Case {
        int level;
        bool markerPose;
    };
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        Constant::currentEpisode = 1;
        Constant::CurrLevel = c.level;
        auto* gate = At<DoorManual>("House/Doors/FrontGate");
        locks.LockDoors({DoorLockInfo{45, doorKeyColor::RED, false}});
        ASSERT_TRUE(gate->LockOnDoor);
        EXPECT_TRUE(gate->isLocked);
        const Vector3 local = gate->LockOnDoor->transform().localPosition();
        // In the second level the marker's world position is used unchanged as the padlock's local
        // position, so the padlock need not stand where the marker does.
        if (c.markerPose) ExpectNear(local, marker, "the marker's world position as its local one");
        else ExpectNear(local, {1.25f, 1.0f, 0}, "the main padlock's own pose");
        gate->InterActDoor();
        // Long enough for an opening to have shown, so the gate is not just slow.
        world().Step(0.6);
        EXPECT_FALSE(gate->isOpen) << "a locked gate only shakes";
        // Undone by hand, because the same gate serves the next case. Padlock, reference and
        // locked flag all go, and the frame lets the destruction take effect before LockDoors runs
        // again.
        world().Destroy(&gate->LockOnDoor->gameObject());
        gate->LockOnDoor.Reset();
        gate->isLocked = false;
        Frames(1);
    }
}

TEST_F(HouseObjects, TheCagePadlockDropsAndGoesAfterASecond) {
    auto* padlock = At<CageLock>("House/Props/StoreRoomCage/Padlock");
    ASSERT_NE(padlock, nullptr);
    EXPECT_EQ(padlock->dependencyItems, std::vector<ItemName>{ItemName::REDDOORKEY});
    GameObject& lock = padlock->gameObject();
    // Neither an item nor a placement point is passed; the padlock drops without them.
    padlock->ApplyItem(nullptr, nullptr, true);
    EXPECT_EQ(lock.transform().parent(), nullptr) << "detached from the cage";
    EXPECT_NE(lock.GetComponent<platform::Rigidbody>(), nullptr) << "it falls";
    // Just past the second after which the fallen padlock is switched off. It is deactivated, not
    // destroyed, so the reference taken above still holds.
    world().Step(1.1);
    EXPECT_FALSE(lock.activeSelf());
}

TEST_F(HouseObjects, TheBellTiltsItsButtonOnceAndSheComesToTheFrontDoor) {
    auto* bell = At<DoorBellRang>("House/Props/FrontDoorBell");
    GameObject* answer = Object("House/Props/BellAnswerPoint");
    ASSERT_TRUE(bell && answer);
    EXPECT_FALSE(answer->activeSelf());
    Transform& button = bell->BellButton->transform();
    bell->OnInteraction();
    EXPECT_EQ(Plays("DoorBell"), 1u);
    // Within this time the button reaches its pressed angle, and a second later it is back and the
    // answer point is on.
    world().Step(0.6);
    ExpectNear(button.localEulerAngles(), bell->BellRotationValue, "pressed", 0.5f);
    EXPECT_FALSE(bell->isInteractable) << "the bell rings once a level";
    world().Step(1.0);
    EXPECT_TRUE(answer->activeSelf());
    ExpectNear(button.localEulerAngles(), bell->PreviousRotationOfBell, "back", 0.5f);

    // She is moved only after the answer point has come on, so she reacts to a point that already
    // stands. Her agent must stay on here, unlike in StandHer, because she has to walk.
    Teacher().transform().SetPosition({0, 0, -4});  // in the hall, her agent on
    world().Step(1.2);
    EXPECT_EQ(Teacher().wayPointMovement->distractPoint.get(), answer->GetComponent<RedirectToMe>());
    ExpectNear(Teacher().NavAgent->destination(), answer->transform().position(), "she sets off for it", 0.2f);
    auto* reached = answer->GetComponent<platform::BoxCollider>();
    // Arrival switches the point's collider off, which serves as the signal. The loop ends with
    // it, or gives up after 120 steps of 0.1 s, which is 12 seconds.
    for (int i = 0; i < 120 && reached->enabled(); ++i) world().Step(0.1);
    EXPECT_FALSE(reached->enabled()) << "she arrives at the door";
}

TEST_F(HouseObjects, TheMatTheDresserAndTheCommodeAnswerTheInteractButton) {
    auto* mat = At<DoorMatInteraction>("House/Props/DoorMat");
    auto* dresser = At<InteractableDrawer>("House/Props/BedroomDresser");
    auto* commode = At<CommodeInteraction>("House/Props/BedroomCommode");
    ASSERT_TRUE(mat && dresser && commode);

    mat->OnInteraction();
    // Lets the slide finish; the next interaction then starts from the end position and brings the
    // mat back.
    world().Step(1.6);
    ExpectNear(mat->transform().localPosition(), mat->MattMovementValue, "pushed aside");
    mat->OnInteraction();
    world().Step(1.6);
    ExpectNear(mat->transform().localPosition(), mat->PreviousPositionOfMatt, "back in place");
    EXPECT_EQ(Plays("MatSlide"), 2u);

    Transform& drawer = dresser->drawer.front()->transform();
    const Vector3 closed = drawer.position();
    dresser->OnInteraction();
    world().Step(1.1);
    // The drawer has to move at least 0.3 towards negative z.
    EXPECT_LT(drawer.position().z, closed.z - 0.3f) << "it slides out into the bedroom";
    // The z of both points is set to 0, so only x and y are compared and the drawer may not drift
    // sideways or sink as it slides.
    ExpectNear(Vector3{drawer.position().x, drawer.position().y, 0}, Vector3{closed.x, closed.y, 0}, "level");
    dresser->OnInteraction();
    world().Step(1.1);
    ExpectNear(drawer.position(), closed, "shut again");
    // The drawer's clips play through the sound manager, which the splash scene brings.
    EXPECT_GT(platform::ClipLength(dresser->openDrawerSound), 0);
    // A length above 0 shows that the named clip exists; whether it is played is not checked here.
    EXPECT_GT(platform::ClipLength(dresser->closeDrawerSound), 0);

    commode->OnInteraction();
    EXPECT_EQ(Plays("ToiletFlush"), 1u);
}

TEST_F(HouseObjects, SheOpensTheKitchenWindowWhileSheChecksHerNailsThereAndShutsItAfter) {
    auto* window = At<InteractableDoor>("House/Windows/KitchenWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isDoorOpen);
    // The window opens because she stands in its volume, so placing her is enough and no routine
    // has to run.
    StandHer({8.8f, 0, 6.0f});  // where her nail check stands
    EXPECT_TRUE(window->isDoorOpen);
    StandHer({5, 0, 6.0f});
    EXPECT_FALSE(window->isDoorOpen);
}

TEST_F(HouseObjects, TheTelevisionGongRadioHorseAndCarWork) {
    auto* tv = At<InteractWithTV>("House/Props/KitchenTV");
    auto* gong = At<GongStrike>("House/Props/HallGong");
    auto* radio = At<RadioOperator>("House/Props/StoreRoomRadio");
    auto* horse = At<ToyHorseMovement>("House/Props/StoreRoomToyHorse");
    auto* car = At<DriveToyCar>("House/Props/StoreRoomToyCar");
    ASSERT_TRUE(tv && gong && radio && horse && car);

    tv->OnInteraction();
    EXPECT_TRUE(tv->EnabledObject->activeSelf());
    EXPECT_EQ(Plays("TVNoise"), 1u);
    tv->OnInteraction();
    EXPECT_FALSE(tv->EnabledObject->activeSelf());

    gong->OnInteraction();
    EXPECT_EQ(Plays("GongStrike"), 1u);
    world().Step(0.3);
    // The tween is on the gong's first child; the object that takes the interaction does not swing
    // itself.
    EXPECT_TRUE(platform::Tween::IsTweening(gong->transform().GetChild(0)->gameObject()));

    radio->OnInteraction();
    EXPECT_TRUE(radio->isRadioOn);
    // Either the song or the news may start, so the sum is checked: exactly one of them plays.
    EXPECT_EQ(Plays("RadioSong") + Plays("RadioNews"), 1u);

    horse->OnInteraction();
    world().Step(0.5);
    EXPECT_TRUE(platform::Tween::IsTweening(horse->gameObject())) << "it rocks";

    // Taken before the first drive, because the second interaction has to bring the car back to
    // this spot.
    const Vector3 start = car->transform().localPosition();
    car->OnInteraction();
    world().Step(1.6);
    ExpectNear(car->transform().localPosition(), car->CarMovementValue, "driven");
    car->OnInteraction();
    world().Step(1.6);
    ExpectNear(car->transform().localPosition(), start, "back");
}

TEST_F(HouseObjects, TheFuseBoxLightsItsLampForGlovesAndShocksABareHand) {
    auto* fuses = At<DependencyBasedEnvironmentInteractable>("House/Props/StoreRoomFuseBox");
    ASSERT_NE(fuses, nullptr);
    GameObject* lamp = fuses->objectsToEnableOnDependencyMet.at(0).get();
    ASSERT_NE(lamp, nullptr);
    auto* hands = player->GetComponent<ItemsHolder>();
    ASSERT_NE(hands, nullptr);
    DummyItem* gloves = nullptr;
    // Points into the vector itself, so setting the flag below changes the real hand model. The
    // pointer holds only while no entry is added or removed.
    for (DummyItem& model : hands->handItems)
        if (model.itemName == ItemName::GLOVES) gloves = &model;
    ASSERT_NE(gloves, nullptr);

    // Set directly, without collecting gloves first; the fuse box goes by this flag.
    gloves->IsObjectEquipped = true;
    fuses->OnInteraction();
    world().Step(0.3);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_EQ(player->playerState(), PlayerState::NORMAL);

    gloves->IsObjectEquipped = false;
    // Switched off by hand after the gloved try, so a lamp still dark below shows that the bare
    // hand did not light it.
    lamp->SetActive(false);
    fuses->OnInteraction();
    world().Step(0.3);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(player->playerState(), PlayerState::ELECTRIC_SHOCK);
}

TEST_F(HouseObjects, TheHideButtonShowsInTheHallsHideSpotAndItsPanelPausesTheGame) {
    auto* check = player->GetComponent<PlayerCheck>();
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->hideBtn && check->TutorialPanel);
    GameObject* spot = Object("House/Props/HallHideSpot");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->tag(), "HideCollider");
    EXPECT_FALSE(check->hideBtn->activeSelf());
    const Vector3 inside = spot->transform().position();
    // Uses only the spot's x and z. The height stays just above the floor, since the volume's
    // centre may lie higher.
    PlacePlayer({inside.x, 0.05f, inside.z});
    EXPECT_TRUE(check->hideBtn->activeSelf());

    // Opening the panel stops the game's time, so the test goes on by clicks and steps no time
    // until the panel is closed.
    check->hideBtn->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(check->TutorialPanel->activeSelf());
    // The panel's first child is the button that closes it and sets the time scale back to 1.
    check->TutorialPanel->transform().GetChild(0)->gameObject().GetComponent<platform::Button>()->Click();
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FALSE(check->TutorialPanel->activeSelf());

    PlacePlayer({0, 0.05f, -5});
    EXPECT_FALSE(check->hideBtn->activeSelf());
}

TEST_F(HouseObjects, TheBodysRightHandEasesTowardItsTarget) {
    auto* ik = player->GetComponentInChildren<CharacterIK>();
    ASSERT_NE(ik, nullptr);
    ASSERT_TRUE(ik->Hand_Target_R);
    EXPECT_TRUE(ik->isActiveIK);
    // The weight eases up over time, so half a second is checked against a low bound and not
    // against its full value.
    world().Step(0.5);
    EXPECT_GT(ik->weight, 0.2f) << "the body's animator runs its hand pass";
}

TEST_F(HouseObjects, TheDoorwayVolumesShiftHerPictureInPictureRigWhileSheWalksThrough) {
    GameObject* small = Object("Neighbour/SecondaryCameraRig/2ndaryCamera (1)");
    ASSERT_NE(small, nullptr);
    // The volume moves the camera's parent, so the small camera keeps its own offset within the
    // rig.
    Transform* rig = small->transform().parent();
    auto* volume = At<CameraAngleChange>("House/Props/LivingRoomDoorCameraVolume");
    ASSERT_NE(volume, nullptr);
    StandHer({-2.5f, 0, 0});
    ExpectNear(rig->localPosition(), volume->Pos, "shifted in the doorway");
    // Leaving the volume puts the rig back to a local position of zero, whatever the shift was.
    StandHer({-2.5f, 0, 4});
    ExpectNear(rig->localPosition(), {0, 0, 0}, "back once she is through");
}

TEST_F(HouseObjects, HerSmallCameraHopsOffAWallAndTheFullScreenOneKeepsHerInSight) {
    GameObject* small = Object("Neighbour/SecondaryCameraRig/2ndaryCamera (1)");
    ASSERT_NE(small, nullptr);
    auto* watcher = small->GetComponent<SecondaryCam>();
    ASSERT_NE(watcher, nullptr);
    StandHer({-7, 0, -9.3f});  // in the bedroom, her back to the south wall
    // Facing positive z, so a negative local z is behind her: z -9.3 and 3.2 further back is about
    // -12.5, beyond the south wall.
    Teacher().transform().SetRotation(Quat::identity);
    small->transform().SetLocalPosition({0, 2.2f, -3.2f});  // behind her, outside the wall
    world().Step(1.6);
    bool onACandidate = false;
    // It does not matter which vantage point was chosen; the camera just has to stand on one of
    // them, within a thousandth of a unit.
    for (const Ref<GameObject>& point : watcher->CameraPositions)
        onACandidate |= platform::Distance(point->transform().position(), small->transform().position()) < 1e-3f;
    EXPECT_TRUE(onACandidate) << "hopped to a vantage point in the room";

    GameObject* full = Object("Neighbour/SecondaryCameraRig/FullScreenCamera");
    ASSERT_NE(full, nullptr);
    full->SetActive(true);
    Frames(2);
    const Vector3 eyes = Object("Neighbour/Body/Eyes")->transform().position();
    // The forward vector has length one, so the offset to her eyes is normalized before the two
    // are compared.
    ExpectNear(full->transform().forward(), platform::Normalized(eyes - full->transform().position()),
               "looking at her eyes");
}

}  // namespace
