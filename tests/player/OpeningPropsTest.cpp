/*
 * Checks the props a player opens or uses: closets, windows, drawers, a door mat, a door bell and
 * a commode. The fixture takes the closets and windows from the hub's lock managers and moves a
 * tagged box in and out of their volumes to play the teacher. Tests drive a prop through the
 * interact button, through a direct call or through that box, then step the world clock past the
 * turn or slide and read angles, positions, flags and sounds. Sounds are counted by clip name in
 * one shared log, so a test that needs the count of one phase clears the log before it.
 */
#include <algorithm>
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
#include "platform/Engine.h"
#include "player/HandsScene.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/doors/CommodeInteraction.h"
#include "player/doors/DoorBellRang.h"
#include "player/doors/DoorMatInteraction.h"
#include "player/doors/InteractableDoor.h"
#include "player/doors/InteractableDrawer.h"
#include "player/doors/OpenWindowsByTeacher.h"
#include "player/locks/ChockeyLockManager.h"
#include "player/locks/ChockeyLocked.h"
#include "player/locks/WindowLockManager.h"

namespace {

using Pranklore_5::ClosetDoorsOpen;
using Pranklore_5::CommodeInteraction;
using Pranklore_5::DoorBellRang;
using Pranklore_5::DoorMatInteraction;
using Pranklore_5::InteractableDoor;
using Pranklore_5::InteractableDrawer;
using Pranklore_5::OpenWindowsByTeacher;

// Gives the angle between two rotations in degrees, from the dot product of their quaternions. The
// absolute value is needed because q and -q are the same rotation and must give 0. Example: no
// turn against a 90 degree turn has a dot of 0.7071, acos gives 0.7854, and doubled and converted
// that is 90.
float LeafAngleBetween(const Quaternion& a, const Quaternion& b) {
    const float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    // Rounding can lift the dot of two equal rotations slightly above 1, where acos returns NaN
    // and the comparisons in the tests would fail. The min keeps it in range.
    return 2 * std::acos(std::min(1.0f, dot)) * 180 / 3.14159265f;
}

float Distance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

/// The closets and windows of the real house, a sound manager with named effects, and a stand-in
/// for the teacher's body that walks into and out of their volumes.
class OpeningProps : public HandsScene {
protected:
    // The base scene has to be built first, since the hub, the scanner and the audio log used here
    // come from it.
    void SetUp() override {
        HandsScene::SetUp();
        // The clips below are set through sounds, so the global instance has to be the same object
        // for code that goes through the instance to see these names.
        ASSERT_EQ(SoundManager::instance.get(), sounds);
        sounds->CABINOPENSOUND = AudioClip{"CabinOpen"};
        sounds->CABINCLOSESOUND = AudioClip{"CabinClose"};
        sounds->WINDOWOPENSOUND = AudioClip{"WindowOpen"};
        sounds->WINDOWCLOSESOUND = AudioClip{"WindowClose"};
        closets = hub->chockeyLockManager.get();
        windows = hub->windowLockManager.get();
        ASSERT_NE(closets, nullptr);
        ASSERT_NE(windows, nullptr);
        // All closets get the same two clip names, so a count of Open or Close does not tell which
        // closet made the sound.
        for (const Ref<ClosetDoorsOpen>& closet : closets->allChockeys) {
            closet->openDoorSound = AudioClip{"Open"};
            closet->closeDoorSound = AudioClip{"Close"};
        }
        // A plain box, 0.5 wide and 1.8 tall, plays the teacher. The tag is what marks it as her,
        // so a failed tag call stops the setup here.
        teacher = Box("TeacherBody", kAway, Vector3{0.5f, 1.8f, 0.5f});
        ASSERT_TRUE(teacher->SetTag(Constant::TAG::ENEMY));
        // With the view check off, the crosshair binds nothing on its own and a test decides when
        // a prop is detected.
        scanner->Toggle_CheckingWith_View(false);
        Frames(2);
        // Drops whatever the scene played while it started, so that a test counts its own sounds
        // from zero.
        audio->log().Clear();
    }
    // The two mode flags are static and outlive the scene. They go back to single play so that a
    // test that changed them does not alter the next one.
    void TearDown() override {
        CentralVariables::GAME_TYPE = CentralVariables::gType::single;
        CentralVariables::isLocalMultiplayer = false;
        HandsScene::TearDown();
    }

    // The index is not checked. The tests use closets 0 and 1, so the house needs at least two.
    ClosetDoorsOpen* Closet(int i) { return closets->allChockeys[static_cast<std::size_t>(i)].get(); }
    // Unchecked as well. The tests use windows 0 to 3, so the house needs at least four.
    InteractableDoor* Window(int i) { return windows->allWindows[static_cast<std::size_t>(i)].get(); }
    /// The teacher stands in front of the closet, at the window, or far away.
    void TeacherAt(ClosetDoorsOpen* closet) { Walk(closet->transform().TransformPoint({0, 0.9f, -0.9f})); }
    // Both overloads give the spot in the prop's own space, so it holds however the prop is placed
    // and turned in the house. The closet's spot is 0.9 up and 0.9 along its negative z axis, the
    // window's is 1 above its origin.
    void TeacherAt(InteractableDoor* window) { Walk(window->transform().TransformPoint({0, 1, 0})); }
    void TeacherAway() { Walk(kAway); }
    // The box jumps to its target rather than walking. The two frames let the world report that it
    // entered or left a volume, so a caller can check the prop right afterwards.
    void Walk(Vector3 to) {
        teacher->transform().SetPosition(to);
        Frames(2);
    }
    // Counts the plays since the log was last cleared, not since the last action.
    std::size_t Plays(const char* clip) { return audio->log().Count(platform::AudioOperation::Play, clip); }
    // Compares rotations, not angle triples, because different triples can mean the same turn,
    // such as 350 and -10 degrees.
    static float Off(const Ref<GameObject>& leaf, const Vector3& angles) {
        return LeafAngleBetween(leaf->transform().localRotation(), Quat::Euler(angles));
    }
    // An empty object whose active flag shows whether a timed list has reached it.
    GameObject* Marker(const char* name, bool active) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    /// A new prop of type T with a box the crosshair could hit and a sound source of its own.
    template <typename T>
    T* Prop(const char* name) {
        // The prop stands 6 units from the teacher's parking spot, so the two boxes do not overlap
        // while she waits there.
        GameObject* o = Box(name, kAway + Vector3{0, 0, 6}, Vector3{0.5f, 0.5f, 0.5f});
        auto* prop = o->AddComponent<T>();
        // The prop's collider is linked by hand here. The commode test reads it to see that a
        // spent prop can no longer be hit.
        prop->objectCollider = o->GetComponent<platform::BoxCollider>();
        auto* source = world().CreateGameObject(std::string(name) + " Sound")->AddComponent<AudioSource>();
        // With this off, the log gets the prop's Use clip from its uses alone and not from the
        // source waking up.
        source->playOnAwake = false;
        source->clip = AudioClip{std::string(name) + " Use"};
        prop->Sound = source;
        return prop;
    }

    // Parking spot outside the volumes of the closets and windows. Moving the teacher here is what
    // counts as her leaving.
    static inline const Vector3 kAway{40, 1, 40};
    // Taken from the hub in SetUp. These pointers own nothing and are good only while the scene
    // lives.
    ChockeyLockManager* closets = nullptr;
    Pranklore_5::WindowLockManager* windows = nullptr;
    GameObject* teacher = nullptr;
};

// Closets and windows share a base class but hold their leaves and angles in fields of their own.
// Both go into one list of base pointers, and a failed closet cast selects the window's fields.
TEST_F(OpeningProps, TheHouseClosetsAndWindowsRecordTheirClosedAnglesAndOpenThroughTheInteractButton) {
    std::vector<Pranklore_5::EnvironmentInteractable*> props;
    for (const Ref<ClosetDoorsOpen>& closet : closets->allChockeys) props.push_back(closet.get());
    for (const Ref<InteractableDoor>& window : windows->allWindows) props.push_back(window.get());
    for (Pranklore_5::EnvironmentInteractable* prop : props) {
        SCOPED_TRACE(prop->gameObject().name());
        auto* closet = dynamic_cast<ClosetDoorsOpen*>(prop);
        auto* window = dynamic_cast<InteractableDoor*>(prop);
        const std::vector<Ref<GameObject>>& leaves = closet ? closet->door : window->door;
        const std::vector<Vector3>& open = closet ? closet->doorOpenValue : window->doorOpenValue;
        const std::vector<Vector3>& closed = closet ? closet->doorCloseValue : window->doorCloseValue;
        // The three lists run in parallel, one open and one closed angle for each leaf, so their
        // sizes are checked before they are indexed together.
        ASSERT_FALSE(leaves.empty());
        ASSERT_EQ(open.size(), leaves.size());
        ASSERT_EQ(closed.size(), leaves.size());
        // Nothing has been used yet, so the leaves still stand closed and the recorded angles must
        // match them within half a degree.
        for (std::size_t i = 0; i < leaves.size(); ++i) EXPECT_LT(Off(leaves[i], closed[i]), 0.5f);

        prop->OnDetected(true);
        ASSERT_EQ(TargetListeners(), 1u);
        InteractButton().Click();
        EXPECT_TRUE(closet ? closet->isDoorOpen : window->isDoorOpen) << "the state flips when the turn starts";
        EXPECT_EQ(TargetListeners(), 0u) << "the base interaction releases the button";
        // The step has to outlast the turn. The flag flips at once, but the leaves reach their
        // angle only at the end.
        world().Step(1.1);
        for (std::size_t i = 0; i < leaves.size(); ++i) EXPECT_LT(Off(leaves[i], open[i]), 0.5f);
        // The click has released the button, so the second use is a direct call.
        prop->OnInteraction();
        world().Step(1.1);
        for (std::size_t i = 0; i < leaves.size(); ++i) EXPECT_LT(Off(leaves[i], closed[i]), 0.5f);
    }
}

TEST_F(OpeningProps, ALockedClosetIgnoresTheCrosshairAndOpensOnlyAfterItsPadlock) {
    // The entry names closet 0 and a green key. The assertion below confirms that the lock landed
    // on that closet.
    closets->LockChockeys({ChockeyLockInfo{0, ChokeyKeyColor::GREEN}});
    ClosetDoorsOpen* closet = Closet(0);
    ASSERT_TRUE(closet->ChockeyLocked);
    // The player stands 2.2 units in front, on the side where the teacher would stand, and takes
    // the closet's own rotation, so the view points straight at it.
    PlacePlayer(closet->transform().TransformPoint({0, 0.05f, -2.2f}));
    Pivot().SetRotation(closet->transform().rotation());
    scanner->Toggle_CheckingWith_View(true);
    world().Step(0.3);
    // Without this check, the zero listeners below could just as well mean that the crosshair
    // missed the closet.
    ASSERT_EQ(scanner->objectUnderView.get(), &closet->gameObject()) << "the crosshair rests on the closet";
    EXPECT_EQ(TargetListeners(), 0u);
    EXPECT_FALSE(closet->isDetected);

    // A direct call goes past the crosshair, which shows that the interaction itself respects the
    // lock too.
    closet->OnInteraction();
    world().Step(1.1);
    EXPECT_FALSE(closet->isDoorOpen);
    EXPECT_LT(Off(closet->door[0], closet->doorCloseValue[0]), 0.5f);
    EXPECT_EQ(Plays("Open"), 0u);

    // The padlock is opened with null for its first two arguments, so no key has to be made or
    // held for this test.
    closet->LockOnChockey->ApplyItem(nullptr, nullptr, true);
    world().Step(0.1);
    EXPECT_EQ(TargetListeners(), 1u) << "the crosshair offers it at once";
    InteractButton().Click();
    EXPECT_TRUE(closet->isDoorOpen);
    EXPECT_EQ(Plays("Open"), 1u);
}

TEST_F(OpeningProps, ALockedWindowOrCabinetDoorBindsNothingAndStaysShut) {
    InteractableDoor* window = Window(2);
    // Only the flag is set, with no padlock put on through the lock manager. It must be enough to
    // refuse both detection and a direct interaction.
    window->ChockeyLocked = true;
    window->OnDetected(true);
    EXPECT_EQ(TargetListeners(), 0u);
    window->OnInteraction();
    world().Step(1.1);
    EXPECT_FALSE(window->isDoorOpen);
    EXPECT_EQ(Plays("WindowOpen"), 0u);
}

TEST_F(OpeningProps, TheTeacherOpensAClosedClosetOnHerFirstVisitOnly) {
    struct Case {
        CentralVariables::gType type;
        bool local;
        bool opens;
    };
    // She opens the closet in single play and in local multiplayer, but not in multi without the
    // local flag.
    const Case cases[] = {{CentralVariables::gType::single, false, true},
                          {CentralVariables::gType::multi, true, true},
                          {CentralVariables::gType::multi, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.local);
        ClosetDoorsOpen* closet = Closet(1);
        // Undoes what the case before left behind: the note of her opening is cleared and an open
        // closet is shut. The step lets that turn end, and the log is cleared afterwards so the
        // closing sound does not count.
        closet->isTeacherOpenedDoor = false;
        if (closet->isDoorOpen) closet->OpenCloseDoor();
        world().Step(1.1);
        CentralVariables::GAME_TYPE = c.type;
        CentralVariables::isLocalMultiplayer = c.local;
        audio->log().Clear();

        TeacherAt(closet);
        EXPECT_EQ(closet->isDoorOpen, c.opens);
        EXPECT_EQ(Plays("Open"), c.opens ? 1u : 0u) << "she opens it with its sound";
        world().Step(1.1);
        if (c.opens) {
            EXPECT_LT(Off(closet->door[0], closet->doorOpenValue[0]), 0.5f);
        }
        TeacherAway();
        EXPECT_EQ(closet->isDoorOpen, c.opens) << "an ordinary closet stays open behind her";
        // In this case the closet is still shut, and the interaction below would open it instead
        // of closing it.
        if (!c.opens) continue;

        closet->OnInteraction();  // the pupil shuts it
        world().Step(1.1);
        TeacherAt(closet);
        EXPECT_FALSE(closet->isDoorOpen) << "she does not open it again";
        TeacherAway();
    }
}

// A fridge differs from an ordinary closet in two ways: her leaving shuts it, and it also clears
// the note of her opening. The second pass of the loop shows the result, as she opens it again on
// her next visit.
TEST_F(OpeningProps, AFridgeDoorIsClosedWhenTheTeacherLeavesWhoeverOpenedIt) {
    ClosetDoorsOpen* fridge = Closet(0);
    fridge->isFridgeDoor = true;
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        TeacherAt(fridge);
        EXPECT_TRUE(fridge->isDoorOpen);
        TeacherAway();
        EXPECT_FALSE(fridge->isDoorOpen);
        EXPECT_FALSE(fridge->isTeacherOpenedDoor);
    }
    world().Step(1.1);
    EXPECT_LT(Off(fridge->door[0], fridge->doorCloseValue[0]), 0.5f);

    fridge->OnInteraction();  // the pupil leaves it open
    EXPECT_TRUE(fridge->isDoorOpen);
    // Cleared after the pupil's opening, so the counts below cover the teacher's visit alone.
    audio->log().Clear();
    TeacherAt(fridge);
    EXPECT_TRUE(fridge->isDoorOpen);
    EXPECT_EQ(Plays("Open") + Plays("Close"), 0u) << "an open fridge is left as it is while she stands there";
    TeacherAway();
    EXPECT_FALSE(fridge->isDoorOpen);
    EXPECT_EQ(Plays("Close"), 1u);
}

TEST_F(OpeningProps, TheClosetsClosingListsRunWhenThePupilClosesItEachAtTheDelayOfItsFirstEntry) {
    ClosetDoorsOpen* closet = Closet(0);
    // As a fridge the closet shuts when the teacher leaves, which gives the test a closing that
    // the pupil did not make.
    closet->isFridgeDoor = true;
    GameObject* light = Marker("Light", false);
    GameObject* dark = Marker("Dark", false);
    GameObject* shade = Marker("Shade", true);
    // The light is listed twice, at 0.2 s and at 5 s. The check at 0.3 s holds it to its first
    // entry.
    closet->objectsToEnableOnClose = {light, dark, light};
    closet->timeForEnableObjectsOnClose = {0.2f, 0.6f, 5.0f};
    closet->objectsToDisableOnClose = {shade};
    closet->timeForDisableObjectsOnClose = {0.4f};

    TeacherAt(closet);
    TeacherAway();
    // One second is longer than the delays of 0.2 s and 0.4 s, so lists started by her closing
    // would have shown by now.
    world().Step(1.0);
    EXPECT_FALSE(light->activeSelf()) << "the teacher's closing runs no lists";
    EXPECT_TRUE(shade->activeSelf());

    // This use opens the closet again. The next one shuts it and starts the delays.
    closet->OnInteraction();
    world().Step(1.0);
    EXPECT_FALSE(light->activeSelf()) << "opening runs no lists";
    closet->OnInteraction();
    // Counted from the pupil's closing, the checks fall at 0.3, 0.5 and 0.7 s. The light is due at
    // 0.2 s, the shade at 0.4 s and the dark marker at 0.6 s, so each check finds exactly one more
    // switched.
    world().Step(0.3);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_FALSE(dark->activeSelf());
    EXPECT_TRUE(shade->activeSelf());
    world().Step(0.2);
    EXPECT_FALSE(shade->activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(dark->activeSelf());
}

TEST_F(OpeningProps, CabinAndWindowKindsPlayTheirEffectsOtherKindsTheirOwnClips) {
    struct Case {
        bool closet;
        ItemName kind;
        const char *open, *close;
    };
    // The kind CABIN selects the cabin effects on closets and doors alike. WINDOWS selects the
    // window effects on a door only, and a closet of that kind falls back to its own clips.
    const Case cases[] = {{true, ItemName::CABIN, "CabinOpen", "CabinClose"},
                          {true, ItemName::NONE, "Open", "Close"},
                          {true, ItemName::WINDOWS, "Open", "Close"},
                          {false, ItemName::WINDOWS, "WindowOpen", "WindowClose"},
                          {false, ItemName::CABIN, "CabinOpen", "CabinClose"},
                          {false, ItemName::DRAWER, "Open", "Close"}};
    InteractableDoor* door = Window(3);
    // SetUp names clips for the closets only, so this door gets its own here.
    door->openDoorSound = AudioClip{"Open"};
    door->closeDoorSound = AudioClip{"Close"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::EnumName(c.kind)) + (c.closet ? " closet" : " door"));
        audio->log().Clear();
        if (c.closet) {
            Closet(0)->itemName = c.kind;
            // The two calls open and shut the prop, which plays each clip once and leaves it as it
            // was for the next case.
            Closet(0)->OpenCloseDoor();
            Closet(0)->OpenCloseDoor();
        } else {
            door->itemName = c.kind;
            door->OpenCloseDoor();
            door->OpenCloseDoor();
        }
        EXPECT_EQ(Plays(c.open), 1u);
        EXPECT_EQ(Plays(c.close), 1u);
        // The total over all six names catches a sound too many, such as a prop's own clip played
        // along with the effect.
        std::size_t all = 0;
        for (const char* clip : {"CabinOpen", "CabinClose", "WindowOpen", "WindowClose", "Open", "Close"})
            all += Plays(clip);
        EXPECT_EQ(all, 2u);
    }
}

TEST_F(OpeningProps, AWindowRunsItsOpeningListsWhenOpenedAndItsClosingListsWhenClosed) {
    InteractableDoor* window = Window(0);
    // One marker for each list, starting in the opposite state to the one its list sets, so a
    // change shows that the list ran.
    GameObject* onOpen = Marker("OnOpen", false);
    GameObject* offOpen = Marker("OffOpen", true);
    GameObject* onClose = Marker("OnClose", false);
    GameObject* offClose = Marker("OffClose", true);
    window->objectsToEnableOnOpen = {onOpen};
    window->timeForEnableObjectsOnOpen = {0.5f};
    window->objectsToDisableOnOpen = {offOpen};
    window->timeForDisableObjectsOnOpen = {0};
    window->objectsToEnableOnClose = {onClose};
    window->timeForEnableObjectsOnClose = {0};
    window->objectsToDisableOnClose = {offClose};
    window->timeForDisableObjectsOnClose = {0.5f};

    window->OnInteraction();
    // At 0.1 s only the entry without a delay has run. At 0.6 s the entry with 0.5 s has run as
    // well.
    world().Step(0.1);
    EXPECT_FALSE(offOpen->activeSelf());
    EXPECT_FALSE(onOpen->activeSelf());
    world().Step(0.5);
    EXPECT_TRUE(onOpen->activeSelf());
    EXPECT_FALSE(onClose->activeSelf());
    EXPECT_TRUE(offClose->activeSelf());

    // Closing follows the same timing, but here the enabling list has no delay and the disabling
    // list waits 0.5 s.
    window->OnInteraction();
    world().Step(0.1);
    EXPECT_TRUE(onClose->activeSelf());
    EXPECT_TRUE(offClose->activeSelf());
    world().Step(0.5);
    EXPECT_FALSE(offClose->activeSelf());
}

TEST_F(OpeningProps, TheTeacherOpensAWindowWhileSheStandsAtItInSinglePlayOnly) {
    struct Case {
        CentralVariables::gType type;
        bool local;
        bool openBefore;
        bool openWhileThere, openAfter;
    };
    // In single play her visit opens the window and her leaving shuts it, even if it stood open
    // before she came. In both multi cases she changes nothing and the window ends as it began.
    const Case cases[] = {{CentralVariables::gType::single, false, false, true, false},
                          {CentralVariables::gType::single, false, true, true, false},
                          {CentralVariables::gType::multi, true, false, false, false},
                          {CentralVariables::gType::multi, false, true, true, true}};
    InteractableDoor* window = Window(0);
    auto* byTeacher = window->gameObject().AddComponent<OpenWindowsByTeacher>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.local * 10 + c.openBefore);
        CentralVariables::GAME_TYPE = c.type;
        CentralVariables::isLocalMultiplayer = c.local;
        // OpenCloseDoor flips the state, so it is called only when the window differs from what
        // the case asks for.
        if (window->isDoorOpen != c.openBefore) window->OpenCloseDoor();
        TeacherAt(window);
        EXPECT_EQ(window->isDoorOpen, c.openWhileThere);
        TeacherAway();
        EXPECT_EQ(window->isDoorOpen, c.openAfter);
        // Holds in all four cases, so a visit leaves no note behind that could affect the next
        // one.
        EXPECT_FALSE(byTeacher->isTeacherOpenedDoor);
    }
}

TEST_F(OpeningProps, ALevelCopyHandsItsSettingsToTheSceneClosetOrWindowItEnters) {
    // A closet of the same kind hands over, a level copy or another scene closet alike; its
    // leaves stay the scene closet's own. One of another kind takes nothing.
    struct Case {
        ItemName copyKind;
        bool levelObject;
        bool merged;
    };
    for (const Case& c : {Case{ItemName::NONE, true, true}, Case{ItemName::CABIN, true, false},
                          Case{ItemName::NONE, false, true}}) {
        SCOPED_TRACE(platform::EnumName(c.copyKind) + (c.levelObject ? " level copy" : " scene closet"));
        ClosetDoorsOpen* closet = Closet(1);
        // The copy carries 7, so -100 tells a closet that took nothing from one that did. It also
        // wipes the 7 left by an earlier case.
        closet->hintIndex = -100;
        const Ref<GameObject> leaf = closet->door[0];
        // Built away from the closet, so that its fields are set before it enters the closet's
        // volume and the hand-over can start.
        GameObject* o = Box("ClosetCopy", kAway, Vector3{0.3f, 0.3f, 0.3f});
        auto* copy = o->AddComponent<ClosetDoorsOpen>();
        copy->isLevelObject = c.levelObject;
        copy->itemName = c.copyKind;
        copy->hintIndex = 7;
        copy->door = {o};
        Frames(1);
        o->transform().SetPosition(closet->transform().TransformPoint({0, 0.25f, -0.8f}));
        Frames(2);
        // A copy that has handed over is switched off, while a refused one stays active.
        EXPECT_EQ(o->activeSelf(), !c.merged);
        EXPECT_EQ(closet->hintIndex, c.merged ? 7 : -100);
        EXPECT_EQ(closet->door[0], leaf);
    }

    InteractableDoor* window = Window(1);
    GameObject* o = Box("WindowCopy", kAway, Vector3{0.3f, 0.3f, 0.3f});
    auto* copy = o->AddComponent<InteractableDoor>();
    copy->isLevelObject = true;
    copy->itemName = ItemName::DRAWER;
    GameObject* marker = Marker("Shown", false);
    copy->objectsToEnableOnOpen = {marker};
    copy->timeForEnableObjectsOnOpen = {0.25f};
    copy->objectsToDisableOnClose = {marker};
    copy->timeForDisableObjectsOnClose = {0};
    Frames(1);
    o->transform().SetPosition(window->transform().TransformPoint({0, 1.5f, 0}));
    Frames(2);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(window->itemName, ItemName::DRAWER) << "a door copy of any kind hands over";
    // The copy is only switched off, not destroyed, so its lists can still be compared with the
    // window's.
    EXPECT_EQ(window->objectsToEnableOnOpen, copy->objectsToEnableOnOpen);
    EXPECT_EQ(window->timeForEnableObjectsOnOpen, copy->timeForEnableObjectsOnOpen);
    EXPECT_EQ(window->objectsToDisableOnClose, copy->objectsToDisableOnClose);
    // Shows that the lists taken over really run on the window: opening it enables the marker
    // after 0.25 s, checked at 0.3 s.
    window->OnInteraction();
    world().Step(0.3);
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(OpeningProps, ADrawerSlidesOnlyAlongItsParentsYAxisAndBack) {
    auto* chest = Prop<InteractableDrawer>("Chest");
    GameObject* top = world().CreateGameObject("Top", &chest->transform());
    GameObject* low = world().CreateGameObject("Low", &chest->transform());
    top->transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    low->transform().SetLocalPosition({0.5f, 0.8f, -0.2f});
    chest->drawer = {top, low};
    // Only the y values count. The 9s are there to be ignored: the top drawer goes from (0.1, 0.2,
    // 0.3) to (0.1, 1.0, 0.3), keeping its x and z.
    chest->drawerOpenValue = {{9, 1.0f, 9}, {-9, 1.5f, -9}};
    chest->openDrawerSound = AudioClip{"DrawerOpen"};
    chest->closeDrawerSound = AudioClip{"DrawerClose"};
    // The chest records the closed positions when it starts, so the drawers must be in place
    // before this frame.
    Frames(1);
    ASSERT_EQ(chest->drawerCloseValue.size(), 2u);

    chest->OnInteraction();
    EXPECT_TRUE(chest->isDrawerOpen);
    world().Step(1.1);
    EXPECT_LT(Distance(top->transform().localPosition(), {0.1f, 1.0f, 0.3f}), 1e-3f);
    EXPECT_LT(Distance(low->transform().localPosition(), {0.5f, 1.5f, -0.2f}), 1e-3f);
    EXPECT_EQ(Plays("DrawerOpen"), 1u);

    chest->OnInteraction();
    EXPECT_FALSE(chest->isDrawerOpen);
    world().Step(1.1);
    EXPECT_LT(Distance(top->transform().localPosition(), {0.1f, 0.2f, 0.3f}), 1e-3f);
    EXPECT_LT(Distance(low->transform().localPosition(), {0.5f, 0.8f, -0.2f}), 1e-3f);
    EXPECT_EQ(Plays("DrawerClose"), 1u);
    // The prop's own sound plays on both uses, in addition to the opening and closing clips.
    EXPECT_EQ(Plays("Chest Use"), 2u);
}

TEST_F(OpeningProps, AnInteractionDuringASlideStartsTheOppositeSlideAtOnce) {
    auto* chest = Prop<InteractableDrawer>("Chest");
    GameObject* top = world().CreateGameObject("Top", &chest->transform());
    chest->drawer = {top};
    chest->drawerOpenValue = {{0, 1, 0}};
    Frames(1);
    chest->OnInteraction();
    // Stops halfway through the opening slide. If that slide kept running after the second use,
    // the drawer could end at y 1 instead of 0.
    world().Step(0.5);
    chest->OnInteraction();
    EXPECT_FALSE(chest->isDrawerOpen);
    world().Step(1.1);
    EXPECT_LT(Distance(top->transform().localPosition(), {0, 0, 0}), 1e-3f);
}

TEST_F(OpeningProps, TheDoorMatSlidesAsideAndBack) {
    auto* mat = Prop<DoorMatInteraction>("Mat");
    mat->transform().SetLocalPosition({1, 0, 1});
    // The return position is given by hand and equals the place where the mat lies, so sliding
    // back brings it to its start.
    mat->PreviousPositionOfMatt = {1, 0, 1};
    mat->MattMovementValue = {1.6f, 0, 1.2f};
    Frames(1);
    mat->OnInteraction();
    EXPECT_TRUE(mat->isMattMoved);
    world().Step(1.0);
    EXPECT_GT(Distance(mat->transform().localPosition(), mat->MattMovementValue), 1e-3f) << "a 1.5 s slide";
    // Brings the time since the use to 1.6 s, just past the end of the slide.
    world().Step(0.6);
    EXPECT_LT(Distance(mat->transform().localPosition(), mat->MattMovementValue), 1e-3f);
    mat->OnInteraction();
    EXPECT_FALSE(mat->isMattMoved);
    world().Step(1.6);
    EXPECT_LT(Distance(mat->transform().localPosition(), mat->PreviousPositionOfMatt), 1e-3f);
    EXPECT_EQ(Plays("Mat Use"), 2u);
}

TEST_F(OpeningProps, ASecondRingWithinASecondRestartsTheTiltButTheFirstReturnKeepsItsTime) {
    auto* bell = Prop<DoorBellRang>("Bell");
    GameObject* button = world().CreateGameObject("Button", &bell->transform());
    button->transform().SetLocalRotation(Quat::Euler(0, 0, 5));
    bell->BellButton = button;
    bell->BellRotationValue = {0, 0, 30};
    Frames(1);
    // The rest angle is read from the button itself when the bell starts, so the 5 degrees have to
    // be set before the frame above.
    EXPECT_LT(Distance(bell->PreviousRotationOfBell, {0, 0, 5}), 1e-3f);

    bell->OnInteraction();
    world().Step(0.6);
    EXPECT_LT(Off(button, bell->BellRotationValue), 0.5f);
    // The second ring comes at 0.6 s. It does not push back the return that the first ring set for
    // 1 s.
    bell->OnInteraction();
    world().Step(0.3);  // 0.9 s after the first ring: still tilted
    EXPECT_LT(Off(button, bell->BellRotationValue), 0.5f);
    world().Step(0.65);  // the first return started at 1 s and took 0.5 s
    EXPECT_LT(Off(button, bell->PreviousRotationOfBell), 0.5f);
    // This is 2.15 s after the first ring. A return due 1 s after the second ring would run from
    // 1.6 s to 2.1 s, and it too must leave the button at its rest angle.
    world().Step(0.6);
    EXPECT_LT(Off(button, bell->PreviousRotationOfBell), 0.5f);
    EXPECT_EQ(Plays("Bell Use"), 2u);
}

TEST_F(OpeningProps, APropThatIsNotIterativeIsUsedOnce) {
    auto* commode = Prop<CommodeInteraction>("Commode");
    // With this off, the first use takes the prop out of play: its collider and its interactable
    // flag both go off.
    commode->isIterative = false;
    Frames(1);
    commode->OnDetected(true);
    InteractButton().Click();
    EXPECT_EQ(Plays("Commode Use"), 1u);
    EXPECT_FALSE(commode->objectCollider->enabled());
    EXPECT_FALSE(commode->isInteractable);
}

}  // namespace
