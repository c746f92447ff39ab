/*
 * Decides whether free mode's opening calm still holds, from the play mode, the running missions
 * and the time since play began. It keeps no state of its own, so each call works the answer out
 * afresh.
 */
#include "freemode/FreeModeCalm.h"

#include "freemode/FreemodeMissionGenerator.h"
#include "level/GameManager.h"
#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

namespace FreeModeCalm {

namespace {
bool missionRuns() {
    if (FreemodeMissionGenerator::MissionActive) return true;
    auto* store = platform::Engine::current().service<platform::PreferencesStore>();
    if (!store) return false;
    for (const char* offer : {PreferenceKeys::DeerOffer, PreferenceKeys::RobotOffer, PreferenceKeys::CarOffer})
        if (store->getInt(offer) != 0) return true;
    return false;
}
} // namespace

bool holds() {
    const GameManager* gm = GameManager::instance.get();
    if (!gm || Preferences::Instance().Mode() != PlayMode::Free || missionRuns()) return false;
    // A negative value means play has not begun, so the calm holds; with play begun at 30 s it
    // ends at 50 s.
    const double since = gm->inPlaySince();
    return since < 0 || platform::Time::sinceStart() - since < calmSeconds;
}

} // namespace FreeModeCalm
