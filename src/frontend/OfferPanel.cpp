/*
 * Carries an offer from display to acceptance, taking the form's keys and values from the row its
 * subclass returns. Showing the panel clears the other forms' selectors, and accepting stores the
 * tier, starts the mission and switches the avatar. Accepting ends by hiding the panel, which also
 * restores the time scale through onDisabled.
 */
#include "frontend/OfferPanel.h"

#include "avatar/switchPlayerSc.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

namespace {
platform::PreferencesStore& offerStore() {
    return platform::Engine::current().require<platform::PreferencesStore>();
}

void offerHideAll(const std::vector<platform::ObjectRef>& markers) {
    for (const platform::ObjectRef& ref : markers)
        if (platform::SceneObject* o = ref.get()) o->setActive(false);
}
} // namespace

void OfferPanel::onEnabled() {
    const OfferRow& r = row();
    platform::PreferencesStore& store = offerStore();
    for (const char* other : r.cleared)
        store.setInt(other, 0);
    // Zero is a real value to write; only a negative one leaves the key alone.
    if (r.carPlayerOnShow >= 0) store.setInt(PreferenceKeys::CarOfferPanel, r.carPlayerOnShow);
    if (GameManager* gm = GameManager::instance.get()) gm->newnum = 0;
}

// However it goes away (accepted, walked off, the scene unloading), play runs again.
void OfferPanel::onDisabled() {
    platform::Time::setScale(1);
}

void OfferPanel::accept(int tier) {
    const OfferRow& r = row();
    platform::PreferencesStore& store = offerStore();
    // The render value and the tier are stored before the level controller and the form switch are
    // called, so both run with the new offer on record. For example, accept(3) puts 3 under the
    // row's selector.
    store.setInt(PreferenceKeys::LastOffer, r.render);
    store.setInt(r.selector, tier);
    if (platform::SceneObject* line = target.get()) line->setActive(true);
    if (GameManager* gm = GameManager::instance.get()) {
        gm->setTargetForDeerCollision();
        gm->EnablespawnerScript();
    } else {
        platform::log::warning(object().path(), ": no level controller; the offer's mission is not counted");
    }
    if (switchPlayerSc* switcher = switchPlayerSc::instance.get())
        switchForm(*switcher);
    else
        platform::log::warning(object().path(), ": no form switcher; the avatar keeps its form");
    // Pickup markers of all three forms go, not just those of the accepted one.
    offerHideAll(deerParticlespickup);
    offerHideAll(carParticlespickup);
    offerHideAll(robotParticlespickup);
    object().setActive(false);
}
