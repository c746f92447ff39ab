#include "platform/physics/bullet/ContactTracker.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/BulletWorld.h"

#include <algorithm>

namespace platform {

namespace {
using Hook = void (Component::*)(const Contact&);

Hook hookFor(bool trigger, bool stay, bool exit) {
    if (trigger)
        return exit   ? &Component::onTriggerExit
               : stay ? &Component::onTriggerStay
                      : &Component::onTriggerEntry;
    return exit ? &Component::onCollisionExit : &Component::onCollisionEntry;
}

void callComponents(SceneObject& object, Hook hook, const Contact& contact) {
    // By index and checked each time: a receiver may hide, disable or destroy things (destruction waits for
    // the end of the frame) or add components, which hear the next contact rather than this one.
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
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

ContactTracker::Side ContactTracker::sideOf(const BulletWorld& world, std::uint64_t serial) const {
    Side side;
    const ColliderEntry* entry = world.colliderEntry(serial);
    if (!entry) {
        // Gone from the world since the last step: as it was when it left.
        for (auto it = departed_.rbegin(); it != departed_.rend(); ++it)
            if (it->first == serial) return it->second;
        return side;
    }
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

void ContactTracker::colliderLeaving(const BulletWorld& world, std::uint64_t serial) {
    if (pairs_.empty()) return; // it touches nothing, so no partner waits for an exit
    departed_.emplace_back(serial, sideOf(world, serial));
}

void ContactTracker::gather(BulletWorld& world) {
    touching_.clear();
    btDispatcher& dispatcher = *world.dynamics().getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const Actor* a = actorOf(manifold.getBody0());
        const Actor* b = actorOf(manifold.getBody1());
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        const float tolerance = trigger ? triggerTolerance : collisionTolerance;
        const std::size_t firstOfManifold = touching_.size();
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
            // The points of one manifold nearly always share their pair: fold them at once.
            if (touching_.size() > firstOfManifold && touching_.back().key == key) {
                if (touch.distance < touching_.back().touch.distance) touching_.back().touch = touch;
                continue;
            }
            touching_.push_back({key, touch});
        }
    }
    // One per pair, the deepest; among equals the first found, so repeat runs agree.
    std::stable_sort(touching_.begin(), touching_.end(),
                     [](const Touching& x, const Touching& y) { return x.key < y.key; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        if (kept > 0 && touching_[kept - 1].key == touching_[i].key) {
            if (touching_[i].touch.distance < touching_[kept - 1].touch.distance)
                touching_[kept - 1].touch = touching_[i].touch;
            continue;
        }
        touching_[kept++] = touching_[i];
    }
    touching_.resize(kept);
}

void ContactTracker::update(BulletWorld& world) {
    if (Component::contactListenerCount() == 0) {
        // Nobody could hear a call: keep no pairs. Touches found later count as new.
        pairs_.clear();
        departed_.clear();
        return;
    }
    gather(world);
    std::vector<Event> exits, others;
    std::vector<Key> next;
    next.reserve(touching_.size());
    // Both lists are sorted: one walk finds the pairs that ended, began and went on.
    std::size_t i = 0;
    for (const Touching& now : touching_) {
        for (; i < pairs_.size() && pairs_[i] < now.key; ++i)
            exits.push_back(
                {pairs_[i], Phase::Exit, sideOf(world, pairs_[i].low), sideOf(world, pairs_[i].high), {}});
        const bool isNew = i == pairs_.size() || pairs_[i] != now.key;
        if (!isNew) ++i;
        next.push_back(now.key);
        if (!isNew && !now.key.trigger) continue; // a lasting collision: nothing to say
        Side low = sideOf(world, now.key.low), high = sideOf(world, now.key.high);
        if (isNew) others.push_back({now.key, Phase::Entry, low, high, now.touch});
        if (now.key.trigger)
            others.push_back({now.key, Phase::Stay, std::move(low), std::move(high), now.touch});
    }
    for (; i < pairs_.size(); ++i)
        exits.push_back(
            {pairs_[i], Phase::Exit, sideOf(world, pairs_[i].low), sideOf(world, pairs_[i].high), {}});
    pairs_ = std::move(next);
    departed_.clear();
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
