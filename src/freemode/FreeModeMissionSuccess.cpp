/*
 * Enabling the panel freezes the game, stops the spawners through GameManager and clears the
 * stored offer selectors; disabling it sets time running again. OnOkClick then uses the stored
 * number of the last offer to choose which pickup spots to switch on. It does not close the panel
 * itself.
 */
#include "freemode/FreeModeMissionSuccess.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

DECLARE_COMPONENT(FreeModeMissionSuccess, platform::Component) {
    type.field("rrparticles", &FreeModeMissionSuccess::rrparticles)
        .field("carrrparticles", &FreeModeMissionSuccess::carrrparticles)
        .field("deerrparticles", &FreeModeMissionSuccess::deerrparticles)
        .field("targettext", &FreeModeMissionSuccess::targettext)
        .op("OnOkClick", &FreeModeMissionSuccess::OnOkClick);
}

namespace {
void successShowAll(const std::vector<platform::ObjectRef>& objects) {
    for (const platform::ObjectRef& ref : objects)
        if (platform::SceneObject* o = ref.get()) o->setActive(true);
}
} // namespace

void FreeModeMissionSuccess::onEnabled() {
    platform::Time::setScale(0);
    if (platform::SceneObject* line = targettext.get()) line->setActive(false);
    if (GameManager* gm = GameManager::instance.get()) {
        gm->DisablespawnerScript();
        gm->newnum = 0;
    } else {
        platform::log::warning(object().path(), ":FreeModeMissionSuccess: no level controller; the spawners ",
                               "stay as they are");
    }
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    // All three selectors are cleared whichever offer was completed. LastOffer is left alone,
    // because OnOkClick still has to read it.
    for (const char* selector :
         {PreferenceKeys::RobotOffer, PreferenceKeys::DeerOffer, PreferenceKeys::CarOffer})
        store.setInt(selector, 0);
}

// Closing the panel lets play go on.
void FreeModeMissionSuccess::onDisabled() {
    // Sets the scale to 1 rather than to the value held before the panel opened, so a slower or
    // faster scale from earlier is not restored.
    platform::Time::setScale(1);
}

void FreeModeMissionSuccess::OnOkClick() {
    const int offer =
        platform::Engine::current().require<platform::PreferencesStore>().getInt(PreferenceKeys::LastOffer);
    // Offers 1 and 3 share one list, while offer 2 switches on the two others. Any other number
    // shows nothing and is logged.
    switch (offer) {
    case 1:
    case 3:
        successShowAll(rrparticles);
        break;
    case 2:
        successShowAll(carrrparticles);
        successShowAll(deerrparticles);
        break;
    default:
        platform::log::warning(object().path(), ":FreeModeMissionSuccess: no offer ", offer,
                               " to show the pickup spots for");
    }
}
