/*
 * Unlocks powers the player has earned and answers clicks on them with either a detail panel or a
 * lock note. onEnabled() stores each earned power's flag and hides its placeholder. The click
 * operations all go through showOnly(), which reads no flags: a placeholder that is still active
 * is what marks a power as locked. The placeholders' active state therefore links the two halves,
 * and onEnabled() has to run before a click can see a newly earned power.
 */
#include "avatar/DummyPowerHandler.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(DummyPowerHandler, platform::Component) {
    type.field("robotmisslepanel", &DummyPowerHandler::robotmisslepanel)
        .field("dummyRmissle", &DummyPowerHandler::dummyRmissle)
        .field("robotfootepanel", &DummyPowerHandler::robotfootepanel)
        .field("dummyRfoot", &DummyPowerHandler::dummyRfoot)
        .field("deerheadpanel", &DummyPowerHandler::deerheadpanel)
        .field("dummydeerhead", &DummyPowerHandler::dummydeerhead)
        .field("deerjumppanel", &DummyPowerHandler::deerjumppanel)
        .field("dummydeerjump", &DummyPowerHandler::dummydeerjump)
        .field("deermisslepanel", &DummyPowerHandler::deermisslepanel)
        .field("dummydeermissle", &DummyPowerHandler::dummydeermissle)
        .field("carmisslepanel", &DummyPowerHandler::carmisslepanel)
        .field("dummyCarMissle", &DummyPowerHandler::dummyCarMissle)
        .field("lockNotes", &DummyPowerHandler::lockNotes)
        .op("OnClickRMissle", &DummyPowerHandler::OnClickRMissle)
        .op("OnClickRfoot", &DummyPowerHandler::OnClickRfoot)
        .op("onclickcarmissle", &DummyPowerHandler::onclickcarmissle)
        .op("onclickdeerhead", &DummyPowerHandler::onclickdeerhead)
        .op("onclickdeerjump", &DummyPowerHandler::onclickdeerjump)
        .op("onclickdeermissle", &DummyPowerHandler::onclickdeermissle);
}

void DummyPowerHandler::onEnabled() {
    struct Power {
        // The store key holds 1 once the power is earned; the level must be passed, not just
        // reached.
        const char* key;
        int aboveLevel;
        const platform::ObjectRef& placeholder;
    };
    const Power powers[] = {
        {"d", 1, dummyRmissle},   {"d2", 8, dummyRfoot},    {"d3", 6, dummyCarMissle},
        {"d4", 2, dummydeerhead}, {"d5", 4, dummydeerjump}, {"d6", 5, dummydeermissle},
    };
    const Preferences& record = Preferences::Instance();
    const bool allEarned = record.Mode() == PlayMode::TM || record.Mode() == PlayMode::Free;
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const Power& power : powers) {
        // Any one of the three is enough. With LevelMission() at 5, "d5" is earned (5 > 4) but
        // "d6" is not (5 > 5 fails) unless its flag is already 1 or the mode grants everything.
        const bool earned =
            record.LevelMission() > power.aboveLevel || store.getInt(power.key) == 1 || allEarned;
        if (!earned) continue;
        // Only ever set: a flag once stored keeps the power earned in every mode and at every level.
        if (store.getInt(power.key) != 1) store.setInt(power.key, 1);
        // Placeholders are only ever switched off here, so one for an unearned power keeps
        // whatever state it had.
        if (platform::SceneObject* lock = power.placeholder.get()) lock->setActive(false);
    }
}

void DummyPowerHandler::showOnly(const platform::ObjectRef& panel) const {
    struct Pair {
        const platform::ObjectRef& detail;
        const platform::ObjectRef& placeholder;
    };
    // The row order is also the order of lockNotes: entry 2, for example, must be the note for the
    // car missile. Moving a row without its note would show the wrong one.
    const Pair pairs[] = {{robotmisslepanel, dummyRmissle},   {robotfootepanel, dummyRfoot},
                          {carmisslepanel, dummyCarMissle},   {deerheadpanel, dummydeerhead},
                          {deerjumppanel, dummydeerjump},     {deermisslepanel, dummydeermissle}};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        // Compares addresses, not the objects referred to, so callers must pass the member itself;
        // a copy would match no row and close everything.
        const bool chosen = &pairs[i].detail == &panel;
        const platform::SceneObject* lock = pairs[i].placeholder.get();
        platform::SceneObject* note = i < lockNotes.size() ? lockNotes[i].get() : nullptr;
        // Without a note the row never counts as locked, so its detail panel opens even while the
        // placeholder is active.
        const bool locked = note && lock && lock->activeSelf();
        // A click on a locked power shows its note and keeps its panel closed; the rows not chosen
        // get both switched off, which clears the previous click.
        if (platform::SceneObject* o = pairs[i].detail.get()) o->setActive(chosen && !locked);
        if (note) note->setActive(chosen && locked);
    }
}

void DummyPowerHandler::OnClickRMissle() {
    showOnly(robotmisslepanel);
}
void DummyPowerHandler::OnClickRfoot() {
    showOnly(robotfootepanel);
}
void DummyPowerHandler::onclickcarmissle() {
    showOnly(carmisslepanel);
}
void DummyPowerHandler::onclickdeerhead() {
    showOnly(deerheadpanel);
}
void DummyPowerHandler::onclickdeerjump() {
    showOnly(deerjumppanel);
}
void DummyPowerHandler::onclickdeermissle() {
    showOnly(deermisslepanel);
}
