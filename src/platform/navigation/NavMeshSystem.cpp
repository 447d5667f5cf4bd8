#include "platform/navigation/NavMeshSystem.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <unordered_set>

#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// The crowd's size when the scene names none ("navigation": {"agents": N} in its file).
constexpr int kDefaultCrowd = 16;
constexpr int kMostCrowd = 1024;
constexpr float kMaxAgentRadius = 1.0f;
// The crowd places an agent whose floor is shut under it on open floor this far across at
// most (its placement box reaches twice the largest radius each way).
constexpr float kShutSlack = 2.9f * kMaxAgentRadius;
// Neighbours are looked for a little beyond the crowd's range, so rounding never misses one.
constexpr float kRangeSlack = 1e-3f;
// A lone agent held back over a frame (it got less than half its velocity's way: along a wall it
// grazes, its corridor or a collider stops it) samples its velocity this many frames, which
// steers it off the wall.
constexpr int kSampleWhenHeld = 30;
constexpr int kMaxPathPolys = 256;
// Destinations, warps and placements look this far for the mesh.
constexpr float kSampleReach = 1.0f;
// The cost factor of crossing a closed obstacle that stays shut, against 1 for open floor.
constexpr float kStaysShutCost = 10000.0f;

/// Bakes of the same geometry and settings are shared: a scene reloaded in a test or a replay
/// finds its mesh here. A few recent ones are kept.
struct BakeCache {
    struct Entry {
        std::uint64_t key;
        std::shared_ptr<const navbake::Mesh> data;
    };
    std::list<Entry> entries;
    std::shared_ptr<const navbake::Mesh> Find(std::uint64_t key) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->key == key) {
                entries.splice(entries.begin(), entries, it);
                return it->data;
            }
        return nullptr;
    }
    void Put(std::uint64_t key, std::shared_ptr<const navbake::Mesh> data) {
        entries.push_front({key, std::move(data)});
        if (entries.size() > 8) entries.pop_back();
    }
};
BakeCache& Cache() {
    static BakeCache cache;
    return cache;
}

/// FNV-1a over the bytes of the bake's input.
struct Fingerprint {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void AddAll(const std::vector<T>& v) {
        Add(v.data(), v.size() * sizeof(T));
    }
};

float RandomUnit() { return Random::value(); }

float* F(Vector3& v) { return &v.x; }
const float* F(const Vector3& v) { return &v.x; }
}  // namespace

struct NavMeshSystem::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;  // the crowd's too: walkable polygons outside closed obstacles
    dtQueryFilter throughDoors;  // closed obstacles included: where a way would lead once open
    navbake::Grid grid;  // of the mesh in use
    std::vector<std::uint64_t> tileKeys;  // what each tile of it was baked from, row by row
    std::vector<dtTileRef> tileRefs;
    std::uint64_t key = 0;

    std::vector<NavMeshAgent*> agents;  // registered, in order
    std::vector<NavMeshAgent*> byIndex;  // by crowd slot
    std::vector<unsigned char> crowded;  // by crowd slot: another agent is within its query range
    struct Standing {
        float x, z, range, slack;
        int slot;
    };
    std::vector<Standing> standing;  // FindCrowded's, kept between frames
    std::uint64_t leaves = 0;  // agents that left the crowd: a refused agent tries again after one
    std::vector<Ref<NavMeshObstacle>> baked;  // obstacle i is area i + 1
    bool dirty = true;
    bool crowdStale = false;
    std::uint64_t revision = std::numeric_limits<std::uint64_t>::max();
    PhysicsWorld* physics = nullptr;

    Impl() {
        filter.setIncludeFlags(navbake::kWalkFlag);
        filter.setExcludeFlags(navbake::kBlockedFlag);
        throughDoors.setIncludeFlags(navbake::kWalkFlag);
        throughDoors.setExcludeFlags(0);
    }

    bool Blocked(dtPolyRef ref) const {
        unsigned short flags = 0;
        return dtStatusSucceed(mesh->getPolyFlags(ref, &flags)) && (flags & navbake::kBlockedFlag);
    }

    /// The obstacle of a polygon's area, or null for open floor.
    const NavMeshObstacle* ObstacleOf(dtPolyRef ref) const {
        unsigned char area = 0;
        if (dtStatusFailed(mesh->getPolyArea(ref, &area)) || area == 0) return nullptr;
        const std::size_t index = area - 1u;
        return index < baked.size() ? baked[index].get() : nullptr;
    }

    /// True for a polygon of a closed obstacle that does not open for agents.
    bool StaysShut(dtPolyRef ref) const {
        if (!Blocked(ref)) return false;
        const NavMeshObstacle* o = ObstacleOf(ref);
        return o && o->opensForAgents && !o->opensForAgents();
    }

    static bool OpensAsSheComes(const NavMeshObstacle& o) {
        return o.timeToOpen && !(o.opensForAgents && !o.opensForAgents());
    }

    /// The length of the way on from `from` (on `polys[0]`) along `polys` to `goal`, through the
    /// closed obstacles that open as the agent comes and up to the first that stays shut.
    float WayOnThroughDoors(const dtPolyRef* polys, int count, const Vector3& from, const Vector3& goal) const {
        int walked = count;
        for (int k = 1; k < count; ++k)
            if (StaysShut(polys[k])) {
                walked = k;
                break;
            }
        Vector3 end = goal;
        if (walked < count) {
            Vector3 doorCentre{0.0f};
            query->closestPointOnPoly(polys[walked], F(goal), F(doorCentre), nullptr);
            query->closestPointOnPoly(polys[walked - 1], F(doorCentre), F(end), nullptr);
        }
        float straight[kMaxPathPolys * 3];
        int n = 0;
        query->findStraightPath(F(from), F(end), polys, walked, straight, nullptr, nullptr, &n, kMaxPathPolys);
        float length = 0;
        Vector3 at = from;
        for (int i = 0; i < n; ++i) {
            const Vector3 c{straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]};
            length += Distance(at, c);
            at = c;
        }
        return length;
    }

    /// Where an agent walking at `speed` from `start` for `goal` should go while closed obstacles
    /// lie on her way: the point before the first of them (she waits at the door, or opens it
    /// as she comes); otherwise the goal itself, for the crowd to plan. A door she opens herself
    /// is part of her way at the walk its opening costs her; other closed obstacles are crossed
    /// only when no way without them leads there, the ones that may open before those that stay
    /// shut. True when it held the agent short at an obstacle; `beyond` is then the length of the
    /// way on from there through the ones that open for her.
    bool HoldBeforeClosedWay(dtPolyRef startRef, const Vector3& start, dtPolyRef goalRef, const Vector3& goal,
                             float speed, dtPolyRef& holdRef, Vector3& hold, float& beyond) const {
        // The cost factors are per unit walked inside an obstacle's area, so an opening's time
        // is spread over the obstacle's depth.
        dtQueryFilter own = throughDoors, through = throughDoors;
        for (std::size_t i = 0; i < baked.size(); ++i) {
            const NavMeshObstacle* o = baked[i].get();
            if (!o || !o->isActiveAndEnabled()) continue;
            const int area = static_cast<int>(i) + 1;
            const bool staysShut = o->opensForAgents && !o->opensForAgents();
            float cost = staysShut ? kStaysShutCost : 1.0f;
            if (OpensAsSheComes(*o)) {
                const Vector3 size = o->worldBounds().size();
                const float depth = std::max(std::min(size.x, size.z), 0.1f);
                cost += std::max(0.0f, o->timeToOpen()) * std::max(speed, 1.0f) / depth;
            }
            through.setAreaCost(area, cost);
            own.setAreaCost(area, OpensAsSheComes(*o) ? cost : kStaysShutCost);
        }
        dtPolyRef path[kMaxPathPolys];
        int count = 0;
        query->findPath(startRef, goalRef, F(start), F(goal), &own, path, &count, kMaxPathPolys);
        if (count == 0 || path[count - 1] != goalRef) return false;
        bool onlyHers = true;
        for (int i = 1; i < count && onlyHers; ++i)
            if (Blocked(path[i])) onlyHers = ObstacleOf(path[i]) && OpensAsSheComes(*ObstacleOf(path[i]));
        if (!onlyHers) {
            query->findPath(startRef, goalRef, F(start), F(goal), &through, path, &count, kMaxPathPolys);
            if (count == 0 || path[count - 1] != goalRef) return false;
        }
        for (int i = 1; i < count; ++i) {
            if (!Blocked(path[i])) continue;
            // The edge of the last open polygon nearest the closed one.
            Vector3 doorCentre{0.0f};
            query->closestPointOnPoly(path[i], F(goal), F(doorCentre), nullptr);
            holdRef = path[i - 1];
            query->closestPointOnPoly(holdRef, F(doorCentre), F(hold), nullptr);
            beyond = WayOnThroughDoors(path + i - 1, count - (i - 1), hold, goal);
            return true;
        }
        return false;
    }
    ~Impl() { Free(); }

    void Free() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        for (NavMeshAgent*& a : byIndex) {
            if (a) a->crowdIndex_ = -1;
            a = nullptr;
        }
        ++leaves;
    }

    bool Snap(const Vector3& p, float reach, dtPolyRef& ref, Vector3& out) const {
        if (!query) return false;
        const float extents[3] = {reach, reach, reach};
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(F(p), extents, &filter, &ref, F(out))) || !ref) return false;
        return Distance(p, out) <= reach + 1e-4f;
    }

    /// Every baked obstacle's polygons blocked or open as the obstacle stands now. A mesh kept
    /// for a scene loaded again (the same geometry) still holds the closings of the scene
    /// before, and an obstacle authored off never says so, since it is never switched off.
    void ApplyObstacleFlags() {
        for (std::size_t i = 0; i < baked.size(); ++i) {
            const NavMeshObstacle* o = baked[i].get();
            SetObstacleFlags(static_cast<int>(i) + 1, o && o->isActiveAndEnabled());
        }
    }

    void SetObstacleFlags(int area, bool blocked) {
        const dtNavMesh* m = mesh;
        for (int t = 0; t < m->getMaxTiles(); ++t) {
            const dtMeshTile* tile = m->getTile(t);
            if (!tile || !tile->header) continue;
            const dtPolyRef base = m->getPolyRefBase(tile);
            for (int i = 0; i < tile->header->polyCount; ++i)
                if (tile->polys[i].getArea() == area && tile->polys[i].flags != 0)
                    mesh->setPolyFlags(base | static_cast<dtPolyRef>(i),
                                       blocked ? (navbake::kWalkFlag | navbake::kBlockedFlag) : navbake::kWalkFlag);
        }
    }

    /// Tiles keep the small walkable islands a whole bake drops (a table top, a shelf): a
    /// region that reaches a tile's edge may go on in the next tile, so Recast keeps it. Once
    /// the tiles are joined, islands smaller than the bake's least region are switched off
    /// (flags 0: no filter includes them); every other polygon is walkable again.
    void HideIslands(float leastArea) {
        const dtNavMesh* m = mesh;
        std::vector<dtPolyRef> all;
        for (int t = 0; t < m->getMaxTiles(); ++t) {
            const dtMeshTile* tile = m->getTile(t);
            if (!tile || !tile->header) continue;
            const dtPolyRef base = m->getPolyRefBase(tile);
            for (int i = 0; i < tile->header->polyCount; ++i) {
                if (tile->polys[i].getType() != DT_POLYTYPE_GROUND) continue;
                all.push_back(base | static_cast<dtPolyRef>(i));
                mesh->setPolyFlags(all.back(), navbake::kWalkFlag);
            }
        }
        std::unordered_set<dtPolyRef> seen;
        std::vector<dtPolyRef> island, stack;
        for (const dtPolyRef start : all) {
            if (!seen.insert(start).second) continue;
            island.clear();
            stack.assign(1, start);
            float area = 0;
            while (!stack.empty()) {
                const dtPolyRef ref = stack.back();
                stack.pop_back();
                island.push_back(ref);
                const dtMeshTile* tile = nullptr;
                const dtPoly* poly = nullptr;
                m->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
                for (int v = 0; v < poly->vertCount; ++v) {  // shoelace, over x and z
                    const float* a = &tile->verts[poly->verts[v] * 3];
                    const float* b = &tile->verts[poly->verts[(v + 1) % poly->vertCount] * 3];
                    area += a[0] * b[2] - b[0] * a[2];
                }
                for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
                    if (const dtPolyRef next = tile->links[k].ref; next && seen.insert(next).second)
                        stack.push_back(next);
            }
            // Each polygon's own winding gives its sign; their sum is the island's area.
            if (std::fabs(area) * 0.5f >= leastArea) continue;
            for (const dtPolyRef ref : island) mesh->setPolyFlags(ref, 0);
        }
    }

    static float RadiusOf(const NavMeshAgent& a) { return std::min(a.radius, kMaxAgentRadius); }
    /// How far an agent looks for other agents to steer round.
    static float QueryRange(const NavMeshAgent& a) { return RadiusOf(a) * 12.0f; }

    /// Marks in `crowded` the agents that have another within their query range, found as the
    /// crowd finds its neighbours: from where they stand before it moves them, across the
    /// floor, whatever their heights. An agent that had neighbours in the last update counts as
    /// crowded without a look (at worst it samples a frame more); only the others are looked for.
    void FindCrowded(const std::vector<NavMeshAgent*>& all) {
        std::fill(crowded.begin(), crowded.end(), 0);
        if (all.size() < 2) return;
        standing.clear();
        float reach = 0;
        for (const NavMeshAgent* a : all) {
            if (a->crowdIndex_ < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
            if (ag->nneis > 0) crowded[static_cast<std::size_t>(a->crowdIndex_)] = 1;
            // An agent whose floor was shut under it (a door closed on it) is first moved to the
            // nearest open floor, up to the crowd's placement reach away.
            const float slack = query->isValidPolyRef(ag->corridor.getFirstPoly(), &filter) ? 0.0f : kShutSlack;
            standing.push_back({ag->npos[0], ag->npos[2], QueryRange(*a) + kRangeSlack, slack, a->crowdIndex_});
            reach = std::max(reach, QueryRange(*a) + kRangeSlack + 2 * slack);
        }
        if (standing.size() < 2) return;
        std::sort(standing.begin(), standing.end(), [](const Standing& l, const Standing& r) { return l.x < r.x; });
        const auto near = [](const Standing& p, const Standing& q) {
            const float dx = q.x - p.x, dz = q.z - p.z, r = p.range + p.slack + q.slack;
            return dx * dx + dz * dz <= r * r;
        };
        for (std::size_t i = 0; i < standing.size(); ++i) {
            const Standing& p = standing[i];
            unsigned char& mark = crowded[static_cast<std::size_t>(p.slot)];
            for (std::size_t j = i + 1; !mark && j < standing.size() && standing[j].x - p.x <= reach; ++j)
                mark = near(p, standing[j]);
            for (std::size_t j = i; !mark && j-- > 0 && p.x - standing[j].x <= reach;) mark = near(p, standing[j]);
        }
    }

    dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = RadiusOf(a);
        p.height = a.height;
        p.maxAcceleration = a.acceleration;
        p.maxSpeed = std::max(0.0f, a.speed);
        p.collisionQueryRange = QueryRange(a);
        p.pathOptimizationRange = p.radius * 30.0f;
        // Velocity sampling steers round the agents near and the walls about them. An agent
        // with nobody near takes the velocity it wants and its corridor keeps it on the floor:
        // sampling against the walls alone would cost most of its update. Held back alone (it
        // turned into the wall at a door's jamb, or a collider pushes it back along one), it
        // samples for a while, which steers it off the wall.
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if ((a.crowdIndex_ >= 0 && crowded[static_cast<std::size_t>(a.crowdIndex_)]) || a.sampleFor_ > 0)
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = 3;
        p.separationWeight = 2.0f;
        p.queryFilterType = 0;
        return p;
    }
};

NavMeshSystem::NavMeshSystem(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    ReadSceneSettings(world.activeScene());
}

NavMeshSystem::~NavMeshSystem() {
    for (NavMeshAgent* a : impl_->agents) {
        a->system_ = nullptr;
        a->registered_ = false;
        a->crowdIndex_ = -1;
    }
}

void NavMeshSystem::SetSettings(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    impl_->dirty = true;
}

void NavMeshSystem::OnSceneLoaded(const std::string& scene) {
    impl_->dirty = true;
    ReadSceneSettings(scene);
}

void NavMeshSystem::ReadSceneSettings(const std::string& scene) {
    int capacity = kDefaultCrowd;
    std::string problem;
    if (!ReadSceneCrowd(world_.sceneSettings(), capacity, problem)) {
        Log::Error("NavMesh: scene '" + scene + "': " + problem + "; the crowd holds " + std::to_string(kDefaultCrowd));
        capacity = kDefaultCrowd;
    }
    SetCrowdCapacity(capacity);
}

bool NavMeshSystem::ReadSceneCrowd(const Json& settings, int& agents, std::string& problem) {
    agents = kDefaultCrowd;
    if (!settings.is_object() || !settings.contains("navigation")) return true;
    const Json& nav = settings["navigation"];
    const Json* n = nav.is_object() && nav.size() == 1 && nav.contains("agents") ? &nav["agents"] : nullptr;
    if (!n || !n->is_number_integer() || n->get<long long>() < 1 || n->get<long long>() > kMostCrowd) {
        problem = "\"navigation\" wants {\"agents\": 1.." + std::to_string(kMostCrowd) + "}, not " + nav.dump();
        return false;
    }
    agents = n->get<int>();
    return true;
}

void NavMeshSystem::SetCrowdCapacity(int agents) {
    agents = std::clamp(agents, 1, kMostCrowd);
    if (agents == crowdCapacity_) return;
    crowdCapacity_ = agents;
    impl_->crowdStale = true;  // made anew when next needed, on the same mesh
}

bool NavMeshSystem::hasMesh() const { return impl_->mesh != nullptr; }

navbake::Input NavMeshSystem::GatherInput() {
    std::vector<Ref<NavMeshObstacle>> obstacles;
    return GatherInput(obstacles);
}

navbake::Input NavMeshSystem::GatherInput(std::vector<Ref<NavMeshObstacle>>& obstacles) {
    if (!impl_->physics) impl_->physics = &world_.GetOrAddSystem<PhysicsWorld>();
    const Project& project = world_.content().project();
    std::uint32_t layers = 0;
    if (project.navigationLayers.empty()) layers = 1u;
    for (const std::string& name : project.navigationLayers)
        if (const int l = project.LayerIndex(name); l >= 0) layers |= 1u << l;
    navbake::Input input;
    for (Collider* c : impl_->physics->colliders()) {
        auto* box = dynamic_cast<BoxCollider*>(c);
        if (!box || box->isTrigger() || box->attachedRigidbody()) continue;
        if (!(layers & (1u << static_cast<unsigned>(box->layer())))) continue;
        GameObject& object = box->gameObject();
        if (object.GetComponentInParent<NavMeshAgent>() || object.GetComponent<CharacterController>()) continue;
        navbake::AddBox(input, box->worldShape());
    }
    obstacles.clear();
    for (NavMeshObstacle* o : world_.FindObjectsOfType<NavMeshObstacle>(true)) {
        if (static_cast<int>(obstacles.size()) == navbake::kMaxObstacles) {
            Log::Warning("NavMesh: more than 62 obstacles; '" + o->gameObject().name() + "' is left out");
            continue;
        }
        obstacles.emplace_back(o);
        input.obstacles.push_back(o->worldBounds());
    }
    return input;
}

bool NavMeshSystem::EnsureMesh() {
    Impl& s = *impl_;
    if (!s.physics) s.physics = &world_.GetOrAddSystem<PhysicsWorld>();
    PhysicsWorld& physics = *s.physics;
    if (!s.dirty && physics.solidRevision() == s.revision) {
        if (s.mesh && s.crowdStale) BuildCrowd();
        return s.mesh != nullptr;
    }
    s.dirty = false;
    s.revision = physics.solidRevision();

    std::vector<Ref<NavMeshObstacle>> obstacles;
    const navbake::Input input = GatherInput(obstacles);
    Fingerprint print;
    print.AddAll(input.vertices);
    print.AddAll(input.triangles);
    print.AddAll(input.obstacles);
    print.Add(&settings_, sizeof settings_);
    if (s.mesh && print.value == s.key) {
        s.baked = std::move(obstacles);
        s.ApplyObstacleFlags();
        if (s.crowdStale) BuildCrowd();
        return true;
    }

    // The same grid and obstacles: only the tiles whose geometry changed are baked again, in
    // the mesh in use, so agents keep their places and ways.
    navbake::Grid grid;
    std::string error;
    if (s.mesh && navbake::PlanGrid(input, settings_, grid, error, &s.grid) && grid.key == s.grid.key) {
        s.key = print.value;
        s.baked = std::move(obstacles);
        bool changed = false;
        for (int z = 0; z < grid.tilesZ; ++z)
            for (int x = 0; x < grid.tilesX; ++x) {
                const std::size_t i = static_cast<std::size_t>(z * grid.tilesX + x);
                const std::uint64_t tileKey = navbake::TileKey(input, settings_, grid, x, z);
                if (tileKey == s.tileKeys[i]) continue;
                s.tileKeys[i] = tileKey;
                if (s.tileRefs[i]) s.mesh->removeTile(s.tileRefs[i], nullptr, nullptr);
                s.tileRefs[i] = 0;
                AddTile(navbake::BakeTile(input, settings_, grid, x, z), i);
                ++tileRebakes_;
                changed = true;
            }
        if (changed && !s.grid.single) s.HideIslands(LeastIslandArea());
        s.ApplyObstacleFlags();
        if (changed) {
            for (NavMeshAgent* a : s.agents) {
                const bool hadPath = a->hasPath_;
                if (a->crowdIndex_ >= 0) {
                    s.crowd->removeAgent(a->crowdIndex_);
                    s.byIndex[static_cast<std::size_t>(a->crowdIndex_)] = nullptr;
                    a->crowdIndex_ = -1;
                    ++s.leaves;
                }
                if (Place(*a) && hadPath) RequestDestination(*a, a->destination_);
            }
        }
        if (s.crowdStale) BuildCrowd();
        return true;
    }

    std::shared_ptr<const navbake::Mesh> data = Cache().Find(print.value);
    if (!data) {
        data = navbake::Bake(input, settings_, error);
        if (!data) {
            s.Free();
            s.key = print.value;
            Log::Warning("NavMesh: nothing to walk on (" + error + ")");
            return false;
        }
        Cache().Put(print.value, data);
    }
    ++bakeCount_;

    s.Free();
    s.key = print.value;
    s.grid = data->grid;
    s.tileKeys = data->keys;
    s.tileRefs.assign(data->tiles.size(), 0);
    s.baked = std::move(obstacles);
    s.mesh = dtAllocNavMesh();
    if (dtStatusFailed(s.mesh->init(&s.grid.params))) {
        s.Free();
        Log::Error("NavMesh: the baked data does not load");
        return false;
    }
    for (std::size_t i = 0; i < data->tiles.size(); ++i) AddTile(data->tiles[i], i);
    if (!s.grid.single) s.HideIslands(LeastIslandArea());
    s.query = dtAllocNavMeshQuery();
    s.query->init(s.mesh, 2048);
    s.ApplyObstacleFlags();
    BuildCrowd();
    return true;
}

float NavMeshSystem::LeastIslandArea() const {
    // The whole bake's least region, 8 x 8 cells, less a margin for the polygons' simplified
    // outlines, which enclose a little less than the cells they came from.
    return 0.8f * 64.0f * settings_.cellSize * settings_.cellSize;
}

void NavMeshSystem::AddTile(const std::shared_ptr<const std::vector<unsigned char>>& tile, std::size_t index) {
    if (!tile) return;
    Impl& s = *impl_;
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile->size()), DT_ALLOC_PERM));
    std::memcpy(copy, tile->data(), tile->size());
    if (dtStatusFailed(s.mesh->addTile(copy, static_cast<int>(tile->size()), DT_TILE_FREE_DATA, 0, &s.tileRefs[index]))) {
        dtFree(copy);
        Log::Error("NavMesh: a baked tile does not load");
    }
}

void NavMeshSystem::BuildCrowd() {
    Impl& s = *impl_;
    s.crowdStale = false;
    if (s.crowd) {
        for (NavMeshAgent*& a : s.byIndex)
            if (a) a->crowdIndex_ = -1;
        dtFreeCrowd(s.crowd);
        ++s.leaves;
    }
    s.crowd = dtAllocCrowd();
    s.crowd->init(crowdCapacity_, kMaxAgentRadius, s.mesh);
    s.byIndex.assign(static_cast<std::size_t>(crowdCapacity_), nullptr);
    s.crowded.assign(static_cast<std::size_t>(crowdCapacity_), 0);
    *s.crowd->getEditableFilter(0) = s.filter;
    dtObstacleAvoidanceParams avoidance = *s.crowd->getObstacleAvoidanceParams(3);
    s.crowd->setObstacleAvoidanceParams(3, &avoidance);
    // Agents find their places in the new crowd and take their paths up again.
    for (NavMeshAgent* a : s.agents) {
        const bool hadPath = a->hasPath_;
        if (!Place(*a) || !hadPath) continue;
        RequestDestination(*a, a->destination_);
    }
}

int NavMeshSystem::polygonCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    for (int t = 0; t < impl_->mesh->getMaxTiles(); ++t)
        if (const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl_->mesh)->getTile(t); tile && tile->header)
            n += tile->header->polyCount;
    return n;
}

std::vector<NavMeshPolygon> NavMeshSystem::Polygons() const {
    std::vector<NavMeshPolygon> out;
    const dtNavMesh* m = impl_->mesh;
    if (!m) return out;
    for (int t = 0; t < m->getMaxTiles(); ++t) {
        const dtMeshTile* tile = m->getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            NavMeshPolygon p;
            p.blocked = (poly.flags & navbake::kBlockedFlag) != 0;
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* xyz = &tile->verts[poly.verts[v] * 3];
                p.vertices.push_back({xyz[0], xyz[1], xyz[2]});
            }
            out.push_back(std::move(p));
        }
    }
    return out;
}

const dtNavMesh* NavMeshSystem::detourMesh() const { return impl_->mesh; }
dtNavMeshQuery* NavMeshSystem::detourQuery() const { return impl_->query; }

bool NavMeshSystem::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    if (!EnsureMesh()) return false;
    dtPolyRef ref = 0;
    Vector3 p{0.0f};
    if (!impl_->Snap(source, maxDistance, ref, p)) return false;
    hit.position = p;
    hit.distance = Distance(source, p);
    return true;
}

bool NavMeshSystem::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners,
                                  bool* partial) {
    corners.clear();
    if (!EnsureMesh()) return false;
    Impl& s = *impl_;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start{0.0f}, end{0.0f};
    if (!s.Snap(from, kSampleReach, startRef, start) || !s.Snap(to, kSampleReach, endRef, end)) return false;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    const dtStatus status = s.query->findPath(startRef, endRef, F(start), F(end), &s.filter, path, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    Vector3 goal = end;
    if (path[count - 1] != endRef) s.query->closestPointOnPoly(path[count - 1], F(end), F(goal), nullptr);
    float straight[kMaxPathPolys * 3];
    int n = 0;
    s.query->findStraightPath(F(start), F(goal), path, count, straight, nullptr, nullptr, &n, kMaxPathPolys);
    corners.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    if (partial) *partial = path[count - 1] != endRef;
    return true;
}

bool NavMeshSystem::RandomPointAround(const Vector3& center, float radius, Vector3& point) {
    if (!EnsureMesh()) return false;
    Impl& s = *impl_;
    dtPolyRef startRef = 0, ref = 0;
    Vector3 start{0.0f};
    if (!s.Snap(center, kSampleReach, startRef, start)) return false;
    return dtStatusSucceed(
        s.query->findRandomPointAroundCircle(startRef, F(start), radius, &s.filter, RandomUnit, &ref, F(point)));
}

// --- agents ---------------------------------------------------------------------------

void NavMeshSystem::Add(NavMeshAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    impl_->agents.push_back(&agent);
}

void NavMeshSystem::Remove(NavMeshAgent& agent) {
    if (!agent.registered_) return;
    Impl& s = *impl_;
    if (agent.crowdIndex_ >= 0 && s.crowd) {
        s.crowd->removeAgent(agent.crowdIndex_);
        s.byIndex[static_cast<std::size_t>(agent.crowdIndex_)] = nullptr;
        ++s.leaves;
    }
    agent.crowdIndex_ = -1;
    agent.registered_ = false;
    agent.refused_ = false;
    s.agents.erase(std::find(s.agents.begin(), s.agents.end(), &agent));
}

bool NavMeshSystem::Place(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) return true;
    if (!agent.registered_ || !EnsureMesh()) return false;
    Impl& s = *impl_;
    if (agent.crowdIndex_ >= 0) return true;  // the bake just placed it
    // Refused by a full crowd: not asked again until some agent has left it.
    if (agent.refused_ && agent.refusedAt_ == s.leaves) return false;
    dtPolyRef ref = 0;
    Vector3 p{0.0f};
    if (!s.Snap(agent.transform().position(), kSampleReach, ref, p)) return false;
    const dtCrowdAgentParams params = s.ParamsOf(agent);
    const int index = s.crowd->addAgent(F(p), &params);
    if (index < 0) {
        if (!agent.refused_)
            Log::Warning("NavMesh: the crowd of " + std::to_string(crowdCapacity_) + " is full; '" +
                         agent.gameObject().name() + "' stands still");
        agent.refused_ = true;
        agent.refusedAt_ = s.leaves;
        return false;
    }
    agent.refused_ = false;
    if (s.crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        s.crowd->removeAgent(index);
        return false;
    }
    s.byIndex[static_cast<std::size_t>(index)] = &agent;
    agent.crowdIndex_ = index;
    agent.transform().SetPosition(p);
    agent.written_ = agent.transform().position();
    return true;
}

bool NavMeshSystem::RequestDestination(NavMeshAgent& agent, const Vector3& target) {
    Impl& s = *impl_;
    dtPolyRef ref = 0;
    Vector3 snapped{0.0f};
    if (!Place(agent) || !s.Snap(target, kSampleReach, ref, snapped)) return false;
    agent.destination_ = snapped;
    agent.hasPath_ = true;
    agent.parked_ = false;
    agent.pathPartial_ = false;
    agent.heldAtDoor_ = false;
    agent.beyondHold_ = 0;
    agent.remainingDistance_ = std::numeric_limits<float>::infinity();
    if (agent.isStopped_) return true;
    const dtCrowdAgent* ag = s.crowd->getAgent(agent.crowdIndex_);
    dtPolyRef holdRef = 0;
    Vector3 hold{0.0f};
    if (s.HoldBeforeClosedWay(ag->corridor.getFirstPoly(), Vector3{ag->npos[0], ag->npos[1], ag->npos[2]}, ref,
                              snapped, agent.speed, holdRef, hold, agent.beyondHold_)) {
        agent.heldAtDoor_ = true;
        s.crowd->requestMoveTarget(agent.crowdIndex_, holdRef, F(hold));
    } else {
        s.crowd->requestMoveTarget(agent.crowdIndex_, ref, F(snapped));
        // The crowd starts on a path from a few search steps, heading for the polygon nearest
        // the target as the crow flies; where two ways round lead there (round the house) that
        // first step may point the long way, and on large polygons (coarse tiles) it flips as
        // she moves, so each new request turns her back. The whole way, found here, is hers.
        dtPolyRef path[kMaxPathPolys];
        int count = 0;
        const dtPolyRef startRef = ag->corridor.getFirstPoly();
        if (dtStatusSucceed(s.query->findPath(startRef, ref, ag->npos, F(snapped), &s.filter, path, &count,
                                              kMaxPathPolys)) &&
            count > 0 && count < kMaxPathPolys && path[0] == startRef && path[count - 1] == ref) {
            dtCrowdAgent* edit = s.crowd->getEditableAgent(agent.crowdIndex_);
            edit->corridor.setCorridor(F(snapped), path, count);
            edit->boundary.reset();
            edit->targetState = DT_CROWDAGENT_TARGET_VALID;
            edit->targetReplan = false;
            edit->targetReplanTime = 0;
        }
    }
    return true;
}

void NavMeshSystem::ClearDestination(NavMeshAgent& agent) {
    agent.hasPath_ = false;
    agent.parked_ = false;
    agent.pathPartial_ = false;
    agent.heldAtDoor_ = false;
    agent.beyondHold_ = 0;
    agent.remainingDistance_ = std::numeric_limits<float>::infinity();
    if (agent.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
}

bool NavMeshSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
    if (!EnsureMesh()) return false;
    Impl& s = *impl_;
    dtPolyRef ref = 0;
    Vector3 p{0.0f};
    if (!s.Snap(position, kSampleReach, ref, p)) return false;
    if (agent.crowdIndex_ >= 0) {
        s.crowd->removeAgent(agent.crowdIndex_);
        s.byIndex[static_cast<std::size_t>(agent.crowdIndex_)] = nullptr;
        agent.crowdIndex_ = -1;
    }
    agent.transform().SetPosition(p);
    ClearDestination(agent);
    agent.velocity_ = Vector3{0.0f};
    return Place(agent);
}

void NavMeshSystem::StopChanged(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0 || !impl_->crowd || !agent.hasPath_) return;
    if (agent.isStopped_) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    else RequestDestination(agent, agent.destination_);
}

void NavMeshSystem::ObstacleChanged(NavMeshObstacle& obstacle, bool enabled) {
    Impl& s = *impl_;
    if (!s.mesh || s.dirty) return;
    for (std::size_t i = 0; i < s.baked.size(); ++i) {
        if (s.baked[i].get() != &obstacle) continue;
        s.SetObstacleFlags(static_cast<int>(i) + 1, enabled);
        // Paths through the door (or around it) are planned again at once.
        for (NavMeshAgent* a : s.agents)
            if (a->crowdIndex_ >= 0 && a->hasPath_ && !a->parked_) RequestDestination(*a, a->destination_);
        return;
    }
    s.dirty = true;  // an obstacle the mesh does not know yet: bake again
}

void NavMeshSystem::Animate(float dt, float unscaledDt) {
    (void)unscaledDt;
    Impl& s = *impl_;
    if (s.agents.empty() || dt <= 0) return;
    if (!EnsureMesh()) return;
    for (NavMeshAgent* a : s.agents) {
        if (a->crowdIndex_ < 0) {
            if (Place(*a) && a->hasPath_) RequestDestination(*a, a->destination_);
            continue;
        }
        // Something else moved the object: the agent follows, as a warp, and keeps its way.
        const Vector3 now = a->transform().position();
        if (SqrMagnitude(now - a->written_) > 1e-6f) {
            const bool hadPath = a->hasPath_;
            const Vector3 goal = a->destination_;
            if (Warp(*a, now) && hadPath) RequestDestination(*a, goal);
        }
    }
    s.FindCrowded(s.agents);
    for (NavMeshAgent* a : s.agents) {
        if (a->crowdIndex_ < 0) continue;
        // Where it stands now, outside moves (a collider's push) included, against where it
        // stood as the last update began.
        const float* at = s.crowd->getAgent(a->crowdIndex_)->npos;
        const Vector3 now{at[0], at[1], at[2]};
        if (a->sampleFor_ > 0) --a->sampleFor_;
        else if (a->meant_ > 1e-4f && std::hypot(now.x - a->walkFrom_.x, now.z - a->walkFrom_.z) < 0.5f * a->meant_)
            a->sampleFor_ = kSampleWhenHeld;
        a->walkFrom_ = now;
        const dtCrowdAgentParams params = s.ParamsOf(*a);
        s.crowd->updateAgentParameters(a->crowdIndex_, &params);
    }
    s.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : s.agents) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = s.crowd->getAgent(a->crowdIndex_);
        const Vector3 pos{ag->npos[0], ag->npos[1], ag->npos[2]};
        // Only a frame it took its wanted velocity in is judged.
        a->meant_ = (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) ? 0 : std::hypot(ag->vel[0], ag->vel[2]) * dt;
        Transform& t = a->transform();
        t.SetPosition(pos);
        a->written_ = t.position();
        a->velocity_ = {ag->vel[0], ag->vel[1], ag->vel[2]};
        const Vector3 flat{a->velocity_.x, 0, a->velocity_.z};
        if (SqrMagnitude(flat) > 1e-4f)
            t.SetRotation(Quat::RotateTowards(t.rotation(), Quat::LookRotation(Normalized(flat)), a->angularSpeed * dt));
        if (!a->hasPath_) continue;
        const unsigned char state = ag->targetState;
        if (a->parked_ || a->isStopped_ || state == DT_CROWDAGENT_TARGET_NONE || state == DT_CROWDAGENT_TARGET_FAILED) {
            a->remainingDistance_ = Distance(pos, a->destination_);
            continue;
        }
        // The corridor ends at the target, or short of it when the way is shut.
        const float* end = ag->corridor.getTarget();
        const Vector3 corridorEnd{end[0], end[1], end[2]};
        const bool planned = state == DT_CROWDAGENT_TARGET_VALID;
        a->pathPartial_ = a->heldAtDoor_ || (planned && ag->corridor.getLastPoly() != ag->targetRef);
        float rest = 0;
        Vector3 from = pos;
        bool reachedEnd = false;
        for (int i = 0; i < ag->ncorners; ++i) {
            const Vector3 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
            rest += Distance(from, c);
            from = c;
            if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
        }
        // Beyond the crowd's few corners the rest is counted straight, and while a long path is
        // still being completed, straight on to the destination: never more than the path.
        if (!reachedEnd) rest += Distance(from, corridorEnd);
        if (!planned && !a->heldAtDoor_) rest += Distance(corridorEnd, a->destination_);
        // Held before a door she opens as she comes: her way goes on through it.
        if (a->heldAtDoor_) rest += a->beyondHold_;
        a->remainingDistance_ = rest;
        if (a->stoppingDistance > 0 && rest <= a->stoppingDistance) {
            a->parked_ = true;
            s.crowd->resetMoveTarget(a->crowdIndex_);
        }
    }
}

// --- the facade -----------------------------------------------------------------------

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    return World::Current().GetOrAddSystem<NavMeshSystem>().SamplePosition(source, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
    return World::Current().GetOrAddSystem<NavMeshSystem>().CalculatePath(from, to, corners);
}

bool NavMesh::RandomPointAround(const Vector3& center, float radius, Vector3& point) {
    return World::Current().GetOrAddSystem<NavMeshSystem>().RandomPointAround(center, radius, point);
}

}  // namespace platform
