#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game_core/level/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Enum.h"
#include "platform/core/Log.h"
#include "platform/input/Joystick.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "player/doors/DoorManual.h"
#include "support/LevelScene.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/routine/TaskMeta.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/LineOfSight.h"

namespace {

using platform::EnumName;

/// Checks around a delay are made this far before and after it: three frames of 1/60 s.
constexpr double kMargin = 0.05;

/// Builds Ep1Level2 and Ep1Level3, the first variants, rather than a replay variant.
constexpr std::uint32_t kFirstVariantSeed = 2;

/// Cases of a table are named by their `name`.
struct ByName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vector3 ReadVector(const platform::Json& xyz) {
    return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()};
}

const platform::Json* ComponentOf(const platform::Json& object, const std::string& type) {
    const auto components = object.find("components");
    if (components == object.end()) return nullptr;
    for (const platform::Json& c : *components)
        if (c.value("type", std::string()) == type) return &c;
    return nullptr;
}

/// The walls of the house as straight lines seen from above, each with the doorways in it, read
/// from the house content (GamePlay/House/Walls and Doors, both placed at the origin).
struct HousePlan {
    struct Line {
        bool alongX = true;  // the wall runs along x at z = `at`, else along z at x = `at`
        float at = 0;
        float from = 0, to = 0;  // its extent along the way it runs, gaps included
        struct Doorway {
            std::string door;
            float centre;
            float halfWidth;
        };
        std::vector<Doorway> doorways;
    };
    struct Crossing {
        std::size_t sample;  // the first sample past the wall
        Vector3 where;
        std::string door;  // empty when not through a doorway
    };
    std::vector<Line> lines;

    /// Every pass through a wall line between consecutive samples, in walking order.
    std::vector<Crossing> Crossings(const std::vector<Vector3>& trail) const {
        std::vector<Crossing> found;
        for (std::size_t i = 1; i < trail.size(); ++i) {
            const Vector3 a = trail[i - 1], b = trail[i];
            for (const Line& line : lines) {
                const float ca = line.alongX ? a.z : a.x, cb = line.alongX ? b.z : b.x;
                if ((ca < line.at) == (cb < line.at)) continue;
                const float t = (line.at - ca) / (cb - ca);
                const Vector3 p = a + (b - a) * t;
                const float along = line.alongX ? p.x : p.z;
                if (along < line.from || along > line.to) continue;  // past the wall's end
                Crossing crossing{i, p, ""};
                for (const Line::Doorway& d : line.doorways)
                    if (std::fabs(along - d.centre) <= d.halfWidth) crossing.door = d.door;
                found.push_back(crossing);
            }
        }
        return found;
    }
};

/// A level of the shipped house built over a fresh install with a fixed seed, and the teacher's day
/// watched frame by frame: her position is kept each frame, and checks scheduled at a game time
/// are made in the first frame at or past it.
class RoutineWalk : public LevelScene {
public:
    RoutineWalk() { shippedHouse = true; }

    WayPointMovement& routine() { return *hub->wayPointMovement; }
    TaskManager& tasks() { return *routine().taskManager; }
    Transform& teacher() { return hub->neighbor->transform(); }
    platform::NavMeshAgent& agent() { return *routine().navAgent; }
    int Pose() { return hub->neighbourController->EnemyAnimator->GetInteger("State"); }
    double Now() { return world().time(); }
    DoorManual* Door(const std::string& name) {
        GameObject* o = Object("House/Doors/" + name);
        return o ? o->GetComponent<DoorManual>() : nullptr;
    }
    /// Her walk to the player would break into the routine part way; the cutaway test follows
    /// its countdown, the other tests put it off.
    /// Her routine alone: no walk to the pupil, and the pupil far off in the garden, out of her
    /// sight on every way she takes.
    void PutOffTheWalkToThePlayer() {
        routine().remainingTimeValue = 100000;
        if (hub->player) hub->player->transform().SetPosition({-25, 0, -25});
    }

    /// Runs frames until `done` holds or `seconds` of game time have passed; true when it holds.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = Now() + seconds;
        while (!done()) {
            if (Now() >= end) return false;
            world().RunFrame();
            trail.push_back(teacher().position());
            RunDueChecks();
        }
        return true;
    }
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    void At(double time, std::string what, std::function<void()> check) {
        checks_.push_back({time, std::move(what), std::move(check)});
    }
    /// Runs until every scheduled check has been made.
    void FinishChecks(double seconds = 20) {
        EXPECT_TRUE(RunUntil([this] { return checks_.empty(); }, seconds)) << "checks left unmade";
    }

    /// The task kind of that name among hers.
    const TaskMeta* Kind(TaskName name) {
        for (const Ref<TaskMeta>& meta : tasks().allTasksMeta)
            if (meta && meta->taskName == name) return meta.get();
        return nullptr;
    }
    /// Gives her a task kind of that name (made here, as a house would author it) and puts it in
    /// the level's slot `slot` in place of the level's own entry.
    void PutInSlot(TaskName name, int slot) {
        GameObject* o = world().CreateGameObject("ExtraTaskKind");
        auto* meta = o->AddComponent<TaskMeta>();
        meta->taskName = name;
        meta->isIterative = true;
        tasks().allTasksMeta.push_back(meta);
        std::vector<EnemyTasksInLevel>& entries = tasks().specificTasksInLevel;
        std::erase_if(entries, [slot](const EnemyTasksInLevel& e) { return e.taskNumberInSequence == slot; });
        entries.push_back({name, slot});
    }

    struct Leg {
        Task* task = nullptr;
        int slot = 0;
        double setOff = 0;
        double arrival = -1;  // -1 while she has not arrived
    };
    /// Waits for her next task and walks her there. At her set-off she takes its walking pose and
    /// heads for its point; on arrival she stands at it in its action pose. Its voice lines and
    /// timed lists are checked just before and just after their delays, as the walk goes on.
    Leg WalkToNextTask(double seconds = 60) {
        Leg leg;
        const Task* before = routine().nextTask.get();
        if (!RunUntil([&] { return routine().nextTask.get() != before; }, seconds)) {
            ADD_FAILURE() << "she took no new task within " << seconds << " s";
            return leg;
        }
        Task& task = *routine().nextTask;
        leg.task = &task;
        leg.slot = tasks().taskNumber;
        leg.setOff = Now();
        const std::string name = EnumName(task.taskName);
        EXPECT_EQ(Pose(), static_cast<int>(task.animationOnStartNavigation)) << name << ": her walking pose";
        EXPECT_LT(Flat(agent().destination(), task.transform().position()), 1.0f) << name << ": she heads for it";
        ExpectLine(task.startDialogue, leg.setOff, task.waitToPlayStartDialogue, name + " start line");
        ExpectSwitches(task.objectsToEnableOnNavStart, task.timeForEnableObjectsOnNavStart, true, leg.setOff,
                       name + " objectsToEnableOnNavStart");
        ExpectSwitches(task.objectsToDisableOnNavStart, task.timeForDisableObjectsOnNavStart, false, leg.setOff,
                       name + " objectsToDisableOnNavStart");
        ExpectProps(task.enemyObjectsToEnableOnNavStart, task.timeForEnableEnemyObjectsOnNavStart, true, leg.setOff,
                    name + " enemyObjectsToEnableOnNavStart");
        ExpectProps(task.enemyObjectsToDisableOnNavStart, task.timeForDisableEnemyObjectsOnNavStart, false, leg.setOff,
                    name + " enemyObjectsToDisableOnNavStart");

        auto* box = task.GetComponent<platform::BoxCollider>();
        if (!RunUntil([box] { return !box->enabled(); }, seconds)) {
            ADD_FAILURE() << "she did not reach " << name << " within " << seconds << " s";
            return leg;
        }
        leg.arrival = Now();
        EXPECT_EQ(Pose(), static_cast<int>(task.animationOnReachNavigationPoint)) << name << ": its action";
        // The point's trigger, 1 wide, touches her capsule.
        EXPECT_LT(Flat(teacher().position(), task.transform().position()), 1.5f) << name << ": she stands at it";
        ExpectLine(task.endDialogue, leg.arrival, task.waitToPlayEndDialogue, name + " end line");
        ExpectSwitches(task.objectsToEnableOnNavEnd, task.timeForEnableObjectsOnNavEnd, true, leg.arrival,
                       name + " objectsToEnableOnNavEnd");
        ExpectSwitches(task.objectsToDisableOnNavEnd, task.timeForDisableObjectsOnNavEnd, false, leg.arrival,
                       name + " objectsToDisableOnNavEnd");
        ExpectProps(task.enemyObjectsToEnableOnNavEnd, task.timeForEnableEnemyObjectsOnNavEnd, true, leg.arrival,
                    name + " enemyObjectsToEnableOnNavEnd");
        ExpectProps(task.enemyObjectsToDisableOnNavEnd, task.timeForDisableEnemyObjectsOnNavEnd, false, leg.arrival,
                    name + " enemyObjectsToDisableOnNavEnd");
        return leg;
    }

    /// The house's wall lines and doorways, each wall piece checked against the scene's copy.
    HousePlan ReadHouse() {
        HousePlan plan;
        const platform::Template* walls = content_->LoadTemplate("GamePlay/House/Walls");
        const platform::Template* doors = content_->LoadTemplate("GamePlay/House/Doors");
        if (!walls || !doors) {
            ADD_FAILURE() << "the house's walls or doors do not load";
            return plan;
        }
        for (const platform::Json& piece : walls->object["children"]) {
            const std::string name = piece["name"].get<std::string>();
            const Vector3 p = ReadVector(piece["transform"]["position"]);
            const Vector3 size = ReadVector((*ComponentOf(piece, "BoxCollider"))["size"]);
            GameObject* placed = Object("House/Walls/" + name);
            EXPECT_TRUE(placed && platform::Distance(placed->transform().position(), p) < 0.01f)
                << name << " stands elsewhere in the scene than in the house content";
            const bool alongX = size.x > size.z;
            const float at = alongX ? p.z : p.x;
            const float centre = alongX ? p.x : p.z, half = (alongX ? size.x : size.z) / 2;
            HousePlan::Line* line = nullptr;
            for (HousePlan::Line& l : plan.lines)
                if (l.alongX == alongX && std::fabs(l.at - at) < 0.01f) line = &l;
            if (!line) {
                plan.lines.push_back({alongX, at, centre - half, centre + half, {}});
                continue;
            }
            line->from = std::min(line->from, centre - half);
            line->to = std::max(line->to, centre + half);
        }
        for (const platform::Json& door : doors->object["children"]) {
            // The front gate stands alone out in the yard, in no wall of the house.
            if (door["name"] == "FrontGate") continue;
            const Vector3 p = ReadVector(door["transform"]["position"]);
            const platform::Json* obstacle = ComponentOf(door, "NavMeshObstacle");
            const float halfWidth = obstacle ? ReadVector((*obstacle)["size"]).x / 2 : 0.7f;
            bool placed = false;
            for (HousePlan::Line& line : plan.lines) {
                const float at = line.alongX ? p.z : p.x, along = line.alongX ? p.x : p.z;
                if (std::fabs(at - line.at) > 0.01f || along < line.from || along > line.to) continue;
                line.doorways.push_back({door["name"].get<std::string>(), along, halfWidth});
                placed = true;
            }
            EXPECT_TRUE(placed) << door["name"] << " stands in no wall";
        }
        return plan;
    }
    /// The doors she went through, in order; a pass through a wall outside any doorway fails.
    std::vector<std::string> DoorsPassed(const HousePlan& plan, const std::vector<Vector3>& walked) {
        std::vector<std::string> doors;
        for (const HousePlan::Crossing& c : plan.Crossings(walked)) {
            EXPECT_FALSE(c.door.empty()) << "she walked through a wall at (" << c.where.x << ", " << c.where.z << ")";
            doors.push_back(c.door.empty() ? "wall" : c.door);
        }
        return doors;
    }

    /// Her position after every frame run so far; tests clear it to watch one walk.
    std::vector<Vector3> trail;

private:
    struct Check {
        double at;
        std::string what;
        std::function<void()> run;
    };
    std::vector<Check> checks_;

    void RunDueChecks() {
        std::vector<Check> due;
        for (auto it = checks_.begin(); it != checks_.end();) {
            if (it->at > Now()) {
                ++it;
                continue;
            }
            due.push_back(std::move(*it));
            it = checks_.erase(it);
        }
        for (Check& check : due) {
            SCOPED_TRACE(check.what);
            check.run();
        }
    }

    /// A line is heard through her lip sync from its delay on. One equal to the clip she last
    /// spoke is not restarted, so only a new one is watched for.
    void ExpectLine(const AudioClip& line, double from, float delay, const std::string& what) {
        if (line.empty()) return;
        platform::LipSync* lips = routine().lipSyncReference.get();
        ASSERT_NE(lips, nullptr);
        if (lips->currentClip() == line) return;
        const std::string clip = line.name;
        if (delay >= kMargin)
            At(from + delay - kMargin, what + " before its delay",
               [lips, clip] { EXPECT_NE(lips->currentClip().name, clip); });
        At(from + delay + kMargin, what + " after its delay", [lips, clip] {
            EXPECT_EQ(lips->currentClip().name, clip);
            EXPECT_TRUE(lips->isPlaying());
        });
    }
    void ExpectSwitch(Ref<GameObject> object, double from, float delay, bool on, const std::string& what) {
        ASSERT_TRUE(object) << what;
        if (delay >= kMargin)
            At(from + delay - kMargin, what + " before its delay",
               [object, on] { EXPECT_NE(object->activeSelf(), on); });
        At(from + delay + kMargin, what + " after its delay", [object, on] { EXPECT_EQ(object->activeSelf(), on); });
    }
    void ExpectSwitches(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& delays, bool on,
                        double from, const std::string& what) {
        ASSERT_GE(delays.size(), objects.size()) << what;
        for (std::size_t i = 0; i < objects.size(); ++i)
            ExpectSwitch(objects[i], from, delays[i], on, what + " " + (objects[i] ? objects[i]->name() : "?"));
    }
    void ExpectProps(const std::vector<EnemyHoldingItems>& props, const std::vector<float>& delays, bool on,
                     double from, const std::string& what) {
        ASSERT_GE(delays.size(), props.size()) << what;
        const std::vector<Ref<GameObject>>& held = routine().enemyAnimationEvents->holdingItemsList;
        for (std::size_t i = 0; i < props.size(); ++i) {
            const auto index = static_cast<std::size_t>(props[i]);
            ASSERT_LT(index, held.size()) << what;
            ExpectSwitch(held[index], from, delays[i], on, what + " " + EnumName(props[i]));
        }
    }
};

// --- her day: the level's tasks in their slots, then free ones ---------------------------

struct OrderedTask {
    TaskName name;
    int slot;
};
struct RoutineCase {
    const char* name;
    int episode, level;
    std::uint32_t seed;
    const char* built;                 // the level template that seed builds
    std::vector<OrderedTask> ordered;  // the level's tasks as she walks them
    int freeTasks;                     // walked after them
};

void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.name; }

class LevelRoutine : public RoutineWalk, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(LevelRoutine, SheWalksTheLevelsTasksInTheirSlotsThenFreeOnesAndPlaysEachArrival) {
    const RoutineCase& c = GetParam();
    Build(c.episode, c.level, c.seed);
    ASSERT_EQ(BuiltName(), std::string(c.built) + "(Clone)");
    PutOffTheWalkToThePlayer();
    std::vector<Leg> legs;
    for (std::size_t i = 0; i < c.ordered.size() + static_cast<std::size_t>(c.freeTasks); ++i) {
        Leg leg = WalkToNextTask();
        ASSERT_NE(leg.task, nullptr) << "task " << i + 1;
        ASSERT_GE(leg.arrival, 0) << "task " << i + 1;
        const TaskName name = leg.task->taskName;
        SCOPED_TRACE(EnumName(name) + " in slot " + std::to_string(leg.slot));
        if (i < c.ordered.size()) {
            EXPECT_EQ(EnumName(name), EnumName(c.ordered[i].name));
            EXPECT_EQ(leg.slot, c.ordered[i].slot);
        } else if (const TaskMeta* last = Kind(legs.back().task->taskName); last && last->nextTask != TaskName::None) {
            EXPECT_EQ(EnumName(name), EnumName(last->nextTask)) << "a chain goes on in its slot";
            EXPECT_EQ(leg.slot, legs.back().slot);
        } else {
            EXPECT_EQ(leg.slot, legs.back().slot + 1);
            EXPECT_NE(name, legs.back().task->taskName) << "never the task just done";
            for (const EnemyTasksInLevel& entry : level()->enemyTasksInLevels)
                EXPECT_NE(name, entry.taskName) << "a free task is none of the level's own";
        }
        if (!legs.empty()) {
            EXPECT_NEAR(leg.setOff - legs.back().arrival, legs.back().task->timeForDoingTask, kMargin)
                << "she sets off again after her stay";
        }
        legs.push_back(leg);
    }
    // A free task may be any of hers, and its props may switch as late as the end of her stay.
    FinishChecks(std::max(20.0, static_cast<double>(legs.back().task->timeForDoingTask) + 1));
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, LevelRoutine,
    ::testing::Values(
        RoutineCase{"Ep1Level1", 1, 1, 1, "Ep1Level1", {{TaskName::StandAndCheckHerNails1, 1}, {TaskName::yawn, 2}}, 2},
        // Slot 1 is the head of a chain: the cake is carried to the table in the same slot.
        RoutineCase{
            "Ep1Level2",
            1,
            2,
            kFirstVariantSeed,
            "Ep1Level2",
            {{TaskName::GrabCakeFromKitchen1, 1}, {TaskName::PlaceBlueCandleCakeOnTable, 1}, {TaskName::SitOnSofa3, 2}},
            1}),
    ByName{});

// --- doors -------------------------------------------------------------------------------

// Ep1Level2 starts her in the living room; its first task, GrabCakeFromKitchen1, is in the
// kitchen and the next, PlaceBlueCandleCakeOnTable, back in the living room. The two rooms share
// a wall without a door: each way runs through the hall, by the kitchen door and the living-room
// door, or round the house by the back door and the main door.

TEST_F(RoutineWalk, BetweenTheKitchenAndTheLivingRoomSheGoesThroughTheDoorwaysNeverAWall) {
    Build(1, 2, kFirstVariantSeed);
    ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    const HousePlan house = ReadHouse();
    PutOffTheWalkToThePlayer();
    DoorManual* kitchen = Door("KitchenDoor");
    DoorManual* back = Door("BackDoor");
    ASSERT_TRUE(kitchen && back);
    ASSERT_FALSE(kitchen->isOpen);
    ASSERT_FALSE(back->isOpen);

    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(routine().nextTask); }, 1));
    ASSERT_EQ(EnumName(routine().nextTask->taskName), "GrabCakeFromKitchen1");
    auto* box = routine().nextTask->GetComponent<platform::BoxCollider>();
    trail.clear();
    std::vector<bool> kitchenDoorOpen;  // after each frame, beside `trail`
    bool heldShort = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (kitchenDoorOpen.size() < trail.size()) kitchenDoorOpen.push_back(kitchen->isOpen);
            heldShort |= agent().pathPartial();
            return !box->enabled();
        },
        60));
    EXPECT_TRUE(heldShort) << "with both of the kitchen's doors shut her way ends before one";
    EXPECT_EQ(DoorsPassed(house, trail), (std::vector<std::string>{"LivingRoomDoor", "KitchenDoor"}));
    for (const HousePlan::Crossing& c : house.Crossings(trail)) {
        if (c.door != "KitchenDoor") continue;
        EXPECT_TRUE(kitchenDoorOpen[c.sample]) << "she opened it as she came";
    }
    EXPECT_FALSE(kitchen->isOpen) << "and closed it behind her";

    trail.clear();
    Leg place = WalkToNextTask();
    ASSERT_NE(place.task, nullptr);
    ASSERT_EQ(EnumName(place.task->taskName), "PlaceBlueCandleCakeOnTable");
    EXPECT_EQ(DoorsPassed(house, trail), (std::vector<std::string>{"KitchenDoor", "LivingRoomDoor"}));
}

struct WayRoundCase {
    const char* name;
    bool kitchenDoorTotallyClosed;
    bool livingRoomDoorOpened;  // she closed it behind her on her way to the kitchen
    float tileSize;  // the mesh's tiles; 0: one fine tile
};

void PrintTo(const WayRoundCase& c, std::ostream* os) { *os << c.name; }

class WayRound : public RoutineWalk, public ::testing::WithParamInterface<WayRoundCase> {};

// From the kitchen, with the kitchen door shut for her and the back door opened, she goes round
// the house: by the back door, the main door (open from the start) and the living-room door.
TEST_P(WayRound, FromTheKitchenSheGoesRoundTheHouseByTheOpenBackDoor) {
    const WayRoundCase& c = GetParam();
    Build(1, 2, kFirstVariantSeed);
    ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    auto& nav = world().GetOrAddSystem<platform::NavMeshSystem>();
    platform::NavMeshBuildSettings settings = nav.settings();
    settings.tileSize = c.tileSize;
    nav.SetSettings(settings);
    const HousePlan house = ReadHouse();
    PutOffTheWalkToThePlayer();
    Leg grab = WalkToNextTask();
    ASSERT_NE(grab.task, nullptr);
    ASSERT_GE(grab.arrival, 0);
    DoorManual* kitchen = Door("KitchenDoor");
    DoorManual* back = Door("BackDoor");
    DoorManual* living = Door("LivingRoomDoor");
    ASSERT_TRUE(kitchen && back && living);
    ASSERT_FALSE(kitchen->isOpen);
    ASSERT_FALSE(living->isOpen);
    ASSERT_TRUE(Door("MainDoor")->isOpen);
    kitchen->isTotallyClosed = c.kitchenDoorTotallyClosed;
    back->OpenDoor(false, false);
    if (c.livingRoomDoorOpened) living->OpenDoor(false, false);

    trail.clear();
    Leg place = WalkToNextTask(150);
    ASSERT_NE(place.task, nullptr);
    EXPECT_GE(place.arrival, 0);
    EXPECT_EQ(DoorsPassed(house, trail), (std::vector<std::string>{"BackDoor", "MainDoor", "LivingRoomDoor"}));
    EXPECT_FALSE(kitchen->isOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, WayRound,
    // Out of the back door both ways round lead to the living room, over the garden tiles'
    // large polygons; asked again for her point, she keeps to the shorter one instead of
    // turning back at each request.
    ::testing::Values(WayRoundCase{"OpenAllAlong", true, true, 8},
                      WayRoundCase{"OpenAllAlongOnOneFineTile", true, true, 0},
                      // Every way is shut; the one she can open is the long one.
                      WayRoundCase{"PastAKitchenDoorSheCannotOpenAndALivingRoomDoorSheCan", true, false, 8}),
    ByName{});

// --- shut doors on her way ---------------------------------------------------------------

struct InnerDoorsCase {
    const char* name;
    int episode, level;
};

void PrintTo(const InnerDoorsCase& c, std::ostream* os) { *os << c.name; }

class InnerDoorsShut : public RoutineWalk, public ::testing::WithParamInterface<InnerDoorsCase> {};

// The living room's only door opens on the hall; the kitchen has one on the hall and the back
// door on the garden. With the back and main doors open and both inner doors shut, she opens the
// inner doors as she comes: her way from the living room to the kitchen is the hall's, about as
// long as with those doors open, and never out of the main door and round the garden.
TEST_P(InnerDoorsShut, FromTheLivingRoomToTheKitchenSheOpensThemRatherThanGoRoundTheHouse) {
    const InnerDoorsCase& c = GetParam();
    Build(c.episode, c.level, 7);
    const HousePlan house = ReadHouse();
    PutOffTheWalkToThePlayer();
    routine().Deactivate();
    DoorManual* back = Door("BackDoor");
    DoorManual* main = Door("MainDoor");
    DoorManual* kitchen = Door("KitchenDoor");
    DoorManual* living = Door("LivingRoomDoor");
    ASSERT_TRUE(back && main && kitchen && living);
    const Vector3 from{-6, 0, 5}, to{8, 0, 2};
    const auto walk = [&](bool innerDoorsOpen, std::vector<std::string>& doors) {
        EXPECT_TRUE(agent().Warp(from));
        RunFor(0.2);
        for (DoorManual* door : {back, main, kitchen, living}) {
            const bool open = door == back || door == main || innerDoorsOpen;
            if (open && !door->isOpen) door->OpenDoor(false, false);
            if (!open && door->isOpen) door->CloseDoor(false);
        }
        agent().speed = 1;
        trail.clear();
        EXPECT_TRUE(agent().SetDestination(to));
        // The point as the mesh has it: furniture may stand on the one asked for.
        const Vector3 goal = agent().destination();
        EXPECT_TRUE(RunUntil([&] { return Flat(teacher().position(), goal) < 0.5f; }, 120)) << "she gets there";
        float length = 0;
        for (std::size_t i = 1; i < trail.size(); ++i) length += Flat(trail[i - 1], trail[i]);
        doors = DoorsPassed(house, trail);
        return length;
    };
    std::vector<std::string> doorsOpen, doorsShut;
    const float hall = walk(true, doorsOpen);
    ASSERT_EQ(doorsOpen, (std::vector<std::string>{"LivingRoomDoor", "KitchenDoor"}));
    const float shut = walk(false, doorsShut);
    EXPECT_EQ(doorsShut, (std::vector<std::string>{"LivingRoomDoor", "KitchenDoor"}));
    EXPECT_LT(shut, hall + 2.0f) << "the hall's way is " << hall << " units";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, InnerDoorsShut,
                         ::testing::Values(InnerDoorsCase{"Ep3Level3", 3, 3}, InnerDoorsCase{"Ep0Level2", 0, 2}),
                         ByName{});

// Ep1Level3 sends her first to BrushHair1 in the bedroom, whose only way in is the bedroom door.
TEST_F(RoutineWalk, ADoorSheCannotOpenHoldsHerBeforeItUntilItOpens) {
    Build(1, 3, kFirstVariantSeed);
    ASSERT_EQ(BuiltName(), "Ep1Level3(Clone)");
    const HousePlan house = ReadHouse();
    PutOffTheWalkToThePlayer();
    DoorManual* bedroom = Door("BedroomDoor");
    ASSERT_NE(bedroom, nullptr);
    ASSERT_FALSE(bedroom->isOpen);
    bedroom->isTotallyClosed = true;
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(routine().nextTask); }, 1));
    ASSERT_EQ(EnumName(routine().nextTask->taskName), "BrushHair1");
    auto* box = routine().nextTask->GetComponent<platform::BoxCollider>();

    RunFor(40);
    const Vector3 waiting = teacher().position();
    const Vector3 door = bedroom->transform().position();
    EXPECT_TRUE(box->enabled()) << "she got in";
    EXPECT_FALSE(bedroom->isOpen);
    EXPECT_TRUE(agent().pathPartial());
    EXPECT_LT(Flat(waiting, door), 1.5f) << "she waits at the door";
    EXPECT_GT(waiting.x, door.x) << "on the hall side";
    RunFor(5);
    EXPECT_LT(Flat(teacher().position(), waiting), 0.05f);

    trail.clear();
    bedroom->OpenDoor(false, false);
    EXPECT_TRUE(RunUntil([box] { return !box->enabled(); }, 20)) << "once open she goes on";
    EXPECT_EQ(DoorsPassed(house, trail), (std::vector<std::string>{"BedroomDoor"}));
}

// --- her walk to the pupil ------------------------------------------------------------------

// Ep1Level2 starts her in the living room, whose door the pupil shuts; he waits in the bedroom,
// behind its shut (padlocked) door across the hall. She opens both as she comes and stops angrily
// within 5 units of him, not at the first door.
TEST_F(RoutineWalk, HerWalkToThePupilGoesThroughTheShutDoorsSheOpensAndEndsWithinFiveUnitsOfHim) {
    Build(1, 2, kFirstVariantSeed);
    ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    const HousePlan house = ReadHouse();
    PutOffTheWalkToThePlayer();
    DoorManual* living = Door("LivingRoomDoor");
    DoorManual* bedroom = Door("BedroomDoor");
    ASSERT_TRUE(living && bedroom);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(routine().nextTask); }, 1));
    living->CloseDoor(false);
    ASSERT_FALSE(bedroom->isOpen);
    ASSERT_GT(teacher().position().z, 0.0f) << "she starts in the living room";
    ASSERT_LT(teacher().position().x, -1.0f);
    // She walks to him unseen: sight would make it a chase.
    LineOfSight::deactive = true;
    const Vector3 pupil{-9, 0, -9};
    hub->player->transform().SetPosition(pupil);
    routine().remainingTimeValue = 80;
    routine().remainingTimeToMoveToPlayer = 0;
    routine().MoveToPlayerMethod();
    ASSERT_TRUE(RunUntil([&] { return routine().isMovingToPlayer; }, 1.1));
    trail.clear();
    ASSERT_TRUE(RunUntil([&] { return agent().speed == 0; }, 60)) << "her walk ends";
    EXPECT_LE(Flat(teacher().position(), pupil), 5.0f) << "near him";
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::Idle));
    EXPECT_GE(routine().remainingTimeToMoveToPlayer, 79) << "the countdown starts over";
    EXPECT_EQ(DoorsPassed(house, trail), (std::vector<std::string>{"LivingRoomDoor", "BedroomDoor"}));
}

// --- destinations off the mesh, through her routine ----------------------------------------

struct OffMeshCase {
    const char* name;
    Vector3 point;
    bool reached;
};

/// A task template of her own at `point`, as the shipped ones are laid out.
std::string DanceTemplate(const Vector3& point) {
    platform::Json task = platform::Json::parse(R"({"object": {
        "name": "GangamDance", "tag": "WayPoint", "layer": "Ignore Raycast",
        "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0]},
            {"type": "Task", "taskName": "GangamDance", "timeForDoingTask": 4,
             "animationOnStartNavigation": "Walk", "animationOnReachNavigationPoint": "GangamDance"}]}})");
    task["object"]["transform"]["position"] = {point.x, point.y, point.z};
    return task.dump();
}

void PrintTo(const OffMeshCase& c, std::ostream* os) { *os << c.name; }

class OffMeshTask : public RoutineWalk, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshTask, APointNearTheFloorIsSnappedToItAndOneFarFromAnyIsRefusedWithoutMovingHer) {
    const OffMeshCase& c = GetParam();
    // A task of her own in slot 2 of Ep1Level1, in place of the yawn.
    content_->AddTemplate("Tasks/GangamDance", DanceTemplate(c.point));
    Build(1, 1);
    PutOffTheWalkToThePlayer();
    PutInSlot(TaskName::GangamDance, 2);
    Leg first = WalkToNextTask();
    ASSERT_GE(first.arrival, 0);

    platform::Log::Clear();
    ASSERT_TRUE(RunUntil([&] { return routine().nextTask.get() != first.task; }, 10));
    Task& task = *routine().nextTask;
    ASSERT_EQ(task.taskName, TaskName::GangamDance);
    auto* box = task.GetComponent<platform::BoxCollider>();
    if (c.reached) {
        EXPECT_LT(platform::Distance(agent().destination(), c.point), 1.0f);
        EXPECT_TRUE(RunUntil([box] { return !box->enabled(); }, 20));
        EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::GangamDance));
        return;
    }
    EXPECT_TRUE(platform::Log::Contains("no walkable point within 1 unit")) << "the agent says why";
    EXPECT_FALSE(agent().hasPath());
    const Vector3 standing = teacher().position();
    RunFor(3.9);
    EXPECT_LT(Flat(teacher().position(), standing), 0.01f) << "she stays where she stood";
    EXPECT_EQ(routine().nextTask.get(), &task);
    // After the task's stay she moves on to her next slot instead of waiting for good.
    EXPECT_TRUE(RunUntil([&] { return routine().nextTask.get() != &task; }, 1));
    EXPECT_EQ(tasks().taskNumber, 3);
    (void)box;
}

INSTANTIATE_TEST_SUITE_P(Routine, OffMeshTask,
                         ::testing::Values(OffMeshCase{"HalfAUnitAboveTheKitchenFloor", {3.5f, 0.5f, 4}, true},
                                           OffMeshCase{"FarOutsideAnyFloor", {100, 0, 100}, false}),
                         ByName{});

// --- a task without a template -------------------------------------------------------------

struct MissingCase {
    const char* name;
    int slot;           // the slot of Ep1Level1 given a task without a template
    double retryAfter;  // the stay of the task before it, or 1 s when there is none
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingTemplate : public RoutineWalk, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTemplate, IsLoggedAndSheKeepsHerPoseThenTakesTheNextSlotAfterHerStay) {
    const MissingCase& c = GetParam();
    Build(1, 1);
    PutOffTheWalkToThePlayer();
    ASSERT_EQ(routine().nextTask.get(), nullptr) << "the first pick is still to come";
    PutInSlot(TaskName::GangamDance, c.slot);  // no template under Tasks/ has that name
    platform::Log::Clear();
    if (c.slot > 1) {
        ASSERT_GE(WalkToNextTask().arrival, 0);
    }

    const std::string missing = "Missing template: Tasks/GangamDance";
    ASSERT_TRUE(RunUntil([&] { return platform::Log::Contains(missing); }, 20));
    const double failedAt = Now();
    const Task* kept = routine().nextTask.get();
    const int pose = Pose();
    std::string changed;  // her first other pose while she waited
    ASSERT_TRUE(RunUntil(
        [&] {
            const bool retried = routine().nextTask.get() != kept;
            if (!retried && changed.empty() && Pose() != pose)
                changed =
                    EnumName(static_cast<Enemy_States>(Pose())) + " after " + std::to_string(Now() - failedAt) + " s";
            return retried;
        },
        c.retryAfter + 1));
    EXPECT_NEAR(Now() - failedAt, c.retryAfter, kMargin);
    EXPECT_EQ(changed, "") << "she stays as she was, in " << EnumName(static_cast<Enemy_States>(pose));
    EXPECT_EQ(platform::Log::Count(missing), 1u) << "tried once, then the next slot";
    EXPECT_EQ(tasks().taskNumber, c.slot + 1);
    auto* box = routine().nextTask->GetComponent<platform::BoxCollider>();
    EXPECT_TRUE(RunUntil([box] { return !box->enabled(); }, 40)) << "and she walks it";
}

INSTANTIATE_TEST_SUITE_P(Routine, MissingTemplate,
                         ::testing::Values(MissingCase{"InTheFirstSlot", 1, 1.0},
                                           // after StandAndCheckHerNails1, who stays 7 s
                                           MissingCase{"InTheSecondSlot", 2, 7.0}),
                         ByName{});

// --- the intro cutaway ---------------------------------------------------------------------

// Ep1Level1 shows its intro cutaway from slot 1 (fullScreenStartTaskNum) until slot 2 starts
// (fullScreenEndTaskNum), then counts down 90 s (remainingTimeValueForMovingToPlayer), one less
// per play of level 1, before she walks to the player. The pupil starts outside the main door.
TEST_F(RoutineWalk, TheIntroCutawayHoldsThePupilFromSlotOneToSlotTwoThenTheCountdownToHimStarts) {
    Build(1, 1);
    ASSERT_NE(level(), nullptr);
    // Without the level's step tutorial, which holds her countdown while its steps run.
    GameObject* tutorial = Object("Ep1Level1(Clone)/Tutorial");
    ASSERT_NE(tutorial, nullptr);
    world().Destroy(tutorial);
    ASSERT_EQ(level()->fullScreenStartTaskNum, 1);
    ASSERT_EQ(level()->fullScreenEndTaskNum, 2);
    ASSERT_EQ(level()->remainingTimeValueForMovingToPlayer, 90);
    platform::Camera* view = hub->playerCam->GetComponent<platform::Camera>();
    platform::Joystick* stick = hud->joystickControl.get();
    ASSERT_TRUE(view && stick);
    GameObject& rig = *routine().SecondaryCamera;
    auto rigChild = [&rig](std::size_t i) { return rig.transform().children()[i]->gameObject().activeSelf(); };
    // How far the pupil gets pushing the stick away from the house for half a second.
    auto push = [&] {
        const Vector3 from = hub->player->transform().position();
        stick->SetAxes(0, -1);
        RunFor(0.5);
        stick->Release();
        return Flat(hub->player->transform().position(), from);
    };
    EXPECT_FALSE(routine().isCameraEnlarged);

    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(routine().nextTask); }, 1));
    EXPECT_EQ(tasks().taskNumber, 1);
    EXPECT_TRUE(routine().isCameraEnlarged) << "on as she sets off for slot 1";
    EXPECT_FALSE(rigChild(0));
    EXPECT_TRUE(rigChild(1));
    EXPECT_EQ(view->farClipPlane, 1);
    EXPECT_FALSE(Shown("HUD/HUDItems"));
    EXPECT_FALSE(hub->IsInputAllowed);
    EXPECT_LT(push(), 0.01f) << "the pupil's controls are stopped";
    const int before = routine().remainingTimeToMoveToPlayer;
    RunFor(2);
    EXPECT_EQ(routine().remainingTimeToMoveToPlayer, before) << "no countdown during the cutaway";

    const Task* first = routine().nextTask.get();
    ASSERT_TRUE(RunUntil([&] { return routine().nextTask.get() != first; }, 20));
    const double reduced = Now();
    EXPECT_EQ(tasks().taskNumber, 2);
    EXPECT_FALSE(routine().isCameraEnlarged) << "off as slot 2 starts";
    EXPECT_TRUE(rigChild(0));
    EXPECT_FALSE(rigChild(1));
    EXPECT_EQ(view->farClipPlane, 35);
    EXPECT_TRUE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(hub->IsInputAllowed);
    EXPECT_EQ(routine().remainingTimeToMoveToPlayer, 89) << "90 less one for this first play";
    EXPECT_GT(push(), 1.0f) << "the pupil moves again";
    RunFor(0.5 + kMargin);
    EXPECT_EQ(routine().remainingTimeToMoveToPlayer, 88);

    ASSERT_TRUE(RunUntil([&] { return routine().isMovingToPlayer; }, 100));
    EXPECT_NEAR(Now() - reduced, 89, kMargin) << "she sets off for the pupil when it runs out";
    EXPECT_LT(Flat(agent().destination(), hub->player->transform().position()), 1.0f);
}

}  // namespace

