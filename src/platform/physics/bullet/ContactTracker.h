#pragma once
// Which colliders touch, from one physics step to the next, and the trigger and collision calls that follow:
// entry when a pair starts touching, stay (triggers only) on every step it touches, exit when it stops,
// including because one side left the world. Internal to the physics folder.
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class BulletWorld;
class Collider;
class RigidBody;

class ContactTracker {
  public:
    // Reads the contacts the step just made and calls both sides of every pair that began, went on or ended.
    // While no component with a trigger or collision hook exists it reads nothing and forgets every pair.
    void update(BulletWorld& world);
    // A collider is leaving the world: keep what an exit will tell its partners (its name may be gone by
    // then, with its object).
    void colliderLeaving(const BulletWorld& world, std::uint64_t serial);

    // How far apart two colliders may be and still count as touching. Triggers want real overlap (with room
    // for rounding); resting bodies hover within a hair of what they lie on.
    static constexpr float triggerTolerance = 1e-4f;
    static constexpr float collisionTolerance = 0.01f;

  private:
    // One party of a pair as it is told to the other; handles, so a receiver may destroy anything.
    struct Side {
        Ref<Collider> collider;
        ObjectRef object;
        Ref<RigidBody> body;
        ObjectRef bodyObject;
        std::string name, tag;
        int layer = 0;
        glm::vec3 velocity{0.0f};
    };
    struct Key {
        std::uint64_t low = 0, high = 0; // collider serials, low < high
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };
    struct Touch {
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f}; // from the high side toward the low side
        float distance = 0;
    };
    struct Touching {
        Key key;
        Touch touch;
    };
    enum class Phase { Entry, Stay, Exit };
    struct Event {
        Key key;
        Phase phase;
        Side low, high;
        Touch touch;
    };

    // Fills touching_, sorted by key, one entry (the deepest point) per pair.
    void gather(BulletWorld& world);
    Side sideOf(const BulletWorld& world, std::uint64_t serial) const;
    static void deliver(const Event& event);
    static void deliverTo(const Side& receiver, const Side& other, const Event& event, bool lowReceives);

    std::vector<Key> pairs_;                               // touching after the last step, sorted
    std::vector<Touching> touching_;                       // this step's, kept to reuse its memory
    std::vector<std::pair<std::uint64_t, Side>> departed_; // removed since the last step, as they were
};

} // namespace platform
