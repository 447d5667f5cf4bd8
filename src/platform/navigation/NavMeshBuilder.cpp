#include "platform/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

/// FNV-1a over bytes.
struct Print {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
};

int BorderCells(const NavMeshBuildSettings& s, float cs) { return static_cast<int>(std::ceil(s.agentRadius / cs)) + 3; }

/// The xz rectangle tile (x, z) is baked from: the tile and the widest border either grid uses.
void TileRect(const NavMeshBuildSettings& s, const Grid& g, int x, int z, float& minX, float& minZ, float& maxX,
              float& maxZ) {
    minX = g.origin[0] + static_cast<float>(x) * g.tileWidth;
    minZ = g.origin[2] + static_cast<float>(z) * g.tileWidth;
    maxX = minX + g.tileWidth;
    maxZ = minZ + g.tileWidth;
    if (g.single) return;
    const float coarse = g.tileWidth / static_cast<float>(g.coarseCells);
    const float fine = g.tileWidth / static_cast<float>(g.fineCells);
    const float pad = std::max(static_cast<float>(BorderCells(s, coarse)) * coarse,
                               static_cast<float>(BorderCells(s, fine)) * fine);
    minX -= pad;
    minZ -= pad;
    maxX += pad;
    maxZ += pad;
}

void TriangleBounds(const Input& in, int t, float& minX, float& minZ, float& maxX, float& maxZ) {
    minX = minZ = std::numeric_limits<float>::infinity();
    maxX = maxZ = -std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        const float* v = &in.vertices[static_cast<std::size_t>(in.triangles[static_cast<std::size_t>(t * 3 + k)]) * 3];
        minX = std::min(minX, v[0]);
        maxX = std::max(maxX, v[0]);
        minZ = std::min(minZ, v[2]);
        maxZ = std::max(maxZ, v[2]);
    }
}

bool Overlaps(float aMinX, float aMinZ, float aMaxX, float aMaxZ, float bMinX, float bMinZ, float bMaxX, float bMaxZ) {
    return aMinX <= bMaxX && bMinX <= aMaxX && aMinZ <= bMaxZ && bMinZ <= aMaxZ;
}

/// The triangles whose xz bounds meet the rectangle.
std::vector<int> TrianglesIn(const Input& in, float minX, float minZ, float maxX, float maxZ) {
    std::vector<int> out;
    const int nt = static_cast<int>(in.triangles.size() / 3);
    for (int t = 0; t < nt; ++t) {
        float a, b, c, d;
        TriangleBounds(in, t, a, b, c, d);
        if (Overlaps(a, b, c, d, minX, minZ, maxX, maxZ)) out.push_back(t);
    }
    return out;
}

bool OnlyBoxes(const Input& in) {
    return in.vertices.size() % 24 == 0 && in.triangles.size() == in.vertices.size() / 24 * 36;
}

/// The bounds of box `b` (AddBox's eight corners); true when the box is not turned, every corner
/// lying on its bounds within `eps` (0: exactly, as the rasterizer would see an upright box).
bool BoxBounds(const Input& in, int b, float lo[3], float hi[3], float eps) {
    const float* v = &in.vertices[static_cast<std::size_t>(b) * 24];
    for (int k = 0; k < 3; ++k) lo[k] = hi[k] = v[k];
    for (int i = 1; i < 8; ++i)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[i * 3 + k]);
            hi[k] = std::max(hi[k], v[i * 3 + k]);
        }
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            if (std::fabs(v[i * 3 + k] - lo[k]) > eps && std::fabs(v[i * 3 + k] - hi[k]) > eps) return false;
    return true;
}

/// True when the triangles are all of one axis-aligned box (AddBox's twelve) whose footprint
/// covers the rectangle: an open floor with nothing on it.
bool OnlyOneFloor(const Input& in, const std::vector<int>& tris, float minX, float minZ, float maxX, float maxZ) {
    if (tris.empty() || !OnlyBoxes(in)) return false;
    const int box = tris.front() / 12;
    for (int t : tris)
        if (t / 12 != box) return false;
    float lo[3], hi[3];
    if (!BoxBounds(in, box, lo, hi, 1e-3f)) return false;
    return lo[0] <= minX && lo[2] <= minZ && hi[0] >= maxX && hi[2] >= maxZ;
}

/// A flat face's span in the heightfield, snapped as the rasterizer snaps it; false when it
/// lies outside the heightfield's heights.
bool FlatSpan(const rcHeightfield& hf, float y, unsigned short& smin, unsigned short& smax) {
    const float h = y - hf.bmin[1], by = hf.bmax[1] - hf.bmin[1], ich = 1.0f / hf.ch;
    if (h < 0.0f || h > by) return false;
    smin = static_cast<unsigned short>(std::clamp(static_cast<int>(std::floor(h * ich)), 0, RC_SPAN_MAX_HEIGHT));
    smax = static_cast<unsigned short>(
        std::clamp(static_cast<int>(std::ceil(h * ich)), static_cast<int>(smin) + 1, RC_SPAN_MAX_HEIGHT));
    return true;
}

/// Which rows (axis 2) or columns (axis 0) of the heightfield Recast's clipping of a flat face's
/// triangles (`count` from `tri`) leaves spans in: its clipping along one axis does not depend
/// on the other, so they are clipped into one line of cells across the middle of the face,
/// a cell each way inside it. False when the face is too small for that.
bool CoveredCells(rcContext& ctx, const Input& in, const int* tri, int count, const float lo[3], const float hi[3],
                  const rcHeightfield& hf, int axis, std::vector<char>& covered) {
    const int across = axis == 0 ? 2 : 0;  // the axis the line of cells lies across
    const float mid = (lo[across] + hi[across]) * 0.5f;
    const int cell = static_cast<int>(std::floor((mid - hf.bmin[across]) / hf.cs));
    const float start = hf.bmin[across] + static_cast<float>(cell) * hf.cs;
    if (start - hf.cs <= lo[across] || start + 2 * hf.cs >= hi[across]) return false;
    float bmin[3] = {hf.bmin[0], hf.bmin[1], hf.bmin[2]}, bmax[3] = {hf.bmax[0], hf.bmax[1], hf.bmax[2]};
    bmin[across] = start;
    bmax[across] = start + hf.cs;
    const int cells = axis == 0 ? hf.width : hf.height;
    rcHeightfield* line = rcAllocHeightfield();
    if (!line) return false;
    bool ok = rcCreateHeightfield(&ctx, *line, axis == 0 ? cells : 1, axis == 0 ? 1 : cells, bmin, bmax, hf.cs, hf.ch);
    std::vector<unsigned char> areas(static_cast<std::size_t>(count), RC_WALKABLE_AREA);
    ok = ok && rcRasterizeTriangles(&ctx, in.vertices.data(), static_cast<int>(in.vertices.size() / 3), tri,
                                    areas.data(), count, *line, 0);
    covered.assign(static_cast<std::size_t>(cells), 0);
    for (int i = 0; ok && i < cells; ++i) covered[static_cast<std::size_t>(i)] = line->spans[i] != nullptr;
    rcFreeHeightField(line);
    return ok;
}

/// A detail mesh for the polygons that need one: a polygon whose region's spans all stand at one
/// height, as its vertices do, gets its own vertices in a fan (Recast would sample it and add
/// nothing); only the others are sampled by Recast, as one mesh of their own.
struct Detail {
    std::vector<unsigned int> meshes;
    std::vector<float> verts;
    std::vector<unsigned char> tris;
};
bool BuildDetail(rcContext& ctx, const rcPolyMesh& mesh, const rcCompactHeightfield& chf, const rcConfig& cfg,
                 Detail& out) {
    constexpr int kMixed = -2;
    std::vector<int> height(static_cast<std::size_t>(chf.maxRegions) + 1, -1);  // by region
    for (int i = 0; i < chf.spanCount; ++i) {
        const unsigned short reg = chf.spans[i].reg;
        if (reg == 0 || (reg & RC_BORDER_REG) || reg > chf.maxRegions) continue;
        int& h = height[reg];
        const int y = chf.spans[i].y;
        h = h == -1 ? y : (h == y ? h : kMixed);
    }
    const int nvp = mesh.nvp;
    auto vertexCount = [&](int p) {
        int n = 0;
        while (n < nvp && mesh.polys[p * nvp * 2 + n] != RC_MESH_NULL_IDX) ++n;
        return n;
    };
    std::vector<int> sampled;  // polygons Recast samples
    for (int p = 0; p < mesh.npolys; ++p) {
        const unsigned short reg = mesh.regs[p];
        const int h = reg <= chf.maxRegions ? height[reg] : kMixed;
        bool flat = h >= 0;
        for (int k = 0; flat && k < vertexCount(p); ++k)
            flat = mesh.verts[mesh.polys[p * nvp * 2 + k] * 3 + 1] == h;
        if (!flat) sampled.push_back(p);
    }
    rcPolyMeshDetail* detail = nullptr;
    if (!sampled.empty()) {
        // The sampled polygons as a mesh of their own over the same vertices and arrays of ours.
        const std::size_t n = sampled.size(), stride = static_cast<std::size_t>(nvp) * 2;
        std::vector<unsigned short> polys(n * stride), regs(n), flags(n);
        std::vector<unsigned char> areas(n);
        for (std::size_t i = 0; i < n; ++i) {
            const int p = sampled[i];
            std::copy_n(mesh.polys + static_cast<std::size_t>(p) * stride, stride, polys.begin() + i * stride);
            regs[i] = mesh.regs[p];
            flags[i] = mesh.flags[p];
            areas[i] = mesh.areas[p];
        }
        rcPolyMesh part;
        part.verts = mesh.verts;
        part.nverts = mesh.nverts;
        part.polys = polys.data();
        part.regs = regs.data();
        part.flags = flags.data();
        part.areas = areas.data();
        part.npolys = part.maxpolys = static_cast<int>(n);
        part.nvp = nvp;
        std::memcpy(part.bmin, mesh.bmin, sizeof part.bmin);
        std::memcpy(part.bmax, mesh.bmax, sizeof part.bmax);
        part.cs = mesh.cs;
        part.ch = mesh.ch;
        part.borderSize = mesh.borderSize;
        part.maxEdgeError = mesh.maxEdgeError;
        detail = rcAllocPolyMeshDetail();
        const bool ok =
            detail && rcBuildPolyMeshDetail(&ctx, part, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
        part.verts = nullptr;  // none of them is the part's own
        part.polys = part.regs = part.flags = nullptr;
        part.areas = nullptr;
        if (!ok) {
            rcFreePolyMeshDetail(detail);
            return false;
        }
    }
    out = Detail{};
    std::size_t next = 0;  // in `sampled`
    for (int p = 0; p < mesh.npolys; ++p) {
        const unsigned int vbase = static_cast<unsigned int>(out.verts.size() / 3);
        const unsigned int tbase = static_cast<unsigned int>(out.tris.size() / 4);
        if (next < sampled.size() && sampled[next] == p) {
            const unsigned int* m = &detail->meshes[next * 4];
            out.verts.insert(out.verts.end(), detail->verts + m[0] * 3, detail->verts + (m[0] + m[1]) * 3);
            out.tris.insert(out.tris.end(), detail->tris + m[2] * 4, detail->tris + (m[2] + m[3]) * 4);
            out.meshes.insert(out.meshes.end(), {vbase, m[1], tbase, m[3]});
            ++next;
            continue;
        }
        const int nv = vertexCount(p);
        for (int k = 0; k < nv; ++k) {
            const unsigned short* v = &mesh.verts[mesh.polys[p * nvp * 2 + k] * 3];
            out.verts.insert(out.verts.end(), {mesh.bmin[0] + v[0] * mesh.cs, mesh.bmin[1] + v[1] * mesh.ch,
                                               mesh.bmin[2] + v[2] * mesh.cs});
        }
        // A fan from the first vertex; each triangle flags the edges it shares with the polygon's
        // outline, as Detour's own fan does.
        for (int k = 2; k < nv; ++k)
            out.tris.insert(out.tris.end(),
                            {0, static_cast<unsigned char>(k - 1), static_cast<unsigned char>(k),
                             static_cast<unsigned char>((1 << 2) | (k == 2 ? 1 : 0) | (k == nv - 1 ? 1 << 4 : 0))});
        out.meshes.insert(out.meshes.end(),
                          {vbase, static_cast<unsigned int>(nv), tbase, static_cast<unsigned int>(std::max(0, nv - 2))});
    }
    rcFreePolyMeshDetail(detail);
    return true;
}

/// True when every span of the heightfield stands at one height: then each polygon is flat and
/// its vertices carry the heights a detail mesh would sample, so none is needed.
bool Flat(const rcCompactHeightfield& chf) {
    for (int i = 1; i < chf.spanCount; ++i)
        if (chf.spans[i].y != chf.spans[0].y) return false;
    return true;
}

/// Frees what Recast allocated, however the bake ends.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* mesh = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
    }
};

}  // namespace

/// The top of the floor under everything (the garden) is laid
/// out as the one span per cell that clipping its two triangles cell by cell gives, and what
/// cannot change the heightfield is left out: its bottom face (nothing lies below it, and it is
/// too thin for a walker to stand under) and the boxes sunk flush into it before anything else
/// (the house's floor slab), whose spans only reach down into the floor's own. Everything else
/// is clipped by Recast, in the input's order.
bool RasterizeTriangles(rcContext& ctx, const Input& in, const std::vector<int>& tris, const rcConfig& cfg,
                        rcHeightfield& hf) {
    std::size_t first = 0;  // the triangles before it are laid out by hand
    std::vector<int> sides;  // the floor's own sides, clipped first
    if (OnlyBoxes(in) && !tris.empty()) {
        const int ground = tris.front() / 12;
        float lo[3], hi[3];
        unsigned short top0 = 0, top1 = 0, bottom0 = 0, bottom1 = 0;
        std::vector<char> columns, rows;
        const int* top = &in.triangles[static_cast<std::size_t>(ground) * 36];  // AddBox's first two
        if (BoxBounds(in, ground, lo, hi, 0) && FlatSpan(hf, hi[1], top0, top1) &&
            FlatSpan(hf, lo[1], bottom0, bottom1) && CoveredCells(ctx, in, top, 2, lo, hi, hf, 0, columns) &&
            CoveredCells(ctx, in, top, 2, lo, hi, hf, 2, rows)) {
            // Thin: a walker standing below its top would have no room there anyway. Its bottom
            // face is left out only where nothing can lie below it.
            const bool thin = top1 - bottom0 <= cfg.walkableHeight;
            const bool bottom = !thin || bottom0 > 0;
            // The faces' areas as Recast marks them: AddBox's first two triangles are the top,
            // the next two the bottom.
            unsigned char area[2] = {0, 0};
            const int nv = static_cast<int>(in.vertices.size() / 3);
            rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nv,
                                    &in.triangles[static_cast<std::size_t>(ground) * 36], 1, &area[0]);
            rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nv,
                                    &in.triangles[static_cast<std::size_t>(ground) * 36 + 6], 1, &area[1]);
            for (int z = 0; z < hf.height; ++z)
                for (int x = 0; x < hf.width; ++x) {
                    if (!rows[static_cast<std::size_t>(z)] || !columns[static_cast<std::size_t>(x)]) continue;
                    if (!rcAddSpan(&ctx, hf, x, z, top0, top1, area[0], cfg.walkableClimb)) return false;
                    if (bottom && !rcAddSpan(&ctx, hf, x, z, bottom0, bottom1, area[1], cfg.walkableClimb))
                        return false;
                }
            first = 0;
            for (; first < tris.size() && tris[first] / 12 == ground; ++first)
                if (tris[first] % 12 >= 4) sides.push_back(tris[first]);
            while (thin && first < tris.size()) {
                const int b = tris[first] / 12;
                float blo[3], bhi[3];
                unsigned short s0 = 0, s1 = 0;
                if (!BoxBounds(in, b, blo, bhi, 0) || blo[0] < lo[0] || blo[2] < lo[2] || bhi[0] > hi[0] ||
                    bhi[2] > hi[2] || blo[1] < lo[1] || bhi[1] > hi[1] || !FlatSpan(hf, bhi[1], s0, s1) ||
                    s0 != top0 || s1 != top1)
                    break;
                while (first < tris.size() && tris[first] / 12 == b) ++first;
            }
        }
    }
    std::vector<int> local;
    local.reserve((sides.size() + tris.size() - first) * 3);
    for (const int t : sides)
        for (int k = 0; k < 3; ++k) local.push_back(in.triangles[static_cast<std::size_t>(t * 3 + k)]);
    for (std::size_t i = first; i < tris.size(); ++i)
        for (int k = 0; k < 3; ++k) local.push_back(in.triangles[static_cast<std::size_t>(tris[i] * 3 + k)]);
    const int nv = static_cast<int>(in.vertices.size() / 3), nt = static_cast<int>(local.size() / 3);
    if (nt == 0) return true;
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nv, local.data(), nt, areas.data());
    return rcRasterizeTriangles(&ctx, in.vertices.data(), nv, local.data(), areas.data(), nt, hf, cfg.walkableClimb);
}

namespace {
// Boxes closer than this shape the teacher's ways together, so they are baked on one fine grid.
constexpr float kYardGap = 2.0f;

/// When one box's floor lies under everything else (the garden under the house and its yard),
/// cuts the grid so that one tile, at least `tileSize` wide, holds the house and its yard with a
/// margin of open floor, and the garden around it falls to other tiles. The tile's cells line up
/// with a whole bake's, so inside it the mesh is the one a whole bake makes. Leaves `g` one
/// fine tile when the geometry is not like that.
void SplitOffOpenGround(const Input& in, const NavMeshBuildSettings& s, Grid& g, const float* bmax, const Grid* keep) {
    if (in.vertices.size() % 24 != 0 || in.triangles.size() != in.vertices.size() / 24 * 36) return;
    const std::size_t boxes = in.vertices.size() / 24;
    if (boxes < 2) return;
    struct Box {
        float lo[3], hi[3];
    };
    std::vector<Box> all(boxes);
    std::size_t ground = 0;
    float groundArea = -1;
    for (std::size_t b = 0; b < boxes; ++b) {
        const float* v = &in.vertices[b * 24];
        for (int k = 0; k < 3; ++k) all[b].lo[k] = all[b].hi[k] = v[k];
        for (int i = 1; i < 8; ++i)
            for (int k = 0; k < 3; ++k) {
                all[b].lo[k] = std::min(all[b].lo[k], v[i * 3 + k]);
                all[b].hi[k] = std::max(all[b].hi[k], v[i * 3 + k]);
            }
        const float area = (all[b].hi[0] - all[b].lo[0]) * (all[b].hi[2] - all[b].lo[2]);
        if (area > groundArea) {
            groundArea = area;
            ground = b;
        }
    }
    float lo[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float hi[2] = {-lo[0], -lo[1]};
    auto take = [&](float x0, float z0, float x1, float z1) {
        lo[0] = std::min(lo[0], x0);
        lo[1] = std::min(lo[1], z0);
        hi[0] = std::max(hi[0], x1);
        hi[1] = std::max(hi[1], z1);
    };
    // The house and its yard: the largest group of boxes and obstacles on the ground that stand
    // within kYardGap of one another. What stands apart in the garden (a gate's posts) falls in
    // the other tiles, baked fine where anything stands (see BakeTile).
    std::vector<Box> items;
    for (std::size_t b = 0; b < boxes; ++b)
        if (b != ground) items.push_back(all[b]);
    for (const Bounds& o : in.obstacles) items.push_back({{o.min.x, o.min.y, o.min.z}, {o.max.x, o.max.y, o.max.z}});
    if (items.empty()) return;
    std::vector<std::size_t> group(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) group[i] = i;
    auto root = [&](std::size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (Overlaps(items[i].lo[0] - kYardGap, items[i].lo[2] - kYardGap, items[i].hi[0] + kYardGap,
                         items[i].hi[2] + kYardGap, items[j].lo[0], items[j].lo[2], items[j].hi[0], items[j].hi[2]))
                group[root(i)] = root(j);
    std::vector<std::size_t> members(items.size(), 0);
    std::size_t largest = root(0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t r = root(i);
        if (++members[r] > members[largest] || (members[r] == members[largest] && r < largest)) largest = r;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (root(i) == largest) take(items[i].lo[0], items[i].lo[2], items[i].hi[0], items[i].hi[2]);
    const float coarse = std::max(1, static_cast<int>(std::lround(s.openCellSize / s.cellSize))) * s.cellSize;
    // Open floor between the yard and the fine tile's edge, as wide as the widest border a tile
    // is baked with, so that a coarse neighbour sees nothing of the yard.
    const float pad = std::max(static_cast<float>(BorderCells(s, coarse)) * coarse,
                               static_cast<float>(BorderCells(s, s.cellSize)) * s.cellSize);
    const Box& G = all[ground];
    if (G.lo[0] > lo[0] - pad || G.lo[2] > lo[1] - pad || G.hi[0] < hi[0] + pad || G.hi[2] < hi[1] + pad) return;
    // A grid in use stays while its fine tile still holds the yard with its margin and its tiles
    // the geometry (an item taken from a sill): then only the tiles that changed are baked again.
    if (keep && !keep->single && keep->tileWidth > 0) {
        const float fx = keep->origin[0] + static_cast<float>(keep->fineX) * keep->tileWidth;
        const float fz = keep->origin[2] + static_cast<float>(keep->fineZ) * keep->tileWidth;
        const bool holdsYard = fx <= lo[0] - pad && fz <= lo[1] - pad && fx + keep->tileWidth >= hi[0] + pad &&
                               fz + keep->tileWidth >= hi[1] + pad;
        const bool holdsAll = keep->origin[0] <= g.origin[0] && keep->origin[2] <= g.origin[2] &&
                              keep->origin[0] + static_cast<float>(keep->tilesX) * keep->tileWidth >= bmax[0] &&
                              keep->origin[2] + static_cast<float>(keep->tilesZ) * keep->tileWidth >= bmax[2];
        if (holdsYard && holdsAll && keep->fineCells == static_cast<int>(std::lround(keep->tileWidth / s.cellSize))) {
            g.origin[0] = keep->origin[0];
            g.origin[2] = keep->origin[2];
            g.single = false;
            g.tileWidth = keep->tileWidth;
            g.fineX = keep->fineX;
            g.fineZ = keep->fineZ;
            g.fineCells = keep->fineCells;
            g.coarseCells = keep->coarseCells;
            g.tilesX = keep->tilesX;
            g.tilesZ = keep->tilesZ;
            return;
        }
    }
    // The fine tile starts a border before the yard, on a cell of the whole bake's grid, so that
    // inside it the mesh is the one a whole bake makes; the grid's origin moves back from there
    // by whole tiles to hold everything.
    float start[2];
    for (int k = 0; k < 2; ++k) {
        const int axis = k * 2;
        start[k] = g.origin[axis] + std::floor((lo[k] - pad - g.origin[axis]) / s.cellSize) * s.cellSize;
    }
    const float width =
        std::ceil(std::max({hi[0] + pad - start[0], hi[1] + pad - start[1], s.tileSize}) / coarse) * coarse;
    if (width >= std::max(bmax[0] - g.origin[0], bmax[2] - g.origin[2])) return;  // one tile anyway
    int fine[2], tiles[2];
    for (int k = 0; k < 2; ++k) {
        const int axis = k * 2;
        fine[k] = std::max(0, static_cast<int>(std::ceil((start[k] - g.origin[axis]) / width - 1e-4f)));
        g.origin[axis] = start[k] - static_cast<float>(fine[k]) * width;
        tiles[k] = std::max(1, static_cast<int>(std::ceil((bmax[axis] - g.origin[axis]) / width - 1e-4f)));
    }
    g.single = false;
    g.tileWidth = width;
    g.fineX = fine[0];
    g.fineZ = fine[1];
    g.fineCells = static_cast<int>(std::lround(width / s.cellSize));
    g.coarseCells = static_cast<int>(std::lround(width / coarse));
    g.tilesX = tiles[0];
    g.tilesZ = tiles[1];
}
}  // namespace

bool PlanGrid(const Input& input, const NavMeshBuildSettings& s, Grid& g, std::string& error, const Grid* keep) {
    const int nv = static_cast<int>(input.vertices.size() / 3);
    if (input.triangles.empty()) {
        error = "no walkable geometry";
        return false;
    }
    float bmin[3], bmax[3];
    rcCalcBounds(input.vertices.data(), nv, bmin, bmax);
    // Geometry far out (or overflowed to infinity) would ask for a grid no int can count.
    constexpr float kMostCells = 1 << 26;
    const float cellsX = (bmax[0] - bmin[0]) / s.cellSize, cellsZ = (bmax[2] - bmin[2]) / s.cellSize;
    if (!(cellsX * cellsZ <= kMostCells) || !(bmax[1] - bmin[1] < 1e6f)) {
        error = "the walkable geometry spans too far";
        return false;
    }
    g = Grid{};
    std::copy(bmin, bmin + 3, g.origin);
    g.top = bmax[1];
    g.low[0] = bmin[0];
    g.low[1] = bmin[2];
    g.high[0] = bmax[0];
    g.high[1] = bmax[2];
    const float spanX = bmax[0] - bmin[0], spanZ = bmax[2] - bmin[2];
    g.single = true;
    g.tileWidth = std::max(spanX, spanZ);
    g.tilesX = g.tilesZ = 1;
    if (s.tileSize > 0) SplitOffOpenGround(input, s, g, bmax, keep);
    int tileBits = 0;
    while ((1 << tileBits) < g.tilesX * g.tilesZ) ++tileBits;
    std::copy(g.origin, g.origin + 3, g.params.orig);
    g.params.tileWidth = g.params.tileHeight = g.tileWidth;
    g.params.maxTiles = 1 << tileBits;
    g.params.maxPolys = 1 << (22 - tileBits);
    Print print;
    print.Add(g.origin);
    print.Add(g.top);
    print.Add(g.low);
    print.Add(g.high);
    print.Add(g.tileWidth);
    print.Add(g.tilesX);
    print.Add(g.tilesZ);
    print.Add(g.fineX);
    print.Add(g.fineZ);
    print.Add(s);
    print.Add(input.obstacles.data(), input.obstacles.size() * sizeof(Bounds));
    g.key = print.value;
    return true;
}

std::uint64_t TileKey(const Input& input, const NavMeshBuildSettings& s, const Grid& g, int x, int z) {
    float minX, minZ, maxX, maxZ;
    TileRect(s, g, x, z, minX, minZ, maxX, maxZ);
    Print print;
    print.Add(g.key);
    print.Add(x);
    print.Add(z);
    for (int t : TrianglesIn(input, minX, minZ, maxX, maxZ)) {
        print.Add(t / 12);  // which box, for the open-floor test
        for (int k = 0; k < 3; ++k)
            print.Add(&input.vertices[static_cast<std::size_t>(input.triangles[static_cast<std::size_t>(t * 3 + k)]) * 3],
                      3 * sizeof(float));
    }
    return print.value;
}

std::shared_ptr<const std::vector<unsigned char>> BakeTile(const Input& input, const NavMeshBuildSettings& s,
                                                           const Grid& g, int x, int z, bool* coarseOut) {
    float minX, minZ, maxX, maxZ;
    TileRect(s, g, x, z, minX, minZ, maxX, maxZ);
    const std::vector<int> tris = TrianglesIn(input, minX, minZ, maxX, maxZ);
    if (tris.empty()) return nullptr;
    bool coarse = false;
    if (!g.single) {
        // A tile of open garden, whose bake (its border included) sees nothing but the floor, is
        // coarse; one with anything standing on it or by it (a sauna, a gate) stays fine, so
        // that its edges meet its neighbours' on open floor. Past the geometry's bounds there is
        // nothing to cover.
        const float x0 = std::max(minX, g.low[0]), z0 = std::max(minZ, g.low[1]);
        const float x1 = std::min(maxX, g.high[0]), z1 = std::min(maxZ, g.high[1]);
        coarse = !(x == g.fineX && z == g.fineZ) && OnlyOneFloor(input, tris, x0, z0, x1, z1);
        for (const Bounds& b : input.obstacles)
            coarse = coarse && !Overlaps(b.min.x, b.min.z, b.max.x, b.max.z, minX, minZ, maxX, maxZ);
    }
    if (coarseOut) *coarseOut = coarse;

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = g.single ? s.cellSize : g.tileWidth / static_cast<float>(coarse ? g.coarseCells : g.fineCells);
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Region sizes and edge lengths stay what they are on the fine grid, in metres.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    const float fineArea = (s.cellSize * s.cellSize) / (cfg.cs * cfg.cs);
    cfg.minRegionArea = std::max(1, static_cast<int>(8 * 8 * fineArea));
    cfg.mergeRegionArea = std::max(1, static_cast<int>(20 * 20 * fineArea));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;
    cfg.bmin[1] = g.origin[1];
    cfg.bmax[1] = g.top;
    if (g.single) {
        cfg.bmin[0] = g.origin[0];
        cfg.bmin[2] = g.origin[2];
        const int nv = static_cast<int>(input.vertices.size() / 3);
        float lo[3], hi[3];
        rcCalcBounds(input.vertices.data(), nv, lo, hi);
        cfg.bmax[0] = hi[0];
        cfg.bmax[2] = hi[2];
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    } else {
        cfg.tileSize = coarse ? g.coarseCells : g.fineCells;
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
        const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] = g.origin[0] + static_cast<float>(x) * g.tileWidth - pad;
        cfg.bmin[2] = g.origin[2] + static_cast<float>(z) * g.tileWidth - pad;
        cfg.bmax[0] = g.origin[0] + static_cast<float>(x + 1) * g.tileWidth + pad;
        cfg.bmax[2] = g.origin[2] + static_cast<float>(z + 1) * g.tileWidth + pad;
    }

    RecastParts parts;
    parts.solid = rcAllocHeightfield();
    if (!parts.solid ||
        !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    if (!RasterizeTriangles(ctx, input, tris, cfg, *parts.solid)) return nullptr;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

    parts.compact = rcAllocCompactHeightfield();
    if (!parts.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact))
        return nullptr;
    const int obstacles = std::min<int>(static_cast<int>(input.obstacles.size()), kMaxObstacles);
    for (int i = 0; i < obstacles; ++i) {
        const Bounds& b = input.obstacles[static_cast<std::size_t>(i)];
        const float bmin[3] = {b.min.x, b.min.y, b.min.z};
        const float bmax[3] = {b.max.x, b.max.y, b.max.z};
        rcMarkBoxArea(&ctx, bmin, bmax, static_cast<unsigned char>(i + 1), *parts.compact);
    }
    // A tile's regions are cut by sweeping rows, which needs no distance field; the ways across
    // them stay those of one fine bake over everything, which keeps the watershed's rounder
    // regions as the reference the tiles are measured against.
    const bool flat = Flat(*parts.compact);
    if (!g.single ? !rcBuildRegionsMonotone(&ctx, *parts.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)
                  : !rcBuildDistanceField(&ctx, *parts.compact) ||
                        !rcBuildRegions(&ctx, *parts.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    parts.contours = rcAllocContourSet();
    if (!parts.contours ||
        !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours))
        return nullptr;
    parts.mesh = rcAllocPolyMesh();
    if (!parts.mesh || !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.mesh)) return nullptr;
    Detail detail;
    if (!flat && !BuildDetail(ctx, *parts.mesh, *parts.compact, cfg, detail)) return nullptr;
    if (parts.mesh->npolys == 0) return nullptr;
    for (int i = 0; i < parts.mesh->npolys; ++i) parts.mesh->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = parts.mesh->verts;
    params.vertCount = parts.mesh->nverts;
    params.polys = parts.mesh->polys;
    params.polyAreas = parts.mesh->areas;
    params.polyFlags = parts.mesh->flags;
    params.polyCount = parts.mesh->npolys;
    params.nvp = parts.mesh->nvp;
    if (!flat) {  // otherwise Detour lays each flat polygon out from its own vertices
        params.detailMeshes = detail.meshes.data();
        params.detailVerts = detail.verts.data();
        params.detailVertsCount = static_cast<int>(detail.verts.size() / 3);
        params.detailTris = detail.tris.data();
        params.detailTriCount = static_cast<int>(detail.tris.size() / 4);
    }
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = x;
    params.tileY = z;
    params.tileLayer = 0;
    std::memcpy(params.bmin, parts.mesh->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, parts.mesh->bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    auto out = std::make_shared<std::vector<unsigned char>>(data, data + size);
    dtFree(data);
    return out;
}

std::shared_ptr<const Mesh> Bake(const Input& input, const NavMeshBuildSettings& s, std::string& error) {
    auto mesh = std::make_shared<Mesh>();
    if (!PlanGrid(input, s, mesh->grid, error)) return nullptr;
    bool any = false;
    for (int z = 0; z < mesh->grid.tilesZ; ++z)
        for (int x = 0; x < mesh->grid.tilesX; ++x) {
            mesh->keys.push_back(TileKey(input, s, mesh->grid, x, z));
            mesh->tiles.push_back(BakeTile(input, s, mesh->grid, x, z));
            any = any || mesh->tiles.back();
        }
    if (!any) {
        error = "no walkable polygons";
        return nullptr;
    }
    return mesh;
}

}  // namespace platform::navbake
