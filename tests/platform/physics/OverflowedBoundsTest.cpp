#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "platform/physics/AabbTree.h"

using namespace platform;

namespace {

// Bounds that overflowed (a collider scaled past a float's range) are infinite or NaN; a
// build over them must still split the rest and find them.
TEST(AabbTree, ABuildOverBoundsThatOverflowedStillFindsEveryBox) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    AabbTree tree;
    std::vector<Bounds> boxes;
    for (int i = 0; i < 40; ++i) boxes.push_back(Bounds{Vector3(float(i) * 3, 0, 0), Vector3(float(i) * 3 + 1, 1, 1)});
    boxes.push_back(Bounds{Vector3(-inf), Vector3(inf)});
    boxes.push_back(Bounds{Vector3(1, nan, 1), Vector3(2, nan, 2)});
    boxes.push_back(Bounds{Vector3(inf, 0, 0), Vector3(inf, 1, 1)});
    for (std::size_t i = 0; i < boxes.size(); ++i) tree.Insert(boxes[i], static_cast<int>(i));
    tree.Rebuild();
    for (int i = 0; i < 40; ++i) {
        std::set<int> found;
        tree.Query(boxes[static_cast<std::size_t>(i)], [&](int p) { found.insert(p); });
        EXPECT_TRUE(found.count(i)) << i;
        EXPECT_TRUE(found.count(40)) << "the endless box touches everything";
    }
}

}  // namespace
