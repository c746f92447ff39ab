#pragma once
// A running engine for physics tests, and a component that writes down every trigger and collision call it
// receives, with the physics step it came in.
#include "../core/EngineFixture.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct ContactRecord {
    std::string hook;  // "triggerEntry", "triggerStay", "triggerExit", "collisionEntry", "collisionExit"
    std::string other; // the other object's name, tag and layer, from the contact
    std::string tag;
    int layer = 0;
    int step = 0; // the receiver's physics steps so far
    bool otherColliderKnown = false;
    bool otherBodyKnown = false;
    glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
};

class ContactLog : public platform::Component {
  public:
    std::vector<ContactRecord> records;
    int steps = 0;

    void onPhysicsStep() override { ++steps; }
    void onTriggerEntry(const platform::Contact& c) override { note("triggerEntry", c); }
    void onTriggerStay(const platform::Contact& c) override { note("triggerStay", c); }
    void onTriggerExit(const platform::Contact& c) override { note("triggerExit", c); }
    void onCollisionEntry(const platform::Contact& c) override { note("collisionEntry", c); }
    void onCollisionExit(const platform::Contact& c) override { note("collisionExit", c); }

    int count(std::string_view hook) const;
    std::vector<int> stepsOf(std::string_view hook) const;
    const ContactRecord* first(std::string_view hook) const;

  private:
    void note(const char* hook, const platform::Contact& c);
};

class PhysicsTest : public EngineTest {
  protected:
    // Loads a scene made of these objects (a JSON array's items) and runs no frame yet.
    void load(const std::string& objects) {
        scene("Physics", R"({"objects": [)" + objects + "]}");
        start().loadSceneNow("Physics");
    }
    // Frames of exactly one physics step each.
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
    ContactLog& log(const std::string& path) { return component<ContactLog>(path); }
};

} // namespace testing_support
