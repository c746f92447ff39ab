/*
 * Resizes a whole effect at start by gathering the particle systems of this object and everything
 * below it, then multiplying their start sizes by one factor.
 */
#include "avatar/ParticleScalerQMV.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

DECLARE_COMPONENT(ParticleScalerQMV, platform::Component) {
    type.field("particles", &ParticleScalerQMV::particles).field("Scale", &ParticleScalerQMV::Scale);
}

namespace {
// Hidden children too: an effect shown later must come out the same size.
void collectParticles(const platform::SceneObject& o,
                      std::vector<platform::Ref<platform::ParticleSystem>>& out) {
    for (platform::ParticleSystem* p : o.getComponents<platform::ParticleSystem>())
        out.emplace_back(p);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        collectParticles(*o.child(i), out);
}
} // namespace

void ParticleScalerQMV::onStart() {
    // Entries set beforehand are dropped, so no system is listed, and scaled, twice.
    particles.clear();
    collectParticles(object(), particles);
    // The factor applies to the current size: 2 with a `Scale` of 3 becomes 6.
    for (const auto& ref : particles)
        if (platform::ParticleSystem* p = ref.get()) p->startSize *= static_cast<float>(Scale);
}
