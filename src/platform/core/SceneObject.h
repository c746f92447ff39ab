#pragma once
// An entity of a scene: name, tag, layer, active flag, a place in the hierarchy, a transform, components.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/core/Reflection.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

// Told each time a watched object's world placement changes (its own move or an ancestor's, a rescale, a
// new parent), so a service can follow the few objects that moved instead of checking them all.
class PlacementListener {
  public:
    virtual void placementChanged(SceneObject& object) = 0;

  protected:
    ~PlacementListener() = default;
};

class SceneObject {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Showing and hiding.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // ---- Hierarchy ----
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    // A child by name, or a path of names ("Panel/Button"), hidden ones included.
    SceneObject* findChild(std::string_view path) const;
    // Moves this object under another (nullptr: to the roots of its scene), keeping its world placement.
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);
    // "/Root/Child/Grandchild".
    std::string path() const;
    bool isDestroyed() const { return destroyQueued_; }

    // ---- Transform (local to the parent; world forms derived) ----
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat r);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s);
    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    // World rotation as Euler degrees: yaw about Y, then pitch about X, then roll about Z.
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 forward() const; // +Z
    glm::vec3 right() const;   // +X
    glm::vec3 up() const;      // +Y
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::mat4 worldMatrix() const;
    // Raised each time the world placement changes, so services (physics) can follow it.
    std::uint64_t placementVersion() const { return placementVersion_; }
    // One listener per object (physics); nullptr stops the calls. The listener must outlive its watch.
    void setPlacementListener(PlacementListener* listener) { placementListener_ = listener; }
    PlacementListener* placementListener() const { return placementListener_; }

    // ---- Components ----
    template <class T> T& addComponent() { return static_cast<T&>(addComponent(typeOf<T>())); }
    Component& addComponent(const TypeInfo& type);
    template <class T> T* getComponent() const { return static_cast<T*>(getComponent(typeOf<T>())); }
    Component* getComponent(const TypeInfo& type) const;
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->type().isA(&typeOf<T>())) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    // The first of this object or its descendants (hidden ones too when asked).
    template <class T> T* getComponentInChildren(bool includeHidden = false) const {
        return static_cast<T*>(getComponentInChildren(typeOf<T>(), includeHidden));
    }
    Component* getComponentInChildren(const TypeInfo& type, bool includeHidden) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- Named messages: the operation of that name on every component of this object ----
    // Returns how many components received it. Hidden objects receive nothing. With `required`, a message
    // nobody takes logs a warning.
    int sendMessage(std::string_view operation, const Value& argument = {}, bool required = false);
    // The same, for a name resolved once with operationId (for messages sent often).
    int sendMessage(OpId operation, const Value& argument = {}, bool required = false);

    SlotId slot() const { return slot_; }

private:
    friend class Engine;
    friend class ContentLoader;
    friend class Component;

    // Who takes one message: found on its first send, kept until the components change.
    struct ReceiverSet {
        OpId id;
        std::string_view name;
        std::uint32_t first = 0, count = 0; // in receivers_
    };
    struct Receiver {
        Component* component;
        std::uint32_t index; // in components_
        void* self;          // the component as the operation's declaring type
        const OpInfo* op;
    };
    static constexpr std::size_t noReceiverSet = static_cast<std::size_t>(-1);
    std::size_t receiverSetFor(std::string_view name);
    std::size_t receiverSetFor(OpId id);
    std::size_t collectReceivers(OpId id);
    int deliver(std::size_t set, const Value& argument);
    int deliverFrom(std::size_t index, OpId id, std::string_view name, const Value& argument);
    void failed(const Component& receiver, std::string_view name, const std::exception& e) const;
    void componentsChanged();

    void markPlacementChanged();
    void refreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // set when it joins a live scene
    bool destroyQueued_ = false;
    bool inLiveScene_ = false;
    SceneObject* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    // Declared before the components: a component leaving clears them, up to the very last one.
    std::vector<ReceiverSet> receiverSets_;
    std::vector<Receiver> receivers_;
    std::uint64_t componentsVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t placementVersion_ = 0;
    PlacementListener* placementListener_ = nullptr;
    SlotId slot_;
};

} // namespace platform
