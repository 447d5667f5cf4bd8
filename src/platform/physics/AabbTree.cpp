/*
 * Keeps the boxes as a binary tree inside one array, nodes_, where links are indexes and freed
 * slots are chained for reuse. InsertLeaf and RemoveLeaf splice a leaf in or out together with one
 * branch, and call Repair where branches above need refitting; Repair climbs to the root and lets
 * Balance rotate on the way. Rebuild drops the branches and has Build group the same leaves again
 * from the top down. Leaves keep their index through all of this. Allocate may grow the array, so
 * no Node reference may be held across it.
 */
#include "platform/physics/AabbTree.h"

#include <limits>

namespace platform {

int AabbTree::Allocate() {
    if (freeList_ >= 0) {
        const int id = freeList_;
        // In a free node `parent` holds the next free index, and -1 ends the chain.
        freeList_ = nodes_[id].parent;
        nodes_[id] = Node{};
        return id;
    }
    nodes_.push_back(Node{});
    return static_cast<int>(nodes_.size()) - 1;
}

void AabbTree::Free(int node) {
    nodes_[node] = Node{};
    nodes_[node].parent = freeList_;
    freeList_ = node;
}

int AabbTree::Insert(const Bounds& bounds, int proxy) {
    const int leaf = Allocate();
    nodes_[leaf].bounds = bounds;
    nodes_[leaf].proxy = proxy;
    InsertLeaf(leaf);
    ++leaves_;
    ++addedSinceBuild_;
    return leaf;
}

// The id goes back to the free list and a later insertion may reuse it, so the caller must drop
// it.
void AabbTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --leaves_;
}

// Takes the leaf out and puts it back in the same slot, so its id and proxy survive and no count
// changes.
void AabbTree::Move(int leaf, const Bounds& bounds) {
    RemoveLeaf(leaf);
    nodes_[leaf].bounds = bounds;
    InsertLeaf(leaf);
}

void AabbTree::InsertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        nodes_[leaf].parent = -1;
        return;
    }
    // A copy, not a reference, because Allocate below can move the nodes.
    const Bounds box = nodes_[leaf].bounds;
    // Walk down toward the sibling whose pairing grows the tree's total box area least: a new
    // parent here costs its combined box; going lower costs what every box on the way grows.
    int index = root_;
    while (!nodes_[index].leaf()) {
        const Node& n = nodes_[index];
        const float combined = n.bounds.Union(box).HalfArea();
        const float here = 2.0f * combined;
        const float inherited = 2.0f * (combined - n.area);
        // A leaf child would need a new parent, so it costs the whole joined area; a branch child
        // costs only its growth. Say n.area is 10 and `combined` is 12: stopping here costs 24 and
        // the inherited part is 4. A leaf child whose joined area is 6 then costs 10, so the walk
        // goes down.
        auto below = [&](int child) {
            const Node& c = nodes_[child];
            const float grown = c.bounds.Union(box).HalfArea();
            return (c.leaf() ? grown : grown - c.area) + inherited;
        };
        const float left = below(n.left), right = below(n.right);
        if (here < left && here < right) break;
        index = left < right ? n.left : n.right;
    }
    const int sibling = index;
    const int oldParent = nodes_[sibling].parent;
    const int parent = Allocate();
    Node& p = nodes_[parent];
    p.parent = oldParent;
    p.bounds = box.Union(nodes_[sibling].bounds);
    p.area = p.bounds.HalfArea();
    // The leaf has height 0, so the sibling is at least as tall and alone sets the height.
    p.height = nodes_[sibling].height + 1;
    p.left = sibling;
    p.right = leaf;
    nodes_[sibling].parent = parent;
    nodes_[leaf].parent = parent;
    if (oldParent < 0) root_ = parent;
    else if (nodes_[oldParent].left == sibling) nodes_[oldParent].left = parent;
    else nodes_[oldParent].right = parent;
    Repair(parent);
}

// The parent branch would be left with one child, so the sibling takes its place and the parent is
// freed. The leaf's own slot is not freed; Move reuses it.
void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = nodes_[leaf].parent;
    const int grand = nodes_[parent].parent;
    const int sibling = nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
    nodes_[sibling].parent = grand;
    if (grand < 0) {
        root_ = sibling;
    } else {
        if (nodes_[grand].left == parent) nodes_[grand].left = sibling;
        else nodes_[grand].right = sibling;
    }
    Free(parent);
    nodes_[leaf].parent = -1;
    if (grand >= 0) Repair(grand);
}

void AabbTree::Repair(int node) {
    while (node >= 0) {
        // After a rotation this is the risen child, so the refit and the climb go on from the
        // subtree's new top.
        node = Balance(node);
        Node& n = nodes_[node];
        n.height = 1 + std::max(nodes_[n.left].height, nodes_[n.right].height);
        n.bounds = nodes_[n.left].bounds.Union(nodes_[n.right].bounds);
        n.area = n.bounds.HalfArea();
        node = n.parent;
    }
}

// Returns the index of the node now on top of the subtree. Repair calls it before refreshing a's
// own height, so the lean is taken from the children, which are already up to date.
int AabbTree::Balance(int a) {
    Node& na = nodes_[a];
    if (na.leaf() || na.height < 2) return a;
    const int b = na.left, c = na.right;
    const int lean = nodes_[c].height - nodes_[b].height;
    if (lean >= -1 && lean <= 1) return a;

    // The taller child takes a's place; a keeps the shorter side and the taller child's
    // shorter grandchild, the taller grandchild stays with the risen child.
    const int up = lean > 1 ? c : b;
    const int stay = lean > 1 ? b : c;
    Node& nu = nodes_[up];
    const int g1 = nu.left, g2 = nu.right;
    const bool firstTaller = nodes_[g1].height > nodes_[g2].height;
    const int keep = firstTaller ? g1 : g2;  // stays under `up`
    const int give = firstTaller ? g2 : g1;  // moves under `a`

    nu.parent = na.parent;
    if (nu.parent < 0) root_ = up;
    else if (nodes_[nu.parent].left == a) nodes_[nu.parent].left = up;
    else nodes_[nu.parent].right = up;
    nu.left = a;
    nu.right = keep;
    na.parent = up;
    if (lean > 1) na.right = give;
    else na.left = give;
    nodes_[give].parent = a;

    // a is now below `up`, so its box and height must be computed first.
    na.bounds = nodes_[stay].bounds.Union(nodes_[give].bounds);
    na.area = na.bounds.HalfArea();
    na.height = 1 + std::max(nodes_[stay].height, nodes_[give].height);
    nu.bounds = na.bounds.Union(nodes_[keep].bounds);
    nu.area = nu.bounds.HalfArea();
    nu.height = 1 + std::max(na.height, nodes_[keep].height);
    return up;
}

void AabbTree::RebuildIfGrown() {
    constexpr int kSmallest = 32;  // below this a walk costs little whatever the shape
    // With 32 leaves, 8 additions trigger a rebuild (8 * 4 = 32) and 7 do not. Removals do not
    // lower the count of additions.
    if (leaves_ >= kSmallest && addedSinceBuild_ * 4 >= leaves_) Rebuild();
}

void AabbTree::Rebuild() {
    addedSinceBuild_ = 0;
    std::vector<int> leaves;
    leaves.reserve(static_cast<std::size_t>(leaves_));
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const Node& n = nodes_[i];
        // A free node also has no children and looks like a leaf; its proxy of -1 tells it apart.
        // Proxies in use must therefore not be negative.
        if (n.leaf() && n.proxy >= 0) leaves.push_back(i);
    }
    // Leaves must be gathered before this, and freeing comes before Build so that it can reuse the
    // slots: n leaves need n - 1 branches, as many as the old tree had.
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
        if (!nodes_[i].leaf()) Free(i);
    root_ = leaves.empty() ? -1 : Build(leaves.data(), static_cast<int>(leaves.size()));
    if (root_ >= 0) nodes_[root_].parent = -1;
}

// Reorders `leaves` in place and returns the subtree's top node. `count` must be at least 1.
int AabbTree::Build(int* leaves, int count) {
    if (count == 1) return leaves[0];
    Bounds centres{nodes_[leaves[0]].bounds.center(), nodes_[leaves[0]].bounds.center()};
    for (int i = 1; i < count; ++i) {
        const Vector3 c = nodes_[leaves[i]].bounds.center();
        centres = centres.Union(Bounds{c, c});
    }
    const Vector3 spread = centres.size();
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Bins along the widest spread of centres; the split that costs least by box area wins.
    constexpr int kBins = 12;
    Bounds binBounds[kBins];
    int binCount[kBins] = {};
    const float lo = centres.min[axis], width = spread[axis];
    auto binOf = [&](int leaf) {
        if (width <= 0) return 0;
        const float t = (nodes_[leaf].bounds.center()[axis] - lo) / width;
        // Bounds that overflowed to infinity give NaN here; they share the first bin.
        if (!(t > 0)) return 0;
        // With lo 0 and width 10, a centre at 5 gives t = 0.5 and bin 6. A centre at the far end
        // gives 12, which the outer min brings back to 11.
        return std::min(kBins - 1, static_cast<int>(std::min(t, 1.0f) * kBins));
    };
    for (int i = 0; i < count; ++i) {
        const int b = binOf(leaves[i]);
        binBounds[b] = binCount[b] ? binBounds[b].Union(nodes_[leaves[i]].bounds) : nodes_[leaves[i]].bounds;
        ++binCount[b];
    }
    int bestSplit = -1;
    float bestCost = std::numeric_limits<float>::infinity();
    for (int split = 1; split < kBins; ++split) {
        Bounds left, right;
        int nl = 0, nr = 0;
        for (int b = 0; b < kBins; ++b) {
            if (!binCount[b]) continue;
            Bounds& side = b < split ? left : right;
            int& n = b < split ? nl : nr;
            side = n ? side.Union(binBounds[b]) : binBounds[b];
            n += binCount[b];
        }
        // A split with an empty side is skipped, so the chosen one always leaves both halves
        // smaller and the recursion ends.
        if (!nl || !nr) continue;
        const float cost = left.HalfArea() * static_cast<float>(nl) + right.HalfArea() * static_cast<float>(nr);
        if (cost < bestCost) {
            bestCost = cost;
            bestSplit = split;
        }
    }
    int mid;
    // Also reached when no split has a finite cost, since neither infinity nor NaN is less than
    // the starting cost.
    if (bestSplit < 0) {
        mid = count / 2;  // all centres in one bin: halve the list
    } else {
        mid = static_cast<int>(std::partition(leaves, leaves + count, [&](int l) { return binOf(l) < bestSplit; }) - leaves);
    }
    const int left = Build(leaves, mid);
    const int right = Build(leaves + mid, count - mid);
    // Allocated after both halves are built, since their own allocations could move the nodes and
    // invalidate `p`.
    const int parent = Allocate();
    Node& p = nodes_[parent];
    p.left = left;
    p.right = right;
    p.bounds = nodes_[left].bounds.Union(nodes_[right].bounds);
    p.area = p.bounds.HalfArea();
    p.height = 1 + std::max(nodes_[left].height, nodes_[right].height);
    nodes_[left].parent = parent;
    nodes_[right].parent = parent;
    return parent;
}

}  // namespace platform
