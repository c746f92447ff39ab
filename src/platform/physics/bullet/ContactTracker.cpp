#include "platform/physics/bullet/ContactTracker.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace platform {

namespace {
const Actor* actorOf(const btCollisionObject* object) {
    return object ? static_cast<const Actor*>(object->getUserPointer()) : nullptr;
}

using Hook = void (Component::*)(const Contact&);

Hook hookFor(bool trigger, bool stay, bool exit) {
    if (trigger)
        return exit   ? &Component::onTriggerExit
               : stay ? &Component::onTriggerStay
                      : &Component::onTriggerEntry;
    return exit ? &Component::onCollisionExit : &Component::onCollisionEntry;
}

void callComponents(SceneObject& object, Hook hook, const Contact& contact) {
    // By index and checked each time: a receiver may hide things or add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (!component.activeAndEnabled()) continue;
        try {
            (component.*hook)(contact);
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& e) {
            log::error("contact call of ", object.path(), ":", component.type().name, " failed: ", e.what());
        }
    }
}
} // namespace

ContactTracker::Side ContactTracker::sideOf(const BulletWorld& world, std::uint64_t serial) {
    Side side;
    const ColliderEntry* entry = world.colliderEntry(serial);
    if (!entry) return side;
    const SceneObject& object = entry->collider->object();
    side.collider = entry->collider;
    side.object = &object;
    side.name = object.name();
    side.tag = object.tag();
    side.layer = object.layer();
    if (const BodyEntry* body = world.bodyEntry(entry->body)) {
        side.body = body->body;
        side.bodyObject = &body->body->object();
        side.velocity = body->velocityBeforeStep;
    }
    return side;
}

std::map<ContactTracker::Key, ContactTracker::Touch> ContactTracker::gather(BulletWorld& world) const {
    std::map<Key, Touch> touching;
    btDispatcher& dispatcher = *world.dynamics().getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const Actor* a = actorOf(manifold.getBody0());
        const Actor* b = actorOf(manifold.getBody1());
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        const float tolerance = trigger ? triggerTolerance : collisionTolerance;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > tolerance) continue;
            const std::uint64_t ca = a->colliderAt(point.m_index0);
            const std::uint64_t cb = b->colliderAt(point.m_index1);
            if (ca == 0 || cb == 0 || ca == cb) continue;
            const Key key{std::min(ca, cb), std::max(ca, cb), trigger};
            // Bullet's normal points from B toward A; ours from the high side toward the low one.
            const glm::vec3 normal = toGlm(point.m_normalWorldOnB) * (ca == key.low ? 1.0f : -1.0f);
            const Touch touch{toGlm((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f), normal,
                              point.getDistance()};
            auto [it, added] = touching.try_emplace(key, touch);
            if (!added && touch.distance < it->second.distance) it->second = touch; // keep the deepest
        }
    }
    return touching;
}

void ContactTracker::update(BulletWorld& world) {
    const std::map<Key, Touch> touching = gather(world);
    std::vector<Event> exits, others;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (touching.contains(it->first)) {
            ++it;
            continue;
        }
        // A side still in the world is read again (its name may have changed); a removed one is as it was.
        Side low = world.colliderEntry(it->first.low) ? sideOf(world, it->first.low) : it->second.first;
        Side high = world.colliderEntry(it->first.high) ? sideOf(world, it->first.high) : it->second.second;
        exits.push_back({it->first, Phase::Exit, std::move(low), std::move(high), {}});
        it = pairs_.erase(it);
    }
    for (const auto& [key, touch] : touching) {
        Side low = sideOf(world, key.low), high = sideOf(world, key.high);
        const bool isNew = !pairs_.contains(key);
        pairs_[key] = {low, high};
        if (isNew) others.push_back({key, Phase::Entry, low, high, touch});
        if (key.trigger) others.push_back({key, Phase::Stay, std::move(low), std::move(high), touch});
    }
    // Nothing of the world is read from here on: receivers may change it freely.
    for (const Event& event : exits)
        deliver(event);
    for (const Event& event : others)
        deliver(event);
}

void ContactTracker::deliver(const Event& event) {
    deliverTo(event.low, event.high, event, true);
    deliverTo(event.high, event.low, event, false);
}

void ContactTracker::deliverTo(const Side& receiver, const Side& other, const Event& event,
                               bool lowReceives) {
    // A destroyed collider hears nothing; a hidden one's components are not called (see callComponents).
    Collider* own = receiver.collider.get();
    if (!own) return;
    Contact contact(other.collider.get(), other.object.get(), other.body.get(), other.name, other.tag,
                    other.layer);
    contact.ownCollider = own;
    if (!event.key.trigger && event.phase == Phase::Entry) {
        contact.point = event.touch.point;
        contact.normal = lowReceives ? event.touch.normal : -event.touch.normal;
        contact.relativeVelocity = receiver.velocity - other.velocity;
    }
    const Hook hook = hookFor(event.key.trigger, event.phase == Phase::Stay, event.phase == Phase::Exit);
    SceneObject* object = receiver.object.get();
    if (object && object->activeInHierarchy()) callComponents(*object, hook, contact);
    SceneObject* bodyObject = receiver.bodyObject.get();
    if (bodyObject && bodyObject != object && bodyObject->activeInHierarchy())
        callComponents(*bodyObject, hook, contact);
}

} // namespace platform
