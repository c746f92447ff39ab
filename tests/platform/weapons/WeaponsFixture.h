#pragma once
// A headless engine with real physics for the weapons: scenes and templates written per test, frames of
// one physics step each, and a receiver that writes down the damage messages an object takes.
#include "../physics/PhysicsFixture.h"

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

class WeaponsTest : public PhysicsTest {
  protected:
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
