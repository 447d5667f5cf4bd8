// The bake's own rasterization leaves the heightfield that Recast's clipping of every triangle
// leaves, however the garden floor lies in the tile.
#include <gtest/gtest.h>

#include <recastnavigation/Recast.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"

namespace {

using platform::Vector3;
namespace navbake = platform::navbake;

struct Box {
    Vector3 min, max;
};

/// A fine tile's heightfield over [bmin, bmin + cells * cs] in x and z.
struct Field {
    rcContext ctx{false};
    rcConfig cfg{};
    // The struct owns both Recast allocations and frees them in its destructor, so a Field has to
    // stay where it is built and not be copied.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    Field(float x, float z, float bottom, float top, int cells) {
        cfg.cs = 0.2f;
        cfg.ch = 0.1f;
        cfg.walkableSlopeAngle = 45;
        // Height and climb are counted in cells of ch: 18 is 1.8 units of headroom and 3 is a step
        // of 0.3.
        cfg.walkableHeight = 18;
        cfg.walkableClimb = 3;
        cfg.width = cfg.height = cells;
        cfg.bmin[0] = x;
        cfg.bmin[1] = bottom;
        cfg.bmin[2] = z;
        // 60 cells of 0.2 span 12 units. A corner at -6 reaches 6, well inside the big floor, and
        // one at -36 reaches -24, so that the floor's edge at -30 falls in the middle of the grid.
        cfg.bmax[0] = x + static_cast<float>(cells) * cfg.cs;
        cfg.bmax[1] = top;
        cfg.bmax[2] = z + static_cast<float>(cells) * cfg.cs;
        rcCreateHeightfield(&ctx, *solid, cells, cells, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    }
    ~Field() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
    }
    // The filters change which solid spans count as walkable, and the compact field takes in only
    // walkable ones, so they must run before it is built. Both fields go through the same steps,
    // which leaves the rasterization as the only source of a difference.
    void Compact() {
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact);
    }
};

TEST(NavMeshBuilder, LaysOutTheGardenFloorAsRecastClipsIt) {
    const Box wall{{-2.1f, 0, -0.1f}, {2.1f, 3, 0.1f}};
    const Box slab{{-3, -0.1f, -3}, {3, 0, 3}};  // the house's floor, flush in the garden's
    const Box table{{0.5f, 0, 0.5f}, {2.1f, 0.8f, 1.4f}};
    struct Case {
        std::string what;
        std::vector<Box> boxes;  // the garden floor first
        float x, z;              // the heightfield's corner; 60 cells of 0.2 each way
    } cases[] = {
        {"the floor covers the tile", {{{-30, -1, -30}, {30, 0, 30}}, slab, wall, table}, -6, -6},
        // Its edge on a side between two cells of the tile, as the whole bake's grid starts there.
        {"the floor ends on a cell's side", {{{-30, -1, -30}, {30, 0, 30}}, wall}, -6, -36},
        {"the floor ends inside a cell", {{{-30, -1, -30.05f}, {30, 0, 30}}, wall}, -6, -36},
        {"the floor's corner lies in the tile", {{{-30, -1, -30}, {30, 0, 30}}, wall}, -36, -36},
        {"a thick floor keeps its bottom", {{{-30, -3, -30}, {30, 0, 30}}, slab, wall}, -6, -6},
        {"something lies under the floor", {{{-30, -1, -30}, {30, 0, 30}}, {{-1, -3, -1}, {1, -2, 1}}, wall}, -6, -6},
        {"a slab after a wall is clipped", {{{-30, -1, -30}, {30, 0, 30}}, wall, slab}, -6, -6},
        {"the floor is too small to lay out", {{{-0.3f, -1, -0.3f}, {0.3f, 0, 0.3f}}, {{-5, -1, -5}, {5, 0, -2}}}, -6, -6},
    };
    for (const Case& c : cases) {
        navbake::Input input;
        for (const Box& b : c.boxes) {
            platform::WorldShape shape;
            shape.kind = platform::ShapeKind::Box;
            // A shape is held as centre and half extents: a floor from y = -1 to 0 becomes centre
            // -0.5 and half extent 0.5.
            shape.center = (b.min + b.max) * 0.5f;
            shape.halfExtents = (b.max - b.min) * 0.5f;
            navbake::AddBox(input, shape);
        }
        std::vector<int> tris;
        // Three indices make a triangle. All triangles are listed in index order, because Recast
        // below is given the whole index array, and both sides must see the same set in the same
        // order.
        for (std::size_t t = 0; t < input.triangles.size() / 3; ++t) tris.push_back(static_cast<int>(t));
        float bottom = 0;
        // The field starts at the lowest box bottom so that nothing is cut off below: -1 under the
        // one-unit floor, -3 where the floor is thick or something lies beneath it.
        for (const Box& b : c.boxes) bottom = std::min(bottom, b.min.y);

        Field ours(c.x, c.z, bottom, 3, 60), recast(c.x, c.z, bottom, 3, 60);
        ASSERT_TRUE(navbake::RasterizeTriangles(ours.ctx, input, tris, ours.cfg, *ours.solid)) << c.what;
        const int nv = static_cast<int>(input.vertices.size() / 3), nt = static_cast<int>(tris.size());
        std::vector<unsigned char> areas(tris.size(), 0);
        // This marks only the triangles flat enough to walk on and leaves the others as they were,
        // so the areas have to start at 0. The slope is the same 45 that the configuration gives
        // our side.
        rcMarkWalkableTriangles(&recast.ctx, 45, input.vertices.data(), nv, input.triangles.data(), nt, areas.data());
        ASSERT_TRUE(rcRasterizeTriangles(&recast.ctx, input.vertices.data(), nv, input.triangles.data(), areas.data(),
                                         nt, *recast.solid, recast.cfg.walkableClimb));
        ours.Compact();
        recast.Compact();

        // Asserted before the loops, which compare by index and run to Recast's count: with fewer
        // spans on our side they would read past its end.
        ASSERT_EQ(ours.compact->spanCount, recast.compact->spanCount) << c.what;
        // Keeps a case from passing because both fields came out empty.
        ASSERT_GT(recast.compact->spanCount, 0) << c.what;
        for (int i = 0; i < 60 * 60; ++i) {
            // The index is where a cell's spans start and the count is how many it has. Once both
            // agree for all cells, span i belongs to the same column in either field, and the span
            // loop compares like with like.
            ASSERT_EQ(ours.compact->cells[i].index, recast.compact->cells[i].index) << c.what << ", cell " << i;
            ASSERT_EQ(ours.compact->cells[i].count, recast.compact->cells[i].count) << c.what << ", cell " << i;
        }
        for (int i = 0; i < recast.compact->spanCount; ++i) {
            const rcCompactSpan &a = ours.compact->spans[i], &b = recast.compact->spans[i];
            EXPECT_EQ(a.y, b.y) << c.what << ", span " << i;
            EXPECT_EQ(a.h, b.h) << c.what << ", span " << i;
            // con packs the links to the four neighbouring cells, so it also shows whether the
            // steps and headroom between columns agree.
            EXPECT_EQ(a.con, b.con) << c.what << ", span " << i;
            EXPECT_EQ(ours.compact->areas[i], recast.compact->areas[i]) << c.what << ", span " << i;
        }
    }
}

}  // namespace
