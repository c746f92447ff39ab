/*
 * Runs one shock wave from start to removal. The start plays the ring's particles, books the
 * ring's swelling and the wave's end, and the damage sphere then grows frame by frame on its own.
 * The ring is only for show: damage comes from opponents entering the sphere, with the target test
 * and health lookup shared with the kick.
 */
#include "avatar/stompPowerDamage.h"

#include "avatar/kickPowerDamage.h"
#include "opponents/DamageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Tweens.h"
#include "platform/weapons/PooledObject.h"

DECLARE_COMPONENT(stompPowerDamage, platform::Component) {
    type.field("collider", &stompPowerDamage::collider)
        .field("softShiedRadius", &stompPowerDamage::softShiedRadius)
        .op("bigsize", &stompPowerDamage::bigsize);
}

namespace {
constexpr double swellDelay = 0.5;
constexpr double swellSeconds = 2.5;
constexpr float swellScale = 6.0f;
} // namespace

void stompPowerDamage::onStart() {
    if (platform::SceneObject* ring = softShiedRadius.get()) {
        if (auto* particles = ring->getComponent<platform::ParticleSystem>()) particles->play();
    }
    // Booked by the name registered above, so the two must stay the same. The swelling runs from
    // 0.5 s to 3.0 s, inside the wave's 5 s life.
    schedule("bigsize", swellDelay);
    // A wave drawn from the pool goes back to it; any other is removed.
    if (auto* pooled = object().getComponent<platform::PooledObject>())
        pooled->returnToPool(life);
    else
        platform::Engine::current().destroy(object(), life);
}

void stompPowerDamage::bigsize() {
    if (platform::SceneObject* ring = softShiedRadius.get())
        platform::Tweens::scale(*ring, glm::vec3(swellScale), swellSeconds);
}

// By frames, not by time: the wave reaches its full size within four frames whatever the frame rate.
void stompPowerDamage::onFrame() {
    platform::SphereCollider* sphere = collider.get();
    // The test comes before the step, so the last step may pass the full radius: 9 still grows to
    // 12, then stays.
    if (sphere && sphere->radius() < fullRadius) sphere->setRadius(sphere->radius() + growthPerFrame);
}

void stompPowerDamage::onTriggerEntry(const platform::Contact& contact) {
    // Contacts of the object's other colliders do no damage; a contact that names no own collider
    // is let through.
    if (contact.ownCollider && contact.ownCollider != collider.get()) return;
    if (!kickPowerDamage::isTarget(contact.tag())) return;
    if (DamageManager* health = kickPowerDamage::healthOf(contact.object))
        health->ApplyPowerDamage(damage);
    else
        platform::log::warning(contact.name(), " is tagged ", contact.tag(),
                               " but has no DamageManager: the stomp cannot hurt it");
}
