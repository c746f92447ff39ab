#pragma once
// Traffic over real physics: a flat ground, a small street cross with its lanes (the way the city lays them
// out: an object at each lane's start facing the way it drives, an "End" child at its far end) and one
// zebra, an object pool, and pooled car templates "TestCar" (a kinematic box with a "Body" child).
//
//   NorthIn   x = 2, z -50 -> 0 (it ends in the junction at the origin)
//   NorthOut  x = 2, z 6 -> 60     WestEast z = -2, x -60 -> 60     EastWest z = 2, x 60 -> -60
//   the zebra "South" of Junction_0_0 lies across x at z = -9 (14 wide, 4 deep)
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/traffic/TrafficNetwork.h"

#include <glm/geometric.hpp>

#include <stdexcept>
#include <string>

namespace traffic_testing {

class TrafficTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        templateFile("TestCar", R"({"object": {"name": "TestCar", "tag": "traffic", "components": [
            {"type": "PooledObject"},
            {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 1.5, 4.5], "center": [0, 0.8, 0]}},
            {"type": "TrafficCar", "fields": {"body": "/TestCar/Body"}}],
            "children": [{"name": "Body"}, {"name": "Lights"}]}})");
    }
    static std::string vec(float x, float y, float z) {
        return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
    }
    static std::string lane(const std::string& name, float x, float z, float yaw, float length) {
        return R"({"name": ")" + name + R"(", "position": )" + vec(x, 0, z) + R"(, "rotation": )" +
               vec(0, yaw, 0) + R"(, "children": [{"name": "End", "position": )" + vec(0, 0, length) + "}]}";
    }
    // `cityExtra`: more children of "City" (JSON objects, each followed by a comma).
    static std::string streets(const std::string& cityExtra = "") {
        return R"({"name": "City", "children": [)" + cityExtra + R"(
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
              {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
            {"name": "Lanes", "children": [)" +
               lane("NorthIn", 2, -50, 0, 50) + ", " + lane("NorthOut", 2, 6, 0, 54) + ", " +
               lane("WestEast", -60, -2, 90, 120) + ", " + lane("EastWest", 60, 2, -90, 120) + R"(]},
            {"name": "Crossings", "children": [{"name": "Junction_0_0", "children": [
              {"name": "South", "position": [0, 0.01, -9], "scale": [14, 0.02, 4]}]}]}]})";
    }
    // A car from "TestCar" named `name` (TrafficCar fields over the template's), at rest where given.
    static std::string car(const std::string& name, float x, float z, float yaw,
                           const std::string& fields = "{}") {
        return R"({"name": ")" + name + R"(", "template": "TestCar", "position": )" + vec(x, 0, z) +
               R"(, "rotation": )" + vec(0, yaw, 0) + R"(, "fields": {"TrafficCar": )" + fields + "}}";
    }
    // A stand-in avatar: tagged "Player", with the trigger "HitBox" child.
    static std::string avatar(float x, float z) {
        return R"({"name": "Avatar", "tag": "Player", "position": )" + vec(x, 0, z) +
               R"(, "children": [{"name": "HitBox", "tag": "HitBox", "components": [
                 {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": true}}]}]})";
    }
    // The streets, the pool, a network and these objects (JSON objects, comma separated), loaded.
    void loadStreets(const std::string& objects, std::uint64_t seed = 1, const std::string& cityExtra = "") {
        scene("Streets", R"({"objects": [)" + streets(cityExtra) + R"(,
            {"name": "Pool", "components": [{"type": "ObjectPool"}]},
            {"name": "Net", "components": [{"type": "TrafficNetwork"}]})" +
                             (objects.empty() ? "" : ", " + objects) + "]}");
        engine_.reset();
        start(seed).loadSceneNow("Streets");
    }
    platform::SceneObject& object(const std::string& path) {
        platform::SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    platform::TrafficCar& carAt(const std::string& path) {
        auto* c = object(path).getComponent<platform::TrafficCar>();
        if (!c) throw std::runtime_error(path + " has no TrafficCar");
        return *c;
    }
    platform::TrafficNetwork& network() { return *object("/Net").getComponent<platform::TrafficNetwork>(); }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Runs frames until `done` holds, at most `limit` seconds; whether it came to hold.
    template <class F> bool runUntil(F done, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }
};

} // namespace traffic_testing
