/*
 * Keeps the game's progress in memory as plain integers and mirrors them in the preferences store.
 * Instance creates the one shared record on demand, and its constructor fills it through Load;
 * from then on getters read the fields, and each setter changes one field and calls Save. Load and
 * Save walk the same table of keys and member pointers, so a field takes part in storage only if
 * it has a row there.
 */
#include "progress/Preferences.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

#include <utility>

// Empty until Instance first needs the record; the constructor does not fill it, so a Preferences
// component made in another way does not become the shared one by itself.
platform::Ref<Preferences> Preferences::_instance;

// The names with an underscore reach the bare fields, so a value written through them is not
// stored until the next Save. The properties go through the setters, which save at once. "Sound"
// and "sound" are the same property under two spellings.
DECLARE_COMPONENT(Preferences, platform::Component) {
    type.field("_sound", &Preferences::_sound)
        .field("_Level", &Preferences::_Level)
        .field("_LevelLM", &Preferences::_LevelLM)
        .field("_LevelMission", &Preferences::_LevelMission)
        .field("_LevelMissionLM", &Preferences::_LevelMissionLM)
        .field("_LevelUnlock", &Preferences::_LevelUnlock)
        .field("_LevelUnlockMission", &Preferences::_LevelUnlockMission)
        .field("_LevelUnlockMissionLM", &Preferences::_LevelUnlockMissionLM)
        .field("_carId", &Preferences::_carId)
        .field("_score", &Preferences::_score)
        .field("_Mode", &Preferences::_Mode)
        .field("_LevelTM", &Preferences::_LevelTM)
        .field("_LevelUnlockMissionTM", &Preferences::_LevelUnlockMissionTM)
        .field("_LevelMissionTM", &Preferences::_LevelMissionTM)
        .property("Sound", &Preferences::Sound, &Preferences::SetSound)
        .property("sound", &Preferences::Sound, &Preferences::SetSound)
        .property("Level", &Preferences::Level, &Preferences::SetLevel)
        .property("LevelLM", &Preferences::LevelLM, &Preferences::SetLevelLM)
        .property("LevelMission", &Preferences::LevelMission, &Preferences::SetLevelMission)
        .property("LevelMissionLM", &Preferences::LevelMissionLM, &Preferences::SetLevelMissionLM)
        .property("UnlockLevel", &Preferences::UnlockLevel, &Preferences::SetUnlockLevel)
        .property("LevelMissionUnlock", &Preferences::LevelMissionUnlock, &Preferences::SetLevelMissionUnlock)
        .property("LevelMissionUnlockLM", &Preferences::LevelMissionUnlockLM,
                  &Preferences::SetLevelMissionUnlockLM)
        .property("CarId", &Preferences::CarId, &Preferences::SetCarId)
        .property("Score", &Preferences::Score, &Preferences::SetScore)
        .property("Mode", &Preferences::Mode, &Preferences::SetMode)
        .property("LevelTM", &Preferences::LevelTM, &Preferences::SetLevelTM)
        .property("LevelMissionUnlockTM", &Preferences::LevelMissionUnlockTM,
                  &Preferences::SetLevelMissionUnlockTM)
        .property("LevelMissionTM", &Preferences::LevelMissionTM, &Preferences::SetLevelMissionTM)
        .op("Load", &Preferences::Load)
        .op("Save", &Preferences::Save)
        .op("Reset", &Preferences::Reset)
        .staticProperty("Instance", &Preferences::InstanceRef);
}

namespace {
// The record's keys with their fields, in the order Save writes them.
constexpr std::pair<const char*, int Preferences::*> recordKeys[] = {
    {PreferenceKeys::Sound, &Preferences::_sound},
    {PreferenceKeys::Level, &Preferences::_Level},
    {PreferenceKeys::LevelLM, &Preferences::_LevelLM},
    {PreferenceKeys::LevelUnlock, &Preferences::_LevelUnlock},
    {PreferenceKeys::LevelMission, &Preferences::_LevelMission},
    {PreferenceKeys::LevelMissionLM, &Preferences::_LevelMissionLM},
    {PreferenceKeys::LevelUnlockMission, &Preferences::_LevelUnlockMission},
    {PreferenceKeys::LevelUnlockMissionLM, &Preferences::_LevelUnlockMissionLM},
    {PreferenceKeys::Mode, &Preferences::_Mode},
    {PreferenceKeys::Score, &Preferences::_score},
    {PreferenceKeys::CarId, &Preferences::_carId},
    {PreferenceKeys::LevelTM, &Preferences::_LevelTM},
    {PreferenceKeys::LevelMissionTM, &Preferences::_LevelMissionTM},
    {PreferenceKeys::LevelUnlockMissionTM, &Preferences::_LevelUnlockMissionTM},
};
} // namespace

Preferences& Preferences::Instance() {
    if (Preferences* existing = _instance.get()) return *existing;
    platform::Engine& engine = platform::Engine::current();
    platform::SceneObject& holder = engine.createObject("Preferences");
    // The record must outlast the scene that first asked for it, so its holder is kept when
    // another scene loads.
    engine.keepAcrossLoads(holder);
    // The constructor runs Load in here, before _instance is set on the next line. Nothing called
    // from Load may therefore ask for Instance, or it would find no record and start making
    // another.
    Preferences& record = holder.addComponent<Preferences>();
    _instance = &record;
    return record;
}

// The ones the fields start with never survive: Load overwrites every field, with 0 for an absent key.
Preferences::Preferences() {
    Load();
}

void Preferences::Load() {
    // With no engine running there is no store to ask, and the fields keep the values they already
    // hold.
    if (!platform::Engine::running()) return;
    const platform::PreferencesStore& store = platform::Engine::current().require<platform::PreferencesStore>();
    for (const auto& [key, field] : recordKeys)
        this->*field = store.getInt(key);
}

void Preferences::Save() {
    platform::PreferencesStore& store = platform::Engine::current().require<platform::PreferencesStore>();
    platform::PreferencesStore::Group group(store); // all fourteen land together or not at all
    // The group has to stay alive around this loop, since it is what joins the writes.
    // SetScore(250), for example, puts 250 in _score and then writes all the rows, the unchanged
    // ones with their present values.
    for (const auto& [key, field] : recordKeys)
        store.setInt(key, this->*field);
}

void Preferences::Reset() {
    platform::PreferencesStore& store = platform::Engine::current().require<platform::PreferencesStore>();
    store.deleteAll();
    store.flush();
    // Reloading comes after the deletion and is needed: with the old values still in the fields,
    // the next setter would write the whole old record back to the store.
    Load();
}
