#include "platform/physics/bullet/BulletWorld.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Given once per collider or body and never reused, so pairs and build order stay stable.
std::uint64_t nextSerial = 1;

constexpr int everything = btBroadphaseProxy::AllFilter;
constexpr int ordinary = btBroadphaseProxy::DefaultFilter;

// Bullet multiplies velocity by (1 - damping) each second; ours divides it by (1 + drag).
btScalar dampingFor(float drag) {
    return drag > 0 ? drag / (1.0f + drag) : 0.0f;
}

int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* at = object.parent(); at; at = at->parent())
        ++depth;
    return depth;
}

btRigidBody& rigid(Actor& actor) {
    return *btRigidBody::upcast(actor.object.get());
}

// World scales are lengths of rotated axes: a turn alone leaves them a rounding away from what they were,
// and that must not count as a rescale (a rebuild loses the body's contacts and its velocity from moves).
bool sameScale(glm::vec3 a, glm::vec3 b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 1e-4f * std::max({std::abs(a[i]), std::abs(b[i]), 1e-3f})) return false;
    return true;
}

bool isIdentity(const btTransform& t) {
    return t.getOrigin().isZero() && t.getBasis() == btMatrix3x3::getIdentity();
}
} // namespace

std::uint64_t Actor::colliderAt(int index) const {
    if (!isBody()) return colliderSerial;
    if (parts.empty()) return 0;
    if (index >= 0 && static_cast<std::size_t>(index) < parts.size())
        return parts[static_cast<std::size_t>(index)];
    return parts.front();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxyA, btBroadphaseProxy* proxyB) const {
    const Actor* a = actorOf(static_cast<const btCollisionObject*>(proxyA->m_clientObject));
    const Actor* b = actorOf(static_cast<const btCollisionObject*>(proxyB->m_clientObject));
    if (!a || !b) return true;
    if (!(a->meets & b->layerBit) || !(b->meets & a->layerBit)) return false;
    if (a->bodySerial != 0 && a->bodySerial == b->bodySerial) return false; // parts of one body
    // A trigger notices anything as long as one side moves; solid pairs matter only when one side can be
    // pushed.
    if (a->trigger || b->trigger) return a->bodySerial != 0 || b->bodySerial != 0;
    return a->dynamic || b->dynamic;
}

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(toBullet(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Static scenery sleeps and is updated only when it moves, so a large city costs nothing per step.
    world_->setForceUpdateAllAabbs(false);
    // Pairs processed in a fixed order: the same inputs give the same positions.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
}

BulletWorld::~BulletWorld() {
    // Normally empty by now (every object is destroyed before the services); let go of any stragglers.
    for (auto& [serial, entry] : colliders_) {
        entry.collider->registered_ = false;
        if (entry.actor) world_->removeCollisionObject(entry.actor->object.get());
    }
    for (auto& [serial, entry] : bodies_) {
        entry.body->registered_ = false;
        if (entry.actor) world_->removeCollisionObject(entry.actor->object.get());
    }
    for (auto& [object, watch] : watches_)
        watch->object->setPlacementListener(nullptr);
    colliders_.clear();
    bodies_.clear();
}

// ---- Registration --------------------------------------------------------------------------------------

void BulletWorld::addCollider(Collider& collider) {
    if (collider.registered_) return;
    if (collider.serial_ == 0) collider.serial_ = nextSerial++;
    collider.registered_ = true;
    ColliderEntry& entry = colliders_[collider.serial_];
    entry = ColliderEntry{};
    entry.collider = &collider;
    entry.watch = &watch(collider.object());
    entry.watch->colliders.push_back(&entry);
    dirtyColliders_.push_back(collider.serial_);
}

void BulletWorld::removeCollider(Collider& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    auto it = colliders_.find(collider.serial_);
    if (it == colliders_.end()) return;
    contacts_.colliderLeaving(*this, it->first);
    detach(it->second, it->first);
    PlacementWatch& watch = *it->second.watch;
    std::erase(watch.colliders, &it->second);
    colliders_.erase(it);
    unwatchIfIdle(watch);
}

void BulletWorld::colliderChanged(Collider& collider) {
    if (collider.registered_) markDirty(collider.serial_);
}

void BulletWorld::addBody(RigidBody& body) {
    if (body.registered_) return;
    if (body.serial_ == 0) body.serial_ = nextSerial++;
    body.registered_ = true;
    BodyEntry& entry = bodies_[body.serial_];
    entry = BodyEntry{};
    entry.body = &body;
    entry.watch = &watch(body.object());
    entry.watch->bodies.push_back(&entry);
    dirtyBodies_.insert(body.serial_);
    writeOrderDirty_ = true;
    // The colliders below it may now move with it.
    markSubtreeDirty(body.object());
}

void BulletWorld::removeBody(RigidBody& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    auto it = bodies_.find(body.serial_);
    if (it == bodies_.end()) return;
    removeActor(it->second.actor);
    // Its colliders become static, or join a body further up.
    for (const std::uint64_t member : it->second.members) {
        auto found = colliders_.find(member);
        if (found == colliders_.end()) continue;
        found->second.body = 0;
        found->second.inBody = false;
        markDirty(member);
    }
    PlacementWatch& watch = *it->second.watch;
    std::erase(watch.bodies, &it->second);
    std::erase(writeOrder_, &it->second);
    bodies_.erase(it);
    dirtyBodies_.erase(body.serial_);
    writeOrderDirty_ = true;
    unwatchIfIdle(watch);
}

void BulletWorld::bodyChanged(RigidBody& body) {
    if (body.registered_) dirtyBodies_.insert(body.serial_);
}

void BulletWorld::bodyVelocityChanged(RigidBody& body) {
    auto it = bodies_.find(body.serial_);
    if (it == bodies_.end() || !it->second.actor || !it->second.actor->dynamic) return;
    btRigidBody& rb = rigid(*it->second.actor);
    rb.setLinearVelocity(toBullet(body.velocity_));
    rb.setAngularVelocity(toBullet(body.angularVelocity_));
    rb.activate(true);
    body.sleeping_ = false;
}

void BulletWorld::markDirty(std::uint64_t serial) {
    auto it = colliders_.find(serial);
    if (it == colliders_.end()) return;
    it->second.dirty = true;
    dirtyColliders_.push_back(serial);
}

void BulletWorld::markSubtreeDirty(const SceneObject& object) {
    for (const auto& component : object.components())
        if (component->type().isA(&typeOf<Collider>())) {
            const auto& collider = static_cast<const Collider&>(*component);
            if (collider.registered_) markDirty(collider.serial_);
        }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        markSubtreeDirty(*object.child(i));
}

std::uint64_t BulletWorld::ownerOf(const Collider& collider) const {
    for (const SceneObject* at = &collider.object(); at; at = at->parent())
        for (const auto& component : at->components())
            if (component->type().isA(&typeOf<RigidBody>())) {
                const auto& body = static_cast<const RigidBody&>(*component);
                if (body.registered_) return body.serial_;
            }
    return 0;
}

PlacementWatch& BulletWorld::watch(SceneObject& object) {
    std::unique_ptr<PlacementWatch>& slot = watches_[&object];
    if (!slot) {
        slot = std::make_unique<PlacementWatch>();
        slot->object = &object;
        slot->movedList = &moved_;
        object.setPlacementListener(slot.get());
    }
    return *slot;
}

void BulletWorld::unwatchIfIdle(PlacementWatch& watch) {
    if (!watch.colliders.empty() || !watch.bodies.empty()) return;
    watch.object->setPlacementListener(nullptr);
    if (watch.queued) std::erase(moved_, &watch);
    watches_.erase(watch.object);
}

const ColliderEntry* BulletWorld::colliderEntry(std::uint64_t serial) const {
    auto it = colliders_.find(serial);
    return it == colliders_.end() ? nullptr : &it->second;
}

const BodyEntry* BulletWorld::bodyEntry(std::uint64_t serial) const {
    auto it = bodies_.find(serial);
    return it == bodies_.end() ? nullptr : &it->second;
}

RigidBody* BulletWorld::bodyOf(const ColliderEntry& entry) const {
    const BodyEntry* body = bodyEntry(entry.body);
    return body ? body->body : nullptr;
}

// ---- Building ------------------------------------------------------------------------------------------

void BulletWorld::detach(ColliderEntry& entry, std::uint64_t serial) {
    removeActor(entry.actor);
    if (entry.body != 0) {
        auto body = bodies_.find(entry.body);
        if (body != bodies_.end()) {
            body->second.members.erase(serial);
            if (entry.inBody) dirtyBodies_.insert(entry.body);
        }
    }
    entry.body = 0;
    entry.inBody = false;
}

void BulletWorld::applyStructure() {
    if (!dirtyColliders_.empty()) {
        std::vector<std::uint64_t> list = std::exchange(dirtyColliders_, {});
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        for (const std::uint64_t serial : list) {
            auto it = colliders_.find(serial);
            if (it == colliders_.end() || !it->second.dirty) continue;
            ColliderEntry& entry = it->second;
            entry.dirty = false;
            detach(entry, serial);
            entry.body = ownerOf(*entry.collider);
            const Collider& collider = *entry.collider;
            if (entry.body != 0) bodies_[entry.body].members.insert(serial);
            // Solid spheres, boxes and capsules become part of their body's shape; the rest have their own.
            if (entry.body != 0 && !collider.isTrigger() && collider.shape() != Collider::Shape::Mesh) {
                entry.inBody = true;
                dirtyBodies_.insert(entry.body);
            } else {
                buildSingle(entry, serial);
            }
        }
    }
    if (!dirtyBodies_.empty()) {
        const std::set<std::uint64_t> list = std::exchange(dirtyBodies_, {});
        for (const std::uint64_t serial : list) {
            auto it = bodies_.find(serial);
            if (it != bodies_.end()) buildBody(it->second, serial);
        }
    }
    if (writeOrderDirty_) rebuildWriteOrder();
}

void BulletWorld::rebuildWriteOrder() {
    writeOrderDirty_ = false;
    writeOrder_.clear();
    for (auto& [serial, entry] : bodies_)
        writeOrder_.push_back(&entry);
    // Parents first: a child body's world placement is written after its parent's.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyEntry* a, const BodyEntry* b) { return a->depth < b->depth; });
}

void BulletWorld::buildSingle(ColliderEntry& entry, std::uint64_t serial) {
    const Collider& collider = *entry.collider;
    const SceneObject& object = collider.object();
    const glm::vec3 scale = worldScaleOf(object);
    entry.placementSeen = object.placementVersion();
    entry.scaleSeen = scale;

    auto actor = std::make_unique<Actor>();
    actor->colliderSerial = serial;
    actor->bodySerial = entry.body;
    actor->trigger = collider.isTrigger();
    actor->layerBit = 1u << object.layer();
    actor->meets = collider.meetsLayers;
    const std::vector<ShapePart> parts = buildShapeParts(collider, scale, actor->shapes);
    if (parts.empty()) return; // an empty mesh: nothing to touch

    if (collider.shape() == Collider::Shape::Mesh && entry.body != 0) {
        const BodyEntry* body = bodyEntry(entry.body);
        if (body && body->body->movable())
            log::warning(object.path(), ":MeshCollider follows its dynamic body but gives it no shape; "
                                        "use sphere, box or capsule colliders on moving things");
    }

    btCollisionShape* root = parts.front().shape;
    if (parts.size() == 1) {
        actor->offset = parts.front().offset;
    } else {
        auto* compound = actor->shapes.make<btCompoundShape>();
        for (const ShapePart& part : parts)
            compound->addChildShape(part.offset, part.shape);
        root = compound;
    }
    auto co = std::make_unique<btCollisionObject>();
    co->setCollisionShape(root);
    co->setWorldTransform(placementOf(object) * actor->offset);
    co->setUserPointer(actor.get());
    int flags =
        entry.body != 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (actor->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    co->setCollisionFlags(flags);
    // Static solids sleep: Bullet then leaves them alone until they are moved (see syncPlacements).
    co->forceActivationState(entry.body == 0 && !actor->trigger ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    world_->addCollisionObject(co.get(), ordinary, everything);
    world_->updateSingleAabb(co.get());
    actor->object = std::move(co);
    entry.actor = std::move(actor);
    wakeBodiesAround(*entry.actor->object);
}

void BulletWorld::buildBody(BodyEntry& entry, std::uint64_t serial) {
    RigidBody& body = *entry.body;
    const SceneObject& object = body.object();
    removeActor(entry.actor);

    auto actor = std::make_unique<Actor>();
    actor->bodySerial = serial;
    actor->dynamic = body.movable();
    actor->layerBit = 1u << object.layer();
    auto* compound = actor->shapes.make<btCompoundShape>();
    const btTransform bodyPlacement = placementOf(object);
    const btTransform toBody = bodyPlacement.inverse();
    bool rightOnBody =
        true; // every piece sits exactly at the body's origin (judged before rounding creeps in)
    entry.shapeColliders.clear();
    for (const std::uint64_t member : entry.members) {
        auto found = colliders_.find(member);
        if (found == colliders_.end() || !found->second.inBody) continue;
        ColliderEntry& part = found->second;
        entry.shapeColliders.push_back(&part);
        const SceneObject& partObject = part.collider->object();
        part.scaleSeen = worldScaleOf(partObject);
        part.placementSeen = partObject.placementVersion();
        for (const ShapePart& piece : buildShapeParts(*part.collider, part.scaleSeen, actor->shapes)) {
            compound->addChildShape(toBody * placementOf(partObject) * piece.offset, piece.shape);
            rightOnBody = rightOnBody && &partObject == &object && isIdentity(piece.offset);
            actor->parts.push_back(member);
            actor->partOffsets.push_back(piece.offset);
        }
    }

    // The usual body, one collider sitting right on it, skips the compound: cheaper contacts, exact inertia.
    btCollisionShape* shape = compound;
    if (compound->getNumChildShapes() == 1 && rightOnBody) shape = compound->getChildShape(0);

    const btScalar mass = actor->dynamic ? body.mass_ : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        shape->calculateLocalInertia(mass, inertia);
        // A body with no solid shape still turns like a small ball rather than not at all.
        if (inertia.isZero()) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_linearDamping = dampingFor(body.drag_);
    info.m_angularDamping = dampingFor(body.angularDrag_);
    info.m_startWorldTransform = bodyPlacement;
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(actor.get());
    if (!body.useGravity_) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (body.freezeRotation_) rb->setAngularFactor(0.0f);
    if (actor->dynamic) {
        rb->setLinearVelocity(toBullet(body.velocity_));
        rb->setAngularVelocity(toBullet(body.angularVelocity_));
        // Keep small fast things (bullets, debris) from passing through walls within one step.
        if (compound->getNumChildShapes() > 0) {
            btVector3 min, max;
            shape->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 extent = max - min;
            const btScalar smallest = extent[extent.minAxis()] * 0.5f;
            if (smallest > 0) {
                rb->setCcdMotionThreshold(smallest * 0.5f);
                rb->setCcdSweptSphereRadius(smallest * 0.4f);
            }
        }
    } else {
        rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setActivationState(DISABLE_DEACTIVATION);
    }
    world_->addRigidBody(rb.get(), ordinary, everything);
    if (!body.useGravity_) rb->setGravity(btVector3(0, 0, 0));
    actor->object = std::move(rb);
    entry.actor = std::move(actor);
    entry.placementSeen = object.placementVersion();
    const int depth = depthOf(object);
    if (depth != entry.depth) writeOrderDirty_ = true;
    entry.depth = depth;
    body.sleeping_ = false;
}

void BulletWorld::removeActor(std::unique_ptr<Actor>& actor) {
    if (!actor) return;
    btCollisionObject* object = actor->object.get();
    btVector3 min, max;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    world_->removeCollisionObject(object);
    actor.reset();
    // Whatever rested on it must notice it has gone.
    wakeBodiesIn(min, max);
}

void BulletWorld::wakeBodiesAround(btCollisionObject& object) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    wakeBodiesIn(min, max);
}

void BulletWorld::wakeBodiesIn(const btVector3& min, const btVector3& max) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* rb = btRigidBody::upcast(object); rb && !rb->isStaticOrKinematicObject())
                rb->activate(true);
            return true;
        }
    } waker;
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(min - margin, max + margin, waker);
}

// ---- Stepping ------------------------------------------------------------------------------------------

void BulletWorld::syncPlacements() {
    if (moved_.empty()) return;
    std::swap(moved_, syncing_);
    for (PlacementWatch* watch : syncing_)
        watch->queued = false;
    // Bodies first: waking what a moved static collider touches looks at the bodies' new places.
    for (PlacementWatch* watch : syncing_)
        for (BodyEntry* entry : watch->bodies)
            syncBody(*entry);
    for (PlacementWatch* watch : syncing_)
        for (ColliderEntry* entry : watch->colliders)
            syncCollider(*entry);
    syncing_.clear();
}

void BulletWorld::syncBody(BodyEntry& entry) {
    if (!entry.actor) return;
    const SceneObject& object = entry.body->object();
    if (object.placementVersion() == entry.placementSeen) return;
    entry.placementSeen = object.placementVersion();
    if (const int depth = depthOf(object); depth != entry.depth) {
        entry.depth = depth; // moved in the hierarchy: its place in the write order changes
        writeOrderDirty_ = true;
    }
    btRigidBody& rb = rigid(*entry.actor);
    const btTransform placement = placementOf(object);
    rb.setWorldTransform(placement);
    if (entry.actor->dynamic) {
        // A teleport: no sweep from the old place, and the body keeps its velocity.
        rb.setInterpolationWorldTransform(placement);
        rb.activate(true);
    }
    // A kinematic body is moved only here; Bullet takes its velocity from the move.
    world_->updateSingleAabb(&rb);
}

void BulletWorld::syncCollider(ColliderEntry& entry) {
    const SceneObject& object = entry.collider->object();
    if (object.placementVersion() == entry.placementSeen || entry.dirty) return;
    const std::uint64_t serial = entry.collider->serial_;
    entry.placementSeen = object.placementVersion();
    // Moved under another body, or rescaled: build it again.
    if (ownerOf(*entry.collider) != entry.body || !sameScale(worldScaleOf(object), entry.scaleSeen)) {
        markDirty(serial);
        return;
    }
    if (entry.inBody) {
        BodyEntry& body = bodies_.at(entry.body);
        if (!body.actor) return;
        // On the body's own object it moves with the body and keeps its place in the body's shape.
        if (&object == &body.body->object()) return;
        btRigidBody& rb = rigid(*body.actor);
        auto* compound = static_cast<btCompoundShape*>(rb.getCollisionShape());
        const btTransform toBody = placementOf(body.body->object()).inverse();
        for (std::size_t i = 0; i < body.actor->parts.size(); ++i)
            if (body.actor->parts[i] == serial)
                compound->updateChildTransform(static_cast<int>(i),
                                               toBody * placementOf(object) * body.actor->partOffsets[i]);
        world_->updateSingleAabb(&rb);
        rb.activate(true);
    } else if (entry.actor) {
        btCollisionObject& co = *entry.actor->object;
        if (entry.body == 0) wakeBodiesAround(co);
        co.setWorldTransform(placementOf(object) * entry.actor->offset);
        world_->updateSingleAabb(&co);
        if (entry.body == 0) wakeBodiesAround(co);
    }
}

void BulletWorld::applyForces() {
    for (auto& [serial, entry] : bodies_) {
        RigidBody& body = *entry.body;
        entry.velocityBeforeStep = body.velocity_;
        const glm::vec3 force = std::exchange(body.pendingForce_, glm::vec3(0.0f));
        const glm::vec3 torque = std::exchange(body.pendingTorque_, glm::vec3(0.0f));
        if (!entry.actor || !entry.actor->dynamic) continue;
        if (force == glm::vec3(0.0f) && torque == glm::vec3(0.0f)) continue;
        btRigidBody& rb = rigid(*entry.actor);
        rb.applyCentralForce(toBullet(force));
        rb.applyTorque(toBullet(torque));
        rb.activate(true);
    }
}

void BulletWorld::writeBack() {
    if (writeOrderDirty_) rebuildWriteOrder();
    for (BodyEntry* at : writeOrder_) {
        BodyEntry& entry = *at;
        if (!entry.actor) continue;
        RigidBody& body = *entry.body;
        SceneObject& object = body.object();
        btRigidBody& rb = rigid(*entry.actor);
        body.sleeping_ = entry.actor->dynamic && !rb.isActive();
        if (entry.actor->dynamic && rb.isActive()) {
            const btTransform& placement = rb.getWorldTransform();
            object.setRotation(toGlm(placement.getRotation()));
            object.setPosition(toGlm(placement.getOrigin()));
            entry.placementSeen = object.placementVersion();
        }
        // Any other body is where its object was at the step's start, unless a body above it was just
        // written: then the sync after this carries it along.
        body.velocity_ = toGlm(rb.getLinearVelocity());
        body.angularVelocity_ = toGlm(rb.getAngularVelocity());
        // Its shapes moved with it: nothing to rebuild for them.
        for (ColliderEntry* part : entry.shapeColliders)
            part->placementSeen = part->collider->object().placementVersion();
    }
}

void BulletWorld::step(double seconds) {
    applyStructure();
    syncPlacements();
    applyStructure(); // what moving objects turned up (a new owner, a new scale)
    applyForces();
    world_->stepSimulation(static_cast<btScalar>(seconds), 0);
    writeBack();
    // Only what the bodies carried is on the moved list now: triggers and meshes riding on them catch up.
    syncPlacements();
    contacts_.update(*this);
}

void BulletWorld::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(toBullet(gravity));
    // Bullet updates only awake bodies; wake them all so none floats.
    for (auto& [serial, entry] : bodies_) {
        if (!entry.actor || !entry.actor->dynamic) continue;
        btRigidBody& rb = rigid(*entry.actor);
        if (entry.body->useGravity_) rb.setGravity(toBullet(gravity));
        rb.activate(true);
    }
}

} // namespace platform
