/*
 * Chooses in onCreate between the opening story and an immediate start, and carries the choice to
 * onStart in startsLevel_, so that LateStart is not called while the scene is still being created.
 */
#include "story/cutsceneActivator.h"

#include "level/GameManager.h"
#include "level/PlayMode.h"
#include "platform/core/Reflection.h"
#include "progress/Preferences.h"
#include "story/StoryCommon.h"

DECLARE_COMPONENT(cutsceneActivator, platform::Component) {
    // After every other start call, so the level holders have picked the level first.
    type.priority(100).field("cusscene", &cutsceneActivator::cusscene).field("cf2", &cutsceneActivator::cf2);
}

void cutsceneActivator::onCreate() {
    const Preferences& record = Preferences::Instance();
    // Level 0 in mission mode plays the story, and startsLevel_ stays false so that the level is
    // not started from here. Other modes get cf2 but no LateStart.
    if (record.Mode() == PlayMode::Mission && record.Level() == 0) {
        story::show(cusscene, true);
    } else {
        story::show(cusscene, false);
        story::show(cf2, true);
        startsLevel_ = record.Mode() == PlayMode::Mission;
    }
}

void cutsceneActivator::onStart() {
    if (!startsLevel_) return;
    if (GameManager* gm = story::levelController("the mission start")) gm->LateStart();
}
