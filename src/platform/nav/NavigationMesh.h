#pragma once
// The navigation service: the active scene's navigation mesh and the crowd of agents walking on it.
//
// The mesh is built lazily, from the shown NavigationSurface and NavigationObstacle components (and the
// scene's NavigationSettings), at the first need after a scene becomes active: an agent joining, a query,
// or at the latest the first frame. By then the new scene is installed and every object knows whether it
// is shown, which it does not yet when the scene change is announced. A build slower than the cache
// threshold is kept under the data folder (navcache/) and loaded instead next time the same geometry and
// settings come round.
#include "platform/core/EngineService.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Engine;
class NavigationAgent;
class NavigationCrowd;

// What the last build did, for logs, tests and benchmarks.
struct NavigationBuildReport {
    bool hasMesh = false;
    bool fromCache = false;
    bool cached = false; // written to the cache by this build
    double seconds = 0;  // gathering and building (or loading)
    int tiles = 0;
    int polygons = 0;
};

class NavigationMesh : public EngineService {
  public:
    explicit NavigationMesh(Engine& engine);
    ~NavigationMesh() override;

    // The running engine's, or null when no engine runs.
    static NavigationMesh* find();

    bool hasMesh();
    // The mesh point nearest `position` no further than `maxDistance` away; none when there is none.
    std::optional<glm::vec3> nearestPoint(glm::vec3 position, float maxDistance);
    // Corners of the path from the mesh point nearest `from` to the one nearest `to`, both ends included; it
    // ends as near `to` as the mesh allows. Empty when either end is off the mesh.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to);
    // Builds again, at the next need, from the scene as it is then.
    void rebuild();

    const NavigationBuildReport& lastBuild() const { return report_; }
    // Builds slower than this (seconds) are cached. 0.1 s unless changed.
    void setCacheThreshold(double seconds) { cacheThreshold_ = seconds; }
    std::filesystem::path cacheFolder() const;

    // The crowd as it is, and the crowd over an up-to-date mesh.
    NavigationCrowd& crowd() { return *crowd_; }
    NavigationCrowd& readyCrowd();

    void frameStart() override;
    void afterFrameCalls() override;
    void sceneChanged() override;

  private:
    void ensureBuilt();

    struct Built;
    Engine& engine_;
    std::unique_ptr<NavigationCrowd> crowd_;
    std::unique_ptr<Built> built_;
    bool dirty_ = true;
    double cacheThreshold_ = 0.1;
    NavigationBuildReport report_;
};

} // namespace platform
