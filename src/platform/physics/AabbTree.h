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

    /// Nodes still to visit; on the call stack unless a query goes unusually deep.
    class Pending {
    public:
        void push(int node) {
            if (count_ < kInline) inline_[count_] = node;
            else spill_.push_back(node);
            ++count_;
        }
        int pop() {
            --count_;
            if (count_ < kInline) return inline_[count_];
            const int node = spill_.back();
            spill_.pop_back();
            return node;
        }
        bool empty() const { return count_ == 0; }

    private:
        static constexpr int kInline = 64;
        int inline_[kInline];
        int count_ = 0;
        std::vector<int> spill_;
    };

    std::vector<Node> nodes_;
    int root_ = -1;
    int freeList_ = -1;  // linked through Node::parent
    int leaves_ = 0;
};

// --- template implementations --------------------------------------------------------

template <typename Visit>
void AabbTree::Query(const Bounds& bounds, Visit&& visit) const {
    if (root_ < 0) return;
    Pending pending;
    pending.push(root_);
    while (!pending.empty()) {
        const Node& n = nodes_[pending.pop()];
        if (!n.bounds.Intersects(bounds)) continue;
        if (n.leaf()) {
            visit(n.proxy);
        } else {
            pending.push(n.right);
            pending.push(n.left);
        }
    }
}

template <typename Visit>
void AabbTree::Raycast(const Vector3& origin, const Vector3& direction, float reach, Visit&& visit) const {
    if (root_ < 0) return;
    // Axis-parallel rays get a huge finite inverse, so slabs they lie in span all distances.
    Vector3 inv;
    for (int i = 0; i < 3; ++i)
        inv[i] = std::fabs(direction[i]) > 1e-12f ? 1.0f / direction[i] : (direction[i] < 0 ? -1e30f : 1e30f);
    auto entry = [&](const Bounds& b) {
        const Vector3 t1 = (b.min - origin) * inv, t2 = (b.max - origin) * inv;
        const Vector3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
        const float enter = std::max({lo.x, lo.y, lo.z, 0.0f});
        const float exit = std::min({hi.x, hi.y, hi.z, reach});
        return enter <= exit ? enter : -1.0f;
    };
    if (entry(nodes_[root_].bounds) < 0) return;
    Pending pending;
    pending.push(root_);
    while (!pending.empty()) {
        const Node& n = nodes_[pending.pop()];
        if (n.leaf()) {
            // The box may have been passed before `reach` shrank.
            if (entry(n.bounds) >= 0) visit(n.proxy, reach);
            continue;
        }
        const float l = entry(nodes_[n.left].bounds), r = entry(nodes_[n.right].bounds);
        // Push the farther child first so the nearer one is visited first.
        if (l >= 0 && r >= 0) {
            pending.push(l <= r ? n.right : n.left);
            pending.push(l <= r ? n.left : n.right);
        } else if (l >= 0) {
            pending.push(n.left);
        } else if (r >= 0) {
            pending.push(n.right);
        }
    }
}

}  // namespace platform
