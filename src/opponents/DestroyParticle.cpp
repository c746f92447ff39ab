/*
 * Sets a random pitch and books the removal of its object in onStart; a trigger entry logs the
 * contact and removes the object early.
 */
#include "opponents/DestroyParticle.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Contact.h"

DECLARE_COMPONENT(DestroyParticle, platform::Component) {
    type.field("time", &DestroyParticle::time);
}

void DestroyParticle::onStart() {
    // An object without an audio source skips the pitch and still gets its timed removal.
    if (auto* sound = object().getComponent<platform::AudioSource>())
        sound->pitch = platform::Engine::current().random().range(0.1f, 1.0f);
    platform::Engine::current().destroy(object(), time);
}

void DestroyParticle::onTriggerEntry(const platform::Contact& contact) {
    platform::log::info("missilehit", contact.name());
    platform::Engine::current().destroy(object());
}
