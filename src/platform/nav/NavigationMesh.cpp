/*
 * Keeps the mesh and the crowd in step with the scene through one dirty flag. Scene changes and
 * rebuild requests only set the flag; queries, readyCrowd and the two frame hooks go through
 * ensureBuilt, which does the work at most once per request. A build gathers the geometry, tries
 * the cache, falls back to building, and hands the finished world to the crowd. The crowd holds a
 * plain pointer to that world, so it is detached before the world goes away.
 */
#include "platform/nav/NavigationMesh.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationCache.h"
#include "platform/nav/NavigationCrowd.h"
#include "platform/nav/NavigationGeometry.h"
#include "platform/nav/NavigationWorld.h"

#include <chrono>
#include <cstdlib>

namespace platform {

namespace {
// Steps after lower-numbered services such as physics.
[[maybe_unused]] const bool registered =
    registerService(20, [](Engine& e) { return std::make_unique<NavigationMesh>(e); });
} // namespace

struct NavigationMesh::Built {
    std::unique_ptr<NavigationWorld> world;
};

NavigationMesh::NavigationMesh(Engine& engine)
    : engine_(engine), crowd_(std::make_unique<NavigationCrowd>()), built_(std::make_unique<Built>()) {}

// Members are destroyed in reverse order, so the world in built_ goes before the crowd; detaching
// first keeps the crowd from holding a pointer to a freed world.
NavigationMesh::~NavigationMesh() {
    crowd_->attach(nullptr);
}

NavigationMesh* NavigationMesh::find() {
    return Engine::running() ? Engine::current().service<NavigationMesh>() : nullptr;
}

std::filesystem::path NavigationMesh::cacheFolder() const {
    // The test runs share one folder (their data folders are fresh each time): set in their environment.
    if (const char* shared = std::getenv("STAGSHIFT_NAV_CACHE"); shared && *shared) return shared;
    return engine_.options().dataDir / "navcache";
}

void NavigationMesh::sceneChanged() {
    rebuild();
}

void NavigationMesh::rebuild() {
    dirty_ = true;
}

void NavigationMesh::frameStart() {
    ensureBuilt();
}

// Checks again because code run during the frame may have asked for a rebuild; the crowd then
// steps on the current mesh.
void NavigationMesh::afterFrameCalls() {
    ensureBuilt();
    crowd_->update(static_cast<float>(engine_.clock().delta()));
}

NavigationCrowd& NavigationMesh::readyCrowd() {
    ensureBuilt();
    return *crowd_;
}

bool NavigationMesh::hasMesh() {
    ensureBuilt();
    return built_->world != nullptr;
}

std::optional<glm::vec3> NavigationMesh::nearestPoint(glm::vec3 position, float maxDistance) {
    ensureBuilt();
    return built_->world ? built_->world->nearestPoint(position, maxDistance) : std::nullopt;
}

std::vector<glm::vec3> NavigationMesh::findPath(glm::vec3 from, glm::vec3 to) {
    ensureBuilt();
    return built_->world ? built_->world->findPath(from, to) : std::vector<glm::vec3>{};
}

void NavigationMesh::ensureBuilt() {
    if (!dirty_) return;
    // Cleared before the work, so a scene with no surfaces or a failed build is not tried again on
    // every frame and query, only after the next rebuild request.
    dirty_ = false;
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();

    // Must come before the reset below, which frees the world the crowd points to.
    crowd_->attach(nullptr);
    built_->world.reset();
    report_ = {};
    const NavigationGeometry geometry = gatherNavigationGeometry(engine_.roots());
    const std::string& scene = engine_.sceneName();
    if (geometry.empty()) return;

    const std::uint64_t key = geometry.key();
    // Without a data folder nothing is loaded or saved, even if the environment names a shared
    // folder.
    const bool canCache = !engine_.options().dataDir.empty();
    const NavigationCache cache(cacheFolder());
    std::string problem;
    if (canCache) {
        // Stored tiles still have to load into a world; if they are refused, world stays null and
        // the build below runs as if nothing had been cached.
        if (std::optional<BuiltNavigation> stored = cache.load(scene, key)) {
            built_->world = NavigationWorld::create(*stored, geometry.settings, problem);
            report_.fromCache = built_->world != nullptr;
            report_.tiles = static_cast<int>(stored->tiles.size());
            if (!built_->world)
                log::warning("navigation mesh cached for ", scene, " is not usable (", problem,
                             "): building it");
        }
    }
    if (!built_->world) {
        const BuiltNavigation fresh = buildNavigation(geometry);
        for (const std::string& p : fresh.problems)
            log::warning("navigation mesh for ", scene, ": ", p);
        if (fresh.tiles.empty()) {
            report_.seconds = std::chrono::duration<double>(Clock::now() - began).count();
            log::warning("navigation mesh for ", scene, ": nothing walkable was found");
            return;
        }
        built_->world = NavigationWorld::create(fresh, geometry.settings, problem);
        if (!built_->world) {
            log::warning("navigation mesh for ", scene, " cannot be used: ", problem);
            return;
        }
        report_.tiles = static_cast<int>(fresh.tiles.size());
        // Taken before saving, so the threshold judges the build and not the disk. With the
        // default 0.1, a build of 0.25 s is saved and one of 0.04 s is not.
        report_.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        if (canCache && report_.seconds > cacheThreshold_) {
            if (const std::string failed = cache.save(scene, key, fresh); failed.empty())
                report_.cached = true;
            else
                log::warning("navigation mesh for ", scene, " not cached: ", failed);
        }
    }
    report_.hasMesh = true;
    report_.polygons = built_->world->polygonCount();
    // Measured again for the load path, which has no time yet; after a fresh build it also takes
    // in the time spent saving.
    report_.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    log::info("navigation mesh for ", scene, ": ", report_.tiles, " tiles, ", report_.polygons,
              " polygons in ", static_cast<int>(report_.seconds * 1000), " ms",
              report_.fromCache ? " (from the cache)" : "");
    // Reached only with a usable world; on the early returns above the crowd stays detached.
    crowd_->attach(built_->world.get());
}

} // namespace platform
