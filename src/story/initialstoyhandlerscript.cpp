#include "story/initialstoyhandlerscript.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"
#include "story/StoryCommon.h"

platform::Ref<initialstoyhandlerscript> initialstoyhandlerscript::instance;

DECLARE_COMPONENT(initialstoyhandlerscript, platform::Component) {
    type.field("storycm", &initialstoyhandlerscript::storycm)
        .field("storylm", &initialstoyhandlerscript::storylm)
        .field("storyThirdMode", &initialstoyhandlerscript::storyThirdMode)
        .staticField("instance", &initialstoyhandlerscript::instance)
        .op("displaystory", &initialstoyhandlerscript::displaystory);
}

void initialstoyhandlerscript::onStart() {
    instance = this;
    displaystory();
}

void initialstoyhandlerscript::onDestroy() {
    if (instance.get() == this) instance = {};
}

void initialstoyhandlerscript::displaystory() {
    const Preferences& record = Preferences::Instance();
    const int firstPlay =
        platform::Engine::current().require<platform::PreferencesStore>().getInt(PreferenceKeys::FirstPlay);
    // The LM panel starts the level: it shows also to a player who never saw the opening story, whose
    // level would otherwise never start.
    if (record.Mode() == PlayMode::LM) story::show(storylm, true);
    if (record.Mode() == PlayMode::TM) {
        story::show(storyThirdMode, true);
        return;
    }
    if (record.LevelMission() == 1 && firstPlay == 0) return; // the opening story is still to come
    story::show(storycm, true);
}
