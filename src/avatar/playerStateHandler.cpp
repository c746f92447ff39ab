/*
 * When enabled, the component reads the unlock counts of both campaigns from Preferences, turns
 * them into one rank through rankFor and sets every badge from it, so only the badge of that rank
 * is switched on.
 */
#include "avatar/playerStateHandler.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(playerStateHandler, platform::Component) {
    type.field("beg", &playerStateHandler::beg)
        .field("inter", &playerStateHandler::inter)
        .field("advnce", &playerStateHandler::advnce);
}

playerStateHandler::Rank playerStateHandler::rankFor(int missionUnlock, int tmUnlock) {
    // The higher of the two counts decides: 11 and 0 give Advanced, 10 and 3 Intermediate, 5 and 5
    // Beginner.
    if (missionUnlock > 10 || tmUnlock > 10) return Rank::Advanced;
    if (missionUnlock > 5 || tmUnlock > 5) return Rank::Intermediate;
    return Rank::Beginner;
}

void playerStateHandler::onEnabled() {
    const Preferences& record = Preferences::Instance();
    const Rank rank = rankFor(record.LevelMissionUnlock(), record.LevelMissionUnlockTM());
    const auto show = [](const platform::ObjectRef& badge, bool shown) {
        if (platform::SceneObject* o = badge.get()) o->setActive(shown);
    };
    show(beg, rank == Rank::Beginner);
    show(inter, rank == Rank::Intermediate);
    show(advnce, rank == Rank::Advanced);
}
