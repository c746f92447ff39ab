/*
 * Turns the first damage into a delayed blast. ApplyDamage() lights the fuse and schedules Blow(),
 * which puts the blast at the barrel's position and rotation and then removes the barrel.
 */
#include "opponents/BarrelFuse.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(BarrelFuse, platform::Component) {
    type.field("blast", &BarrelFuse::blast)
        .field("delay", &BarrelFuse::delay)
        .readOnly("lit", &BarrelFuse::lit)
        .op("ApplyDamage", &BarrelFuse::ApplyDamage)
        .op("Blow", &BarrelFuse::Blow);
}

void BarrelFuse::ApplyDamage(const platform::Value&) {
    // Hits during the delay are ignored, so they neither restart the fuse nor schedule a second
    // blast.
    if (lit_) return;
    lit_ = true;
    schedule("Blow", delay);
}

void BarrelFuse::Blow() {
    platform::Engine& engine = platform::Engine::current();
    platform::SceneObject& self = object();
    // A missing template costs only the blast: it is logged, and the barrel is still removed.
    if (!engine.instantiate(blast, self.position(), self.rotation()))
        platform::log::warning(self.path(), ":BarrelFuse: no blast template \"", blast.name, "\"");
    engine.destroy(self);
}
