/*
 * Keeps the scene tree, where parents own their children and objects own their components, and
 * derives world placement and visibility from it. World values are not stored: they are worked out
 * through the chain of parents at each call, so a move only has to tell the listeners of the
 * object and its descendants. Visibility is stored per object and refreshed down the tree.
 * Messages go through a cache of receivers that is dropped whenever the components change, which
 * delivery must allow for while it is still running.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>

namespace platform {

// Built on the first call, so the table exists even for objects created during static
// initialization.
SlotTable<SceneObject>& objectSlots() {
    static SlotTable<SceneObject> table;
    return table;
}
SlotTable<Component>& componentSlots() {
    static SlotTable<Component> table;
    return table;
}

ObjectRef::ObjectRef(const SceneObject* object) : id_(object ? object->slot() : SlotId{}) {}
ComponentRef::ComponentRef(const Component* component) : id_(component ? component->slot() : SlotId{}) {}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) { slot_ = objectSlots().add(this); }

SceneObject::~SceneObject() {
    // Children and components go first, so their handles are empty before this one's.
    children_.clear();
    components_.clear();
    objectSlots().remove(slot_);
}

// Outside a live scene only the object's own flag is stored. In one, the whole subtree is brought
// up to date before the engine hears of it, so it never sees a half-updated branch.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!inLiveScene_) return;
    std::vector<SceneObject*> changed;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
    if (!changed.empty() && engine_) engine_->activationChanged(changed);
}

// Collects the objects whose effective state flipped, parents before children. When a parent is
// shown, a child with its own flag off stays hidden and is not listed.
void SceneObject::refreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& c : children_) c->refreshActiveInHierarchy(now, changed);
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// "Panel/Button" takes "Panel" among the children, then "Button" among that one's children. Of
// several children with the same name only the first is followed, even if the rest of the path
// exists under another. An unknown name gives nullptr.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves the walk where it began, which counts as not found.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so an object cannot become its own parent either. A cycle
    // would make every walk up the parents endless.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log::warning("cannot move ", path(), " under its own descendant ", parent->path());
            return;
        }
    if (!engine_) {
        log::warning("cannot reparent ", path(), ": it is not in a scene");
        return;
    }
    // Read before the move, because both values depend on the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    // Ownership is held here between the two parents, so the object stays alive while it belongs
    // to neither list.
    std::unique_ptr<SceneObject> self = engine_->detach(*this);
    parent_ = parent;
    if (parent) parent->children_.push_back(std::move(self));
    else engine_->adoptRoot(std::move(self));
    // Position and rotation are converted to the new parent. The local scale stays as it is, so
    // the size in the world can change.
    if (keepWorldPlacement) {
        setPosition(worldPos);
        setRotation(worldRot);
    } else {
        // The local values are the same, but under a new parent they mean another place.
        markPlacementChanged();
    }
    if (inLiveScene_) {
        std::vector<SceneObject*> changed;
        refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
        if (!changed.empty()) engine_->activationChanged(changed);
    }
}

std::string SceneObject::path() const {
    std::string out;
    for (const SceneObject* at = this; at; at = at->parent_) out.insert(0, "/" + at->name_);
    return out;
}

// Goes through all descendants, since their world placement rests on this one. The version is
// raised first, so a listener already reads the new number.
void SceneObject::markPlacementChanged() {
    ++placementVersion_;
    if (placementListener_) placementListener_->placementChanged(*this);
    for (auto& c : children_) c->markPlacementChanged();
}

void SceneObject::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    markPlacementChanged();
}
void SceneObject::setLocalRotation(glm::quat r) {
    // Kept at unit length, as the conversion to a matrix and the products of rotations expect.
    localRotation_ = glm::normalize(r);
    markPlacementChanged();
}
void SceneObject::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    markPlacementChanged();
}

// Scale applies first, then rotation, then translation. With scale 2, no rotation and position
// (5,0,0), the local point (1,0,0) lands at (7,0,0) in the parent.
glm::mat4 SceneObject::worldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->worldMatrix() * local : local;
}

// The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
glm::vec3 SceneObject::position() const {
    return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

// With an unrotated parent at (10,0,0) of scale 2, world (14,0,0) becomes local (2,0,0). The
// parent's matrix must be invertible, so no ancestor may have a zero scale on an axis.
void SceneObject::setPosition(glm::vec3 world) {
    setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void SceneObject::setRotation(glm::quat world) {
    // Solves parent * local = world for the local rotation.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// Negative angles are wrapped, so -90 reads as 270. A value just under 360 becomes 0, so a tiny
// negative rounding error does not show up as nearly a full turn.
glm::vec3 SceneObject::eulerAngles() const {
    float yaw, pitch, roll;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation()), yaw, pitch, roll);
    glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0) degrees[i] += 360.0f;
        if (degrees[i] >= 360.0f - 1e-4f) degrees[i] = 0.0f;
    }
    return degrees;
}

void SceneObject::setEulerAngles(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The arguments go in as yaw, pitch, roll, the same order eulerAngles() takes them out in.
    setRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

// Directions use the rotation alone, so scale does not lengthen them.
glm::vec3 SceneObject::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 SceneObject::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 SceneObject::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 SceneObject::transformPoint(glm::vec3 local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

// Object, type and slot are set before the engine is told, so the component is complete by then.
// Throws std::logic_error for a type that has no create function.
Component& SceneObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw std::logic_error(type.name + " cannot be added: it is not a concrete component type");
    std::unique_ptr<Component> component = type.create();
    component->object_ = this;
    component->type_ = &type;
    if (type.contactHooks) ++Component::contactListeners_;
    component->slot_ = componentSlots().add(component.get());
    // Taken before the pointer is moved away. The component itself stays put on the heap when the
    // list grows.
    Component& added = *component;
    components_.push_back(std::move(component));
    componentsChanged();
    if (engine_ && inLiveScene_) engine_->componentAdded(added);
    return added;
}

// The first match in the order of adding, derived types included.
Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->type().isA(&type)) return c.get();
    return nullptr;
}

Component* SceneObject::getComponentInChildren(const TypeInfo& type, bool includeHidden) const {
    // Outside a live scene the hierarchy flag is not kept up, so hiding is only tested inside one.
    // Stopping here skips the descendants too, which are hidden along with this object.
    if (!includeHidden && !activeInHierarchy_ && inLiveScene_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (const auto& child : children_)
        if (Component* c = child->getComponentInChildren(type, includeHidden)) return c;
    return nullptr;
}

// A hidden object counts as having no receiver, so with `required` it logs the warning as well.
int SceneObject::sendMessage(std::string_view operation, const Value& argument, bool required) {
    int received = 0;
    if (activeInHierarchy_) {
        const std::size_t set = receiverSetFor(operation);
        if (set != noReceiverSet) received = deliver(set, argument);
    }
    if (required && received == 0) log::warning("message ", operation, " to ", path(), " has no receiver");
    return received;
}

int SceneObject::sendMessage(OpId operation, const Value& argument, bool required) {
    int received = 0;
    if (activeInHierarchy_) {
        const std::size_t set = receiverSetFor(operation);
        if (set != noReceiverSet) received = deliver(set, argument);
    }
    if (required && received == 0)
        log::warning("message ", operationName(operation), " to ", path(), " has no receiver");
    return received;
}

// Names already in the cache are matched first, which spares the lookup of the id on repeated
// sends.
std::size_t SceneObject::receiverSetFor(std::string_view name) {
    for (std::size_t i = 0; i < receiverSets_.size(); ++i)
        if (receiverSets_[i].name == name) return i;
    const OpId id = findOperationId(name);
    return id ? collectReceivers(id) : noReceiverSet;
}

std::size_t SceneObject::receiverSetFor(OpId id) {
    if (!id) return noReceiverSet;
    for (std::size_t i = 0; i < receiverSets_.size(); ++i)
        if (receiverSets_[i].id == id) return i;
    return collectReceivers(id);
}

// The receivers of one message lie next to each other: with 3 entries already there and 2 matches,
// first is 3 and count is 2. A set with no receivers is stored too, so later sends need not scan
// again.
std::size_t SceneObject::collectReceivers(OpId id) {
    ReceiverSet set{id, operationName(id), static_cast<std::uint32_t>(receivers_.size()), 0};
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (const OpInfo* op = c.type().findOp(id)) {
            receivers_.push_back({&c, static_cast<std::uint32_t>(i), TypeInfo::instance(c, op->owner), op});
            ++set.count;
        }
    }
    receiverSets_.push_back(set);
    return receiverSets_.size() - 1;
}

// A ContentError stops the delivery and reaches the sender. Other standard exceptions are logged
// and the next receiver still gets its turn. A receiver that fails is counted all the same.
int SceneObject::deliver(std::size_t setIndex, const Value& argument) {
    // Copies, not references: a receiver may send messages of its own, which grows the cache.
    const ReceiverSet set = receiverSets_[setIndex];
    const std::uint64_t version = componentsVersion_;
    int received = 0;
    for (std::uint32_t k = 0; k < set.count; ++k) {
        const Receiver r = receivers_[set.first + k];
        ++received;
        try {
            r.op->withMessage(*r.op, r.self, argument);
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& e) {
            failed(*r.component, set.name, e);
        }
        // The cache has been cleared by now, so set.first no longer points at anything valid.
        if (componentsVersion_ != version) {
            // A receiver added or removed components: the rest come from the list as it is now, after the
            // one just called (or from where it stood, if it has gone).
            std::size_t next = r.index;
            // With A, B, C where B is running: if B adds D, delivery goes on at index 2 with C and
            // then D. If B removes itself, C has moved to index 1, which is where B stood.
            for (std::size_t i = 0; i < components_.size(); ++i)
                if (components_[i].get() == r.component) {
                    next = i + 1;
                    break;
                }
            return received + deliverFrom(next, set.id, set.name, argument);
        }
    }
    return received;
}

// Looks up the operation on each component instead of using the cache, so it keeps working when
// the list changes again. Errors are treated as in deliver().
int SceneObject::deliverFrom(std::size_t index, OpId id, std::string_view name, const Value& argument) {
    int received = 0;
    // By index: a receiver may add components.
    for (std::size_t i = index; i < components_.size(); ++i) {
        Component& c = *components_[i];
        const OpInfo* op = c.type().findOp(id);
        if (!op) continue;
        ++received;
        try {
            op->receive(TypeInfo::instance(c, op->owner), argument);
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& e) {
            failed(c, name, e);
        }
    }
    return received;
}

void SceneObject::failed(const Component& receiver, std::string_view name, const std::exception& e) const {
    log::error("message ", name, " to ", path(), ":", receiver.type().name, " failed: ", e.what());
}

// The cache holds component pointers and list positions, which go stale with any change. The
// version lets a delivery in progress notice.
void SceneObject::componentsChanged() {
    ++componentsVersion_;
    receiverSets_.clear();
    receivers_.clear();
}

} // namespace platform
