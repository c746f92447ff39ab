/*
 * Shows the effect and hides it through two separate operations: feetparticleson shows it and sets
 * the stored flag, while chup starts the timed hiding. Showing it does not start the timer, so
 * chup has to be called as well.
 */
#include "avatar/particlesonfeet.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

DECLARE_COMPONENT(particlesonfeet, platform::Component) {
    type.field("fp", &particlesonfeet::fp)
        .op("feetparticleson", &particlesonfeet::feetparticleson)
        .op("chup", &particlesonfeet::chup);
}

void particlesonfeet::feetparticleson() {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    if (store.getInt(PreferenceKeys::FeetParticlesShown) != 0) return;
    if (platform::SceneObject* effect = fp.get()) effect->setActive(true);
    // Set even when fp is empty, so later calls return early until the flag is cleared.
    store.setInt(PreferenceKeys::FeetParticlesShown, 1);
}

void particlesonfeet::chup() {
    startSequence(hideEffect());
}

platform::Sequence particlesonfeet::hideEffect() {
    co_await platform::waitSeconds(effectLength);
    // The reference is read again after the wait, because the object may be gone by then.
    if (platform::SceneObject* effect = fp.get()) effect->setActive(false);
}
