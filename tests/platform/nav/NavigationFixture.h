#pragma once
// Scenes over a flat 40 x 40 ground (its top at y = 0, x and z from -20 to 20) for navigation tests.
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationMesh.h"

#include <string>

namespace nav_testing {

class NavigationTest : public testing_support::EngineTest {
  protected:
    static std::string ground() {
        return R"({"name": "Ground", "components": [
                     {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [40, 1, 40]}}]})";
    }
    static std::string agent(const std::string& name, float x, float z, const std::string& fields = "{}") {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
               std::to_string(z) + R"(], "components": [{"type": "NavigationAgent", "fields": )" + fields +
               "}]}";
    }
    // A scene of the ground and the given objects (each a JSON object, comma separated), loaded.
    void loadOnGround(const std::string& objects) {
        scene("Walk", R"({"objects": [)" + ground() + (objects.empty() ? "" : ", " + objects) + "]}");
        start().loadSceneNow("Walk");
    }
    platform::NavigationMesh& navigation() { return *engine().service<platform::NavigationMesh>(); }
    platform::NavigationAgent& agentAt(const std::string& path) {
        return *engine().findPath(path)->getComponent<platform::NavigationAgent>();
    }
    // Frames until the agent stands still (or `limit` frames); how many ran.
    int walk(const platform::NavigationAgent& a, int limit = 1200) {
        int quiet = 0;
        for (int i = 0; i < limit; ++i) {
            frames(1);
            quiet = glm::length(a.velocity()) < 0.01f ? quiet + 1 : 0;
            if (quiet >= 10) return i + 1;
        }
        return limit;
    }
};

} // namespace nav_testing
