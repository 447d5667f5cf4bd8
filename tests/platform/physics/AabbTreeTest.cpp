/*
 * Checks the bounding-box tree against answers worked out without it. The first test drives a tree
 * through random inserts, moves, removals and a rebuild while two arrays mirror its contents, then
 * compares region and ray queries with a scan of those arrays. The others build small trees with
 * known geometry to pin down how a callback shortens a ray, which rays touch a closed box, and the
 * order of visits. Throughout, Insert takes a box and a proxy number and returns a leaf handle;
 * queries report proxies, while Move and Remove want the handle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "platform/physics/AabbTree.h"

using namespace platform;

namespace {

// Random boxes moved, added and removed, with a rebuild halfway; every query must find exactly
// what a scan finds.
TEST(AabbTree, QueriesAndRaysFindWhatAFullScanFindsThroughInsertsMovesAndRemovals) {
    // The fixed seed repeats the same run on a given toolchain, so the query number printed by a
    // failed assertion can be replayed.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 100), size(0.1f, 4);
    // Heights are squeezed to 0 to 20 while x and z reach 100, and sides are at least 0.1, so max
    // stays above min on each axis.
    auto randomBox = [&] {
        const Vector3 p(u(rng), u(rng) * 0.2f, u(rng));
        return Bounds{p, p + Vector3(size(rng), size(rng), size(rng))};
    };
    AabbTree tree;
    std::vector<Bounds> boxes;  // by proxy
    std::vector<int> leaves;    // by proxy, -1 when removed
    for (int i = 0; i < 600; ++i) {
        boxes.push_back(randomBox());
        leaves.push_back(tree.Insert(boxes.back(), i));
    }
    for (int round = 0; round < 2000; ++round) {
        // The handles in leaves are not refreshed here, nor after a Move, so the later rounds also
        // require that handles survive both.
        if (round == 1000) tree.Rebuild();
        const int p = static_cast<int>(rng() % boxes.size());
        // An empty slot is refilled whenever it is drawn, and a live one is emptied one time in
        // four, so the tree stays well filled.
        if (leaves[p] < 0) {
            boxes[p] = randomBox();
            leaves[p] = tree.Insert(boxes[p], p);
        } else if (rng() % 4 == 0) {
            tree.Remove(leaves[p]);
            leaves[p] = -1;
        } else {
            boxes[p] = randomBox();
            tree.Move(leaves[p], boxes[p]);
        }
    }
    const int live = static_cast<int>(std::count_if(leaves.begin(), leaves.end(), [](int l) { return l >= 0; }));
    EXPECT_EQ(tree.size(), live);
    // The height must stay logarithmic. With 480 live boxes log2 is 8.9, cut to 8, and the limit
    // is 18, where a degenerate chain would be hundreds deep.
    EXPECT_LE(tree.height(), 2 * static_cast<int>(std::log2(live)) + 2);

    for (int q = 0; q < 200; ++q) {
        const Bounds region = randomBox();
        std::set<int> found, expected;
        tree.Query(region, [&](int p) { found.insert(p); });
        for (int p = 0; p < static_cast<int>(boxes.size()); ++p)
            if (leaves[p] >= 0 && boxes[p].Intersects(region)) expected.insert(p);
        ASSERT_EQ(found, expected) << q;
    }

    for (int q = 0; q < 200; ++q) {
        const Vector3 origin(u(rng), u(rng) * 0.2f, u(rng));
        // Each fifth ray is exactly horizontal, which exercises the case of a direction with a
        // zero component.
        Vector3 dir(u(rng) - 50, q % 5 == 0 ? 0 : u(rng) - 50, u(rng) - 50);
        dir = glm::normalize(dir);
        const float reach = 40;
        std::set<int> found, expected;
        // The callback leaves the reach alone, so the ray keeps its full length and must report
        // each box along it.
        tree.Raycast(origin, dir, reach, [&](int p, float&) { found.insert(p); });
        for (int p = 0; p < static_cast<int>(boxes.size()); ++p) {
            if (leaves[p] < 0) continue;
            // Slabs by brute force.
            float enter = 0, exit = reach;
            bool miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                // Parallel to this pair of planes, the division below would give infinity or NaN;
                // the ray misses unless its origin lies between them, planes included.
                if (std::fabs(dir[a]) < 1e-12f) {
                    miss = origin[a] < boxes[p].min[a] || origin[a] > boxes[p].max[a];
                    continue;
                }
                float t1 = (boxes[p].min[a] - origin[a]) / dir[a], t2 = (boxes[p].max[a] - origin[a]) / dir[a];
                // A negative direction meets the max plane first: from 20 towards a box from 10 to
                // 12, t1 is 10 and t2 is 8, so they are swapped.
                if (t1 > t2) std::swap(t1, t2);
                enter = std::max(enter, t1);
                exit = std::min(exit, t2);
                // The ray is inside the box where all three intervals overlap. Starting from 0 and
                // reach rules out boxes behind the origin or too far off, and equality still
                // counts as a hit.
                miss = enter > exit;
            }
            if (!miss) expected.insert(p);
        }
        ASSERT_EQ(found, expected) << q;
    }
}

TEST(AabbTree, ARayThatShortensItsReachSkipsWhatLiesBeyond) {
    AabbTree tree;
    for (int i = 0; i < 100; ++i) {
        const Vector3 p(0, 0, static_cast<float>(i) * 2.0f);
        tree.Insert(Bounds{p - Vector3(0.5f), p + Vector3(0.5f)}, i);
    }
    std::vector<int> visited;
    tree.Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), 1000, [&](int p, float& reach) {
        visited.push_back(p);
        // Box p begins at z = 2p - 0.5 and the ray starts at -5, so the distance is 4.5 + 2p.
        // After box 0 the reach is 4.5, short of box 1 at 6.5.
        reach = std::min(reach, 4.5f + static_cast<float>(p) * 2.0f);  // a hit at the box's near face
    });
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.front(), 0);
    // The limit leaves room for a couple of extra visits but not for a walk through all 100 boxes.
    EXPECT_LE(visited.size(), 3u);
}

// Rays on the planes of a box's faces, along its axes, of no length, from inside it, at the
// edge of their reach and from values that overflowed. The box is closed: touching a face or an edge counts. Each ray is cast
// at the box alone and with a second box beside it, so that a branch shares the box's planes.
TEST(AabbTree, RaysAlongFacesAxesAndLimitsMeetTheClosedBox) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Each axis has its own range, so an axis mix-up would show in the results.
    const Bounds box{Vector3(1, 2, 3), Vector3(2, 3, 4)};
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float reach;
        bool hits;
    };
    // The near x face is 1 away from an origin at x = 0, which is why a reach of 0.99 misses and 1
    // hits. The diagonal from (0, 1, 2) meets all three near planes at once, at the corner (1, 2,
    // 3). From (1, 4, 4) the falling diagonal touches the edge at x = 2, y = 3; started 0.01
    // higher, it is still at y = 3.01 there and misses.
    const Case cases[] = {
        {"along x into the near face", {0, 2.5f, 3.5f}, {1, 0, 0}, 10, true},
        {"along x beside the box", {0, 3.5f, 3.5f}, {1, 0, 0}, 10, false},
        {"along x in the plane of the bottom face", {0, 2, 3.5f}, {1, 0, 0}, 10, true},
        {"along x in the plane of the top face", {0, 3, 3.5f}, {1, 0, 0}, 10, true},
        {"in the top face's plane with a negative zero", {0, 3, 3.5f}, {1, -0.0f, 0}, 10, true},
        {"in the top face's plane, a denormal across it", {0, 3, 3.5f}, {1, 1e-40f, 0}, 10, true},
        {"along an edge of the box", {0, 3, 4}, {1, 0, 0}, 10, true},
        {"along z in the plane of the far x face", {1.5f, 2.5f, 0}, {-0.0f, 0, 1}, 10, true},
        {"backwards into the far face", {5, 2.5f, 3.5f}, {-1, 0, 0}, 10, true},
        {"pointing away", {5, 2.5f, 3.5f}, {1, 0, 0}, 10, false},
        {"in the top face's plane pointing away", {5, 3, 3.5f}, {1, 0, 0}, 10, false},
        {"from inside", {1.5f, 2.5f, 3.5f}, {0, 0, 1}, 10, true},
        {"from inside along a face", {1.5f, 3, 3.5f}, {1, 0, 0}, 10, true},
        {"of no length from inside", {1.5f, 2.5f, 3.5f}, {0, 0, 0}, 10, true},
        {"of no length on a face", {1.5f, 3, 3.5f}, {0, 0, 0}, 10, true},
        {"of no length outside", {0, 2.5f, 3.5f}, {0, 0, 0}, 10, false},
        {"reach ending just short", {0, 2.5f, 3.5f}, {1, 0, 0}, 0.99f, false},
        {"reach ending on the face", {0, 2.5f, 3.5f}, {1, 0, 0}, 1, true},
        {"infinite reach", {0, 2.5f, 3.5f}, {1, 0, 0}, inf, true},
        {"infinite reach beside the box", {0, 3.5f, 3.5f}, {1, 0, 0}, inf, false},
        {"no reach from outside", {0, 2.5f, 3.5f}, {1, 0, 0}, 0, false},
        {"no reach from inside", {1.5f, 2.5f, 3.5f}, {1, 0, 0}, 0, true},
        {"negative reach from inside", {1.5f, 2.5f, 3.5f}, {1, 0, 0}, -1, false},
        {"diagonal onto the corner", {0, 1, 2}, glm::normalize(Vector3(1, 1, 1)), 10, true},
        {"from an origin that overflowed", {nan, 2.5f, 3.5f}, {1, 0, 0}, 10, false},
        {"from an infinitely far origin", {-inf, 2.5f, 3.5f}, {1, 0, 0}, inf, false},
        {"along a direction that overflowed", {0, 2.5f, 3.5f}, {nan, 0, 0}, 10, false},
        {"touching only the far corner", {1, 4, 4}, glm::normalize(Vector3(1, -1, 0)), 10, true},
        {"passing just beside the far corner", {1, 4.01f, 4}, glm::normalize(Vector3(1, -1, 0)), 10, false},
    };
    for (const bool beside : {false, true}) {
        AabbTree tree;
        tree.Insert(box, 7);
        if (beside) tree.Insert(Bounds{Vector3(-9, 2, 3), Vector3(-8, 3, 4)}, 8);
        for (const Case& c : cases) {
            std::vector<int> met;
            tree.Raycast(c.origin, c.direction, c.reach, [&](int p, float&) {
                // The second box is there to give the tree a branch; whether it is met itself does
                // not matter.
                if (p == 7) met.push_back(p);
            });
            EXPECT_EQ(!met.empty(), c.hits) << c.what << (beside ? ", with a box beside" : "");
        }
    }
}

// The ray enters the nearer of two boxes first, and a box it runs beside is never visited.
TEST(AabbTree, ARayVisitsTheBoxesItEntersNearestFirst) {
    AabbTree tree;
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(i) * 3;
        tree.Insert(Bounds{Vector3(x, 0, 0), Vector3(x + 1, 1, 1)}, i);
        tree.Insert(Bounds{Vector3(x, 2, 0), Vector3(x + 1, 3, 1)}, 100 + i);  // a row above the ray
    }
    std::vector<int> visited;
    // The ray runs at y = 1, exactly along the top of the lower row and one unit under the upper
    // one. It travels towards -x, so the expected order is the reverse of the insertion order.
    tree.Raycast(Vector3(30, 1, 0.5f), Vector3(-1, 0, 0), std::numeric_limits<float>::infinity(),
                 [&](int p, float&) { visited.push_back(p); });
    EXPECT_EQ(visited, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
}

}  // namespace
