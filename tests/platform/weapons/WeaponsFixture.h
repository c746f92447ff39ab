#pragma once
// A headless engine with real physics for the weapons: scenes and templates written per test, frames of
// one physics step each, and a receiver that writes down the damage messages an object takes.
#include "../core/EngineFixture.h"

#include "platform/core/Component.h"
#include "platform/core/DamagePack.h"
#include "platform/core/SceneObject.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct DamageNote {
    std::string message; // "ApplyDamage" or "ReduceEnemyHealth"
    float amount = 0;
    platform::SceneObject* owner = nullptr; // ApplyDamage only
};

// Takes both damage messages, as an opponent's health and a walking robot's do.
class DamageLog : public platform::Component {
  public:
    std::vector<DamageNote> notes;
    void ApplyDamage(platform::DamagePack pack) {
        notes.push_back({"ApplyDamage", float(pack.Damage), pack.Owner.get()});
    }
    void ReduceEnemyHealth(float amount) { notes.push_back({"ReduceEnemyHealth", amount, nullptr}); }
    int count(const std::string& message) const {
        int n = 0;
        for (const DamageNote& note : notes)
            n += note.message == message;
        return n;
    }
};

// Counts its enabled calls, to tell a fresh show from a silent one.
class EnableCount : public platform::Component {
  public:
    int enabled = 0;
    void onEnabled() override { ++enabled; }
};

class WeaponsTest : public EngineTest {
  protected:
    // A scene of these objects (a JSON array's items), loaded now; no frame has run.
    void load(const std::string& objects) {
        scene("Weapons", R"({"objects": [)" + objects + "]}");
        start().loadSceneNow("Weapons");
    }
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine().frame(0.02);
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
    DamageLog& damage(const std::string& path) { return component<DamageLog>(path); }

    // A target: a box collider of `size` with a DamageLog, at `position` (JSON arrays as text).
    static std::string target(const std::string& name, const std::string& position,
                              const std::string& size = "[1, 2, 1]", const std::string& tag = "Enemy") {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + position +
               R"(, "components": [{"type": "BoxCollider", "fields": {"size": )" + size +
               R"(}}, {"type": "DamageLog"}]})";
    }
};

} // namespace testing_support
