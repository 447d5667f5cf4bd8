/*
 * Drives doors, padlocks, closets and boarded windows through a simulated house and checks what a
 * player, the teacher or another client can do to them. Most tests follow one path: a lock manager
 * or the test sets up a door, an action or a body moved into its volume triggers it, the world is
 * stepped past the rotation or delay, and the leaf angle, flags, marker objects and played clips
 * are read. Time passes only when a test steps the world or runs frames, so the step lengths are
 * part of each check. The audio and message logs accumulate, so a test clears them before counting
 * afresh.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelRecords.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "multiplayer/ControlsAdapter.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Rigidbody.h"
#include "player/HandsScene.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/doors/DisableDoor.h"
#include "player/doors/DoorManual.h"
#include "player/doors/DoorManualScript.h"
#include "player/doors/InteractableDoor.h"
#include "player/doors/KnockableDoor.h"
#include "player/doors/OppositeSideDoorOpen.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/locks/ChockeyLockManager.h"
#include "player/locks/ChockeyLocked.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/DoorLocked.h"
#include "player/locks/PlankManager.h"
#include "player/locks/WindowLockManager.h"
#include "player/locks/WindowLocked.h"

namespace {

using Pranklore_5::ChockeyLocked;
using Pranklore_5::DoorLocked;
using Pranklore_5::DoorManualScript;
using Pranklore_5::PlankManager;
using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;
using Pranklore_5::WindowLocked;

/// The angle between two rotations, in degrees.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; otherwise two equal leaf poses could measure 360 degrees apart.
    const float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    // The dot product is the cosine of half the angle, hence the factor 2: 0.7071 gives 45 degrees
    // from acos and 90 as the result. Rounding can push the dot of equal rotations slightly above
    // 1, where acos would return NaN and every angle comparison would fail, so it is capped.
    return 2 * std::acos(std::min(1.0f, dot)) * 180 / 3.14159265f;
}

/// The fixture house (tests/data/scenes/House.json) with the pupil, every door wired to a sound
/// manager with named clips, and a stand-in for the teacher's body that can be put into and taken
/// out of door volumes. Its doors are 0 BackDoor, 1 KitchenDoor, 2 MainDoor and 3 LivingRoomDoor,
/// the two standing open, the last with volumes on its two sides, and 4 BedroomDoor, which keeps
/// the default opening time of 2 s; window 1 is boarded with three planks.
class Doors : public HandsScene {
protected:
    // The base set-up runs first because the hub, the sound manager and the scanner used here come
    // from it. A failed ASSERT here makes GoogleTest skip the test body, so tests may use these
    // pointers without checking them again.
    void SetUp() override {
        HandsScene::SetUp();
        lockManager = hub->doorLockManager.get();
        ASSERT_NE(lockManager, nullptr);
        // Each clip gets a distinct name because the play counts below tell sounds apart by name
        // alone. A clip added here must also be added to the list in DoorPlays, or the checks for
        // silence will not notice it.
        sounds->OPEN_DOOR = AudioClip{"Open"};
        sounds->CLOSE_DOOR = AudioClip{"Close"};
        sounds->MAINDOOROPENSOUND = AudioClip{"MainOpen"};
        sounds->MAINDOORCLOSESOUND = AudioClip{"MainClose"};
        sounds->DOORSHAKESOUND = AudioClip{"Shake"};
        sounds->LOCKOPENSOUND = AudioClip{"LockOpen"};
        for (const Ref<DoorManual>& door : lockManager->allDoors) door->soundObject = sounds;
        teacher = Box("TeacherBody", kAway, Vector3{0.5f, 1.8f, 0.5f});
        ASSERT_TRUE(teacher->SetTag(Constant::TAG::ENEMY));
        probe = Box("PupilProbe", kAway + Vector3{5, 0, 0}, Vector3{0.3f, 0.3f, 0.3f});
        ASSERT_TRUE(probe->SetTag(Constant::TAG::PLAYER));
        scanner->Toggle_CheckingWith_View(false);
        // Lets the new bodies and settings take effect before the logs are cleared, so that
        // whatever start-up plays or logs is not counted by a test.
        Frames(2);
        audio->log().Clear();
        platform::Log::Clear();
    }
    // These mode settings are static and outlive the fixture object. Without the reset, a test
    // that switches to a match would leave the next one running under different door rules.
    void TearDown() override {
        CentralVariables::GAME_TYPE = CentralVariables::gType::single;
        CentralVariables::isLocalMultiplayer = false;
        HandsScene::TearDown();
    }

    // The index follows the numbering in the class comment, and the same numbers go into
    // DoorLockInfo. It is not range checked.
    DoorManual* Door(int i) { return lockManager->allDoors[static_cast<std::size_t>(i)].get(); }
    /// Puts `body` in the doorway of `door` (or far away) and lets the physics see it.
    void Put(GameObject* body, DoorManual* door, Vector3 offset = Vector3{0, 1, 0}) {
        // The offset is in the door's local space, so positive and negative z mean the same two
        // sides however the door is turned in the house. A null door parks the body at kAway,
        // which is how a test makes it leave a volume.
        body->transform().SetPosition(door ? door->transform().TransformPoint(offset) : kAway);
        Frames(2);
    }
    /// The door and lock clips played so far.
    std::size_t DoorPlays() {
        // Sums over the six names assigned in SetUp, so a result of 0 means no door or lock clip
        // has played since the log was last cleared.
        std::size_t n = 0;
        for (const char* clip : {"Open", "Close", "MainOpen", "MainClose", "Shake", "LockOpen"}) n += Plays(clip);
        return n;
    }
    std::size_t Plays(const char* clip) { return audio->log().Count(platform::AudioOperation::Play, clip); }
    /// How far the leaf is from the local Euler angles.
    static float Off(const Ref<GameObject>& leaf, const Vector3& angles) {
        // Compares local rotations, so the door's own orientation in the house does not enter the
        // result. The tests accept 0.5 degrees as having arrived.
        return AngleBetween(leaf->transform().localRotation(), Quat::Euler(angles));
    }
    /// An object that a timed list switches.
    GameObject* Marker(const char* name, bool active) {
        // Starts in the state opposite to the one its list should give it, so a change proves that
        // the list ran.
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(active);
        return o;
    }

    static inline const Vector3 kAway{40, 1, 40};
    DoorLockManager* lockManager = nullptr;
    GameObject* teacher = nullptr;
    GameObject* probe = nullptr;
};

TEST_F(Doors, ThePlayerOpensAndClosesThroughTheInteractButtonWithTheDoorsOwnSounds) {
    struct Case {
        int door;
        bool playSound;
        const char *open, *close;
    };
    // Covers an ordinary door, the main door with its own pair of clips, and a door with its sound
    // switched off. The empty names in the last case are not looked up, because that case checks
    // that nothing played.
    const Case cases[] = {{0, true, "Open", "Close"}, {2, true, "MainOpen", "MainClose"}, {1, false, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        DoorManual* door = Door(c.door);
        door->playOpenCloseSound = c.playSound;
        // Each case must begin with a closed door at rest. A door that stands open is closed first
        // and stepped until its leaf has settled; the logs are cleared only afterwards, so this
        // preparation does not count as one of the expected sounds.
        if (door->isOpen) {
            door->CloseDoorManually();
            door->isOpen = false;
            world().Step(2.1);
        }
        audio->log().Clear();
        platform::Log::Clear();
        door->Toggle_PlayerDoorActivity(true);
        InteractButton().Click();
        EXPECT_TRUE(door->isOpen) << "the state changes when the rotation starts";
        world().Step(door->doorOpenTime + 0.1);
        EXPECT_LT(Off(door->doorPivot, door->doorOpeningValue), 0.5f);
        // Switches the leaf's collider off by hand so that the check after the second click can
        // only pass if closing turns it on again.
        door->doorPivot->GetComponent<platform::BoxCollider>()->SetEnabled(false);
        InteractButton().Click();
        EXPECT_FALSE(door->isOpen);
        EXPECT_TRUE(door->doorPivot->GetComponent<platform::BoxCollider>()->enabled()) << "the leaf blocks again";
        world().Step(door->doorCloseTime + 0.1);
        EXPECT_LT(Off(door->doorPivot, door->doorClosingValue), 0.5f);
        if (c.playSound) {
            EXPECT_EQ(Plays(c.open), 1u);
            EXPECT_EQ(Plays(c.close), 1u);
        } else {
            EXPECT_EQ(DoorPlays(), 0u);
        }
        // The main door logs this message once for opening and once for closing, which makes 2;
        // other doors, or a silent one, must log none.
        EXPECT_EQ(platform::Log::Count("Main Gate Sound Played"), door->isMainDoor && c.playSound ? 2u : 0u);
        // Withdraws the door from the shared button, so the next case's click does not reach this
        // door as well.
        door->Toggle_PlayerDoorActivity(false);
    }
}

TEST_F(Doors, AnActionDuringARotationTurnsTheLeafBackAtOnce) {
    DoorManual* door = Door(0);
    door->InterActDoor();
    // Stops part-way through the opening. The check for more than 20 degrees makes sure there is a
    // real rotation to interrupt before the second action.
    world().Step(1.0);
    const float halfway = Off(door->doorPivot, door->doorClosingValue);
    EXPECT_GT(halfway, 20.0f);
    door->InterActDoor();
    EXPECT_FALSE(door->isOpen);
    // One closing time plus a margin is enough only if the opening rotation was dropped. Were both
    // still running, they would compete for the leaf and it need not end at the closed angle.
    world().Step(door->doorCloseTime + 0.1);
    EXPECT_LT(Off(door->doorPivot, door->doorClosingValue), 0.5f) << "the closing tween took over";
}

TEST_F(Doors, OnOpenListsRunOnlyForThePlayerAndOnCloseListsOnEveryClosingEachAfterItsDelay) {
    DoorManual* door = Door(0);
    GameObject* lamp = Marker("Lamp", false);
    GameObject* cat = Marker("Cat", true);
    GameObject* alarm = Marker("Alarm", false);
    door->objectsToEnableOnOpen = {lamp};
    door->timeForEnableObjectsOnOpen = {0.5f};
    door->objectsToDisableOnOpen = {cat};
    door->timeForDisableObjectsOnOpen = {1.0f};
    door->objectsToEnableOnClose = {alarm};
    door->timeForEnableObjectsOnClose = {0.3f};

    door->InterActDoor();
    // The steps bracket each delay: at 0.4 s the lamp (0.5 s) is still off, at 0.6 s it is on
    // while the cat (1.0 s) is still there, and at 1.1 s the cat is gone.
    world().Step(0.4);
    EXPECT_FALSE(lamp->activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(cat->activeSelf());
    world().Step(0.5);
    EXPECT_FALSE(cat->activeSelf());
    EXPECT_FALSE(alarm->activeSelf()) << "opening runs no on-close list";

    // Resets the lamp so that a second run of the on-open list would show. The 0.5 s step after
    // the teacher's visit outlasts both the lamp's delay and the alarm's 0.3 s.
    lamp->SetActive(false);
    Put(teacher, door);  // already open: she opens it again, silently and without lists
    Put(teacher, nullptr);
    world().Step(0.5);
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(lamp->activeSelf()) << "the teacher's opening runs no on-open list";
    EXPECT_TRUE(alarm->activeSelf()) << "her closing runs the on-close list";
    EXPECT_EQ(DoorPlays(), 1u) << "only the player's opening sounded";
}

TEST_F(Doors, TheTeacherMovesDoorsInSinglePlayAndLocalMatchesUnlessTotallyClosed) {
    struct Case {
        const char* what;
        CentralVariables::gType type;
        bool local, totallyClosed, opensOnEntry, closesOnExit;
    };
    // An online match leaves doors alone when the teacher passes, while a local match behaves like
    // single play. A totally closed door ignores her entry, yet her exit still runs its closing.
    const Case cases[] = {
        {"single play", CentralVariables::gType::single, false, false, true, true},
        {"totally closed", CentralVariables::gType::single, false, true, false, true},
        {"local match", CentralVariables::gType::multi, true, false, true, true},
        {"online match", CentralVariables::gType::multi, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CentralVariables::GAME_TYPE = c.type;
        CentralVariables::isLocalMultiplayer = c.local;
        DoorManual* door = Door(1);
        // The door ends up shut in all four cases, so isOpen cannot show whether the closing ran.
        // The alarm can: it is on a zero delay in the on-close list and is new for each case, so
        // an earlier case cannot have switched it on.
        GameObject* alarm = Marker("Alarm", false);
        door->objectsToEnableOnClose = {alarm};
        door->timeForEnableObjectsOnClose = {0};
        door->isTotallyClosed = c.totallyClosed;
        Put(teacher, door);
        EXPECT_EQ(door->isOpen, c.opensOnEntry);
        Put(teacher, nullptr);
        world().Step(0.1);
        EXPECT_FALSE(door->isOpen);
        EXPECT_EQ(alarm->activeSelf(), c.closesOnExit);
        EXPECT_EQ(DoorPlays(), 0u) << "silent";
        // Gives the leaf time to come to rest before the next case reuses the same door.
        world().Step(2.1);
    }
}

TEST_F(Doors, TheTeacherOpensALockedDoorSilentlyAndThePlayerStillFindsItLocked) {
    // The first field is the door's index in allDoors, so this puts a padlock on door 0.
    lockManager->LockDoors({DoorLockInfo{0, doorKeyColor::RED, false}});
    DoorManual* door = Door(0);
    Ref<DoorLocked> padlock = door->LockOnDoor;
    Put(teacher, door);
    EXPECT_TRUE(door->isOpen);
    world().Step(2.1);
    EXPECT_LT(Off(door->doorPivot, door->doorOpeningValue), 0.5f);
    Put(teacher, nullptr);
    EXPECT_FALSE(door->isOpen);
    world().Step(2.1);
    EXPECT_EQ(DoorPlays(), 0u);
    EXPECT_TRUE(door->isLocked);
    ASSERT_TRUE(padlock);
    EXPECT_EQ(padlock->transform().parent(), &door->doorPivot->transform()) << "the padlock swung with the leaf";

    // The lock still holds for the player after the teacher's visit: the attempt shakes the door
    // once and leaves it shut.
    door->InterActDoor();
    EXPECT_FALSE(door->isOpen);
    EXPECT_EQ(Plays("Shake"), 1u);
}

TEST_F(Doors, AOnceDoorServesThePlayerOnceAndTheTeacherAlways) {
    DoorManual* door = Door(4);
    door->once = true;
    door->Toggle_PlayerDoorActivity(true);
    InteractButton().Click();
    EXPECT_TRUE(door->isOpen);
    EXPECT_FALSE(door->isInteractable);
    door->Toggle_PlayerDoorActivity(false);
    // Counted after the door has been withdrawn from the button. If offering it again adds no
    // listener, the count stays equal.
    const std::size_t listeners = InteractButton().onClick.listenerCount();
    door->Toggle_PlayerDoorActivity(true);
    EXPECT_EQ(InteractButton().onClick.listenerCount(), listeners) << "the button is not offered again";
    // Calls the action directly, past the button. The door is open, so an action that still worked
    // would close it.
    door->InterActDoor();
    EXPECT_TRUE(door->isOpen) << "the player's action does nothing";

    // She enters while the door is open, so her exit must close it and her second entry must open
    // it again; the used-up player action limits neither.
    Put(teacher, door);
    Put(teacher, nullptr);
    EXPECT_FALSE(door->isOpen);
    Put(teacher, door);
    EXPECT_TRUE(door->isOpen);
}

TEST_F(Doors, TheLivingRoomDoorOpensAwayFromTheSideThePupilComesFrom) {
    DoorManual* door = Door(3);
    door->InterActDoor();  // it stands open at start
    world().Step(2.1);
    ASSERT_FALSE(door->isOpen);
    // The two sides differ only in the sign of local z: +0.9 selects an opening of +90 degrees and
    // -0.9 selects -90. The value is chosen on entry, before the door is opened.
    Put(probe, door, Vector3{0, 1, 0.9f});
    EXPECT_EQ(door->doorOpeningValue, (Vector3{0, 90, 0})) << "from the living room";
    door->InterActDoor();
    // The probe has to leave before it is put on the other side, so that each placement is a fresh
    // entry into a volume.
    Put(probe, nullptr);
    Put(probe, door, Vector3{0, 1, -0.9f});
    EXPECT_EQ(door->doorOpeningValue, (Vector3{0, 90, 0})) << "the sides are off while it stands open";
    world().Step(2.1);
    EXPECT_LT(Off(door->doorPivot, Vector3{0, 90, 0}), 0.5f);
    // Closing makes the side volumes count again. The same entry from -0.9 that changed nothing
    // while the door was open now turns the value to -90.
    door->InterActDoor();
    Put(probe, nullptr);
    Put(probe, door, Vector3{0, 1, -0.9f});
    EXPECT_EQ(door->doorOpeningValue, (Vector3{0, -90, 0})) << "from the hall, once closed";
}

TEST_F(Doors, ATwoLeafDoorSwingsItsSecondLeafTheOtherWay) {
    GameObject* doorObject = world().CreateGameObject("DoubleDoor");
    doorObject->transform().SetPosition(Vector3{20, 0, 20});
    GameObject* left = world().CreateGameObject("Left", &doorObject->transform());
    GameObject* right = world().CreateGameObject("Right", &doorObject->transform());
    auto* door = doorObject->AddComponent<DoorManual>();
    door->doorPivot = left;
    door->doorPivot2 = right;
    // Starts with the values of the front side, so the entry from the back has to change both of
    // them to pass.
    door->doorOpeningValue = Vector3{0, -90, 0};
    door->door2OpeningValue = Vector3{0, 90, 0};
    for (float side : {-1.0f, 1.0f}) {
        GameObject* trigger = Box(side < 0 ? "Front" : "Back", Vector3{0, 1, side}, Vector3{2, 2, 0.5f}, true);
        // Parenting with false keeps the numbers given to Box as local ones, so the volumes sit
        // one unit in front of and behind the door at (20, 0, 20) and not near the world origin.
        trigger->transform().SetParent(&doorObject->transform(), false);
        trigger->AddComponent<OppositeSideDoorOpen>()->doorOpen = Vector3{0, 90 * side, 0};
    }
    Frames(2);
    // Local z of +1 is the volume built with side = 1, whose opening is +90. The first leaf takes
    // that value and the second its negative, -90.
    Put(teacher, door, Vector3{0, 1, 1});
    EXPECT_EQ(door->doorOpeningValue, (Vector3{0, 90, 0}));
    EXPECT_EQ(door->door2OpeningValue, (Vector3{0, -90, 0}));
    door->OpenDoor(false, false);
    world().Step(2.1);
    EXPECT_LT(Off(door->doorPivot, Vector3{0, 90, 0}), 0.5f);
    EXPECT_LT(Off(door->doorPivot2, Vector3{0, -90, 0}), 0.5f);
    Put(teacher, door, Vector3{0, 1, -1});
    EXPECT_EQ(door->doorOpeningValue, (Vector3{0, 90, 0})) << "open: the side triggers are off";
}

TEST_F(Doors, ADoorListedTwiceCarriesTwoPadlocksAndEitherKeyUnlocksIt) {
    // The first pass uses the earlier padlock and the second the later one, which is also the one
    // in LockOnDoor. This shows that a key works even on the padlock the door does not point to.
    for (std::size_t opened : {0u, 1u}) {
        SCOPED_TRACE(opened);
        DoorManual* door = Door(1);
        lockManager->LockDoors({DoorLockInfo{1, doorKeyColor::RED, false}, DoorLockInfo{1, doorKeyColor::BLUE, false}});
        std::vector<Ref<DoorLocked>> padlocks;
        // Both padlocks hang under the leaf, so they are collected from there; the door's own
        // field holds only one of them.
        for (Transform* child : door->doorPivot->transform().children())
            if (auto* p = child->gameObject().GetComponent<DoorLocked>()) padlocks.push_back(p);
        ASSERT_EQ(padlocks.size(), 2u);
        EXPECT_EQ(door->LockOnDoor.get(), padlocks[1].get()) << "the later one";
        DoorLocked& padlock = *padlocks[opened];
        // Taken before the key is used: the padlock then loses its parent, and only an unchanged
        // world position shows that it did not jump.
        const Vector3 before = padlock.transform().position();
        audio->log().Clear();

        padlock.ApplyItem(nullptr, nullptr, true);
        EXPECT_EQ(Plays("LockOpen"), 1u);
        EXPECT_FALSE(door->isLocked);
        EXPECT_FALSE(door->isOpen) << "the next player action opens it";
        EXPECT_EQ(padlock.transform().parent(), nullptr);
        EXPECT_LT(platform::Magnitude(padlock.transform().position() - before), 1e-4f) << "kept its place";
        EXPECT_NE(padlock.GetComponent<platform::Rigidbody>(), nullptr);
        // No time has passed since the key was used, so the shackle under each of the two bodies
        // must be turned to the open angle at once and not by an animation.
        for (std::size_t body = 0; body < 2; ++body)
            EXPECT_LT(AngleBetween(padlock.transform().GetChild(body)->GetChild(0)->localRotation(),
                                   Quat::Euler(padlock.LockOpenAngle)),
                      0.01f);
        world().Step(1.05);
        EXPECT_FALSE(padlock.gameObject().activeSelf());
        EXPECT_TRUE(padlocks[1 - opened]->gameObject().activeSelf()) << "the other padlock stays on the leaf";
        door->InterActDoor();
        EXPECT_TRUE(door->isOpen);
        door->CloseDoor(true);
        // The unused padlock is still on the leaf. Destroying both, and letting the door close,
        // gives the second pass a shut door on which it can again find exactly two.
        for (const Ref<DoorLocked>& p : padlocks)
            if (p) platform::Destroy(&p->gameObject());
        world().Step(2.1);
    }
}

TEST_F(Doors, TheHeldKeyAppliedToThePadlockThroughTheHandsEndsTheUseItemStep) {
    GameObject* runnerObject = world().CreateGameObject("Tutorials");
    auto* runner = runnerObject->AddComponent<TutorialsHandler>();
    Pranklore_5::Tutorial step;
    // The step must be the current one and not completed before the key is used; the final check
    // on the runner's instance depends on this step ending.
    step.tutorialType = TutorialType::USE_ITEM_TUTORIIAL;
    step.isCompleted = false;
    runner->tutorials.push_back(step);
    runner->StartTutorial(TutorialType::USE_ITEM_TUTORIIAL);
    ASSERT_TRUE(runner->CurrentTutorialIs(TutorialType::USE_ITEM_TUTORIIAL));

    lockManager->LockDoors({DoorLockInfo{0, doorKeyColor::GREEN, false}});
    DoorManual* door = Door(0);
    Ref<DoorLocked> padlock = door->LockOnDoor;
    auto* key = Collected(ItemName::GREENDOORKEY);
    // The hands apply the item currently held, so the collected key has to be that item before
    // ApplyItem is called.
    ASSERT_EQ(inventory->currentItem.get(), key);
    bool matches = false;
    padlock->CheckDependency(key, matches);
    EXPECT_TRUE(matches);
    // View checking is off in this fixture, so the padlock is set by hand as the target that the
    // crosshair would otherwise supply.
    scanner->itemPlacer = padlock.get();
    hands->ApplyItem();
    EXPECT_FALSE(door->isLocked);
    EXPECT_FALSE(TutorialsHandler::instance) << "the step tutorial completed with the padlock";
    world().Step(1.05);
    ASSERT_TRUE(padlock);
    EXPECT_FALSE(padlock->gameObject().activeSelf());
}

// Unlike a door's padlock, this one is not detached: it gets a Rigidbody for its fall, loses it
// again after about a second, and is switched off while still under the closet.
TEST_F(Doors, AClosetPadlockOpensInPlaceAndFreesItsCloset) {
    ChockeyLockManager* closets = hub->chockeyLockManager.get();
    closets->LockChockeys({ChockeyLockInfo{0, ChokeyKeyColor::GREEN}});
    Pranklore_5::ClosetDoorsOpen* closet = closets->allChockeys[0].get();
    ChockeyLocked& padlock = *closet->LockOnChockey;
    padlock.ApplyItem(nullptr, nullptr, true);
    EXPECT_FALSE(closet->ChockeyLocked);
    EXPECT_NE(padlock.GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_EQ(Plays("LockOpen"), 0u) << "no sound of its own";
    world().Step(1.05);
    EXPECT_FALSE(padlock.gameObject().activeSelf());
    EXPECT_EQ(padlock.GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_TRUE(padlock.transform().IsChildOf(closet->transform())) << "it stays on the closet";
}

TEST_F(Doors, OneUseOfTheToolTakesAllThreePlanksOffAndTheWindowIsFoundAtOnce) {
    Pranklore_5::WindowLockManager* windows = hub->windowLockManager.get();
    Pranklore_5::InteractableDoor* window = windows->allWindows[1].get();
    windows->LockWindows({WindowLockInfo{1, false}});
    std::vector<WindowLocked*> placers = world().FindObjectsOfType<WindowLocked>();
    ASSERT_EQ(placers.size(), 1u);
    WindowLocked& boarding = *placers.front();
    ASSERT_EQ(boarding.WindowPlanks.size(), 3u);
    for (const Ref<GameObject>& pair : boarding.WindowPlanks) EXPECT_TRUE(pair->activeInHierarchy());

    // Nothing is stepped before the two collider checks, so the swap from boarding to window must
    // happen within this call, long before the planks are gone.
    boarding.ApplyItem(nullptr, nullptr, true);
    EXPECT_FALSE(boarding.GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_TRUE(window->GetComponent<platform::BoxCollider>()->enabled());
    // 1.6 in front of the window, outside, facing it.
    PlacePlayer(window->transform().TransformPoint(Vector3{0, 0.05f, -1.6f}));
    // SetUp turned view checking off; this test needs the real crosshair search. The player is
    // turned to the window's own yaw because the position is taken along the window's local z.
    scanner->Toggle_CheckingWith_View(true);
    Pivot().SetRotation(Quat::Euler(0, window->transform().eulerAngles().y, 0));
    world().Step(0.3);
    EXPECT_EQ(scanner->objectUnderView.get(), &window->gameObject()) << "the crosshair finds the window";
    // From here the removal is followed in time: by 0.6 s all six planks, two per pair, have a
    // Rigidbody; by 1.6 s the front nails are off; by 2.6 s the three pairs are switched off.
    world().Step(0.3);
    for (const Ref<GameObject>& pair : boarding.WindowPlanks)
        for (std::size_t plank = 0; plank < 2; ++plank)
            EXPECT_NE(pair->transform().GetChild(plank)->gameObject().GetComponent<platform::Rigidbody>(), nullptr);
    world().Step(1.0);
    for (std::size_t nail = 0; nail < 2; ++nail)
        EXPECT_FALSE(boarding.frontPlank->transform().GetChild(nail)->gameObject().activeSelf());
    world().Step(1.0);
    for (const Ref<GameObject>& pair : boarding.WindowPlanks) EXPECT_FALSE(pair->activeSelf());
}

// Needs neither the house nor the fixture: three calls stand for three planks leaving, and the
// collider must stay off after the first two. A count of 0 at the end shows that each call took
// off exactly one.
TEST(PlankCount, TheWindowColliderComesOnWithTheLastPlank) {
    platform::World world;
    GameObject* window = world.CreateGameObject("Window");
    auto* box = window->AddComponent<platform::BoxCollider>();
    box->SetEnabled(false);
    auto* planks = window->AddComponent<PlankManager>();
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        planks->CheckPlankCount();
        seen.push_back(box->enabled());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(planks->ActivePlankCount, 0);
}

TEST_F(Doors, ATemplateDoorHandsOverOnlyItsOnOpenLists) {
    DoorManual* door = Door(4);
    GameObject* own = Marker("OwnAlarm", false);
    door->objectsToEnableOnClose = {own};
    door->timeForEnableObjectsOnClose = {0};
    // The copy's trigger box is placed over the real door, and after two frames its lists have
    // been handed over and the copy has switched itself off.
    GameObject* copyObject = Box("BedroomDoorCopy", door->transform().position() + Vector3{0, 1, 0},
                                 Vector3{0.5f, 0.5f, 0.5f}, true);
    auto* copy = copyObject->AddComponent<DoorManual>();
    copy->IsLevelTrigger = true;
    GameObject* light = Marker("Light", false);
    GameObject* other = Marker("Other", false);
    copy->objectsToEnableOnOpen = {light};
    copy->timeForEnableObjectsOnOpen = {0.2f};
    copy->objectsToDisableOnOpen = {};
    copy->objectsToEnableOnClose = {other};
    copy->timeForEnableObjectsOnClose = {0};
    // Differs from the real door's 2 s on purpose, so a copied opening time would be seen. The
    // on-close lists differ for the same reason.
    copy->doorOpenTime = 9;
    Frames(2);
    EXPECT_FALSE(copyObject->activeSelf());
    ASSERT_EQ(door->objectsToEnableOnOpen.size(), 1u);
    EXPECT_EQ(door->objectsToEnableOnOpen[0].get(), light);
    EXPECT_EQ(door->timeForEnableObjectsOnOpen, (std::vector<float>{0.2f}));
    EXPECT_EQ(door->objectsToEnableOnClose.size(), 1u);
    EXPECT_EQ(door->objectsToEnableOnClose[0].get(), own);
    EXPECT_EQ(door->doorOpenTime, 2.0f);

    // Runs the merged door as a player would: the light received from the copy comes on after its
    // 0.2 s, and closing triggers the door's own alarm, not the copy's object.
    door->InterActDoor();
    world().Step(0.3);
    EXPECT_TRUE(light->activeSelf());
    door->InterActDoor();
    world().Step(0.1);
    EXPECT_TRUE(own->activeSelf());
    EXPECT_FALSE(other->activeSelf());
}

TEST_F(Doors, InAnOnlineMatchThePlayersActionIsRelayedAndTheOtherClientToggles) {
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    GameObject* avatar = world().CreateGameObject("Avatar");
    // Outside a room no scene view is this client's own: the avatar acts as the other client's copy.
    avatar->AddComponent<platform::net::NetworkView>();
    // The adapter has to be in place before any door is used, since the player's action in an
    // online match is relayed through it.
    hud->multiplayerControlAdapter = avatar->AddComponent<ControlsAdapter>();
    lockManager->LockDoors({DoorLockInfo{4, doorKeyColor::RED, false}});

    // The locked door is tried first, while the log holds no relay message, so the later count of
    // 1 belongs to door 0 alone.
    Door(4)->InterActDoor();
    EXPECT_FALSE(platform::Log::Contains("Call in Interaction View")) << "a locked door relays nothing";
    Door(0)->InterActDoor();
    EXPECT_EQ(platform::Log::Count("Call in Interaction View"), 1u);
    EXPECT_TRUE(platform::Log::Contains("interactWithDoorLocal"));
    EXPECT_TRUE(platform::Log::Contains("RPC Call Sent"));
    EXPECT_TRUE(Door(0)->isOpen) << "and opens it here";

    audio->log().Clear();
    GameObject* alarm = Marker("Alarm", false);
    Door(1)->objectsToEnableOnClose = {alarm};
    Door(1)->timeForEnableObjectsOnClose = {0};
    // The other client's action finds the door by its object name and toggles it: the first call
    // opens and the second closes. Neither plays a sound or runs the lists, although the alarm has
    // a zero delay.
    hud->multiplayerControlAdapter->interactWithDoor("KitchenDoor");
    EXPECT_TRUE(Door(1)->isOpen);
    world().Step(2.1);
    EXPECT_LT(Off(Door(1)->doorPivot, Door(1)->doorOpeningValue), 0.5f);
    hud->multiplayerControlAdapter->interactWithDoor("KitchenDoor");
    EXPECT_FALSE(Door(1)->isOpen);
    world().Step(0.2);
    EXPECT_FALSE(alarm->activeSelf()) << "no lists";
    EXPECT_EQ(DoorPlays(), 0u) << "no sound";
    // Names that lead to no door, the empty one included, must be passed over without changing
    // anything.
    for (const char* name : {"NoSuchDoor", "Walls", ""}) hud->multiplayerControlAdapter->interactWithDoor(name);
    EXPECT_FALSE(Door(1)->isOpen);

    hud->multiplayerControlAdapter->interactWithDoor("BedroomDoor");
    EXPECT_TRUE(Door(4)->isOpen) << "the other client's action passes the padlock";
    EXPECT_TRUE(Door(4)->isLocked);
}

TEST_F(Doors, TheScriptedDoorFlipsOnEveryEntryAndExitOfTheTeacherInSinglePlay) {
    GameObject* doorObject = Box("ScriptedDoor", Vector3{20, 1, -20}, Vector3{2, 2, 2}, true);
    GameObject* leaf = world().CreateGameObject("Leaf", &doorObject->transform());
    auto* door = doorObject->AddComponent<DoorManualScript>();
    door->doorPivot = leaf;
    door->doorOpeningValue = Vector3{0, -90, 0};
    // Starting open separates flipping from ordinary behaviour: a door that opened on entry would
    // give true first, while this one gives false on entry and true on exit. Being totally closed
    // does not hold it back either.
    door->isOpen = true;
    door->isTotallyClosed = true;
    std::vector<bool> states;
    for (int i = 0; i < 2; ++i) {
        Put(teacher, door, Vector3{0, 0, 0});
        states.push_back(door->isOpen);
        Put(teacher, nullptr);
        states.push_back(door->isOpen);
    }
    EXPECT_EQ(states, (std::vector<bool>{false, true, false, true}));
    Put(probe, door, Vector3{0, 0, 0});
    EXPECT_TRUE(door->isOpen) << "only the teacher";
    // A local match is the mode in which ordinary doors still react to the teacher, so it is the
    // stricter check that this door does not.
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    CentralVariables::isLocalMultiplayer = true;
    Put(teacher, door, Vector3{0, 0, 0});
    EXPECT_TRUE(door->isOpen) << "single play only";
    EXPECT_EQ(DoorPlays(), 0u);
}

TEST_F(Doors, AKnockableDoorIsSwitchedOffOnlyInEpisodeFiveLevelFour) {
    struct Case {
        int episode, level;
        bool knockable, doorOn;
    };
    const Case cases[] = {{5, 4, true, false}, {5, 4, false, true}, {5, 3, true, true}, {1, 4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.episode) + "-" + std::to_string(c.level) + (c.knockable ? " knockable" : ""));
        Constant::currentEpisode = c.episode;
        Constant::CurrLevel = c.level;
        GameObject* o = world().CreateGameObject("KnockDoor");
        // The object stays inactive while it is put together, so the knockable flag is already set
        // when activation runs the components' start-up code.
        o->SetActive(false);
        auto* door = o->AddComponent<DoorManual>();
        // Starts the door off, so an enabled door afterwards proves that KnockableDoor switched it
        // on in the three cases that expect it.
        door->SetEnabled(false);
        o->AddComponent<KnockableDoor>()->IsDoorKnockable = c.knockable;
        o->SetActive(true);
        EXPECT_EQ(door->enabled(), c.doorOn);
    }
}

TEST_F(Doors, ADoorTaggedKeyUnlockDoorEnteringTheMarkVolumeIsMarkedClosed) {
    GameObject* mark = Box("Mark", Vector3{20, 1, 30}, Vector3{2, 2, 2}, true);
    mark->AddComponent<DisableDoor>();
    GameObject* tagged = Box("TaggedDoor", Vector3{30, 1, 30}, Vector3{0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(tagged->SetTag(Constant::TAG::KEYUNLOCKDOOR));
    auto* taggedDoor = tagged->AddComponent<DoorManual>();
    GameObject* plain = Box("PlainDoor", Vector3{30, 1, 34}, Vector3{0.5f, 0.5f, 0.5f});
    auto* plainDoor = plain->AddComponent<DoorManual>();
    // Lets the physics register both boxes outside the volume first, so that the move counts as an
    // entry.
    Frames(2);
    tagged->transform().SetPosition(Vector3{20, 1, 30});
    // Half a unit from the centre is still well inside the volume, which reaches one unit each
    // way. Both doors therefore enter it, and only the tag can explain the different results.
    plain->transform().SetPosition(Vector3{20, 1, 30.5f});
    Frames(2);
    EXPECT_TRUE(taggedDoor->isClosedDoor);
    EXPECT_FALSE(plainDoor->isClosedDoor);
}

}  // namespace
