#include "platform/weapons/DamageBase.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"

#include <algorithm>

namespace platform {

DECLARE_COMPONENT(DamageBase, Component) {
    type.field("hitEffect", &DamageBase::hitEffect)
        .field("owner", &DamageBase::owner)
        .field("damage", &DamageBase::damage)
        .field("targetTags", &DamageBase::targetTags)
        .field("ignoreTags", &DamageBase::ignoreTags);
}

bool DamageBase::damageCheck(const SceneObject& target) const {
    return std::find(ignoreTags.begin(), ignoreTags.end(), target.tag()) == ignoreTags.end();
}

void DamageBase::onCollisionEntry(const Contact& contact) {
    if (contact.object) onHit(*contact.object, contact.point);
}

void DamageBase::onTriggerEntry(const Contact& contact) {
    if (contact.object) onHit(*contact.object, contact.object->position());
}

} // namespace platform
