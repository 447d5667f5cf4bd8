#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/Geometry.h"

namespace platform {

/// The broad phase: a balanced tree of boxes around collider proxies. Queries visit only the
/// branches whose boxes they touch; a leaf whose box holds its proxy's new bounds is left alone.
class AabbTree {
public:
    /// Adds a leaf for `proxy` with box `bounds`; returns the leaf's id.
    int Insert(const Bounds& bounds, int proxy);
    void Remove(int leaf);
    /// Builds the branches anew from the leaves, splitting by area; leaf ids stay as they were.
    void Rebuild();
    /// Rebuilds when a quarter or more of the leaves were added one by one since the last build:
    /// a tree grown leaf by leaf answers queries more slowly than one built at once.
    void RebuildIfGrown();
    /// Gives the leaf a new box.
    void Move(int leaf, const Bounds& bounds);
    const Bounds& BoundsOf(int leaf) const { return nodes_[leaf].bounds; }
    /// Leaf count.
    int size() const { return leaves_; }
    /// Levels from the root to the deepest leaf; 0 for an empty tree.
    int height() const { return root_ < 0 ? 0 : nodes_[root_].height + 1; }

    /// Calls `visit(proxy)` for every leaf whose box touches `bounds`.
    template <typename Visit>
    void Query(const Bounds& bounds, Visit&& visit) const;

    /// Calls `visit(proxy, reach)` for the leaves whose boxes the ray meets within `reach`, nearer
    /// ones mostly first. `visit` may shorten `reach` (a nearest-hit search) to prune the rest.
    template <typename Visit>
    void Raycast(const Vector3& origin, const Vector3& direction, float reach, Visit&& visit) const;

private:
    struct Node {
        Bounds bounds;
        int parent = -1;
        int left = -1, right = -1;  // both -1 on a leaf
        int height = 0;             // 0 on a leaf
        int proxy = -1;
        bool leaf() const { return left < 0; }
    };

    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    /// Refits boxes and heights from `node` to the root, rotating where a side grew too deep.
    void Repair(int node);
    int Balance(int node);
    int Build(int* leaves, int count);

    /// Nodes still to visit, with the distance at which a ray enters them; on the call stack
    /// unless a walk goes unusually deep.
    class Pending {
    public:
        struct Item {
            int node;
            float entry;
        };
        void push(int node, float entry = 0) {
            if (count_ < kInline) inline_[count_] = {node, entry};
            else spill_.push_back({node, entry});
            ++count_;
        }
        Item pop() {
            --count_;
            if (count_ < kInline) return inline_[count_];
            const Item item = spill_.back();
            spill_.pop_back();
            return item;
        }
        bool empty() const { return count_ == 0; }

    private:
        static constexpr int kInline = 64;
        Item inline_[kInline];
        int count_ = 0;
        std::vector<Item> spill_;
    };

    std::vector<Node> nodes_;
    int root_ = -1;
    int freeList_ = -1;  // linked through Node::parent
    int leaves_ = 0;
    int addedSinceBuild_ = 0;
};

// --- template implementations --------------------------------------------------------

template <typename Visit>
void AabbTree::Query(const Bounds& bounds, Visit&& visit) const {
    if (root_ < 0 || !nodes_[root_].bounds.Intersects(bounds)) return;
    Pending pending;
    pending.push(root_);
    while (!pending.empty()) {
        const Node& n = nodes_[pending.pop().node];
        if (n.leaf()) {
            visit(n.proxy);
            continue;
        }
        if (nodes_[n.right].bounds.Intersects(bounds)) pending.push(n.right);
        if (nodes_[n.left].bounds.Intersects(bounds)) pending.push(n.left);
    }
}

template <typename Visit>
void AabbTree::Raycast(const Vector3& origin, const Vector3& direction, float reach, Visit&& visit) const {
    if (root_ < 0) return;
    // Axis-parallel rays get a huge finite inverse, so slabs they lie in span all distances.
    Vector3 inv;
    for (int i = 0; i < 3; ++i)
        inv[i] = std::fabs(direction[i]) > 1e-12f ? 1.0f / direction[i] : (direction[i] < 0 ? -1e30f : 1e30f);
    // Where the ray enters the box, or -1 when it misses it within `reach`.
    auto entry = [&](const Bounds& b) {
        const float x1 = (b.min.x - origin.x) * inv.x, x2 = (b.max.x - origin.x) * inv.x;
        const float y1 = (b.min.y - origin.y) * inv.y, y2 = (b.max.y - origin.y) * inv.y;
        const float z1 = (b.min.z - origin.z) * inv.z, z2 = (b.max.z - origin.z) * inv.z;
        const float enter = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
        const float exit = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), reach));
        return enter <= exit ? enter : -1.0f;
    };
    const float rootEntry = entry(nodes_[root_].bounds);
    if (rootEntry < 0) return;
    Pending pending;
    pending.push(root_, rootEntry);
    while (!pending.empty()) {
        const auto [id, at] = pending.pop();
        // The reach may have shrunk since the node was pushed.
        if (at > reach) continue;
        const Node& n = nodes_[id];
        if (n.leaf()) {
            visit(n.proxy, reach);
            continue;
        }
        const float l = entry(nodes_[n.left].bounds), r = entry(nodes_[n.right].bounds);
        // Push the farther child first so the nearer one is visited first.
        if (l >= 0 && r >= 0) {
            if (l <= r) {
                pending.push(n.right, r);
                pending.push(n.left, l);
            } else {
                pending.push(n.left, l);
                pending.push(n.right, r);
            }
        } else if (l >= 0) {
            pending.push(n.left, l);
        } else if (r >= 0) {
            pending.push(n.right, r);
        }
    }
}

}  // namespace platform
