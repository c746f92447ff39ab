#pragma once
// References across scene objects. They hold no pointer: each read looks the object up, and reads as
// empty (nullptr) once the object or component has been destroyed.
#include "platform/core/SlotTable.h"

#include <string>

namespace platform {

class SceneObject;
class Component;

SlotTable<SceneObject>& objectSlots();
SlotTable<Component>& componentSlots();

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object); // NOLINT: a handle is made from an object implicitly
    SceneObject* get() const { return objectSlots().get(id_); }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SlotId id() const { return id_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }

private:
    SlotId id_;
};

// Untyped component handle; Ref<T> adds the type.
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(const Component* component); // NOLINT
    Component* get() const { return componentSlots().get(id_); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.get() == b.get(); }

private:
    SlotId id_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(const T* component) : ref_(component) {} // NOLINT
    T* get() const { return static_cast<T*>(ref_.get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    const ComponentRef& untyped() const { return ref_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    ComponentRef ref_;
};

// A template under content/templates, named as the content files name it.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

} // namespace platform
