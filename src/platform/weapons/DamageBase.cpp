/*
 * Turns collisions and trigger overlaps into onHit calls, and holds the rules for who may be hurt
 * and who receives the damage. A hit is judged by the tag of its nearest tagged object going up
 * the parents, while damage goes to the nearest active object going up that handles either damage
 * message. These two searches are separate and may end on different objects. deliver joins the
 * receiver search and the sending, but applies no tag or owner check, so callers run isTarget and
 * belongsToOwner first.
 */
#include "platform/weapons/DamageBase.h"

#include "platform/core/DamagePack.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(DamageBase, Component) {
    type.field("hitEffect", &DamageBase::hitEffect)
        .field("owner", &DamageBase::owner)
        .field("damage", &DamageBase::damage)
        .field("targetTags", &DamageBase::targetTags)
        .field("ignoreTags", &DamageBase::ignoreTags);
}

const SceneObject& rootOf(const SceneObject& object) {
    const SceneObject* at = &object;
    while (at->parent())
        at = at->parent();
    return *at;
}

glm::quat facingAlong(glm::vec3 direction) {
    // A look rotation needs an up vector that is not parallel to the direction. For (0, 1, 0) the
    // test gives 1 > 0.999, so Z stands in for up.
    const glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(direction, up);
}

bool DamageBase::damageCheck(const SceneObject& target) const {
    return std::find(ignoreTags.begin(), ignoreTags.end(), target.tag()) == ignoreTags.end();
}

void DamageBase::onCollisionEntry(const Contact& contact) {
    if (contact.object) onHit(*contact.object, contact.point);
}

void DamageBase::onTriggerEntry(const Contact& contact) {
    // Reports the other object's position as the hit point, not the contact's point.
    if (contact.object) onHit(*contact.object, contact.object->position());
}

const SceneObject& DamageBase::taggedFor(const SceneObject& hit) {
    for (const SceneObject* at = &hit; at; at = at->parent())
        if (!at->hasTag("Untagged")) return *at;
    return hit;
}

bool DamageBase::isTarget(const SceneObject& hit) const {
    const SceneObject& tagged = taggedFor(hit);
    // Ignored tags win: a tag in both lists is refused. An empty targetTags accepts whatever is
    // not ignored.
    if (!damageCheck(tagged)) return false;
    return targetTags.empty() ||
           std::find(targetTags.begin(), targetTags.end(), tagged.tag()) != targetTags.end();
}

bool DamageBase::belongsToOwner(const SceneObject& hit) const {
    const SceneObject* shooter = owner.get();
    // Roots are compared by address, so everything under the owner's topmost parent counts as the
    // owner. With no owner set, nothing does.
    return shooter && &rootOf(hit) == &rootOf(*shooter);
}

namespace {
OpId applyDamageId() {
    static const OpId id = operationId("ApplyDamage");
    return id;
}
OpId reduceHealthId() {
    static const OpId id = operationId("ReduceEnemyHealth");
    return id;
}
} // namespace

SceneObject* DamageBase::receiverOf(SceneObject& hit) {
    const OpId apply = applyDamageId(), reduce = reduceHealthId();
    for (SceneObject* at = &hit; at; at = at->parent()) {
        // An inactive object is passed over, but the climb goes on to its parents.
        if (!at->activeInHierarchy()) continue;
        for (const auto& c : at->components())
            if (c->type().findOp(apply) || c->type().findOp(reduce)) return at;
    }
    return nullptr;
}

void DamageBase::sendDamage(SceneObject& receiver, int amount, const ObjectRef& from) {
    receiver.sendMessage(applyDamageId(), FieldTraits<DamagePack>::get(DamagePack{amount, from}));
    receiver.sendMessage(reduceHealthId(), Value(amount));
}

SceneObject* DamageBase::deliver(SceneObject& hit, int amount, const ObjectRef& from) {
    SceneObject* receiver = receiverOf(hit);
    if (receiver) sendDamage(*receiver, amount, from);
    return receiver;
}

} // namespace platform
