#include "platform/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>

namespace platform::navbake {

void AddBox(Input& input, const WorldShape& box) {
    const int base = static_cast<int>(input.vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f, sz = (i & 4) ? 1.0f : -1.0f;
        const Vector3 p = box.center + box.axis[0] * (sx * box.halfExtents.x) + box.axis[1] * (sy * box.halfExtents.y) +
                          box.axis[2] * (sz * box.halfExtents.z);
        input.vertices.insert(input.vertices.end(), {p.x, p.y, p.z});
    }
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; each face as two triangles whose
    // winding makes (b - a) x (c - a) point out of the box, as Recast reads an upward face.
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& f : kFaces) {
        input.triangles.insert(input.triangles.end(), {base + f[0], base + f[1], base + f[2]});
        input.triangles.insert(input.triangles.end(), {base + f[0], base + f[2], base + f[3]});
    }
}

namespace {
/// Frees what Recast allocated, however the bake ends.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* mesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
        rcFreePolyMeshDetail(detail);
    }
};
}  // namespace

std::shared_ptr<const std::vector<unsigned char>> Bake(const Input& input, const NavMeshBuildSettings& s,
                                                       std::string& error) {
    const int nv = static_cast<int>(input.vertices.size() / 3);
    const int nt = static_cast<int>(input.triangles.size() / 3);
    if (nt == 0) {
        error = "no walkable geometry";
        return nullptr;
    }
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;
    rcCalcBounds(input.vertices.data(), nv, cfg.bmin, cfg.bmax);
    // Geometry far out (or overflowed to infinity) would ask for a grid no int can count.
    constexpr float kMostCells = 1 << 26;
    const float cellsX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs, cellsZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
    if (!(cellsX * cellsZ <= kMostCells) || !(cfg.bmax[1] - cfg.bmin[1] < 1e6f)) {
        error = "the walkable geometry spans too far";
        return nullptr;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastParts parts;
    parts.solid = rcAllocHeightfield();
    if (!parts.solid ||
        !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "cannot allocate the height field";
        return nullptr;
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), nv, input.triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), nv, input.triangles.data(), areas.data(), nt, *parts.solid,
                              cfg.walkableClimb)) {
        error = "cannot rasterize the geometry";
        return nullptr;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

    parts.compact = rcAllocCompactHeightfield();
    if (!parts.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact)) {
        error = "cannot build the compact height field";
        return nullptr;
    }
    const int obstacles = std::min<int>(static_cast<int>(input.obstacles.size()), kMaxObstacles);
    for (int i = 0; i < obstacles; ++i) {
        const Bounds& b = input.obstacles[static_cast<std::size_t>(i)];
        const float bmin[3] = {b.min.x, b.min.y, b.min.z};
        const float bmax[3] = {b.max.x, b.max.y, b.max.z};
        rcMarkBoxArea(&ctx, bmin, bmax, static_cast<unsigned char>(i + 1), *parts.compact);
    }
    if (!rcBuildDistanceField(&ctx, *parts.compact) ||
        !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "cannot build the regions";
        return nullptr;
    }
    parts.contours = rcAllocContourSet();
    if (!parts.contours ||
        !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours)) {
        error = "cannot build the contours";
        return nullptr;
    }
    parts.mesh = rcAllocPolyMesh();
    if (!parts.mesh || !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.mesh)) {
        error = "cannot build the polygons";
        return nullptr;
    }
    parts.detail = rcAllocPolyMeshDetail();
    if (!parts.detail || !rcBuildPolyMeshDetail(&ctx, *parts.mesh, *parts.compact, cfg.detailSampleDist,
                                                cfg.detailSampleMaxError, *parts.detail)) {
        error = "cannot build the detail mesh";
        return nullptr;
    }
    if (parts.mesh->npolys == 0) {
        error = "no walkable polygons";
        return nullptr;
    }
    for (int i = 0; i < parts.mesh->npolys; ++i) parts.mesh->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = parts.mesh->verts;
    params.vertCount = parts.mesh->nverts;
    params.polys = parts.mesh->polys;
    params.polyAreas = parts.mesh->areas;
    params.polyFlags = parts.mesh->flags;
    params.polyCount = parts.mesh->npolys;
    params.nvp = parts.mesh->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, parts.mesh->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, parts.mesh->bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "cannot create the navigation data";
        return nullptr;
    }
    auto out = std::make_shared<std::vector<unsigned char>>(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace platform::navbake
