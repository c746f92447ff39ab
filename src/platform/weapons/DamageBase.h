#pragma once
// What every damaging projectile shares: the effect left where it hits, who fired it, how much it takes
// away, and which tags it aims at or leaves alone. Projectile movers and contacts report hits to onHit().
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace platform {

class DamageBase : public Component {
public:
    TemplateRef hitEffect;
    ObjectRef owner;
    int damage = 10;
    std::vector<std::string> targetTags;
    std::vector<std::string> ignoreTags;

    // Passes unless the target's tag is one of the ignored tags.
    virtual bool damageCheck(const SceneObject& target) const;
    // Something was struck at `point` (a contact or the mover's sweep).
    virtual void onHit(SceneObject& /*other*/, glm::vec3 /*point*/) {}

    void onCollisionEntry(const Contact& contact) override;
    void onTriggerEntry(const Contact& contact) override;
};

} // namespace platform
