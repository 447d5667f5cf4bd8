/*
 * Covers how a level is chosen, built and started, and how the entrances used in one play return
 * as traps and locks in later ones. Stored texts fill the spawner's lists when it starts, trackers
 * add to those lists during play, and the scene writes them back on its way out. Recording lock
 * managers capture what the start hands over. Order matters throughout: stored values go in before
 * the load, changes to the hub or spawner between Load and Begin, and checks on door and window
 * locks after the delayed start.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game_core/hints/Assistant.h"
#include "game_core/hints/HintManager.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/LevelRecommendedItems.h"
#include "game_core/level/PlayerEnterenceTracker.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "player/doors/DoorManual.h"
#include "player/locks/ChockeyLockManager.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/WindowLockManager.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/TestWorld.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

// Lock managers that record what the level start hands them, in call order.
struct LockHandOff {
    std::string method;
    // Doors and windows are kept as their written text, so one string comparison covers every
    // field and the order of entries; closets are kept as a count only.
    std::string list;
    // Lets whole sequences of calls be compared with a single EXPECT_EQ, order included.
    bool operator==(const LockHandOff&) const = default;
};

// One log shared by the three recorders, so calls to different managers keep their relative order.
// It is static and outlives a test, which is why the fixture's TearDown clears it.
std::vector<LockHandOff>& HandOffs() {
    static std::vector<LockHandOff> handOffs;
    return handOffs;
}

// The overrides only record and don't call the base class, so no door is really locked and the
// outcome doesn't depend on the doors in the scene.
class RecordingDoorLockManager : public DoorLockManager {
    PL_COMPONENT(RecordingDoorLockManager, DoorLockManager)
    void LockDoors(const std::vector<DoorLockInfo>& doors) override {
        HandOffs().push_back({"LockDoors", LevelSpawner::WriteDoorEntries(doors)});
    }
    void PlaceTrapsNearDoors(const std::vector<DoorLockInfo>& doors) override {
        HandOffs().push_back({"PlaceTrapsNearDoors", LevelSpawner::WriteDoorEntries(doors)});
    }
};

class RecordingWindowLockManager : public Pranklore_5::WindowLockManager {
    PL_COMPONENT(RecordingWindowLockManager, Pranklore_5::WindowLockManager)
    void LockWindows(const std::vector<WindowLockInfo>& windows) override {
        HandOffs().push_back({"LockWindows", LevelSpawner::WriteWindowEntries(windows)});
    }
    void PlaceTrapsNearWindows(const std::vector<WindowLockInfo>& windows) override {
        HandOffs().push_back({"PlaceTrapsNearWindows", LevelSpawner::WriteWindowEntries(windows)});
    }
};

class RecordingChockeyLockManager : public ChockeyLockManager {
    PL_COMPONENT(RecordingChockeyLockManager, ChockeyLockManager)
    void LockChockeys(const std::vector<ChockeyLockInfo>& closets) override {
        // The tests only ask whether the closets were handed over, not which ones.
        HandOffs().push_back({"LockChockeys", std::to_string(closets.size())});
    }
};

PL_REGISTER(RecordingDoorLockManager)
PL_REGISTER(RecordingWindowLockManager)
PL_REGISTER(RecordingChockeyLockManager)

namespace {

using platform::sdk::AnalyticsEvent;
using platform::sdk::AnalyticsEventKind;
using platform::sdk::ProgressionStatus;

// The trap flag defaults to true because that is what a tracker records for a real entrance.
DoorLockInfo Door(int index, doorKeyColor colour, bool trap = true) {
    DoorLockInfo d;
    d.doorIndex = index;
    d.doorkeyColor = colour;
    d.isPlaceTrap = trap;
    return d;
}
WindowLockInfo Window(int index, bool trap = true) { return WindowLockInfo{index, trap}; }

// The fixture level list (tests/data/scenes/LevelList.json): episode 1 has three entries, the
// tutorial TestLevel1 with its replay variant TestLevel1B, TestLevel2 and TestLevel2B, and
// TestLevel3, TestLevel3B and TestLevel3C; the other episodes have none.
class LevelConstruction : public LevelScene {
public:
    void TearDown() override {
        HandOffs().clear();
        LevelScene::TearDown();
    }
    /// Puts recording lock managers in the hub's place; call after Load or Reload, before Begin.
    void RecordLocks() {
        // A reload brings a new scene with its own hub, so the recorders have to be put in again
        // for every play.
        GameObject* o = world().CreateGameObject("LockRecorders");
        hub->doorLockManager = o->AddComponent<RecordingDoorLockManager>();
        hub->windowLockManager = o->AddComponent<RecordingWindowLockManager>();
        hub->chockeyLockManager = o->AddComponent<RecordingChockeyLockManager>();
    }
    // Leaves out the closets, which are handed over on a separate path that also runs where doors
    // and windows are skipped.
    std::vector<LockHandOff> DoorAndWindowHandOffs() {
        std::vector<LockHandOff> out;
        for (const LockHandOff& h : HandOffs())
            if (h.method != "LockChockeys") out.push_back(h);
        return out;
    }
    // Writes the two saved texts directly, as an earlier play would have left them. The spawner
    // reads them when it starts, so a later call has no effect on its lists.
    void StoreEntrances(const std::string& doors, const std::string& windows) {
        store().SetString("PlayerEnteranceDoors", doors);
        store().SetString("PlayerEnteranceWindows", windows);
    }
    std::string StoredDoors() { return store().GetString("PlayerEnteranceDoors"); }
    std::string StoredWindows() { return store().GetString("PlayerEnteranceWindows"); }
    // Gives null both when no level was built and when the level has no child of that name.
    GameObject* InLevel(const std::string& child) {
        Transform* t = level() ? level()->transform().Find(child) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    platform::Collider& PlayerCollider() { return *hub->player->GetComponent<platform::Collider>(); }
    /// A trigger box with an entrance tracker.
    PlayerEnterenceTracker* Tracker(EnterenceType type, int id, Vector3 at = Vector3{30, 0, 30}) {
        GameObject* o = world().CreateGameObject("Tracker" + std::to_string(id));
        // Tests that call OnTriggerEnter by hand keep the default spot; the one that walks the
        // pupil through passes its own positions.
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->SetSize(Vector3{2, 3, 2});
        box->SetIsTrigger(true);
        auto* tracker = o->AddComponent<PlayerEnterenceTracker>();
        tracker->enterenceType = type;
        tracker->enterenceId = id;
        return tracker;
    }
};

// Only gives the plain gameplay scene a suite name of its own, so that the test below runs without
// the level fixture.
class SceneWithoutLevel : public GamePlayScene {};

TEST_F(SceneWithoutLevel, TheGameplayFixtureOfOtherTestsBuildsNoLevel) {
    ASSERT_NE(hub->levelSpawner.get(), nullptr);
    EXPECT_FALSE(hub->levelSpawner->gameObject().activeSelf());
    EXPECT_EQ(world().FindObjectOfType<LevelData>(true), nullptr);
    EXPECT_FALSE(Constant::isCinematicEnd);
    // The hub's links to the hint manager and the assistant must hold even when no level is built.
    EXPECT_EQ(hub->hintManager.get(), hud->GetComponent<HintManager>());
    EXPECT_EQ(&hub->assistant->gameObject(), hud->Assistant.get());
}

TEST_F(LevelConstruction, ALevelStartAppliesTheTemplateToTheScene) {
    // TestLevel1 puts the pupil at (0, 0, -12), waits 4 s before the skip decision, gives the teacher
    // 95 s and has two hint contexts; its first instruction is the one below.
    Build(1, 1);
    ASSERT_EQ(BuiltName(), "TestLevel1(Clone)");
    LevelData& data = *level();
    EXPECT_EQ(spawner->levelVariationNum, 0);
    EXPECT_FALSE(spawner->energyDrinks->activeSelf());

    const Vector3 player = hub->playerController->transform().position();
    EXPECT_NEAR(player.x, 0, 1e-3);
    EXPECT_NEAR(player.z, -12, 1e-3);
    const Vector3 teacher = hub->neighbor->transform().position();
    // The marker is followed just below, so a missing one has to stop the test here.
    ASSERT_NE(data.NeighbourStartPosition.get(), nullptr);
    const Vector3 marker = data.NeighbourStartPosition->position();
    EXPECT_NEAR(teacher.x, marker.x, 1e-3);
    EXPECT_NEAR(teacher.z, marker.z, 1e-3);
    // If the marker itself lay at the origin, the two comparisons above would pass for a teacher
    // who was never moved.
    EXPECT_FALSE(teacher.x == 0 && teacher.z == 0) << "moved off the scene's own spot";
    EXPECT_TRUE(hub->neighbor->activeSelf());

    ASSERT_EQ(hub->hintManager->contexualHints.size(), 2u);
    EXPECT_EQ(hub->hintManager->contexualHints[0].hints[1].hint, "Set the trap down while she is away.");
    EXPECT_EQ(hub->assistant->skipCinematicWaitTime, 4.0f);
    EXPECT_TRUE(hud->Assistant->activeSelf());
    EXPECT_EQ(hud->instructionManager->instructions, data.Instructions);
    EXPECT_EQ(hub->neighbourController->wayPointMovement->remainingTimeValue, 95);
    // The teacher took her tasks: her picture-in-picture camera is on and the cutaway has begun.
    EXPECT_TRUE(hub->neighbourController->secondaryCamera->activeSelf());
    EXPECT_TRUE(Constant::isCinematicEnd);

    // Checks the fields of every progression event and counts them, so a second start event fails
    // the test even if its contents are right.
    int starts = 0;
    for (const AnalyticsEvent& e : events())
        if (e.kind == AnalyticsEventKind::Progression) {
            ++starts;
            EXPECT_EQ(e.status, ProgressionStatus::Start);
            EXPECT_EQ(e.progression01, "Neighbour");
            EXPECT_EQ(e.progression02, "Episode1");
            EXPECT_EQ(e.progression03, "Mission1");
            EXPECT_EQ(e.score, 0);
        }
    EXPECT_EQ(starts, 1);

    // The tutorial shows its first instruction at once.
    world().Step(1.5);
    EXPECT_EQ(hud->instructionManager->instructionsText->text, data.Instructions[0]);
    EXPECT_EQ(data.Instructions[0], "Set the mouse trap down in the hall");

    // Timed objects: shown after 3 s, hidden after 5 s.
    GameObject* shown = InLevel("ShownAfterStart");
    GameObject* hidden = InLevel("HiddenAfterStart");
    // Together with the 1.5 s above, the steps reach 2.9, 3.1, 4.9 and 5.1 s, just before and just
    // after the two deadlines of 3 s and 5 s.
    world().Step(1.4);
    EXPECT_FALSE(shown->activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(shown->activeSelf());
    world().Step(1.8);
    EXPECT_TRUE(hidden->activeSelf());
    world().Step(0.2);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(LevelConstruction, ATutorialEntryBuildsItsFirstVariantUntilMarkedPlayedAndNeverAgainAfter) {
    Build(1, 1, 5);
    EXPECT_EQ(BuiltName(), "TestLevel1(Clone)");
    EXPECT_TRUE(platform::Log::Contains("ISTUTORIALLEVEL"));
    EXPECT_TRUE(platform::Log::Contains("NPLAYED"));
    EXPECT_TRUE(spawner->IsCurrentLevelTutorial());
    // Replaying alone doesn't count as having played the tutorial; without the mark the first
    // variant comes back each time.
    for (int play = 0; play < 3; ++play) {
        Replay();
        EXPECT_EQ(BuiltName(), "TestLevel1(Clone)") << "unmarked replay " << play;
    }
    // The number in the key is the zero-based entry index, so level 1 is stored under ITLP0 and
    // level 3 would be under ITLP2.
    EXPECT_FALSE(store().HasKey("ITLP0"));
    spawner->CheckForTutorialLevel();
    EXPECT_EQ(store().GetInt("ITLP0"), 1);
    // If the choice were still random between the two variants, twelve second variants in a row
    // would come up once in 4096 runs.
    for (int play = 0; play < 12; ++play) {
        Replay();
        EXPECT_EQ(BuiltName(), "TestLevel1B(Clone)") << "replay " << play;
        EXPECT_EQ(spawner->levelVariationNum, 1);
    }
}

TEST_F(LevelConstruction, ANonTutorialEntryBuildsEachOfItsVariantsTheFirstIncluded) {
    Build(1, 3, 11);
    std::map<std::string, int> built;
    for (int play = 0; play < 60; ++play) {
        // The first play was already built above, so only the later rounds replay.
        if (play > 0) Replay();
        ++built[BuiltName()];
        // Ties the reported variant number to the object actually built. Level 3 is entry 2,
        // because the list is zero-based.
        EXPECT_EQ(BuiltName(), spawner->levelEp1[2].levelNames[static_cast<std::size_t>(spawner->levelVariationNum)] +
                                   "(Clone)");
    }
    EXPECT_EQ(built.size(), 3u);
    // Sixty plays over three variants average 20 each, so a minimum of 10 tolerates chance but
    // catches a variant that is skipped or strongly disfavoured.
    for (const char* name : {"TestLevel3(Clone)", "TestLevel3B(Clone)", "TestLevel3C(Clone)"})
        EXPECT_GE(built[name], 10) << name;
    // Marking a non-tutorial entry stores nothing.
    spawner->CheckForTutorialLevel();
    EXPECT_FALSE(store().HasKey("ITLP2"));
}

TEST_F(LevelConstruction, LevelOneGetsNoEntranceTrapsAndNoDoorOrWindowLocksHoweverOftenPlayed) {
    // With a door and a window on record, the empty hand-offs below show that level 1 ignores
    // them, not that there was nothing to hand over.
    StoreEntrances(R"([{"doorIndex":2,"doorkeyColor":0,"isPlaceTrap":true}])",
                   R"([{"windowIndex":0,"isPlaceTrap":true}])");
    Load(1, 1);
    for (int play = 1; play <= 4; ++play) {
        if (play > 1) Reload();
        RecordLocks();
        Begin();
        // Doors and windows are handed over only after a delay, so their absence means nothing
        // until that has passed.
        PastLevelStart();
        EXPECT_TRUE(DoorAndWindowHandOffs().empty()) << "play " << play;
        EXPECT_EQ(HandOffs().size(), 1u) << "the closets are still locked";
        // The level does list a door of its own, and even that one is not handed over.
        EXPECT_EQ(level()->doorsToLock.size(), 1u) << "the level's own list stays as authored";
        HandOffs().clear();
    }
    // Four plays leave the counter at 3, so it trails the play number by one. Index 0 is level 1.
    EXPECT_EQ(hub->enemyAI->levelPlayIterations[0], 3);
}

TEST_F(LevelConstruction, RecordedEntrancesGetTrapsFromTheFirstPlayAndLocksFromTheThird) {
    // Doors 4 and 1 are the variants' own locked doors (TestLevel2 and TestLevel2B), so one of them
    // stands twice once locked.
    const std::vector<DoorLockInfo> doors{Door(4, doorKeyColor::GREEN), Door(1, doorKeyColor::BLUE, false)};
    const std::vector<WindowLockInfo> windows{Window(1)};
    StoreEntrances(LevelSpawner::WriteDoorEntries(doors), LevelSpawner::WriteWindowEntries(windows));
    Load(1, 2);
    for (int play = 1; play <= 4; ++play) {
        SCOPED_TRACE("play " + std::to_string(play));
        // A reload saves the lists and the new spawner reads them back, so every play works with
        // the same recorded entries.
        if (play > 1) Reload();
        RecordLocks();
        Begin();
        // Copies taken before the delayed hand-off, because from the third play on that step
        // appends to the level's own lists. They are read from the level rather than written out
        // here since either variant may have been built.
        std::vector<DoorLockInfo> lockedDoors = level()->doorsToLock;
        std::vector<WindowLockInfo> lockedWindows = level()->windowsToLock;
        const bool locks = play >= 3;
        if (locks) {
            // The level's own entries come first and the recorded ones follow; the text comparison
            // below depends on that order.
            lockedDoors.insert(lockedDoors.end(), doors.begin(), doors.end());
            lockedWindows.insert(lockedWindows.end(), windows.begin(), windows.end());
        }
        // Drops the closet call made during Begin, so only the calls of the delayed start remain
        // to compare.
        HandOffs().clear();
        PastLevelStart();
        const std::vector<LockHandOff> expected{
            {"PlaceTrapsNearDoors", LevelSpawner::WriteDoorEntries(doors)},
            {"PlaceTrapsNearWindows", LevelSpawner::WriteWindowEntries(windows)},
            {"LockDoors", LevelSpawner::WriteDoorEntries(lockedDoors)},
            {"LockWindows", LevelSpawner::WriteWindowEntries(lockedWindows)},
        };
        EXPECT_EQ(HandOffs(), expected);
        EXPECT_EQ(level()->doorsToLock.size(), lockedDoors.size()) << "the level's list grows in place";
        if (locks) {
            // Counts the entries whose door index occurs exactly twice. With own door 4 and
            // recorded doors 4 and 1 the list is 4, 4, 1: both 4s count and the 1 doesn't, giving
            // 2.
            int twice = 0;
            for (const DoorLockInfo& d : level()->doorsToLock)
                twice += static_cast<int>(std::count_if(level()->doorsToLock.begin(), level()->doorsToLock.end(),
                                                        [&](const DoorLockInfo& o) { return o.doorIndex == d.doorIndex; })) == 2;
            EXPECT_EQ(twice, 2) << "no filtering of a door both recorded and locked by the level";
        }
    }
}

TEST_F(LevelConstruction, WithoutRecordedEntrancesOnlyTheLevelsOwnLocksAreHandedOver) {
    Load(1, 2);
    RecordLocks();
    Begin();
    const std::string ownDoors = LevelSpawner::WriteDoorEntries(level()->doorsToLock);
    const std::string ownWindows = LevelSpawner::WriteWindowEntries(level()->windowsToLock);
    // The closets are handed over during Begin itself, while doors and windows wait for the timer.
    ASSERT_EQ(HandOffs().size(), 1u);
    EXPECT_EQ(HandOffs()[0].method, "LockChockeys");
    HandOffs().clear();
    world().Step(1.4);
    EXPECT_TRUE(HandOffs().empty()) << "the locks wait 1.5 s";
    world().Step(0.2);
    // With nothing recorded there are no trap calls at all, not even with empty lists.
    const std::vector<LockHandOff> expected{{"LockDoors", ownDoors}, {"LockWindows", ownWindows}};
    EXPECT_EQ(HandOffs(), expected);
}

TEST_F(LevelConstruction, EnteringThroughADoorRecordsItOnceAndTheTrackerSwitchesItsTriggerOff) {
    Build(1, 2);
    // Two trackers of the same door, out in the garden, away from the house's own.
    auto* floor = world().CreateGameObject("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at height 0, and it reaches from x
    // -30 to 30 and z -42 to 18, under both trackers.
    floor->transform().SetPosition(Vector3{0, -0.5f, -12});
    floor->AddComponent<platform::BoxCollider>()->SetSize(Vector3{60, 1, 60});
    PlayerEnterenceTracker* outside = Tracker(EnterenceType::door, 2, Vector3{20, 1, -20});
    // Same door id as the first tracker. The boxes are 2 wide, covering x 19 to 21 and 23 to 25,
    // so standing in one never touches the other.
    PlayerEnterenceTracker* inside = Tracker(EnterenceType::door, 2, Vector3{24, 1, -20});
    Transform& player = hub->playerController->transform();

    player.SetPosition(Vector3{20, 0, -20});
    // Overlaps are noticed while frames run, so each move needs a few before its effect can be
    // checked.
    Frames(3);
    ASSERT_EQ(spawner->doorsUsedForPlayerEnterance.size(), 1u);
    const DoorLockInfo recorded = spawner->doorsUsedForPlayerEnterance[0];
    EXPECT_EQ(recorded.doorIndex, 2);
    EXPECT_TRUE(recorded.isPlaceTrap);
    EXPECT_FALSE(outside->GetComponent<platform::BoxCollider>()->enabled());

    // Steps out of the box and back in, which finds the first trigger already off. The move to x
    // 24 then enters the second tracker, still on, whose report of the same door must be dropped.
    player.SetPosition(Vector3{20, 0, -24});
    Frames(3);
    player.SetPosition(Vector3{20, 0, -20});
    Frames(3);
    player.SetPosition(Vector3{24, 0, -20});
    Frames(3);
    ASSERT_EQ(spawner->doorsUsedForPlayerEnterance.size(), 1u);
    // A repeated report must not draw a new colour for the door either.
    EXPECT_EQ(spawner->doorsUsedForPlayerEnterance[0].doorkeyColor, recorded.doorkeyColor);
    EXPECT_FALSE(inside->GetComponent<platform::BoxCollider>()->enabled());

    // The next play saves the list and starts from it.
    Replay();
    // The colour was drawn at random, so the expected text takes it from the recorded entry.
    const std::string written = R"([{"doorIndex":2,"doorkeyColor":)" +
                                std::to_string(static_cast<int>(recorded.doorkeyColor)) + R"(,"isPlaceTrap":true}])";
    EXPECT_EQ(StoredDoors(), written);
    EXPECT_EQ(StoredWindows(), "[]");
    EXPECT_TRUE(platform::Log::Contains("Start Data saving...."));
    EXPECT_TRUE(platform::Log::Contains("Data saved successfully."));
    // One entry after the replay shows that the new spawner read the saved list once rather than
    // adding it to an old one.
    ASSERT_EQ(spawner->doorsUsedForPlayerEnterance.size(), 1u);
    EXPECT_EQ(spawner->doorsUsedForPlayerEnterance[0].doorIndex, 2);
}

TEST_F(LevelConstruction, WhatTheTrackersRecord) {
    struct Case {
        const char* name;
        std::string levelObjectName;
        EnterenceType type;
        int id;
        bool player;
        CentralVariables::gType gameType;
        std::size_t doors, windows;
    };
    const std::vector<Case> cases{
        {"a window", "", EnterenceType::window, 3, true, CentralVariables::gType::single, 0, 1},
        {"window 12 of the itching powder level", "ItchingPowderLevel(Clone)", EnterenceType::window, 12, true,
         CentralVariables::gType::single, 0, 0},
        {"window 11 of the itching powder level", "ItchingPowderLevel(Clone)", EnterenceType::window, 11, true,
         CentralVariables::gType::single, 0, 1},
        {"window 12 elsewhere", "", EnterenceType::window, 12, true, CentralVariables::gType::single, 0, 1},
        {"a door", "", EnterenceType::door, 0, true, CentralVariables::gType::single, 1, 0},
        {"not the player", "", EnterenceType::door, 0, false, CentralVariables::gType::single, 0, 0},
        {"an online match", "", EnterenceType::door, 0, true, CentralVariables::gType::multi, 0, 0},
    };
    Build(1, 2);
    auto* stranger = world().CreateGameObject("Cat")->AddComponent<platform::BoxCollider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one spawner, and a door already on its list is not added again, so
        // leftovers from an earlier case would spoil the counts.
        spawner->doorsUsedForPlayerEnterance.clear();
        spawner->windowsUsedForPlayerEnterance.clear();
        const std::string builtName = BuiltName();
        // The exception for window 12 depends on the level object's name, so renaming the built
        // level is enough to test it. Window 11 there, and window 12 under another name, show that
        // both conditions must hold.
        if (!c.levelObjectName.empty()) level()->gameObject().SetName(c.levelObjectName);
        CentralVariables::GAME_TYPE = c.gameType;
        PlayerEnterenceTracker* tracker = Tracker(c.type, c.id);
        // Called directly, so the result depends only on the collider passed in and not on where
        // anything stands.
        tracker->OnTriggerEnter(c.player ? PlayerCollider() : *stranger);
        EXPECT_EQ(spawner->doorsUsedForPlayerEnterance.size(), c.doors);
        EXPECT_EQ(spawner->windowsUsedForPlayerEnterance.size(), c.windows);
        if (c.windows) {
            EXPECT_TRUE(spawner->windowsUsedForPlayerEnterance[0].isPlaceTrap);
        }
        // The game type is static and the level object is shared, so both go back before the next
        // case.
        CentralVariables::GAME_TYPE = CentralVariables::gType::single;
        level()->gameObject().SetName(builtName);
    }
}

TEST_F(LevelConstruction, ARecordedDoorTakesARandomKeyColourOfTheThree) {
    Build(1, 2);
    std::map<doorKeyColor, int> colours;
    // Every call uses a new door id, so none is dropped as a repeat. With three equally likely
    // colours, thirty draws miss one only about once in 64,000 runs.
    for (int id = 0; id < 30; ++id) Tracker(EnterenceType::door, id)->OnTriggerEnter(PlayerCollider());
    ASSERT_EQ(spawner->doorsUsedForPlayerEnterance.size(), 30u);
    for (const DoorLockInfo& d : spawner->doorsUsedForPlayerEnterance) ++colours[d.doorkeyColor];
    EXPECT_EQ(colours.size(), 3u);
}

TEST(EntranceTexts, TheWriterUsesTheCompactFormWithFieldsInOrderAndColoursAsNumbers) {
    EXPECT_EQ(LevelSpawner::WriteDoorEntries({}), "[]");
    EXPECT_EQ(LevelSpawner::WriteWindowEntries({}), "[]");
    // Colours are saved as their enumerator values, RED 0, GREEN 1 and BLUE 2, so reordering the
    // enum would change the meaning of texts already stored.
    EXPECT_EQ(LevelSpawner::WriteDoorEntries({Door(4, doorKeyColor::BLUE)}),
              R"([{"doorIndex":4,"doorkeyColor":2,"isPlaceTrap":true}])");
    EXPECT_EQ(LevelSpawner::WriteDoorEntries({Door(0, doorKeyColor::RED, false), Door(3, doorKeyColor::GREEN)}),
              R"([{"doorIndex":0,"doorkeyColor":0,"isPlaceTrap":false},{"doorIndex":3,"doorkeyColor":1,"isPlaceTrap":true}])");
    EXPECT_EQ(LevelSpawner::WriteWindowEntries({Window(1), Window(3, false)}),
              R"([{"windowIndex":1,"isPlaceTrap":true},{"windowIndex":3,"isPlaceTrap":false}])");
}

TEST(EntranceTexts, TheReaderTakesFieldsInAnyOrderAndMissingOnesAsZeroOrFalse) {
    // The second entry is an empty object and still counts as one: it becomes door 0, colour 0,
    // without a trap.
    auto doors = LevelSpawner::ReadDoorEntries(R"([{"isPlaceTrap":true,"doorkeyColor":1,"doorIndex":5},{}])");
    // The reader's result is tested before it is dereferenced, since a refused text yields no
    // list.
    ASSERT_TRUE(doors);
    ASSERT_EQ(doors->size(), 2u);
    EXPECT_EQ(LevelSpawner::WriteDoorEntries(*doors),
              R"([{"doorIndex":5,"doorkeyColor":1,"isPlaceTrap":true},{"doorIndex":0,"doorkeyColor":0,"isPlaceTrap":false}])");
    // Spaces are accepted on reading but not kept; writing the list again gives the compact form.
    auto windows = LevelSpawner::ReadWindowEntries(R"([ {"isPlaceTrap": true, "windowIndex": 2} ])");
    ASSERT_TRUE(windows);
    EXPECT_EQ(LevelSpawner::WriteWindowEntries(*windows), R"([{"windowIndex":2,"isPlaceTrap":true}])");
    // The value before the first save.
    EXPECT_EQ(LevelSpawner::ReadDoorEntries("")->size(), 0u);
    EXPECT_EQ(LevelSpawner::ReadWindowEntries("")->size(), 0u);
}

TEST(EntranceTexts, TextsThatAreNotListsOfEntriesAreRefused) {
    // Besides texts of the wrong shape, single fields are refused for a quoted number, a colour
    // outside 0 to 2, a number in place of a flag, a fraction, and an index too large for a 32-bit
    // int. One bad field refuses the whole text.
    for (const char* text : {"not json", "{}", "null", "[1,2]", R"([{"doorIndex":"4"}])", R"([{"doorkeyColor":3}])",
                             R"([{"doorkeyColor":-1}])", R"([{"isPlaceTrap":1}])", R"([{"doorIndex":4.5}])",
                             R"([{"doorIndex":99999999999}])"})
        EXPECT_FALSE(LevelSpawner::ReadDoorEntries(text)) << text;
    for (const char* text : {"[", R"({"windowIndex":1})", R"([{"windowIndex":true}])", R"([{"isPlaceTrap":"yes"}])"})
        EXPECT_FALSE(LevelSpawner::ReadWindowEntries(text)) << text;
}

TEST_F(LevelConstruction, StoredTextsReadBackAsWrittenAndAreWrittenBackUnchanged) {
    const std::string doors = R"([{"doorIndex":4,"doorkeyColor":2,"isPlaceTrap":true},{"doorIndex":1,"doorkeyColor":0,"isPlaceTrap":false}])";
    const std::string windows = R"([{"windowIndex":3,"isPlaceTrap":true}])";
    // Must come before the build, because the spawner reads the texts when it starts.
    StoreEntrances(doors, windows);
    Build(1, 2);
    EXPECT_EQ(LevelSpawner::WriteDoorEntries(spawner->doorsUsedForPlayerEnterance), doors);
    EXPECT_EQ(LevelSpawner::WriteWindowEntries(spawner->windowsUsedForPlayerEnterance), windows);
    // Saves lists that nobody has touched, so any difference would come from reading or writing.
    Reload();
    EXPECT_EQ(StoredDoors(), doors);
    EXPECT_EQ(StoredWindows(), windows);
}

TEST_F(LevelConstruction, ABrokenStoredTextReadsAsEmptyWithOneLogLineAndIsUntouchedUntilTheSave) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Each key is tried with a text that isn't valid JSON and with one that is valid but not a
    // list of entries.
    for (const Case& c : {Case{"PlayerEnteranceDoors", "{\"doorIndex\":4"}, Case{"PlayerEnteranceDoors", "[7]"},
                          Case{"PlayerEnteranceWindows", "windows"}, Case{"PlayerEnteranceWindows", "{}"}}) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        world_.reset();  // the previous round's scene saves on its way out
        // Empties both keys, so only the one broken text set next can cause a log line.
        StoreEntrances("", "");
        store().SetString(c.key, c.text);
        platform::Log::Clear();
        Build(1, 2);
        EXPECT_TRUE(spawner->doorsUsedForPlayerEnterance.empty());
        EXPECT_TRUE(spawner->windowsUsedForPlayerEnterance.empty());
        // The log names the key that failed, and exactly once for each start.
        EXPECT_EQ(platform::Log::Count(c.key), 1u);
        PastLevelStart();
        // Refusing a text doesn't repair it: the stored value survives the whole level start and
        // is replaced only when the scene saves.
        EXPECT_EQ(store().GetString(c.key), c.text);
        Reload();
        EXPECT_EQ(store().GetString(c.key), "[]") << "the save writes the spawner's own list";
    }
}

TEST_F(LevelConstruction, ASpawnerThatNeverStartedSavesNothing) {
    const std::string doors = R"([{"doorIndex":4,"doorkeyColor":2,"isPlaceTrap":true}])";
    StoreEntrances(doors, "[]");
    Load(1, 2);
    // Switched off before its first frame, the spawner never reads the stored texts and its lists
    // stay empty. If it saved anyway, "[]" would replace the recorded door.
    SpawnerObject()->SetActive(false);
    world().RunFrame();
    Reload();
    EXPECT_EQ(StoredDoors(), doors);
}

TEST_F(LevelConstruction, AReplayLevelBuildsThatLevelWhateverTheCurrentLevelAndIsCleared) {
    // A replay level other than 0 takes precedence over the level 1 asked for below, and is set
    // back to 0 once used, so the next build isn't affected.
    Constant::ReplayLevel = 3;
    Build(1, 1);
    EXPECT_EQ(LevelSpawner::currentLevel, 3);
    EXPECT_EQ(Constant::CurrLevel, 3);
    EXPECT_EQ(Constant::ReplayLevel, 0);
    // rfind with position 0 tests for a prefix, since any of the three variants of level 3 may
    // have been built.
    EXPECT_EQ(BuiltName().rfind("TestLevel3", 0), 0u) << BuiltName();

    // Level 4 is past episode 1's list: the last entry's first variant stands in.
    Constant::ReplayLevel = 4;
    Replay();
    EXPECT_EQ(LevelSpawner::currentLevel, 4);
    EXPECT_EQ(Constant::CurrLevel, 4);
    EXPECT_EQ(Constant::ReplayLevel, 0);
    EXPECT_EQ(BuiltName(), "TestLevel3(Clone)");
    EXPECT_TRUE(platform::Log::Contains("episode 1 has no level 4; building the first variant of level 3"));
    // Overwritten by each progression event, so it ends with the latest. The event names the
    // requested level 4 although a variant of level 3 stands in for it.
    std::string mission;
    for (const AnalyticsEvent& e : events())
        if (e.kind == AnalyticsEventKind::Progression) mission = e.progression03;
    EXPECT_EQ(mission, "Mission4");
    // Runs the delayed part of the start as well, which has to cope with a level number that has
    // no entry of its own.
    PastLevelStart();
}

TEST_F(LevelConstruction, AnEntryIndexOutsideTheEpisodeBuildsTheFirstVariantOfTheNearestEntry) {
    struct Case {
        int episode, level;
        const char* built;
        const char* logged;
    };
    // Level 0 falls to the first entry and level 9 to the last. Episode 5 has no list of its own
    // and uses episode 1's, so level 2 is found there normally; episode 2 has a list, but an empty
    // one.
    for (const Case& c : {Case{1, 0, "TestLevel1(Clone)", "episode 1 has no level 0; building the first variant of level 1"},
                          Case{1, 9, "TestLevel3(Clone)", "episode 1 has no level 9; building the first variant of level 3"},
                          Case{5, 2, "TestLevel2", ""},
                          Case{2, 1, "", "episode 2 has no levels; nothing is built"}}) {
        SCOPED_TRACE(std::to_string(c.episode) + "/" + std::to_string(c.level));
        platform::Log::Clear();
        Build(c.episode, c.level);
        if (std::string(c.built).empty()) {
            EXPECT_EQ(BuiltName(), "");
        } else {
            EXPECT_EQ(BuiltName().rfind(c.built, 0), 0u) << BuiltName();
        }
        // An empty text skips this check; it doesn't claim that nothing was logged.
        if (*c.logged) {
            EXPECT_TRUE(platform::Log::Contains(c.logged));
        }
        PastLevelStart();
    }
}

TEST_F(LevelConstruction, APlayedTutorialEntryWithOneVariantBuildsThatVariant) {
    // The mark would normally select the second variant. The resize below then removes it, after
    // the load and before Begin, while the list can still be changed.
    PreferenceManager::SetTutorialLevelPlayed(0);
    Load(1, 1);
    spawner->levelEp1[0].levelNames.resize(1);
    Begin();
    EXPECT_EQ(BuiltName(), "TestLevel1(Clone)");
    EXPECT_TRUE(platform::Log::Contains("tutorial level 1 has no replay variant; building its first"));
}

TEST_F(LevelConstruction, TheEpisodeNumberPicksTheLevelList) {
    Load(1, 1);
    // Episodes 4 and -1 have no list and fall back to episode 1's. Comparing addresses shows that
    // the spawner's own list is returned and not a copy.
    for (const auto& [episode, list] : std::vector<std::pair<int, std::vector<LevelsList>*>>{
             {0, &spawner->levelEp0}, {1, &spawner->levelEp1}, {2, &spawner->levelEp2},
             {3, &spawner->levelEp3}, {4, &spawner->levelEp1}, {-1, &spawner->levelEp1}}) {
        Constant::currentEpisode = episode;
        EXPECT_EQ(&spawner->getLevels(), list) << episode;
    }
}

TEST_F(LevelConstruction, SkippingTheIntroGivesTheTimedObjectsTheirFinalStateAndStopsTheTimers) {
    Build(1, 1);
    world().Step(1.0);
    GameObject* shown = InLevel("ShownAfterStart");
    GameObject* hidden = InLevel("HiddenAfterStart");
    ASSERT_FALSE(shown->activeSelf());
    ASSERT_TRUE(hidden->activeSelf());
    // Brings both objects at once to the state they would have reached after 5 s.
    level()->ImmediateObjectManipulation();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(level()->RunningRoutineCount(), 0u);
    // Had the timers survived, they would undo these by 5 s.
    shown->SetActive(false);
    hidden->SetActive(true);
    world().Step(5.0);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(LevelConstruction, ItemContextsMoveTheInstructionOnPickUpAndBackOnDrop) {
    Build(1, 1);
    world().Step(0.1);
    ASSERT_EQ(Constant::InstructionsCount, 0);
    platform::Log::Clear();
    // The level has no context for the cake, so picking it up neither moves the step nor logs an
    // update.
    level()->UpdateContextByItem(ItemName::CAKE);
    EXPECT_FALSE(platform::Log::Contains("Updating "));
    level()->UpdateContextByItem(ItemName::MOUSETRAP);
    EXPECT_EQ(Constant::InstructionsCount, 1);
    // The step left behind is remembered, and it is also the step that dropping the trap returns
    // to.
    EXPECT_EQ(Constant::previousInstructionIndex, 0);
    EXPECT_EQ(platform::Log::Count("Updating "), 1u);
    // Dropping an item without a context must not undo the step the trap brought.
    level()->ContextByItemDrop(ItemName::CAKE);
    EXPECT_EQ(Constant::InstructionsCount, 1);
    level()->ContextByItemDrop(ItemName::MOUSETRAP);
    EXPECT_EQ(Constant::InstructionsCount, 0);
    EXPECT_EQ(platform::Log::Count("Updating "), 2u);
}

TEST_F(LevelConstruction, TheEntryClosesItsDoorsForThePlayerAndTheSceneHookDisablesItsOthers) {
    Load(1, 2);
    auto* closed = world().CreateGameObject("KitchenDoor")->AddComponent<DoorManual>();
    auto* disabled = world().CreateGameObject("StoreDoor")->AddComponent<DoorManual>();
    // The empty reference beside each real door checks that unset slots in a list are passed over.
    // Level 2 is entry 1.
    spawner->levelEp1[1].doorsToCloseForPlayer = {Ref<DoorManual>(closed), Ref<DoorManual>()};
    spawner->levelEp1[1].doorsToDisable = {Ref<DoorManual>(disabled), Ref<DoorManual>()};
    Begin();
    EXPECT_FALSE(closed->isInteractable);
    // Starting the level acts only on the doors to close for the player; those to disable stay as
    // they are until the call below.
    EXPECT_TRUE(disabled->isInteractable);
    EXPECT_TRUE(disabled->enabled());
    spawner->DisableCurrentMarkedDoors();
    EXPECT_TRUE(disabled->isTotallyClosed);
    EXPECT_FALSE(disabled->enabled());
    // The two lists stay separate: the door closed for the player is not shut for good by the
    // second step.
    EXPECT_FALSE(closed->isTotallyClosed);
}

TEST(LevelRecommendations, TheLookupsReturnTheEntryAtAListIndexOrNothing) {
    testing_support::TestWorld w;
    LevelRecommendedItems& table = *w->CreateGameObject("Recommendations")->AddComponent<LevelRecommendedItems>();
    LevelWithRecommendations entry;
    entry.LevelName = "Level 2";
    entry.LevelIndex = 2;
    entry.levelRecommendedItems = {ItemName::CAKE, ItemName::OIL};
    entry.importantLevelItems = {ItemName::REDDOORKEY};
    // The lookups take a position in this list, not a LevelIndex: the entry for level 2 is found
    // at 1, behind a default entry.
    table.levelRecommendedItems = {LevelWithRecommendations{}, entry};
    EXPECT_EQ(table.levelRecommendedItems[0].EpisodeIndex, 1);
    ASSERT_NE(table.LevelRecommendation(1), nullptr);
    EXPECT_EQ(table.LevelRecommendation(1)->LevelName, "Level 2");
    EXPECT_EQ(table.RecommendedItems(1), entry.levelRecommendedItems);
    EXPECT_EQ(table.ImportantItems(1), entry.importantLevelItems);
    // The positions just before and just after a list of two entries. The entry lookup gives null
    // there, while the item lookups give empty lists that can be looped over without a check.
    for (int outside : {-1, 2}) {
        EXPECT_EQ(table.LevelRecommendation(outside), nullptr);
        EXPECT_TRUE(table.RecommendedItems(outside).empty());
        EXPECT_TRUE(table.ImportantItems(outside).empty());
    }
}

}  // namespace
