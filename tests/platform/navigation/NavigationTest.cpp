/*
 * Bakes a navigation mesh from box colliders, walks agents over it in stepped frames, and checks
 * where they end up, which gaps they cross and what they report. The usual course is Build for the
 * rooms, Agent to place a walker, SetDestination, and then WalkTo or plain frames before its
 * transform is read. A gap is shut by enabling its obstacle and opened by disabling it, and agents
 * are expected to plan again by themselves when that changes. The parameterized suites at the end
 * of the rooms' tests reuse the same fixture for agents that meet and for doors an agent opens
 * herself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

using platform::GameObject;
using platform::NavMeshAgent;
using platform::NavMeshObstacle;
using platform::NavMeshSystem;
using platform::Vector3;

namespace {

/// Two rooms, south and north of a wall along z = 0, on a 20 x 20 floor. The wall has a door
/// gap 1.4 wide at x = 0 and, when asked, a second one at x = 6; each gap has an obstacle that
/// starts switched off.
class NavigationTest : public ::testing::Test {
protected:
    testing_support::TestWorld w;
    NavMeshObstacle* door = nullptr;
    // Stays null unless Build is asked for the second gap, so a test may use it only after
    // Build(true).
    NavMeshObstacle* sideDoor = nullptr;

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* o = w->CreateGameObject(name);
        o->transform().SetPosition(position);
        // The position is the box's centre: the floor at y = -0.05 with a height of 0.1 has its
        // top at exactly 0.
        o->AddComponent<platform::BoxCollider>()->SetSize(size);
        return o;
    }

    NavMeshObstacle* Doorway(const std::string& name, float x) {
        GameObject* o = w->CreateGameObject(name);
        o->transform().SetPosition({x, 0, 0});
        auto* obstacle = o->AddComponent<NavMeshObstacle>();
        // Half the height of 2.2, so the obstacle stands on the floor. It fills the gap's width of
        // 1.4, and its depth of 0.6 reaches 0.2 beyond the wall on either side.
        obstacle->center = {0, 1.1f, 0};
        obstacle->size = {1.4f, 2.2f, 0.6f};
        obstacle->SetEnabled(false);
        return obstacle;
    }

    /// Wall pieces between the gaps, each gap 1.4 wide.
    void Build(bool secondGap = false) {
        Box("Floor", {0, -0.05f, 0}, {20, 0.1f, 20});
        std::vector<float> gaps{0};
        if (secondGap) gaps.push_back(6);
        // Holds the west end of the next wall piece. With one gap the pieces run from -10 to -0.7
        // and from 0.7 to 10, each 9.3 long; the second gap splits the east piece into 0.7 to 5.3
        // and 6.7 to 10. This works only while the gaps are listed from west to east.
        float from = -10;
        for (float g : gaps) {
            const float to = g - 0.7f;
            Box("Wall", {(from + to) / 2, 1.5f, 0}, {to - from, 3, 0.2f});
            from = g + 0.7f;
        }
        Box("Wall", {(from + 10) / 2, 1.5f, 0}, {10 - from, 3, 0.2f});
        door = Doorway("Door", 0);
        if (secondGap) sideDoor = Doorway("SideDoor", 6);
    }

    NavMeshSystem& nav() { return w->GetOrAddSystem<NavMeshSystem>(); }

    NavMeshAgent* Agent(const Vector3& at) {
        GameObject* o = w->CreateGameObject("Walker");
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        // 0.05 units a frame at 60 frames a second. The time limits and frame counts in the tests
        // rest on this speed.
        agent->speed = 3;
        return agent;
    }

    /// The mesh floats up to one cell height over the floor: distances are read across it.
    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    /// Where a line from a to b crosses z = 0, if it does.
    static bool CrossingX(const Vector3& a, const Vector3& b, float& x) {
        // A point exactly on z = 0 counts as north, so a walk that lands on the line and goes on
        // is one crossing and not two. Differing sides also mean that b.z - a.z below cannot be
        // zero.
        if ((a.z < 0) == (b.z < 0)) return false;
        // From (-1, -1) to (1, 3) in x and z, the line is a quarter of the way along at z = 0: x =
        // -1 + 2 * 1 / 4 = -0.5.
        x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
        return true;
    }

    /// Steps until the agent is within `near` of `goal` or the time runs out, checking that it
    /// only ever crosses the wall through a gap; returns the seconds taken.
    float WalkTo(NavMeshAgent& agent, const Vector3& goal, float near, float maxSeconds,
                 const std::vector<float>& openGaps) {
        Vector3 last = agent.transform().position();
        float t = 0;
        // Running out of time is no failure here, so callers check the arrival themselves. Tests
        // with a shut door count on that: they let the whole time pass and look where the agent
        // waits.
        while (t < maxSeconds && Flat(agent.transform().position(), goal) > near) {
            w.Frame();
            t += 1.0f / 60;
            const Vector3 now = agent.transform().position();
            float x = 0;
            if (CrossingX(last, now, x)) {
                bool throughGap = false;
                // 0.7 is half a gap's width. With an empty list no crossing can pass, which is how
                // tests say that the wall must not be crossed at all.
                for (float g : openGaps) throughGap |= std::fabs(x - g) < 0.7f;
                EXPECT_TRUE(throughGap) << "crossed the wall at x = " << x;
            }
            last = now;
        }
        return t;
    }
};

TEST_F(NavigationTest, PathBetweenRoomsGoesThroughTheDoorNeverTheWall) {
    Build();
    std::vector<Vector3> corners;
    ASSERT_TRUE(nav().CalculatePath({-6, 0, -5}, {-6, 0, 5}, corners));
    // A start, an end and at least one bend at the door. Two corners alone would be a straight
    // line through the wall at x = -6.
    ASSERT_GE(corners.size(), 3u);
    int crossings = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        float x = 0;
        if (!CrossingX(corners[i - 1], corners[i], x)) continue;
        ++crossings;
        EXPECT_LT(std::fabs(x), 0.7f);
    }
    EXPECT_EQ(crossings, 1);
    EXPECT_NEAR(corners.back().z, 5, 0.05f);
}

TEST_F(NavigationTest, AgentWalksThroughTheOpenDoorAndReportsItsRemainingDistance) {
    Build();
    NavMeshAgent* agent = Agent({-6, 0, -5});
    w.Frame();
    EXPECT_TRUE(std::isinf(agent->remainingDistance())) << "no path yet";
    ASSERT_TRUE(agent->SetDestination({-6, 0, 5}));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(std::isinf(agent->remainingDistance())) << "known from the next frame";
    w.Frame();
    // Around the wall's end at the door: longer than the straight 10.
    EXPECT_GT(agent->remainingDistance(), 12.0f);
    // By the middle of the door the way is two legs of hypot(6, 5), about 7.8 each, so some 15.6
    // in all, well between the bounds.
    EXPECT_LT(agent->remainingDistance(), 20.0f);
    WalkTo(*agent, {-6, 0, 5}, 0.1f, 20, {0});
    EXPECT_LT(Flat(agent->transform().position(), {-6, 0, 5}), 0.1f);
    EXPECT_LT(agent->remainingDistance(), 0.1f);
}

TEST_F(NavigationTest, AgentTurnsToFaceWhereItGoes) {
    Build();
    NavMeshAgent* agent = Agent({-6, 0, -5});
    agent->angularSpeed = 720;
    ASSERT_TRUE(agent->SetDestination({-2, 0, -5}));
    // Half a second is ample for the quarter turn at 720 degrees a second, and too short for the
    // walk of 4 units, so she is still under way when her facing is read.
    w.Frame(30);
    const Vector3 forward = agent->transform().forward();
    EXPECT_GT(forward.x, 0.95f) << "faces +x";
}

TEST_F(NavigationTest, ClosedDoorOnTheOnlyWayStopsTheAgentBeforeIt) {
    Build();
    door->SetEnabled(true);
    NavMeshAgent* agent = Agent({-6, 0, -5});
    ASSERT_TRUE(agent->SetDestination({-2, 0, 5}));
    WalkTo(*agent, {-2, 0, 5}, 0.1f, 10, {});
    const Vector3 at = agent->transform().position();
    EXPECT_LT(at.z, -0.2f) << "waits on her side";
    EXPECT_GT(at.z, -1.0f) << "at the door, not at the wall nearest the goal";
    // The goal at x = -2 lies behind solid wall. Stopping at the point nearest to it would leave
    // her near x = -2, so being close to 0 shows that she chose the door.
    EXPECT_LT(std::fabs(at.x), 0.8f);
    EXPECT_TRUE(agent->pathPartial());
    EXPECT_NEAR(agent->destination().z, 5, 0.05f) << "the destination stays what was asked";

    // Opening the door sends her on at once.
    door->SetEnabled(false);
    // No new SetDestination is made: she has to plan again from the destination she kept.
    WalkTo(*agent, {-2, 0, 5}, 0.1f, 15, {0});
    EXPECT_GT(agent->transform().position().z, 4.8f);
    EXPECT_FALSE(agent->pathPartial());
}

// A scene loaded again keeps its mesh (the same geometry, no bake), but not the last scene's
// closings: its door, authored open, was left shut, and is open again in the new one.
TEST_F(NavigationTest, ASceneLoadedAgainHasItsDoorOpenThoughTheSceneBeforeLeftItShut) {
    // The same rooms as Build makes with one gap, written as scene data: two wall pieces of 9.3
    // centred at -5.35 and 5.35. The door's obstacle is authored disabled, which means open.
    w.content->AddScene("Rooms", R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.05, 0]}, "components": [{"type": "BoxCollider", "size": [20, 0.1, 20]}]},
        {"name": "WestWall", "transform": {"position": [-5.35, 1.5, 0]}, "components": [{"type": "BoxCollider", "size": [9.3, 3, 0.2]}]},
        {"name": "EastWall", "transform": {"position": [5.35, 1.5, 0]}, "components": [{"type": "BoxCollider", "size": [9.3, 3, 0.2]}]},
        {"name": "Door", "components": [{"type": "NavMeshObstacle", "center": [0, 1.1, 0], "size": [1.4, 2.2, 0.6], "enabled": false}]}
    ]})");
    const auto walkThrough = [&] {
        NavMeshAgent* agent = Agent({-2, 0, -5});
        EXPECT_TRUE(agent->SetDestination({-2, 0, 5}));
        WalkTo(*agent, {-2, 0, 5}, 0.1f, 15, {0});
        return agent;
    };
    ASSERT_TRUE(w->LoadSceneNow("Rooms"));
    EXPECT_GT(walkThrough()->transform().position().z, 4.8f);
    GameObject* door = w->Find("Door");
    ASSERT_TRUE(door);
    door->GetComponent<NavMeshObstacle>()->SetEnabled(true);
    // The frame lets the closing take effect before the scene is replaced, so there is something
    // that could be carried over.
    w.Frame();
    const int bakes = nav().bakeCount();

    ASSERT_TRUE(w->LoadSceneNow("Rooms"));
    NavMeshAgent* agent = walkThrough();
    // Compared after the walk, so that a bake set off by planning or walking in the new scene
    // would be counted too.
    EXPECT_EQ(nav().bakeCount(), bakes) << "the mesh is kept";
    EXPECT_GT(agent->transform().position().z, 4.8f) << "held before a door that stands open";
    EXPECT_FALSE(agent->pathPartial());
}

TEST_F(NavigationTest, ClosedDoorSendsTheAgentRoundThroughAnother) {
    Build(true);
    std::vector<Vector3> corners;
    // Starts out true, so the check below shows that CalculatePath writes false for a complete
    // path.
    bool partial = true;
    door->SetEnabled(true);
    ASSERT_TRUE(nav().CalculatePath({1, 0, -5}, {1, 0, 5}, corners, &partial));
    EXPECT_FALSE(partial);
    NavMeshAgent* agent = Agent({1, 0, -5});
    ASSERT_TRUE(agent->SetDestination({1, 0, 5}));
    // Only the side gap is listed, so slipping through the shut door at x = 0 would fail as well.
    WalkTo(*agent, {1, 0, 5}, 0.1f, 20, {6});
    EXPECT_GT(agent->transform().position().z, 4.8f);
}

TEST_F(NavigationTest, WithEveryWayShutTheAgentWaitsBeforeADoorThatMayOpenRatherThanOneThatStaysShut) {
    Build(true);
    door->SetEnabled(true);
    sideDoor->SetEnabled(true);
    // An enabled obstacle whose opensForAgents answers false is a door that stays shut. The side
    // door has no such function set at first and so counts as one that may open.
    door->opensForAgents = [] { return false; };
    NavMeshAgent* agent = Agent({1, 0, -5});
    ASSERT_TRUE(agent->SetDestination({1, 0, 5}));
    WalkTo(*agent, {1, 0, 5}, 0.1f, 10, {});
    Vector3 at = agent->transform().position();
    EXPECT_LT(std::fabs(at.x - 6), 0.8f) << "before the side door, though the nearer door is the shorter way";
    EXPECT_GT(at.z, -1.0f);
    EXPECT_TRUE(agent->pathPartial());

    // When no way could open, she waits before the nearer shut door after all.
    sideDoor->opensForAgents = [] { return false; };
    // Warp drops the path and puts her back at the start, so the second walk is planned afresh
    // with neither door able to open.
    ASSERT_TRUE(agent->Warp({1, 0, -5}));
    ASSERT_TRUE(agent->SetDestination({1, 0, 5}));
    WalkTo(*agent, {1, 0, 5}, 0.1f, 10, {});
    at = agent->transform().position();
    EXPECT_LT(std::fabs(at.x), 0.8f);
    EXPECT_GT(at.z, -1.0f);
}

TEST_F(NavigationTest, DestinationsSnapWithinOneUnitOrAreRefused) {
    Build();
    NavMeshAgent* agent = Agent({-6, 0, -5});
    w.Frame();
    // Half a unit above the floor: snapped down onto it.
    ASSERT_TRUE(agent->SetDestination({-6, 0.5f, -3}));
    EXPECT_NEAR(agent->destination().y, 0, 0.15f);
    EXPECT_NEAR(agent->destination().z, -3, 0.01f);

    const Vector3 before = agent->transform().position();
    platform::Log::Clear();
    // 20 units past the floor's edge, far out of snapping range. The refusal also has to drop the
    // path to z = -3 accepted above, or she would walk on during the next 30 frames.
    EXPECT_FALSE(agent->SetDestination({-6, 0, 30}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    w.Frame(30);
    EXPECT_LT(Flat(agent->transform().position(), before), 0.05f) << "refused: she stands";

    platform::NavMeshHit hit;
    // 0.2 past the floor's edge at z = 10, which leaves room for a mesh that ends somewhat inside
    // the floor. The point at 12 is 2 units from the floor and out of range in any case.
    EXPECT_TRUE(nav().SamplePosition({0, 0, 10.2f}, hit, 1));
    EXPECT_LE(hit.distance, 1.0f);
    EXPECT_FALSE(nav().SamplePosition({0, 0, 12}, hit, 1));
}

TEST_F(NavigationTest, SpeedZeroAndStoppingHoldTheAgent) {
    Build();
    NavMeshAgent* agent = Agent({-6, 0, -5});
    agent->speed = 0;
    ASSERT_TRUE(agent->SetDestination({-2, 0, -5}));
    w.Frame(30);
    EXPECT_NEAR(agent->transform().position().x, -6, 0.01f);

    // The destination accepted at speed 0 stays in force to the end of the test; only the speed
    // and the stop flag change. Once released she needs some 80 frames for the 4 units, and gets
    // 120.
    agent->speed = 3;
    agent->SetIsStopped(true);
    w.Frame(30);
    EXPECT_NEAR(agent->transform().position().x, -6, 0.05f);
    agent->SetIsStopped(false);
    w.Frame(120);
    EXPECT_NEAR(agent->transform().position().x, -2, 0.1f);
}

TEST_F(NavigationTest, StoppingDistanceEndsTheWalkShort) {
    Build();
    NavMeshAgent* agent = Agent({-6, 0, -5});
    agent->stoppingDistance = 1.5f;
    ASSERT_TRUE(agent->SetDestination({-1, 0, -5}));
    // Walking 3.5 units at speed 3 takes about 70 frames, so she has long come to rest. The lower
    // bound below shows that she did not drift on to the goal, and reaching the stopping distance
    // must not clear the path.
    w.Frame(240);
    const float left = Flat(agent->transform().position(), {-1, 0, -5});
    EXPECT_LE(left, 1.6f);
    EXPECT_GT(left, 0.8f);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavigationTest, WarpAndOutsideMovesPlaceTheAgentAnew) {
    Build();
    NavMeshAgent* agent = Agent({-6, 0, -5});
    ASSERT_TRUE(agent->SetDestination({-6, 0, -8}));
    // Goes from the south room to the north room without a walk. The old destination must go with
    // it, or she would set off again in the 30 frames that follow.
    ASSERT_TRUE(agent->Warp({5, 0, 5}));
    EXPECT_FALSE(agent->hasPath());
    w.Frame(30);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 5}), 0.05f);
    EXPECT_FALSE(agent->Warp({5, 0, 40}));

    // Placing the object from outside keeps its way.
    ASSERT_TRUE(agent->SetDestination({5, 0, 8}));
    // Two units to the side of her goal. She must head for it from the new place without being
    // asked again, which takes about 40 of the 90 frames.
    agent->transform().SetPosition({3, 0, 8});
    w.Frame(90);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 8}), 0.1f);
}

TEST_F(NavigationTest, NewWalkableGeometryIsBakedIn) {
    Build();
    NavMeshAgent* agent = Agent({-6, 0, -5});
    w.Frame();
    const int bakes = nav().bakeCount();
    platform::NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition({30, 0, 0}, hit, 1));
    Box("Annex", {30, -0.05f, 0}, {6, 0.1f, 6});
    // No frame runs between adding the annex and this query, so the query itself has to notice the
    // new geometry and bake. The count below allows exactly one bake for it.
    EXPECT_TRUE(nav().SamplePosition({30, 0, 0}, hit, 1));
    EXPECT_EQ(nav().bakeCount(), bakes + 1);
    EXPECT_TRUE(agent->isOnNavMesh()) << "the agent is placed on the new mesh";
    w.Frame(10);
    EXPECT_EQ(nav().bakeCount(), bakes + 1) << "no change, no bake";
}

TEST_F(NavigationTest, ALoneAgentKeepsToItsPathAndArrives) {
    Build();
    std::vector<Vector3> corners;
    // Planned from the same start to the same goal as the walk below, so that its corners can
    // serve as the line she is measured against.
    ASSERT_TRUE(nav().CalculatePath({-6, 0, -5}, {-6, 0, 5}, corners));
    NavMeshAgent* agent = Agent({-6, 0, -5});
    ASSERT_TRUE(agent->SetDestination({-6, 0, 5}));
    // Its distance from the path's polyline: with nothing near to steer round it keeps to its
    // corridor, cutting the corners a little as it turns.
    auto offPath = [&](const Vector3& p) {
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const Vector3 a = corners[i - 1], b = corners[i];
            const float dx = b.x - a.x, dz = b.z - a.z;
            const float len2 = dx * dx + dz * dz;
            // How far along the segment the point nearest to p lies, 0 at a and 1 at b; the clamp
            // keeps it on the segment. For a = (0, 0), b = (4, 0) and p = (1, 2), t is 4 / 16 =
            // 0.25, the nearest point is (1, 0) and the distance 2. A segment of no length takes t
            // = 0 instead of dividing by zero.
            float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0;
            t = std::clamp(t, 0.0f, 1.0f);
            best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz)));
        }
        return best;
    };
    float worst = 0;
    // 600 frames are 10 seconds, or 30 units at her speed, for a way of about 15.
    for (int frame = 0; frame < 600 && Flat(agent->transform().position(), {-6, 0, 5}) > 0.1f; ++frame) {
        w.Frame();
        worst = std::max(worst, offPath(agent->transform().position()));
    }
    EXPECT_LT(Flat(agent->transform().position(), {-6, 0, 5}), 0.1f);
    EXPECT_LT(worst, 0.4f) << "strayed from its path";
}

/// Two agents whose ways meet, out of each other's reach when they set off: the first walks
/// `from` to `to`, the second `otherFrom` to `otherTo`, or stands there when they are the same
/// point. Pushing alone, they would stall nose to nose or shove the one standing aside.
struct Meeting {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    Vector3 from, to, otherFrom, otherTo;
};

class AgentsMeet : public NavigationTest, public ::testing::WithParamInterface<Meeting> {};

TEST_P(AgentsMeet, StepRoundEachOtherAndArrive) {
    const Meeting& c = GetParam();
    Build();
    NavMeshAgent* first = Agent(c.from);
    NavMeshAgent* second = Agent(c.otherFrom);
    // The same start and goal mark an agent that only stands. It is given no destination, and it
    // is judged by how far it was moved instead of by its arrival.
    const bool stands = Flat(c.otherFrom, c.otherTo) < 0.01f;
    ASSERT_TRUE(first->SetDestination(c.to));
    if (!stands) {
        ASSERT_TRUE(second->SetDestination(c.otherTo));
    }
    w.Frame();
    // Read after one frame, so that a small shift when the agent is first placed on the mesh is
    // not taken for a push.
    const Vector3 standsAt = second->transform().position();
    float closest = std::numeric_limits<float>::max();
    // 15 seconds, or 45 units at speed 3, for ways of 14: enough to slow down and step aside, but
    // not for a stall.
    for (int frame = 0; frame < 900; ++frame) {
        w.Frame();
        closest = std::min(closest, Flat(first->transform().position(), second->transform().position()));
        if (Flat(first->transform().position(), c.to) < 0.2f &&
            (stands || Flat(second->transform().position(), c.otherTo) < 0.2f))
            break;
    }
    EXPECT_LT(Flat(first->transform().position(), c.to), 0.2f) << "the first never got there";
    if (stands) EXPECT_LT(Flat(second->transform().position(), standsAt), 0.05f) << "pushed aside";
    else EXPECT_LT(Flat(second->transform().position(), c.otherTo), 0.2f) << "the second never got there";
    // Taken over all frames of the loop, since an overlap in passing would no longer show at the
    // end. The distance is between the agents' centres.
    EXPECT_GT(closest, 0.55f) << "they ran into each other";
}

// HeadOn swaps two agents along the same line, so their straight ways coincide. In the other case
// the second agent stands exactly halfway on the first one's way.
INSTANTIATE_TEST_SUITE_P(Navigation, AgentsMeet,
                         ::testing::Values(Meeting{"HeadOn", {-7, 0, -5}, {7, 0, -5}, {7, 0, -5}, {-7, 0, -5}},
                                           Meeting{"OneStandingInTheWay", {-7, 0, -5}, {7, 0, -5}, {0, 0, -5},
                                                   {0, 0, -5}}),
                         [](const ::testing::TestParamInfo<Meeting>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AgentOffTheMeshWaitsAndDisabledAgentsDoNotMove) {
    Build();
    NavMeshAgent* lost = Agent({40, 0, 40});
    w.Frame();
    EXPECT_FALSE(lost->isOnNavMesh());
    // The goal itself lies on the floor; it is refused because the agent has no place on the mesh
    // to start from.
    EXPECT_FALSE(lost->SetDestination({0, 0, -5}));

    NavMeshAgent* agent = Agent({-6, 0, -5});
    ASSERT_TRUE(agent->SetDestination({-2, 0, -5}));
    // Disabled after the destination was accepted and before a frame has run. Left enabled, she
    // would be well on her way to x = -2 after the 60 frames.
    agent->SetEnabled(false);
    w.Frame(60);
    EXPECT_NEAR(agent->transform().position().x, -6, 0.01f);
}

TEST_F(NavigationTest, AFullCrowdRefusesOnceAndTakesTheAgentWhenAnotherLeaves) {
    Build();
    // The first two agents fill the crowd, which leaves the third outside until one of them goes.
    nav().SetCrowdCapacity(2);
    NavMeshAgent* first = Agent({-6, 0, -5});
    Agent({-4, 0, -5});
    NavMeshAgent* third = Agent({-2, 0, -5});
    w.Frame(120);
    EXPECT_FALSE(third->isOnNavMesh());
    EXPECT_EQ(platform::Log::Count("is full"), 1u) << "one warning, not one a frame";
    EXPECT_FALSE(third->SetDestination({-2, 0, -8})) << "asking again while nobody left changes nothing";
    // Frees a place. The third agent must be taken in during the next frame by itself, with no
    // call made on it.
    w->Destroy(&first->gameObject());
    w.Frame();
    EXPECT_TRUE(third->isOnNavMesh());
    EXPECT_TRUE(third->SetDestination({-2, 0, -8}));
}

TEST_F(NavigationTest, TheSceneSizesTheCrowd) {
    struct Case {
        // Raw JSON put in front of "objects", so an entry has to bring its own trailing comma.
        const char* settings;
        int capacity;
        bool error;
    };
    // A count of zero, a string, a bare number in place of the object and an unknown key each log
    // an error and fall back to 16. The unknown key spoils even the valid count of 2 beside it.
    const Case cases[] = {
        {R"("navigation": {"agents": 3},)", 3, false},
        {"", 16, false},
        {R"("navigation": {"agents": 0},)", 16, true},
        {R"("navigation": {"agents": "many"},)", 16, true},
        {R"("navigation": 4,)", 16, true},
        {R"("navigation": {"agents": 2, "more": 1},)", 16, true},
    };
    // The scenes below hold nothing but a bare object, so the test adds the system itself before
    // the first one loads.
    nav();
    // All cases load into one world, so a capacity left over from the scene before would show:
    // after the 3 it has to read 16 again. The log is cleared each time so that an earlier error
    // does not count for a later case.
    for (const Case& c : cases) {
        platform::Log::Clear();
        w.content->AddScene("Crowd", std::string("{") + c.settings + R"( "objects": [{"name": "Floor"}]})");
        ASSERT_TRUE(w->LoadSceneNow("Crowd"));
        EXPECT_EQ(nav().crowdCapacity(), c.capacity) << c.settings;
        EXPECT_EQ(platform::Log::Contains("\"navigation\" wants"), c.error) << c.settings;
    }
}

}  // namespace

namespace {

// A door she opens herself as she comes up to it is part of her way, weighed as the walk its
// opening costs her at her speed (3): the way by the open side door is about 4 units longer.
struct SelfOpeningCase {
    float secondsToOpen;
    bool throughTheDoor;
};

class SelfOpeningDoor : public NavigationTest, public ::testing::WithParamInterface<SelfOpeningCase> {};

TEST_P(SelfOpeningDoor, IsHerWayUnlessTheWayRoundIsShorterThanItsOpening) {
    const SelfOpeningCase c = GetParam();
    Build(true);
    door->SetEnabled(true);
    // At speed 3, half a second is worth 1.5 units, less than the detour, so she goes to the door;
    // 4 seconds are worth 12 units, and the side door wins.
    door->timeToOpen = [s = c.secondsToOpen] { return s; };
    NavMeshAgent* agent = Agent({1, 0, -5});
    ASSERT_TRUE(agent->SetDestination({1, 0, 5}));
    if (c.throughTheDoor) {
        // Nothing in this test opens the door, so waiting before it is the expected end. The walk
        // uses up its 10 seconds, and the path stays partial.
        WalkTo(*agent, {1, 0, 5}, 0.1f, 10, {});
        const Vector3 at = agent->transform().position();
        EXPECT_LT(std::fabs(at.x), 0.8f) << "she walks up to the shut door to open it";
        EXPECT_GT(at.z, -1.0f);
        EXPECT_TRUE(agent->pathPartial());
    } else {
        // With only the gap at 6 listed, a crossing at the shut door would fail even if she then
        // arrived.
        WalkTo(*agent, {1, 0, 5}, 0.1f, 20, {6});
        EXPECT_GT(agent->transform().position().z, 4.8f) << "round by the open side door";
    }
}

INSTANTIATE_TEST_SUITE_P(Navigation, SelfOpeningDoor,
                         ::testing::Values(SelfOpeningCase{0.5f, true}, SelfOpeningCase{4.0f, false}));

}  // namespace
