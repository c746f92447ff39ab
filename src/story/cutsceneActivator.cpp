#include "story/cutsceneActivator.h"

#include "level/PlayMode.h"
#include "platform/core/Reflection.h"
#include "progress/Preferences.h"
#include "story/StoryCommon.h"

DECLARE_COMPONENT(cutsceneActivator, platform::Component) {
    type.field("cusscene", &cutsceneActivator::cusscene).field("cf2", &cutsceneActivator::cf2);
}

void cutsceneActivator::onCreate() {
    const Preferences& record = Preferences::Instance();
    if (record.Mode() == PlayMode::Mission && record.Level() == 0) {
        story::show(cusscene, true);
    } else {
        story::show(cusscene, false);
        story::show(cf2, true);
    }
}
