#pragma once
// Squads on a real navigation mesh and real physics: a flat 80 x 80 ground (its top at y = 0), soldiers
// with a navigation agent and a gun that launches the pooled "SquadShot", and a stand-in avatar tagged
// "Player" with a trigger "HitBox" child, whose root writes down the damage messages it takes.
#include "../core/EngineFixture.h"

#include "platform/core/Component.h"
#include "platform/core/DamagePack.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/squad/FormationFollower.h"
#include "platform/squad/SquadCaptain.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace squad_testing {

struct Hit {
    std::string message;
    int damage = 0;
    platform::SceneObject* owner = nullptr;
};

// Takes "ApplyDamagePlayer" as the avatar's health does, and "Ouch" for a bullet told another name.
class HitLog : public platform::Component {
  public:
    std::vector<Hit> hits;
    void ApplyDamagePlayer(platform::DamagePack pack) {
        hits.push_back({"ApplyDamagePlayer", pack.Damage, pack.Owner.get()});
    }
    void Ouch(platform::DamagePack pack) { hits.push_back({"Ouch", pack.Damage, pack.Owner.get()}); }
};

class SquadTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        shotTemplate("{}");
    }
    // The pooled bullet "SquadShot" with these SquadBullet fields over its defaults below.
    void shotTemplate(const std::string& bulletFields) {
        std::string fields = R"({"damage": 5, "targetTags": ["Player", "HitBox"], "ignoreTags": ["Enemy"]})";
        if (bulletFields != "{}")
            fields = fields.substr(0, fields.size() - 1) + ", " + bulletFields.substr(1);
        templateFile("SquadShot", R"({"object": {"name": "SquadShot", "components": [
            {"type": "PooledObject"},
            {"type": "Projectile", "fields": {"speed": 60, "life": 2, "hitTriggers": true}},
            {"type": "SquadBullet", "fields": )" +
                                      fields + "}]}}");
    }
    static std::string at(float x, float z) {
        return "[" + std::to_string(x) + ", 0, " + std::to_string(z) + "]";
    }
    // A soldier tagged "Enemy" with its gun 1.2 m up, and `role` (a component's JSON) beside its agent.
    // Captains walk a little slower than their followers, so stragglers catch up.
    static std::string soldier(const std::string& name, float x, float z, const std::string& role,
                               const std::string& children = "", float speed = 4) {
        return R"({"name": ")" + name + R"(", "tag": "Enemy", "position": )" + at(x, z) +
               R"(, "components": [{"type": "NavigationAgent", "fields": {"speed": )" +
               std::to_string(speed) + R"(, "acceleration": 20, "angularSpeed": 720}}, )" + role +
               R"(], "children": [{"name": "Gun", "position": [0, 1.2, 0.4], "components": [
                 {"type": "WeaponLauncher", "fields": {"projectile": "SquadShot", "fireRate": 0}}]})" +
               (children.empty() ? "" : ", " + children) + "]}";
    }
    static std::string captain(const std::string& name, float x, float z, const std::string& fields = "{}",
                               const std::string& children = "") {
        return soldier(name, x, z, R"({"type": "SquadCaptain", "fields": )" + fields + "}", children, 3);
    }
    static std::string member(const std::string& name, float x, float z, const std::string& fields = "{}") {
        return soldier(name, x, z, R"({"type": "FormationFollower", "fields": )" + fields + "}");
    }
    static std::string avatar(float x, float z) {
        return R"({"name": "Avatar", "tag": "Player", "position": )" + at(x, z) +
               R"(, "components": [{"type": "HitLog"}], "children": [{"name": "HitBox", "tag": "HitBox",
                 "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 1], "center": [0, 1, 0],
                 "isTrigger": true}}]}]})";
    }
    static std::string point(const std::string& name, float x, float z) {
        return R"({"name": ")" + name + R"(", "position": )" + at(x, z) + "}";
    }
    // The ground, the pool and these objects (JSON objects, comma separated), loaded.
    void loadField(const std::string& objects) {
        scene("Field", R"({"objects": [{"name": "Ground", "components": [
            {"type": "NavigationSurface", "fields": {"center": [0, -0.5, 0], "size": [80, 1, 80]}}]},
            {"name": "Pool", "components": [{"type": "ObjectPool"}]}, )" +
                           objects + "]}");
        start().loadSceneNow("Field");
    }
    platform::SceneObject& object(const std::string& path) {
        platform::SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T> T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error(path + " lacks the component asked for");
        return *c;
    }
    platform::SquadCaptain& captainAt(const std::string& path) {
        return component<platform::SquadCaptain>(path);
    }
    platform::FormationFollower& memberAt(const std::string& path) {
        return component<platform::FormationFollower>(path);
    }
    HitLog& hitsOfAvatar() { return component<HitLog>("/Avatar"); }
    // Frames of game time.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

} // namespace squad_testing
