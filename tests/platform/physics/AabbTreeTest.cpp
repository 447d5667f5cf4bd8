#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "platform/physics/AabbTree.h"

using namespace platform;

namespace {

// Random boxes moved, added and removed, with a rebuild halfway; every query must find exactly
// what a scan finds.
TEST(AabbTree, QueriesAndRaysFindWhatAFullScanFindsThroughInsertsMovesAndRemovals) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 100), size(0.1f, 4);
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
        if (round == 1000) tree.Rebuild();
        const int p = static_cast<int>(rng() % boxes.size());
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
        Vector3 dir(u(rng) - 50, q % 5 == 0 ? 0 : u(rng) - 50, u(rng) - 50);
        dir = glm::normalize(dir);
        const float reach = 40;
        std::set<int> found, expected;
        tree.Raycast(origin, dir, reach, [&](int p, float&) { found.insert(p); });
        for (int p = 0; p < static_cast<int>(boxes.size()); ++p) {
            if (leaves[p] < 0) continue;
            // Slabs by brute force.
            float enter = 0, exit = reach;
            bool miss = false;
            for (int a = 0; a < 3 && !miss; ++a) {
                if (std::fabs(dir[a]) < 1e-12f) {
                    miss = origin[a] < boxes[p].min[a] || origin[a] > boxes[p].max[a];
                    continue;
                }
                float t1 = (boxes[p].min[a] - origin[a]) / dir[a], t2 = (boxes[p].max[a] - origin[a]) / dir[a];
                if (t1 > t2) std::swap(t1, t2);
                enter = std::max(enter, t1);
                exit = std::min(exit, t2);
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
        reach = std::min(reach, 4.5f + static_cast<float>(p) * 2.0f);  // a hit at the box's near face
    });
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.front(), 0);
    EXPECT_LE(visited.size(), 3u);
}

}  // namespace
