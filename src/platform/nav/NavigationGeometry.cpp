/*
 * Turns the shown scene into input for a mesh build and gives that input a cache key. The
 * gathering walks the object tree once, turns surface and obstacle components into world matrices,
 * and picks one settings component. The key then hashes the resulting values, so it depends on the
 * gathered boxes and settings, not on the objects they came from.
 */
#include "platform/nav/NavigationGeometry.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationObstacle.h"
#include "platform/nav/NavigationSurface.h"

namespace platform {

namespace {
// Raised whenever the build itself changes, so meshes cached by an older build are not reused.
constexpr std::uint32_t buildFormat = 1;

void append(std::vector<glm::mat4>& out, const std::vector<glm::mat4>& boxes) {
    out.insert(out.end(), boxes.begin(), boxes.end());
}
} // namespace

std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t hash) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Hashes the raw bytes in a fixed order, each list led by its count so that boxes cannot slip
// between lists unnoticed. One box A as a surface hashes as 1, A, 0; the same box as an obstacle
// hashes as 0, 1, A.
std::uint64_t NavigationGeometry::key() const {
    std::uint64_t h = hashBytes(&buildFormat, sizeof buildFormat);
    const float s[] = {settings.agentRadius,   settings.agentHeight, settings.agentMaxClimb,
                       settings.agentMaxSlope, settings.cellSize,    settings.cellHeight};
    h = hashBytes(s, sizeof s, h);
    for (const auto* list : {&surfaces, &obstacles}) {
        const std::uint64_t count = list->size();
        h = hashBytes(&count, sizeof count, h);
        h = hashBytes(list->data(), list->size() * sizeof(glm::mat4), h);
    }
    return h;
}

NavigationGeometry gatherNavigationGeometry(const std::vector<SceneObject*>& roots) {
    NavigationGeometry out;
    const NavigationSettings* settings = nullptr;
    // The stack pops from its end, so roots go in reversed to come out in scene order. That order
    // decides which settings win and feeds the key.
    std::vector<const SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const SceneObject* object = stack.back();
        stack.pop_back();
        // Children are pushed only at the end of the loop body, so skipping here drops the whole
        // subtree.
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (!c->enabled()) continue;
            if (const auto* surface = dynamic_cast<const NavigationSurface*>(c.get()))
                append(out.surfaces, worldBoxes(*object, surface->shape()));
            else if (const auto* obstacle = dynamic_cast<const NavigationObstacle*>(c.get()))
                append(out.obstacles, worldBoxes(*object, {NavigationBox{obstacle->center, obstacle->size}}));
            else if (const auto* s = dynamic_cast<const NavigationSettings*>(c.get())) {
                if (settings)
                    log::warning("navigation settings on ", object->path(),
                                 " ignored: ", settings->object().path(), " came first");
                else
                    settings = s;
            }
        }
        for (std::size_t i = object->childCount(); i-- > 0;)
            stack.push_back(object->child(i));
    }
    // Only the first settings found are tried: if they are invalid the defaults stay, even when a
    // later component held good values.
    if (settings) {
        const NavigationBuildSettings values = settings->values();
        if (const std::string problem = values.problem(); problem.empty())
            out.settings = values;
        else
            log::warning("navigation settings on ", settings->object().path(), " ignored: ", problem);
    }
    return out;
}

} // namespace platform
