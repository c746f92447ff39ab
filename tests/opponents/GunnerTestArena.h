#pragma once
// A flat walled arena for the opponents' tests: the game's own templates, models, animations and sounds
// over a 200 x 200 ground with a navigation surface and a floor the projectiles strike, and a stand-in
// avatar form ("Player", with its "HitBox" trigger child) that counts the "ApplyDamagePlayer" it takes.
#include "../platform/core/EngineFixture.h"

#include "platform/core/DamagePack.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace opponents_testing {

// Takes "ApplyDamagePlayer" as a form's health does and writes each hit down.
class ArenaAvatarHealth : public platform::Component {
  public:
    std::vector<platform::DamagePack> hits;
    void ApplyDamagePlayer(platform::DamagePack pack) { hits.push_back(pack); }
    int total() const {
        int sum = 0;
        for (const auto& h : hits)
            sum += h.Damage;
        return sum;
    }
};

inline std::string vec(glm::vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

class ArenaTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path source = STAGSHIFT_SOURCE_CONTENT_DIR;
        for (const char* folder : {"templates", "models", "animations", "audio"})
            std::filesystem::create_directory_symlink(source / folder, content_.path() / folder);
    }

    // The stand-in avatar form at `at`, facing -z.
    static std::string avatar(glm::vec3 at, const std::string& name = "Avatar") {
        return R"({"name": ")" + name + R"(", "tag": "Player", "position": )" + vec(at) + R"(, "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2, "center": [0, 1, 0]}},
            {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "ArenaAvatarHealth"}],
          "children": [{"name": "HitBox", "tag": "HitBox", "layer": 8, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0]}}]}]})";
    }
    static std::string marker(const std::string& name, glm::vec3 at) {
        return R"({"name": ")" + name + R"(", "position": )" + vec(at) + "}";
    }
    // Loads the arena with these further objects (JSON objects, comma separated); no frame has run.
    void arena(const std::string& objects, std::uint64_t seed = 1) {
        const std::string ground = R"({"name": "Ground", "components": [
            {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [200, 1, 200]}},
            {"type": "BoxCollider", "fields": {"center": [0, -0.5, 0], "size": [200, 1, 200]}}]})";
        scene("Arena", R"({"objects": [)" + ground + (objects.empty() ? "" : ", " + objects) + "]}");
        start(seed).loadSceneNow("Arena");
    }
    // An opponent from its template, turned `yaw` degrees about the vertical.
    platform::SceneObject& spawn(const std::string& name, glm::vec3 at, float yaw = 0) {
        platform::SceneObject* made =
            engine().instantiate({name}, at, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        if (!made) throw std::runtime_error("no template " + name);
        return *made;
    }
    platform::SceneObject& at(const std::string& path) {
        platform::SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T> T& on(platform::SceneObject& o) {
        T* c = o.getComponent<T>();
        if (!c) throw std::runtime_error(o.path() + " lacks the component asked for");
        return *c;
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    // Runs frames for `s` seconds and returns the game times at which `count()` rose, once per rise.
    template <class Count> std::vector<double> timesOfRises(double s, Count count) {
        std::vector<double> times;
        int last = count();
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) {
            frames(1);
            for (int now = count(); last < now; ++last)
                times.push_back(engine().clock().time());
        }
        return times;
    }
};

} // namespace opponents_testing
