/*
 * Turns boxes, given as matrices, into packed Detour navigation tiles. buildNavigation gathers the
 * usable boxes into a Plan, settles bounds, cell sizes and the tile grid, and then has several
 * threads call buildTile, which takes one tile through the Recast steps from height field to
 * polygons. The Plan is only read once the threads start, and each tile has its own result and
 * problem slot, so no lock is needed. Results are gathered in tile order, so thread timing does
 * not change them, and a failed tile leaves a message while the others still come out.
 */
#include "platform/nav/NavigationBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace platform {

namespace {

// Keeps the library's messages for the calling thread to log: the build runs on worker threads.
class BuildContext : public rcContext {
  public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string messages;

  protected:
    // Progress messages are dropped and the rest joined for fail() to append. A negative length
    // would become a huge size when cast, so it counts as 0.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        if (!messages.empty()) messages += "; ";
        messages.append(msg, static_cast<std::size_t>(std::max(len, 0)));
    }
};

// Recast's objects must go back through its own free functions. These deleters let unique_ptr do
// that on each early return of buildTile.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr int tileCellsDefault = 128;
constexpr int maxTileCount = 1024;
// Polygon references are 32 bits, of which at least 10 tell stale references apart.
constexpr int referenceBits = 22;

// A box as world-space corners; corner i has +x for bit 0, +y for bit 1, +z for bit 2.
struct Box {
    std::array<glm::vec3, 8> corners;
    // World-aligned bounds, used for the tile overlap tests and for the extent of the whole plan.
    glm::vec3 min, max;
    glm::mat3 normals; // carries local face normals to world ones
    // False for a flat or non-finite box; buildNavigation skips those, and `normals` is set only
    // when this is true.
    bool valid = false;
};

Box makeBox(const glm::mat4& m) {
    Box b;
    b.min = glm::vec3(INFINITY);
    b.max = glm::vec3(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        // The matrix places a unit cube centred on its origin. Corner 5 has bits 0 and 2 set, so
        // it is (0.5, -0.5, 0.5) before the transform.
        const glm::vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
        b.corners[i] = glm::vec3(m * local);
        b.min = glm::min(b.min, b.corners[i]);
        b.max = glm::max(b.max, b.corners[i]);
    }
    const glm::mat3 linear(m);
    const float det = glm::determinant(linear);
    // A slab flattened to no thickness has determinant 0 and is refused; a mirrored box has a
    // negative one and passes. The determinant does not see the position, so the bounds are tested
    // too.
    b.valid = std::isfinite(det) && std::abs(det) > 1e-12f &&
              std::isfinite(b.min.x + b.max.x + b.min.y + b.max.y + b.min.z + b.max.z);
    // Under uneven scaling the matrix itself would tilt normals off their faces; the inverse
    // transpose keeps them perpendicular.
    if (b.valid) b.normals = glm::inverseTranspose(linear);
    return b;
}

// Corner indices in order around the face, so that the triangles a-b-c and a-c-d cover it, with
// the outward normal in the box's own space.
struct Face {
    int a, b, c, d;
    glm::vec3 normal;
};
constexpr std::array<Face, 6> faces{{
    {1, 3, 7, 5, {1, 0, 0}},
    {0, 4, 6, 2, {-1, 0, 0}},
    {2, 6, 7, 3, {0, 1, 0}},
    {0, 1, 5, 4, {0, -1, 0}},
    {4, 5, 7, 6, {0, 0, 1}},
    {0, 2, 3, 1, {0, 0, -1}},
}};

bool rasterize(rcContext& ctx, const Box& box, bool walkable, float cosSlope, rcHeightfield& solid,
               int mergeThreshold) {
    // Sides and undersides go in too: they cannot be walked on, but they take up the room that the
    // clearance filters measure.
    for (const Face& f : faces) {
        unsigned char area = RC_NULL_AREA;
        if (walkable) {
            // After normalizing, n.y is the cosine of the face's slope. With a limit of 45 degrees
            // (about 0.707), a top tilted by 30 degrees has 0.866 and is walkable, while an
            // upright side has 0.
            const glm::vec3 n = glm::normalize(box.normals * f.normal);
            if (n.y > cosSlope) area = RC_WALKABLE_AREA;
        }
        const float* a = &box.corners[f.a].x;
        const float* b = &box.corners[f.b].x;
        const float* c = &box.corners[f.c].x;
        const float* d = &box.corners[f.d].x;
        if (!rcRasterizeTriangle(&ctx, a, b, c, area, solid, mergeThreshold)) return false;
        if (!rcRasterizeTriangle(&ctx, a, c, d, area, solid, mergeThreshold)) return false;
    }
    return true;
}

// The box's footprint on the ground: the convex hull of its corners seen from above.
std::vector<float> footprint(const Box& box) {
    std::array<glm::vec2, 8> p;
    for (int i = 0; i < 8; ++i)
        p[i] = {box.corners[i].x, box.corners[i].z};
    // The hull is built by sweeping over the points from left to right and back, which needs them
    // sorted by x and then by z.
    std::sort(p.begin(), p.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for the worst case: 8 points from the first pass and 7 from the second.
    std::vector<glm::vec2> hull(16);
    std::size_t k = 0;
    for (int i = 0; i < 8; ++i) { // lower half, then upper
        // Points that do not turn left are dropped. For (0, 0), (1, 0), (2, 0) the cross product
        // is 0 and the middle one goes. Doubles go the same way, and an upright box has every
        // corner twice when seen from above.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // `t` stops this pass from popping points that belong to the finished lower half.
    for (int i = 6, t = static_cast<int>(k) + 1; i >= 0; --i) {
        while (static_cast<int>(k) >= t && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    std::vector<float> out;
    // The sweep ends on its starting point, which is therefore counted twice: a triangle gives 4,
    // and anything less is a line or a point.
    if (k < 4) return out; // no area seen from above
    for (std::size_t i = 0; i + 1 < k; ++i)
        out.insert(out.end(), {hull[i].x, box.min.y, hull[i].y});
    return out;
}

struct Plan {
    const NavigationGeometry* geometry = nullptr;
    std::vector<Box> surfaces, obstacles;
    // Matches `obstacles` index by index, so an obstacle without an outline still has an empty
    // entry here.
    std::vector<std::vector<float>> obstacleFootprints;
    rcConfig base{};
    glm::vec3 min{0}, max{0};
    int tileCells = tileCellsDefault;
    int tilesX = 0, tilesZ = 0;
    float tileWidth = 0;
    // The most polygons one tile may hold, set by the bits a reference has left after naming the
    // tile.
    int maxPolygons = 0;
    float hair = 0; // how far the cells sit above whole multiples of the cell height
};

// Touching counts as overlapping, so a box that ends exactly on a seam is offered to both tiles.
bool overlapsXZ(const Box& box, const float* bmin, const float* bmax) {
    return box.min.x <= bmax[0] && box.max.x >= bmin[0] && box.min.z <= bmax[2] && box.max.z >= bmin[2];
}

// One tile: empty data when nothing walkable falls in it; `problem` set when the library refused.
NavigationTile buildTile(const Plan& plan, int tx, int tz, std::string& problem) {
    NavigationTile tile{tx, tz, {}};
    const NavigationBuildSettings& s = plan.geometry->settings;
    rcConfig cfg = plan.base;
    // With 128 cells of 0.25 a tile is 32 wide, so tile (2, 1) starts 64 along x and 32 along z
    // from the plan's minimum.
    cfg.bmin[0] = plan.min.x + static_cast<float>(tx) * plan.tileWidth;
    cfg.bmin[1] = plan.min.y;
    cfg.bmin[2] = plan.min.z + static_cast<float>(tz) * plan.tileWidth;
    cfg.bmax[0] = cfg.bmin[0] + plan.tileWidth;
    cfg.bmax[1] = plan.max.y;
    cfg.bmax[2] = cfg.bmin[2] + plan.tileWidth;
    // Build a little beyond the tile so neighbouring tiles meet cleanly at the seams.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;

    bool any = false;
    // Only surfaces are asked, since obstacles alone give nothing to walk on. Such a tile is
    // empty, not a problem.
    for (const Box& b : plan.surfaces)
        any = any || overlapsXZ(b, cfg.bmin, cfg.bmax);
    if (!any) return tile;

    BuildContext ctx;
    auto fail = [&](const char* what) {
        problem = "tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + what;
        if (!ctx.messages.empty()) problem += " (" + ctx.messages + ")";
        return NavigationTile{tx, tz, {}};
    };

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("no room for its height field");
    const float cosSlope = std::cos(glm::radians(s.agentMaxSlope));
    for (const Box& b : plan.surfaces)
        if (overlapsXZ(b, cfg.bmin, cfg.bmax) &&
            !rasterize(ctx, b, true, cosSlope, *solid, cfg.walkableClimb))
            return fail("could not sample the ground");
    // Obstacles fill space in the height field, but none of their faces is marked walkable.
    for (const Box& b : plan.obstacles)
        if (overlapsXZ(b, cfg.bmin, cfg.bmax) &&
            !rasterize(ctx, b, false, cosSlope, *solid, cfg.walkableClimb))
            return fail("could not sample an obstacle");

    // The order matters: this first filter can make a low step walkable again, a low obstacle's
    // top included, and the next two then remove ledges and places without headroom from what is
    // left.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("could not compact its height field");
    // The compact form replaces it, and freeing it now lowers the peak memory with several tiles
    // in work at once.
    solid.reset();

    // Obstacles first, so that the erosion below keeps agents their radius away from them as from walls. The
    // band reaches a little past the box so that a low obstacle's top is carved too.
    for (std::size_t i = 0; i < plan.obstacles.size(); ++i) {
        const Box& b = plan.obstacles[i];
        const std::vector<float>& verts = plan.obstacleFootprints[i];
        // An obstacle with no area from above has nothing to carve. It was still rasterized above.
        if (verts.empty() || !overlapsXZ(b, cfg.bmin, cfg.bmax)) continue;
        rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(verts.size() / 3), b.min.y - cfg.ch,
                             b.max.y + 2 * cfg.ch, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail("could not keep the agents' radius from walls");
    // Layer partitioning: about half the time of the watershed kind on tiles this size, with polygons as
    // good.
    if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea))
        return fail("could not split the ground into regions");

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("could not trace the regions' outlines");
    if (contours->nconts == 0) return tile; // the tile's ground was all carved away

    std::unique_ptr<rcPolyMesh, FreePolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh))
        return fail("could not make its polygons");
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("could not make its height detail");
    if (mesh->npolys == 0) return tile;
    // The library lifts its height detail a cell above the polygons; agents stand on the ground. Both also
    // come down by the hair the cells were raised by (see buildNavigation).
    for (int i = 0; i < detail->nverts; ++i)
        detail->verts[i * 3 + 1] -= cfg.ch + plan.hair;
    // Polygons store 16-bit vertex indices and 0xffff means no vertex. Testing here gives a
    // clearer message than the packing step, which only answers false.
    if (mesh->nverts >= 0xffff) return fail("too many vertices for one tile");
    if (mesh->npolys > plan.maxPolygons) return fail("too many polygons for one tile");

    // Detour's default query filter passes over polygons whose flags are 0, so walkable ones need
    // a bit set.
    for (int i = 0; i < mesh->npolys; ++i)
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    // This only points into `mesh` and `detail`, so both must live until the tile is packed.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    // Detour's second tile axis is world z here.
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    // Polygon vertices are stored as cell counts from this corner, so lowering it lowers them all,
    // in step with the detail vertices above.
    params.bmin[1] -= plan.hair;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("could not pack the tile");
    // Detour allocated the buffer, so its bytes are copied into the tile and the buffer goes back
    // through dtFree.
    tile.data.assign(data, data + size);
    dtFree(data);
    return tile;
}

// The bits needed to number n things: 1 gives 0, 5 gives 3 and 1024 gives 10.
int log2Ceil(int n) {
    int bits = 0;
    while ((1 << bits) < n)
        ++bits;
    return bits;
}

} // namespace

BuiltNavigation buildNavigation(const NavigationGeometry& geometry) {
    BuiltNavigation out;
    Plan plan;
    plan.geometry = &geometry;
    const NavigationBuildSettings& s = geometry.settings;

    plan.min = glm::vec3(INFINITY);
    plan.max = glm::vec3(-INFINITY);
    for (const glm::mat4& m : geometry.surfaces) {
        Box b = makeBox(m);
        if (!b.valid) continue;
        plan.min = glm::min(plan.min, b.min);
        plan.max = glm::max(plan.max, b.max);
        plan.surfaces.push_back(b);
    }
    // Nothing to walk on is an empty result without a problem.
    if (plan.surfaces.empty()) return out;
    for (const glm::mat4& m : geometry.obstacles) {
        Box b = makeBox(m);
        if (!b.valid) continue;
        // Obstacles widen the bounds in height only: beyond the surfaces' edges there is no ground
        // for them to carve.
        plan.max.y = std::max(plan.max.y, b.max.y);
        plan.min.y = std::min(plan.min.y, b.min.y);
        plan.obstacleFootprints.push_back(footprint(b));
        plan.obstacles.push_back(b);
    }
    // Room overhead for the clearance test on the highest ground. Ground is sampled as the top of the cell it
    // lies in: with cells a hair above whole multiples of the cell height, ground at such heights (0, 1,
    // 2.4...) is walked on exactly, and ground between them less than a cell above.
    plan.max.y += s.agentHeight;
    plan.hair = s.cellHeight * 1e-3f;
    // Rounds down to a whole cell, leaves one cell of room below and adds the hair. With cells 0.2
    // high and a lowest point of 0.5 this gives 0.4 - 0.2 + 0.0002 = 0.2002.
    plan.min.y = std::floor(plan.min.y / s.cellHeight) * s.cellHeight - s.cellHeight + plan.hair;

    rcConfig& cfg = plan.base;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes the careful way: headroom and radius up, climb down. With cells 0.2 high and
    // 0.3 wide, a height of 1.9 becomes 10 cells, a climb of 0.5 becomes 2 and a radius of 0.5
    // becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast accepts a sampling distance of 0 or at least 0.9. Cells of 0.1 would give 0.6, so
    // they use 0, which adds no samples; cells of 0.3 give 1.8.
    cfg.detailSampleDist = s.cellSize * 6 < 0.9f ? 0 : s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    // Wider than the radius, so that erosion starting at the padded edge does not reach into the
    // tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;

    int cellsX = 0, cellsZ = 0;
    const float bmin[3] = {plan.min.x, plan.min.y, plan.min.z};
    const float bmax[3] = {plan.max.x, plan.max.y, plan.max.z};
    rcCalcGridSize(bmin, bmax, cfg.cs, &cellsX, &cellsZ);
    // The grid size is rounded, so a strip 0.1 wide with cells of 0.3 would come out as no cells
    // and no tiles.
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    // Larger areas get larger tiles, so that a polygon reference can still name every tile.
    for (;;) {
        plan.tilesX = (cellsX + plan.tileCells - 1) / plan.tileCells;
        plan.tilesZ = (cellsZ + plan.tileCells - 1) / plan.tileCells;
        // 8000 x 8000 cells need 63 x 63 = 3969 tiles of 128 cells, but 32 x 32 = 1024 tiles of
        // 256, where the loop stops. The product is taken in long long because it could overflow
        // an int.
        if (static_cast<long long>(plan.tilesX) * plan.tilesZ <= maxTileCount || plan.tileCells >= 1024)
            break;
        plan.tileCells *= 2;
    }
    const long long tileCount = static_cast<long long>(plan.tilesX) * plan.tilesZ;
    if (tileCount > maxTileCount) {
        out.problems.push_back("the walkable area (" + std::to_string(cellsX) + " x " +
                               std::to_string(cellsZ) + " cells) is too large for cellSize " +
                               std::to_string(s.cellSize));
        return out;
    }
    cfg.tileSize = plan.tileCells;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    plan.tileWidth = static_cast<float>(plan.tileCells) * cfg.cs;
    const int tileBits = log2Ceil(static_cast<int>(tileCount));
    // 1024 tiles use 10 bits and leave 12, or 4096 polygons a tile. A single tile would leave all
    // 22, which the cap cuts to 16, or 65536.
    plan.maxPolygons = 1 << std::min(referenceBits - tileBits, 16);

    std::vector<NavigationTile> tiles(static_cast<std::size_t>(tileCount));
    std::vector<std::string> problems(tiles.size());
    // Each index is handed out once, and a thread that finishes early simply takes the next, so
    // costly tiles do not hold up a fixed share.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < tiles.size(); i = next++) {
            // Tiles are numbered row by row: with 3 across, index 7 is tile (1, 2).
            const int tx = static_cast<int>(i % static_cast<std::size_t>(plan.tilesX));
            const int tz = static_cast<int>(i / static_cast<std::size_t>(plan.tilesX));
            // An exception leaving a thread's function would end the program, so it becomes this
            // tile's problem instead.
            try {
                tiles[i] = buildTile(plan, tx, tz, problems[i]);
            } catch (const std::exception& e) {
                problems[i] = "tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + e.what();
            }
        }
    };
    // hardware_concurrency() may answer 0, which counts as 1. There are never more threads than
    // tiles, nor more than 8.
    const unsigned threads = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()),
                                                static_cast<unsigned>(std::min<long long>(tileCount, 8)));
    {
        // The calling thread works too, so the pool holds one thread fewer. Leaving this block
        // joins the pool, so every tile is finished before the results are read below.
        std::vector<std::jthread> pool;
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
    }

    out.origin = plan.min;
    out.tileWidth = plan.tileWidth;
    // A power of two, so it can exceed the real count: 5 tiles give 8.
    out.maxTiles = 1 << tileBits;
    out.maxPolygons = plan.maxPolygons;
    // A tile with neither data nor a problem had no walkable ground and is left out.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!problems[i].empty()) out.problems.push_back(std::move(problems[i]));
        if (!tiles[i].data.empty()) out.tiles.push_back(std::move(tiles[i]));
    }
    return out;
}

} // namespace platform
