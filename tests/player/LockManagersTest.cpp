/*
 * Drives the managers that lock doors, windows and closets and place traps in a test house, then
 * reads the result back from the scene. A test hands a list of records to a call such as LockDoors
 * or LockWindows and checks the flags, parents, poses, materials and key kinds that follow, or the
 * log line for a record that fits nothing. The fixture takes the managers from the hub after the
 * scene is up; its subclass picks the shipped house in its constructor, before that set-up runs.
 * Other tests walk the player with the stick or aim the crosshair to show that doors, walls, traps
 * and boardings act on a real player. Loops that spawn a padlock or boarding destroy it and run a
 * frame before the next case.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game_core/level/LevelData.h"
#include "game_core/level/LevelRecords.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/level/PlayerEnterenceTracker.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/TrapPlacement.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Renderer.h"
#include "player/locks/ChockeyLockManager.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/locks/DoorLockManager.h"
#include "player/doors/DoorManual.h"
#include "player/doors/InteractableDoor.h"
#include "player/locks/ChockeyLocked.h"
#include "player/locks/DoorLocked.h"
#include "player/locks/PlankManager.h"
#include "player/locks/WindowLocked.h"
#include "player/PlayerScene.h"
#include "player/locks/WindowLockManager.h"

namespace {

using Pranklore_5::ChockeyLocked;
using Pranklore_5::ClosetDoorsOpen;
using Pranklore_5::DoorLocked;
using Pranklore_5::InteractableDoor;
using Pranklore_5::PlankManager;
using Pranklore_5::TrapPlacement;
using Pranklore_5::WindowLocked;
using Pranklore_5::WindowLockManager;

// Compares component by component within 0.001, which absorbs the rounding of a chain of
// transforms. A failure is reported at a line in here, so `what` has to tell which call it came
// from.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

/// The angle between two rotations, in degrees.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle: two rotations 30 degrees apart give about 0.966, whose acos is 15 degrees,
    // doubled to 30.
    const float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    // Rounding can push the dot product of equal rotations just past 1, where acos gives NaN; the
    // clamp makes that 0 degrees.
    return 2 * std::acos(std::min(1.0f, dot)) * 180 / 3.14159265f;
}

// A null transform or an object without a renderer gives a text that matches no material, so the
// caller's comparison fails readably instead of crashing.
std::string MaterialOf(Transform* t) {
    auto* renderer = t ? t->gameObject().GetComponent<platform::Renderer>() : nullptr;
    return renderer ? renderer->material().name() : std::string("<no renderer>");
}

/// The fixture house (tests/data/scenes/House.json) in the real gameplay scene, with its three lock
/// managers as the hub holds them. Its doors are 0 BackDoor, 1 KitchenDoor, 2 MainDoor and
/// 3 LivingRoomDoor, the two standing open, and 4 BedroomDoor; doors 0 and 2 have a trap point
/// outside, door 1 one inside. Windows 0 and 1 have a trap point, window 1 is boarded at its spot
/// "3"; there are two closets. Padlocks, planks and traps are the fixture templates under
/// tests/data/Resources/: TestDoorLock and TestMainDoorLock sit at (1.2, 0.9, 0) on the leaf, the
/// main one at scale 1.3.
class House : public PlayerScene {
protected:
    // The base set-up comes first because the hub is read right after it. The size checks are
    // ASSERTs since Door(), Window() and Closet() index these lists without a bounds check; a
    // shorter list has to stop the test here.
    void SetUp() override {
        PlayerScene::SetUp();
        doors = hub->doorLockManager.get();
        windows = hub->windowLockManager.get();
        closets = hub->chockeyLockManager.get();
        ASSERT_NE(doors, nullptr);
        ASSERT_NE(windows, nullptr);
        ASSERT_NE(closets, nullptr);
        ASSERT_EQ(doors->allDoors.size(), doorCount);
        ASSERT_EQ(windows->allWindows.size(), 4u);
        ASSERT_EQ(closets->allChockeys.size(), 2u);
    }

    // The index must lie within the list, and a negative one turns into a huge std::size_t. An
    // entry inside the list can still be null, as doors 6 to 44 of the shipped house are.
    DoorManual* Door(int i) { return doors->allDoors[static_cast<std::size_t>(i)].get(); }
    InteractableDoor* Window(int i) { return windows->allWindows[static_cast<std::size_t>(i)].get(); }
    ClosetDoorsOpen* Closet(int i) { return closets->allChockeys[static_cast<std::size_t>(i)].get(); }
    /// The padlocks under a door's leaf, oldest first.
    std::vector<GameObject*> Padlocks(DoorManual* door) {
        // Looks at the direct children of the leaf only, so a padlock hung on the frame or left
        // loose in the world is not counted. The door must have a doorPivot.
        std::vector<GameObject*> out;
        for (Transform* child : door->doorPivot->transform().children())
            if (child->gameObject().GetComponent<DoorLocked>()) out.push_back(&child->gameObject());
        return out;
    }
    // Searches the whole world, not one entrance, so a test that compares the count also catches a
    // trap placed where none was asked for.
    std::vector<TrapPlacement*> Traps() { return world().FindObjectsOfType<TrapPlacement>(); }
    // Recognises a boarding by the name its template copy gets, and passes over objects already
    // marked destroyed so that an earlier case's boarding is not counted.
    std::vector<GameObject*> Boardings() {
        std::vector<GameObject*> out;
        for (const auto& o : world().objects())
            if (!o->IsDestroyed() && o->name() == "TestWindowPlanks(Clone)") out.push_back(o.get());
        return out;
    }

    /// Steers the player through the points with the stick; returns how far from the last it stopped.
    float WalkThrough(const std::vector<Vector3>& points, double limitSeconds) {
        platform::Joystick* stick = hud->joystickControl.get();
        // One time budget for the whole walk, not one per point. Once it is spent, the loop breaks
        // at once for the remaining points, and the returned distance shows how far short the
        // player fell.
        double spent = 0;
        for (const Vector3& p : points) {
            for (;;) {
                Vector3 to = p - PlayerPosition();
                // Height is dropped here and in the result, so a point given at floor level counts
                // as reached whatever the height of the player's own origin.
                to.y = 0;
                // A point counts as reached within 0.25, so a completed walk returns slightly less
                // than that; callers must allow for it, as the walk to the table does with 0.3.
                if (platform::Magnitude(to) < 0.25f || spent > limitSeconds) break;
                // The stick is pushed straight ahead below, so steering is done by turning the
                // pivot. Yaw 0 looks along +z, hence atan2(x, z): a target straight along +x gives
                // 90 degrees. It is worked out anew before each step, which corrects any drift.
                Pivot().SetRotation(Quat::Euler(0, std::atan2(to.x, to.z) * 180 / 3.14159265f, 0));
                stick->SetAxes(0, 1);
                world().Step(0.05);
                spent += 0.05;
            }
        }
        // Without this the stick would stay pushed forward and later steps of the world would keep
        // the player walking.
        stick->Release();
        Vector3 left = points.back() - PlayerPosition();
        left.y = 0;
        return platform::Magnitude(left);
    }

    /// Where to stand to face `entrance` from 1.6 in front of it, and which way to look.
    static Vector3 InFront(const Transform& entrance) { return entrance.TransformPoint(Vector3{0, 0.05f, -1.6f}); }
    // InFront() stands at -1.6 on the entrance's own z axis, so looking along its +z, which is its
    // own yaw, looks straight at it.
    static float Facing(const Transform& entrance) { return entrance.eulerAngles().y; }

    // The length SetUp expects of the door list. A subclass has to change it in its constructor,
    // since gtest calls SetUp after construction.
    std::size_t doorCount = 5;
    // Borrowed from the hub in SetUp and not owned here; null until then.
    DoorLockManager* doors = nullptr;
    WindowLockManager* windows = nullptr;
    ChockeyLockManager* closets = nullptr;
};

/// The house as shipped, for the tests whose point is that it is wired and walkable.
class ShippedHouse : public House {
public:
    // Both values must be in place before SetUp runs, which checks the loaded door list against
    // doorCount.
    ShippedHouse() {
        shippedHouse = true;
        doorCount = 46;  // the six doors of the house, then the front gate at 45; none between
    }
};

TEST_F(ShippedHouse, TheHubHoldsTheManagersAndTheirListsFollowTheHouseIndexes) {
    EXPECT_EQ(Door(2)->gameObject().name(), "MainDoor");
    EXPECT_TRUE(Door(2)->isMainDoor);
    EXPECT_EQ(Door(0)->gameObject().name(), "BackDoor");
    ASSERT_NE(Door(45), nullptr);
    EXPECT_EQ(Door(45)->gameObject().name(), "FrontGate") << "the main gate the second level's padlock rule names";
    // The empty entries hold the gate at 45. Records name a door by its place in this list, so
    // closing the gap would make their indexes point elsewhere.
    for (int i = 6; i < 45; ++i) EXPECT_EQ(Door(i), nullptr) << i;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Door(i)->doorPivot);
        EXPECT_TRUE(Door(i)->doorPivot->GetComponent<platform::BoxCollider>());
        EXPECT_EQ(Door(i)->isOpen, i == 2 || i == 3) << "the main door and the living-room door stand open";
        EXPECT_FALSE(Door(i)->isLocked);
        EXPECT_EQ(static_cast<bool>(Door(i)->trapPlacingPoint), i <= 2);
    }
    // The back door faces +z and the main door -z, so the sign and size of z tell on which side of
    // the wall a trap would lie.
    EXPECT_GT(Door(0)->trapPlacingPoint->transform().position().z, 10) << "outside the back door";
    EXPECT_LT(Door(2)->trapPlacingPoint->transform().position().z, -10) << "outside the main door";
    EXPECT_GT(Door(1)->trapPlacingPoint->transform().position().z, 0) << "inside the kitchen";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Window(i)->GetComponent<PlankManager>()->LockParent);
        // Boarding a window turns this collider off, so an enabled one means that the window
        // starts unboarded.
        EXPECT_TRUE(Window(i)->GetComponent<platform::BoxCollider>()->enabled());
    }
    EXPECT_EQ(Window(1)->GetComponent<PlankManager>()->LockParent->name(), "3");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Closet(i)->LockOnChockey);
        EXPECT_FALSE(Closet(i)->LockOnChockey->gameObject().activeSelf()) << "the padlock waits switched off";
        EXPECT_FALSE(Closet(i)->ChockeyLocked);
    }
    // The order counts: a RED record takes the first key, GREEN the second and BLUE the third.
    // Doors and closets must agree, or one colour would ask for different keys.
    EXPECT_EQ(doors->doorLockDependency,
              (std::vector<ItemName>{ItemName::REDDOORKEY, ItemName::GREENDOORKEY, ItemName::BLUEDOORKEY}));
    EXPECT_EQ(closets->chockeyLockDependency, doors->doorLockDependency);
}

TEST_F(ShippedHouse, EveryDoorAndWindowHasAnEntranceTrackerAcrossItsOpening) {
    struct Found {
        int doors = 0, windows = 0;
    } found;
    for (PlayerEnterenceTracker* tracker : world().FindObjectsOfType<PlayerEnterenceTracker>()) {
        auto* volume = tracker->GetComponent<platform::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        EXPECT_EQ(tracker->gameObject().layer(), LayerMask::NameToLayer("Ignore Raycast"))
            << "the crosshair looks through it";
        // Anything that is not a door is looked up among the windows. The tracker's id is the
        // index in the matching manager's list.
        const bool door = tracker->enterenceType == EnterenceType::door;
        const Vector3 opening = door ? Door(tracker->enterenceId)->transform().position()
                                     : Window(tracker->enterenceId)->transform().position();
        // x and z come from the entrance but the height is fixed at 1, so the volume has to span
        // the opening at that height, wherever the entrance has its origin.
        EXPECT_TRUE(volume->bounds().Contains(Vector3{opening.x, 1, opening.z})) << tracker->gameObject().name();
        (door ? found.doors : found.windows) += 1 << tracker->enterenceId;
    }
    // Each tracker added 1 << id, so ids 0 to 5 once each make 63. If id 0 came twice and id 1 not
    // at all, the sum would be 62. The front gate at 45 is not among them.
    EXPECT_EQ(found.doors, 0b111111);
    EXPECT_EQ(found.windows, 0b1111);
}

TEST_F(House, APadlockSitsOnTheLeafWithTheKeyKindAndMaterialOfItsColour) {
    struct Case {
        int door;
        doorKeyColor colour;
        const char* copy;
        ItemName kind;
        const char* material;
    };
    // Each colour appears once, and door 2 is the main door, which takes the other template. Its
    // expected scale below is 1.3 against 1 for the ordinary doors.
    const Case cases[] = {
        {0, doorKeyColor::RED, "TestDoorLock(Clone)", ItemName::REDDOORKEY, "PadlockRed"},
        {2, doorKeyColor::GREEN, "TestMainDoorLock(Clone)", ItemName::GREENDOORKEY, "PadlockGreen"},
        {4, doorKeyColor::BLUE, "TestDoorLock(Clone)", ItemName::BLUEDOORKEY, "PadlockBlue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        DoorManual* door = Door(c.door);
        // Each call carries one record and leaves the doors locked by earlier calls alone, so the
        // check on door 1 after the loop covers all three calls.
        doors->LockDoors({DoorLockInfo{c.door, c.colour, false}});
        const std::vector<GameObject*> locks = Padlocks(door);
        ASSERT_EQ(locks.size(), 1u);
        GameObject* lock = locks.front();
        EXPECT_EQ(lock->name(), c.copy);
        EXPECT_TRUE(door->isLocked);
        EXPECT_EQ(door->LockOnDoor.get(), lock->GetComponent<DoorLocked>());
        // The whole list is compared, so the padlock must want exactly this key and nothing
        // besides.
        EXPECT_EQ(door->LockOnDoor->dependencyItems, (std::vector<ItemName>{c.kind}));
        // The colour goes to the padlock's first two children but not deeper: the child of the
        // first one must keep its steel.
        EXPECT_EQ(MaterialOf(lock->transform().GetChild(0)), c.material);
        EXPECT_EQ(MaterialOf(lock->transform().GetChild(1)), c.material);
        EXPECT_EQ(MaterialOf(lock->transform().GetChild(0)->GetChild(0)), "PadlockSteel") << "the shackle keeps its own";
        // The template's pose, kept as the pose on the leaf.
        ExpectNear(lock->transform().localPosition(), Vector3{1.2f, 0.9f, 0}, "local position");
        ExpectNear(lock->transform().localScale(), Vector3(c.door == 2 ? 1.3f : 1.0f), "local scale");
    }
    EXPECT_FALSE(Door(1)->isLocked) << "only the listed doors";
}

// Door 3 stands open when it is locked, so the padlock is hung on a turned leaf. Closing the leaf
// must leave the padlock's local position untouched and carry its world position along, which
// holds only if it is a child of the leaf.
TEST_F(House, APadlockSwingsWithItsLeaf) {
    doors->LockDoors({DoorLockInfo{3, doorKeyColor::RED, false}});
    Transform& leaf = Door(3)->doorPivot->transform();
    Transform& lock = Door(3)->LockOnDoor->transform();
    const Vector3 onLeaf = lock.localPosition();
    leaf.SetLocalEulerAngles(Vector3{0, 0, 0});
    EXPECT_EQ(lock.localPosition(), onLeaf);
    ExpectNear(lock.position(), leaf.TransformPoint(onLeaf), "follows the closed leaf");
}

// Locking does not look for an earlier padlock. The second record adds another one and LockOnDoor
// moves on to it, while the first stays under the leaf with its own red key. Padlocks() lists them
// oldest first, so locks[1] is the blue one.
TEST_F(House, ADoorListedTwiceCarriesTwoPadlocksAndNamesTheLaterOne) {
    doors->LockDoors({DoorLockInfo{1, doorKeyColor::RED, false}, DoorLockInfo{1, doorKeyColor::BLUE, false}});
    const std::vector<GameObject*> locks = Padlocks(Door(1));
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(Door(1)->LockOnDoor.get(), locks[1]->GetComponent<DoorLocked>());
    EXPECT_EQ(locks[0]->GetComponent<DoorLocked>()->dependencyItems, (std::vector<ItemName>{ItemName::REDDOORKEY}));
    EXPECT_EQ(Door(1)->LockOnDoor->dependencyItems, (std::vector<ItemName>{ItemName::BLUEDOORKEY}));
    EXPECT_EQ(MaterialOf(locks[1]->transform().GetChild(0)), "PadlockBlue");
}

TEST_F(House, OnlyTheMainGateOfEpisodeOneLevelTwoBeforeTheFirstTutorialTakesTheMarkersPose) {
    // A house of 46 doors, as the main gate at index 45 needs; the templates are the scene's.
    auto* manager = world().CreateGameObject("BigHouseLocks")->AddComponent<DoorLockManager>();
    manager->LockObjectToInstantiate = doors->LockObjectToInstantiate;
    manager->MainDoorLockObjectToInstantiate = doors->MainDoorLockObjectToInstantiate;
    manager->doorLockDependency = doors->doorLockDependency;
    manager->doorLockMaterials = doors->doorLockMaterials;
    GameObject* markerParent = world().CreateGameObject("MarkerParent");
    // The parent is scaled and shifted so that the marker's world and local poses differ;
    // otherwise the test could not tell which one is copied. The local position (0.5, 0.6, 0.1)
    // becomes (2, 1.2, 0.2) in the world, while the marker's own scale of 1.5 becomes 3.
    markerParent->transform().SetLocalScale(Vector3{2, 2, 2});
    markerParent->transform().SetPosition(Vector3{1, 0, 0});
    GameObject* marker = world().CreateGameObject("Marker", &markerParent->transform());
    marker->transform().SetLocalPosition(Vector3{0.5f, 0.6f, 0.1f});
    marker->transform().SetLocalScale(Vector3{1.5f, 1.5f, 1.5f});
    marker->transform().SetRotation(Quat::Euler(0, 30, 0));
    manager->MainGateLockTransform = &marker->transform();
    for (int i = 0; i < 46; ++i) {
        GameObject* frame = world().CreateGameObject("Door" + std::to_string(i));
        frame->transform().SetPosition(Vector3{static_cast<float>(i) * 3, 0, 40});
        GameObject* leaf = world().CreateGameObject("Leaf", &frame->transform());
        auto* door = frame->AddComponent<DoorManual>();
        door->doorPivot = leaf;
        manager->allDoors.push_back(door);
    }

    struct Case {
        int episode, level;
        bool tutorialPlayed;
        int door;
        bool markerPose;
    };
    // The first case meets every condition for the marker's pose. Each of the others breaks just
    // one: the tutorial was played, the door is the other main door, the episode is 2, or the
    // level is 3.
    const Case cases[] = {
        {1, 2, false, 45, true},  {1, 2, true, 45, false}, {1, 2, false, 2, false},
        {2, 2, false, 45, false}, {1, 3, false, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "episode " << c.episode << " level " << c.level << " played "
                                          << c.tutorialPlayed << " door " << c.door);
        Constant::currentEpisode = c.episode;
        Constant::CurrLevel = c.level;
        // Clears the played mark that an earlier case set. Left in place, it would let the later
        // cases pass because of the tutorial instead of the door, episode or level they are there
        // to test.
        store().DeleteKey("ITLP1");
        if (c.tutorialPlayed) PreferenceManager::SetTutorialLevelPlayed(1);
        manager->LockDoors({DoorLockInfo{c.door, doorKeyColor::RED, false}});
        DoorLocked* lock = manager->allDoors[static_cast<std::size_t>(c.door)]->LockOnDoor.get();
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->gameObject().name(), "TestMainDoorLock(Clone)") << "both main doors take the main padlock";
        Transform& t = lock->transform();
        if (c.markerPose) {
            // The marker's world position is written as the padlock's local one, so the numbers
            // match although the padlock hangs on a leaf that stands elsewhere.
            ExpectNear(t.localPosition(), marker->transform().position(), "the marker's world position");
            EXPECT_LT(AngleBetween(t.localRotation(), marker->transform().rotation()), 0.01f);
            ExpectNear(t.localScale(), Vector3{1.5f, 1.5f, 1.5f}, "the marker's own scale, not its lossy one");
        } else {
            ExpectNear(t.localPosition(), Vector3{1.2f, 0.9f, 0}, "the template's pose");
            ExpectNear(t.localScale(), Vector3(1.3f), "the template's scale");
        }
        // Takes the padlock away before the next case, since most cases lock door 45 again; the
        // frame lets the destruction go through.
        platform::Destroy(&lock->gameObject());
        Frames(1);
    }
}

TEST_F(House, TrapsGoOnlyWhereARecordAsksAndTheEntranceHasAPointAndTheyAreArmed) {
    // Door 3 asks for a trap but has no point, and door 2 comes after it: a skipped record must
    // not end the loop. The colours play no part here.
    doors->PlaceTrapsNearDoors({DoorLockInfo{0, doorKeyColor::RED, true}, DoorLockInfo{1, doorKeyColor::RED, false},
                                DoorLockInfo{3, doorKeyColor::RED, true}, DoorLockInfo{2, doorKeyColor::BLUE, true}});
    windows->PlaceTrapsNearWindows({WindowLockInfo{0, true}, WindowLockInfo{1, false}, WindowLockInfo{2, true}});
    std::vector<Transform*> expected = {&Door(0)->trapPlacingPoint->transform(), &Door(2)->trapPlacingPoint->transform(),
                                        &Window(0)->trapPlacingPoint->transform()};
    const std::vector<TrapPlacement*> traps = Traps();
    // Together with the search below, the exact count rules out an extra trap somewhere else.
    ASSERT_EQ(traps.size(), expected.size()) << "door 1 and window 1 were not asked; door 3 and window 2 have no point";
    for (Transform* point : expected) {
        bool placed = false;
        for (TrapPlacement* trap : traps) {
            // Traps are matched to points by position, so the test does not depend on the order in
            // which the world lists them.
            if (platform::Distance(trap->transform().position(), point->position()) > 1e-3f) continue;
            placed = true;
            EXPECT_TRUE(trap->CanDamage);
            EXPECT_LT(AngleBetween(trap->transform().rotation(), point->rotation()), 0.01f);
            EXPECT_EQ(trap->transform().parent(), nullptr);
        }
        EXPECT_TRUE(placed) << point->gameObject().name() << " of " << point->parent()->gameObject().name();
    }
    // An empty list locks nothing, so door 0, whose record asked for a trap and named a colour,
    // has to be unlocked still.
    doors->LockDoors({});
    EXPECT_FALSE(Door(0)->isLocked) << "a trap locks nothing";
}

TEST_F(House, AnArmedTrapAtTheMainDoorHurtsThePlayerWhoWalksIn) {
    // The main door stands open in this house, so nothing but the trap lies between the player and
    // the point inside.
    doors->PlaceTrapsNearDoors({DoorLockInfo{2, doorKeyColor::RED, true}});
    ASSERT_EQ(Traps().size(), 1u);
    // From 2 beyond the trap, outside, to 1 inside the door.
    const Transform& door = Door(2)->transform();
    PlacePlayer(door.TransformPoint(Vector3{0, 0.05f, -3}));
    WalkThrough({door.TransformPoint(Vector3{0, 0, 1})}, 3);
    // A placed trap starts with CanDamage true, so finding it false means that the walk set it
    // off.
    EXPECT_FALSE(Traps().front()->CanDamage) << "sprung";
}

TEST_F(House, BoardingAWindowTurnsItsColliderOffAndPutsThePlanksAtItsSpot) {
    struct Case {
        int window;
        int activePlanks;
        Vector3 windowScale;
    };
    // Window 1, whose spot is named "3", shows three planks and the others two. Window 2 is
    // stretched unevenly, so a boarding that ignored the scale, or mixed up its axes, would fail.
    const Case cases[] = {{0, 2, Vector3{1, 1, 1}}, {1, 3, Vector3{1, 1, 1}}, {2, 2, Vector3{1, 1.5f, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        InteractableDoor* window = Window(c.window);
        // The stretch has to come before the locking, as the boarding takes its scale from the
        // spot when it is put up.
        window->transform().SetLocalScale(c.windowScale);
        windows->LockWindows({WindowLockInfo{c.window, false}});
        EXPECT_FALSE(window->GetComponent<platform::BoxCollider>()->enabled());
        const std::vector<GameObject*> boardings = Boardings();
        ASSERT_EQ(boardings.size(), 1u);
        Transform& boarding = boardings.front()->transform();
        auto* planks = window->GetComponent<PlankManager>();
        EXPECT_EQ(windows->tempPlankManager.get(), planks);
        const Transform& spot = planks->LockParent->transform();
        ExpectNear(boarding.position(), spot.position(), "at the spot");
        EXPECT_LT(AngleBetween(boarding.rotation(), spot.rotation()), 0.01f);
        ExpectNear(boarding.localScale(), c.windowScale, "the spot's lossy scale");
        int active = 0;
        // activeSelf counts as 0 or 1, so the sum is the number of planks switched on.
        for (std::size_t i = 0; i < boarding.childCount(); ++i) active += boarding.GetChild(i)->gameObject().activeSelf();
        EXPECT_EQ(active, c.activePlanks);
        // `true` brings in the switched-off planks as well. Those must have no plank manager,
        // while the visible ones must point to the manager of this very window.
        for (WindowLocked* placer : boarding.gameObject().GetComponentsInChildren<WindowLocked>(true)) {
            const bool on = placer->gameObject().activeInHierarchy();
            EXPECT_EQ(placer->plankManager.get(), on ? planks : nullptr) << placer->gameObject().name();
        }
        EXPECT_TRUE(Window(3)->GetComponent<platform::BoxCollider>()->enabled()) << "only the listed window";
        // The boarding has to go before the next window's turn, because each case expects to find
        // exactly one in the world.
        platform::Destroy(boardings.front());
        Frames(1);
    }
}

TEST_F(House, ClosetsAreLockedWithTheirOwnPadlockInTheRecordsColour) {
    // Unlike a door, a closet already has its padlock in the scene, switched off. Locking switches
    // that one on and gives it the colour and key, so it must still be a child of its closet.
    closets->LockChockeys({ChockeyLockInfo{0, ChokeyKeyColor::GREEN}, ChockeyLockInfo{1, ChokeyKeyColor::BLUE}});
    const struct {
        int closet;
        ItemName kind;
        const char* material;
    } cases[] = {{0, ItemName::GREENDOORKEY, "PadlockGreen"}, {1, ItemName::BLUEDOORKEY, "PadlockBlue"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closet);
        ClosetDoorsOpen* closet = Closet(c.closet);
        ChockeyLocked* padlock = closet->LockOnChockey.get();
        EXPECT_TRUE(closet->ChockeyLocked);
        EXPECT_TRUE(padlock->gameObject().activeInHierarchy());
        EXPECT_EQ(padlock->transform().parent(), &closet->transform()) << "the padlock stays on its closet";
        EXPECT_EQ(padlock->dependencyItems, (std::vector<ItemName>{c.kind}));
        EXPECT_EQ(MaterialOf(padlock->transform().GetChild(0)), c.material);
    }
}

TEST_F(House, ARecordWithoutAnEntryIsSkippedWithALogLineAndTheRestStillApply) {
    // The list holds doors 0 to 4, so 5 is the first index past it. The good record stands last,
    // to show that bad ones are skipped and do not stop the call.
    doors->LockDoors({DoorLockInfo{5, doorKeyColor::RED, false}, DoorLockInfo{-1, doorKeyColor::RED, false},
                      DoorLockInfo{0, static_cast<doorKeyColor>(7), false}, DoorLockInfo{1, doorKeyColor::GREEN, false}});
    EXPECT_TRUE(platform::Log::Contains("No door 5")) << "one past the last door";
    EXPECT_TRUE(platform::Log::Contains("No door -1"));
    EXPECT_TRUE(platform::Log::Contains("colour 7 of door 0"));
    EXPECT_FALSE(Door(0)->isLocked);
    EXPECT_TRUE(Padlocks(Door(0)).empty());
    EXPECT_TRUE(Door(1)->isLocked) << "the good record after the bad ones";

    // Leaves materials for red and green only. BLUE has the value 2, which still finds a key but
    // no material; a colour needs both, and the door must stay unlocked rather than be half set
    // up.
    doors->doorLockMaterials.resize(2);
    doors->LockDoors({DoorLockInfo{4, doorKeyColor::BLUE, false}});
    EXPECT_FALSE(Door(4)->isLocked) << "blue has a key kind but no material";
    EXPECT_TRUE(platform::Log::Contains("colour 2 of door 4"));

    // Index 9 was not used above, so its log line can only come from this call and not from the
    // earlier LockDoors.
    doors->PlaceTrapsNearDoors({DoorLockInfo{9, doorKeyColor::RED, true}});
    windows->PlaceTrapsNearWindows({WindowLockInfo{4, true}});
    EXPECT_TRUE(Traps().empty());
    EXPECT_TRUE(platform::Log::Contains("No door 9"));
    EXPECT_TRUE(platform::Log::Contains("No window 4"));

    // Window 4 is in the log already from the trap call, so only the line for -2 is checked here.
    windows->LockWindows({WindowLockInfo{4, false}, WindowLockInfo{-2, false}});
    EXPECT_TRUE(Boardings().empty());
    EXPECT_TRUE(platform::Log::Contains("No window -2"));

    // Two closets make 2 the first bad index, and 3 is the first value past BLUE. Closet 0 exists,
    // so its padlock must stay switched off when only the colour is bad.
    closets->LockChockeys({ChockeyLockInfo{2, ChokeyKeyColor::RED}, ChockeyLockInfo{0, static_cast<ChokeyKeyColor>(3)}});
    EXPECT_TRUE(platform::Log::Contains("No closet 2"));
    EXPECT_TRUE(platform::Log::Contains("colour 3 of closet 0"));
    EXPECT_FALSE(Closet(0)->ChockeyLocked);
    EXPECT_FALSE(Closet(0)->LockOnChockey->gameObject().activeSelf());
}

TEST_F(House, ALockedDoorOnlyShakesWithItsSoundAndKeepsItsOnce) {
    auto* soundObject = world().CreateGameObject("Sounds");
    auto* sounds = soundObject->AddComponent<SoundManager>();
    sounds->efxSource = soundObject->AddComponent<AudioSource>();
    sounds->DOORSHAKESOUND = AudioClip{"DoorShake"};
    DoorManual* door = Door(0);
    door->soundObject = sounds;
    // Makes the door good for a single use, so that the last check can tell a refused try from a
    // real opening.
    door->once = true;
    doors->LockDoors({DoorLockInfo{0, doorKeyColor::RED, false}});
    Transform& leaf = door->doorPivot->transform();
    const Vector3 rest = leaf.localPosition();
    // Empties the log after the locking, so that the count below covers the try alone.
    audio->log().Clear();

    door->InterActDoor();
    EXPECT_EQ(audio->log().Count(platform::AudioOperation::Play, "DoorShake"), 1u);
    // 0.2 s falls inside the 0.5 s shake. The leaf may move up to 0.05 along its local z and not
    // along x or y.
    world().Step(0.2);
    const Vector3 moved = leaf.localPosition() - rest;
    EXPECT_GT(std::fabs(moved.z), 0.0f) << "shaking";
    EXPECT_LE(std::fabs(moved.z), 0.05f + 1e-4f);
    EXPECT_NEAR(moved.x, 0, 1e-5f);
    EXPECT_NEAR(moved.y, 0, 1e-5f);
    // That makes 0.6 s in all, past the end of the shake. The comparison with the rest position is
    // exact, so repeated tries cannot make the door creep.
    world().Step(0.4);
    EXPECT_EQ(leaf.localPosition(), rest) << "back in place after 0.5 s";
    EXPECT_FALSE(door->isOpen);
    EXPECT_TRUE(door->isInteractable) << "a locked try does not use up `once`";
}

TEST_F(ShippedHouse, ThePlayerWalksFromTheStartThroughTheMainDoorAndTheHallToTheLivingRoomTable) {
    scanner->Toggle_CheckingWith_View(false);
    PlacePlayer(Vector3{0, 0.05f, -14});
    ASSERT_TRUE(player->GetComponent<platform::CharacterController>()->isGrounded()) << "the ground holds the start";
    // The corners lead around what stands in the hall, and the 20 s cover all five legs. A player
    // stuck on any of them uses up the time and ends far from the last point.
    const float left = WalkThrough(
        {Vector3{0, 0, -9}, Vector3{-0.5f, 0, -1.5f}, Vector3{-2.5f, 0, -0.8f}, Vector3{-2.5f, 0, 1.2f},
         Vector3{-5, 0, 3.9f}},
        20);
    const Vector3 at = PlayerPosition();
    EXPECT_LT(left, 0.3f) << "stopped at " << at.x << ", " << at.z;
    EXPECT_NEAR(PlayerPosition().y, 0, 0.1f) << "no step on the way";
}

TEST_F(ShippedHouse, ClosedDoorsAndTheOuterWallsStopThePlayer) {
    scanner->Toggle_CheckingWith_View(false);
    struct Case {
        const char* what;
        Vector3 from, toward;
        float stopBefore;  // the highest x or z the player may reach along the walk
    };
    // The first walk runs along -x and must stay above x = -3.7; the second runs along +z and must
    // stay below z = -10.3. Both aim well past the obstacle, so stopping short means being
    // blocked.
    const Case cases[] = {
        {"the closed bedroom door", Vector3{-1, 0.05f, -5}, Vector3{-8, 0, -5}, -3.7f},
        {"the south wall beside the main door", Vector3{3, 0.05f, -13}, Vector3{3, 0, -6}, -10.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacePlayer(c.from);
        // The returned distance is of no use here: a blocked player does not arrive, and the 2 s
        // limit ends the walk.
        WalkThrough({c.toward}, 2);
        const Vector3 at = PlayerPosition();
        // Picks the axis of the walk. The bedroom case goes from x = -1 to -8 and is judged by x;
        // the wall case keeps x = 3 and is judged by z.
        if (c.toward.x < c.from.x) EXPECT_GT(at.x, c.stopBefore);
        else EXPECT_LT(at.z, c.stopBefore);
    }
}

TEST_F(House, TheCrosshairFindsTheBackDoorAWindowAndItsBoardingFromOutside) {
    struct Case {
        const char* what;
        Transform* entrance;  // faced from outside
        bool boardWindow;
    };
    // The order matters: the boarding stays up once placed, so window 0 has to be looked at bare
    // before it is boarded.
    const Case cases[] = {
        {"the back door", &Door(0)->transform(), false},
        {"window 0", &Window(0)->transform(), false},
        {"window 0 boarded", &Window(0)->transform(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.boardWindow) windows->LockWindows({WindowLockInfo{0, false}});
        PlacePlayer(InFront(*c.entrance));
        Pivot().SetRotation(Quat::Euler(0, Facing(*c.entrance), 0));
        // Gives the scanner time to run from the new place and direction before its result is
        // read.
        world().Step(0.3);
        GameObject* seen = scanner->objectUnderView.get();
        ASSERT_NE(seen, nullptr);
        if (std::string(c.what) == "the back door") {
            EXPECT_EQ(scanner->doorScript.get(), Door(0));
            EXPECT_TRUE(Door(0)->isDetected);
        } else if (!c.boardWindow) {
            EXPECT_EQ(seen, &Window(0)->gameObject());
        } else {
            // Boarding switched the window's own collider off, so the look lands on a plank
            // instead, and the scanner must offer that plank's WindowLocked as the place to use an
            // item.
            EXPECT_NE(seen->GetComponent<WindowLocked>(), nullptr) << seen->name();
            EXPECT_EQ(scanner->itemPlacer.get(), seen->GetComponent<WindowLocked>());
        }
    }
}

}  // namespace
