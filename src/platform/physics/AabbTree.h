#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

#include "platform/physics/Geometry.h"

namespace platform {

namespace aabb_detail {

/// A ray made ready for slab tests against many boxes. An axis the ray runs parallel to gets
/// an infinite inverse: its slab then spans all distances or none, except where the origin
/// lies on one of its planes, where 0 * inf gives NaN. The minima and maxima below return
/// their second operand when the first is NaN, so such an axis constrains nothing, and a ray
/// in a face's plane touches the box (boxes are closed).
struct SlabRay {
#if defined(__SSE__) || defined(_M_X64)
    __m128 origin, inverse;  // the fourth lane's inverse is NaN: it never constrains
    SlabRay(const Vector3& o, const Vector3& d)
        : origin(_mm_setr_ps(o.x, o.y, o.z, 0.0f)),
          inverse(_mm_setr_ps(1.0f / d.x, 1.0f / d.y, 1.0f / d.z, std::numeric_limits<float>::quiet_NaN())) {}
#else
    Vector3 origin, inverse;
    SlabRay(const Vector3& o, const Vector3& d) : origin(o), inverse(1.0f / d.x, 1.0f / d.y, 1.0f / d.z) {}
#endif

    /// Where the ray enters the box within [0, limit], or NaN when it misses it: NaN fails
    /// every comparison. An infinite limit is held to the largest float, so a box the ray
    /// runs beside is not met "at infinity". The three axes at once, without a branch.
    float Entry(const Bounds& b, float limit) const {
        constexpr float kFar = std::numeric_limits<float>::max();
#if defined(__SSE__) || defined(_M_X64)
        static_assert(sizeof(Bounds) == 6 * sizeof(float), "Bounds holds its six floats in order");
        const float* f = &b.min.x;
        const __m128 lo = _mm_loadu_ps(f);                 // min x y z, max x
        const __m128 upper = _mm_loadu_ps(f + 2);          // min z, max x y z
        const __m128 hi = _mm_shuffle_ps(upper, upper, _MM_SHUFFLE(3, 3, 2, 1));  // max x y z z
        const __m128 t1 = _mm_mul_ps(_mm_sub_ps(lo, origin), inverse);
        const __m128 t2 = _mm_mul_ps(_mm_sub_ps(hi, origin), inverse);
        const __m128 zero = _mm_setzero_ps();
        const __m128 far = _mm_min_ss(_mm_set_ss(limit), _mm_set_ss(kFar));
        const __m128 farAll = _mm_shuffle_ps(far, far, 0);
        // Per axis: where the ray is inside the slab from and until.
        const __m128 from = _mm_min_ps(_mm_max_ps(t1, zero), _mm_max_ps(t2, zero));
        const __m128 until = _mm_max_ps(_mm_min_ps(t1, farAll), _mm_min_ps(t2, farAll));
        __m128 enter = _mm_max_ps(from, _mm_movehl_ps(from, from));
        enter = _mm_max_ss(enter, _mm_shuffle_ps(enter, enter, 1));
        __m128 exit = _mm_min_ps(until, _mm_movehl_ps(until, until));
        exit = _mm_min_ss(exit, _mm_shuffle_ps(exit, exit, 1));
        const __m128 met = _mm_cmple_ss(enter, exit);
        const __m128 nan = _mm_set_ss(std::numeric_limits<float>::quiet_NaN());
        return _mm_cvtss_f32(_mm_or_ps(_mm_and_ps(met, enter), _mm_andnot_ps(met, nan)));
#else
        auto lesser = [](float a, float c) { return a < c ? a : c; };
        auto greater = [](float a, float c) { return a > c ? a : c; };
        const float far = lesser(limit, kFar);
        float enter = 0, exit = far;
        for (int i = 0; i < 3; ++i) {
            const float t1 = (b.min[i] - origin[i]) * inverse[i], t2 = (b.max[i] - origin[i]) * inverse[i];
            enter = greater(enter, lesser(greater(t1, 0.0f), greater(t2, 0.0f)));
            exit = lesser(exit, greater(lesser(t1, far), lesser(t2, far)));
        }
        return enter <= exit ? enter : std::numeric_limits<float>::quiet_NaN();
#endif
    }
};

}  // namespace aabb_detail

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
    /// ones mostly first. `visit` may shorten `reach` (a nearest-hit search) to prune the rest;
    /// it must not change the tree. Boxes count as closed: a ray along a face touches the box.
    template <typename Visit>
    void Raycast(const Vector3& origin, const Vector3& direction, float reach, Visit&& visit) const;

private:
    struct Node {
        Bounds bounds;
        int parent = -1;
        int left = -1, right = -1;  // both -1 on a leaf
        int height = 0;             // 0 on a leaf
        int proxy = -1;
        float area = 0;             // a branch's bounds.HalfArea(), kept for insertions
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
    // A ray from or along an overflowed value meets nothing (its slabs would all be NaN, which
    // the slab test reads as touching).
    // Zero times a value that is not finite is NaN, so the sum is 0 only when all six are finite.
    const Vector3 zeros = origin * 0.0f + direction * 0.0f;
    if (!(zeros.x + zeros.y + zeros.z == 0.0f)) return;
    const aabb_detail::SlabRay ray(origin, direction);
    const Node* nodes = nodes_.data();
    const float rootEntry = ray.Entry(nodes[root_].bounds, reach);
    if (!(rootEntry <= reach)) return;
    Pending pending;
    pending.push(root_, rootEntry);
    while (!pending.empty()) {
        const auto [id, at] = pending.pop();
        // The reach may have shrunk since the node was pushed.
        if (at > reach) continue;
        const Node& n = nodes[id];
        if (n.leaf()) {
            visit(n.proxy, reach);
            continue;
        }
        const float l = ray.Entry(nodes[n.left].bounds, reach), r = ray.Entry(nodes[n.right].bounds, reach);
        // The farther child is pushed first, so the nearer one is visited first (the left one
        // on a tie). A miss is NaN and fails every test.
        if (l <= reach && r <= reach) {
            if (l <= r) {
                pending.push(n.right, r);
                pending.push(n.left, l);
            } else {
                pending.push(n.left, l);
                pending.push(n.right, r);
            }
        } else if (l <= reach) {
            pending.push(n.left, l);
        } else if (r <= reach) {
            pending.push(n.right, r);
        }
    }
}

}  // namespace platform
