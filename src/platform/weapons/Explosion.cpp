/*
 * Applies a blast around a point in two independent passes: damage to the receivers in one radius,
 * then a physics push to the bodies in another. Explode runs it with the component's own fields
 * and adds the result to a running total, while the static blast takes its rules and shape from
 * the caller. Tag and owner rules filter only the damage pass; the push reaches every attached
 * body found.
 */
#include "platform/weapons/Explosion.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

DECLARE_COMPONENT(Explosion, DamageBase) {
    type.field("damageRadius", &Explosion::damageRadius)
        .field("pushRadius", &Explosion::pushRadius)
        .field("force", &Explosion::force)
        .field("upwardsModifier", &Explosion::upwardsModifier)
        .field("explodeOnEnable", &Explosion::explodeOnEnable)
        .readOnly("damaged", &Explosion::damaged)
        .op("Explode", &Explosion::Explode);
}

std::string Explosion::checkFields() const {
    // Written as a negated comparison so that NaN is refused too.
    if (!(damageRadius >= 0)) return "damageRadius: must not be negative";
    if (!(pushRadius >= 0)) return "pushRadius: must not be negative";
    return {};
}

void Explosion::onEnabled() {
    if (explodeOnEnable) Explode();
}

int Explosion::Explode() {
    const int count =
        blast(*this, object().position(), {damageRadius, pushRadius, force, upwardsModifier}, &object());
    damaged_ += count;
    return count;
}

int Explosion::blast(const DamageBase& rules, glm::vec3 centre, const BlastShape& shape,
                     const SceneObject* self) {
    const SceneObject* ownRoot = self ? &rootOf(*self) : nullptr;
    int count = 0;
    // Zero damage or a zero radius skips this pass and leaves the count at 0, yet the push below
    // can still happen.
    if (shape.damageRadius > 0 && rules.damage != 0) {
        // A receiver's death may set off another explosion inside this one, so each keeps its own list.
        std::vector<SceneObject*> reached;
        for (Collider* collider : Physics::overlapSphere(centre, shape.damageRadius)) {
            SceneObject& hit = collider->object();
            // Skips everything under the same root as the exploding object, so it does not damage
            // itself.
            if (ownRoot && &rootOf(hit) == ownRoot) continue;
            if (rules.belongsToOwner(hit) || !rules.isTarget(hit)) continue;
            SceneObject* receiver = DamageBase::receiverOf(hit);
            // Several colliders can lead to one receiver: three parts hit under a single root with
            // health give one entry, one message pair and a count of 1.
            if (!receiver || std::find(reached.begin(), reached.end(), receiver) != reached.end()) continue;
            reached.push_back(receiver);
        }
        // Sent after the query, so a receiver that hides or moves its object cannot upset the walk.
        const ObjectRef from = rules.owner;
        for (SceneObject* receiver : reached) {
            DamageBase::sendDamage(*receiver, rules.damage, from);
            ++count;
        }
    }
    if (shape.pushRadius > 0 && shape.force != 0) {
        std::vector<RigidBody*> pushed;
        for (Collider* collider : Physics::overlapSphere(centre, shape.pushRadius)) {
            RigidBody* body = collider->attachedBody();
            // A body with four colliders in range is found four times but pushed once; without
            // this check it would get four times the force.
            if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
            pushed.push_back(body);
        }
        for (RigidBody* body : pushed)
            body->addExplosionForce(shape.force, centre, shape.pushRadius, shape.upwardsModifier);
    }
    return count;
}

} // namespace platform
