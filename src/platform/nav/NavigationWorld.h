#pragma once
// A loaded navigation mesh and a query object over it (internal to platform/nav: it speaks the mesh
// library's types, which game code never sees).
#include "platform/nav/NavigationBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class NavigationWorld {
  public:
    // Null, with `problem` set, when the tiles do not load (a damaged cache file, say).
    static std::unique_ptr<NavigationWorld>
    create(const BuiltNavigation& built, const NavigationBuildSettings& settings, std::string& problem);

    dtNavMesh& mesh() { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    const NavigationBuildSettings& settings() const { return settings_; }
    int polygonCount() const;

    // How far from the mesh an agent's position or a destination may be and still be snapped onto it
    // (half the sides of a box around the point).
    glm::vec3 placementReach() const;
    // The mesh polygon and point nearest `position` within the box `halfExtents`; false when none.
    bool nearest(glm::vec3 position, glm::vec3 halfExtents, dtPolyRef& polygon, glm::vec3& point);
    std::optional<glm::vec3> nearestPoint(glm::vec3 position, float maxDistance);
    // Corners from the mesh point nearest `from` to the one nearest `to` (or as near as the mesh reaches).
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to);

  private:
    struct FreeMesh {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };

    NavigationBuildSettings settings_;
    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    dtQueryFilter filter_;
};

} // namespace platform
