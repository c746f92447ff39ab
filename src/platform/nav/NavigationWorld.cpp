/*
 * Loads built tiles into a Detour mesh and answers point and path queries on it. Creation either
 * yields a world with mesh and query both ready, or null with a reason. Queries first snap their
 * points onto the mesh with a box search, and paths then run from polygon to polygon before being
 * reduced to corners. Every search shares the one query object and the one filter.
 */
#include "platform/nav/NavigationWorld.h"

#include <recastnavigation/DetourAlloc.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr int queryNodes = 4096;
// Bounds both the polygons of a path and its corners; the buffers below are sized by it.
constexpr int maxPathPolygons = 2048;
} // namespace

std::unique_ptr<NavigationWorld> NavigationWorld::create(const BuiltNavigation& built,
                                                         const NavigationBuildSettings& settings,
                                                         std::string& problem) {
    auto world = std::unique_ptr<NavigationWorld>(new NavigationWorld());
    world->settings_ = settings;
    world->mesh_.reset(dtAllocNavMesh());
    world->query_.reset(dtAllocNavMeshQuery());
    if (!world->mesh_ || !world->query_) {
        problem = "out of memory";
        return nullptr;
    }
    dtNavMeshParams params{};
    params.orig[0] = built.origin.x;
    params.orig[1] = built.origin.y;
    params.orig[2] = built.origin.z;
    params.tileWidth = built.tileWidth;
    // Tiles are square, so the one width serves both directions.
    params.tileHeight = built.tileWidth;
    params.maxTiles = built.maxTiles;
    params.maxPolys = built.maxPolygons;
    if (dtStatusFailed(world->mesh_->init(&params))) {
        problem = "the mesh's layout was refused";
        return nullptr;
    }
    for (const NavigationTile& tile : built.tiles) {
        // The mesh keeps, and later frees, its own copy of each tile.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
        if (!data) {
            problem = "out of memory";
            return nullptr;
        }
        std::memcpy(data, tile.data.data(), tile.data.size());
        if (dtStatusFailed(world->mesh_->addTile(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA,
                                                 0, nullptr))) {
            // The mesh takes ownership only when it accepts the tile, so a refused copy is freed
            // here. Tiles added earlier are freed with the mesh when world goes out of scope.
            dtFree(data);
            problem = "tile " + std::to_string(tile.x) + "," + std::to_string(tile.z) + " was refused";
            return nullptr;
        }
    }
    // The query keeps a pointer to the mesh. Both live in this object, and query_, declared later,
    // is destroyed first.
    if (dtStatusFailed(world->query_->init(world->mesh_.get(), queryNodes))) {
        problem = "no room for path searches";
        return nullptr;
    }
    return world;
}

int NavigationWorld::polygonCount() const {
    int count = 0;
    // The const reference selects Detour's public getTile; the non-const overload is private.
    // Unused slots have no header and are skipped.
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = m.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

// A radius of 0.5 gives 2 across, the minimum, while 0.8 gives 3.2. The floors keep small agents
// from needing exact placement.
glm::vec3 NavigationWorld::placementReach() const {
    const float across = std::max(2.0f, settings_.agentRadius * 4);
    return {across, std::max(2.0f, settings_.agentHeight), across};
}

bool NavigationWorld::nearest(glm::vec3 position, glm::vec3 halfExtents, dtPolyRef& polygon,
                              glm::vec3& point) {
    polygon = 0;
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter_, &polygon, &point.x)))
        return false;
    // An empty search box is not a failure to Detour: it succeeds with polygon 0, so the reference
    // has to be checked as well.
    return polygon != 0;
}

// A negative or NaN distance finds nothing. The box is only a first pass: for a distance of 1 its
// corners lie about 1.73 away, so the true distance is tested afterwards, with a little slack for
// rounding.
std::optional<glm::vec3> NavigationWorld::nearestPoint(glm::vec3 position, float maxDistance) {
    if (!(maxDistance >= 0)) return std::nullopt;
    dtPolyRef polygon = 0;
    glm::vec3 point;
    if (!nearest(position, glm::vec3(maxDistance), polygon, point)) return std::nullopt;
    // The search box reaches further than the distance at its corners.
    if (glm::distance(position, point) > maxDistance + 1e-4f) return std::nullopt;
    return point;
}

std::vector<glm::vec3> NavigationWorld::findPath(glm::vec3 from, glm::vec3 to) {
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!nearest(from, placementReach(), startRef, start) || !nearest(to, placementReach(), endRef, end))
        return {};
    std::vector<dtPolyRef> polygons(maxPathPolygons);
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polygons.data(), &count,
                                        maxPathPolygons)) ||
        count == 0)
        return {};
    // Detour reports success for a partial path too, ending at the polygon it got closest with.
    // The end is then moved onto that last polygon, or the corners would aim at a point the
    // corridor does not contain. If the lookup fails, the original end is kept.
    if (polygons[static_cast<std::size_t>(count - 1)] != endRef) {
        glm::vec3 reachable = end;
        query_->closestPointOnPoly(polygons[static_cast<std::size_t>(count - 1)], &end.x, &reachable.x,
                                   nullptr);
        end = reachable;
    }
    std::vector<glm::vec3> corners(maxPathPolygons);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polygons.data(), count, &corners[0].x,
                                                nullptr, nullptr, &cornerCount, maxPathPolygons)))
        return {};
    // Cuts the buffer down to the corners actually written.
    corners.resize(static_cast<std::size_t>(cornerCount));
    return corners;
}

} // namespace platform
