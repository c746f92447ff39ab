#include "story/initialstoyhandlerscriptLm.h"

#include "avatar/switchPlayerSc.h"
#include "level/GameManager.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "progress/Preferences.h"
#include "story/StoryCommon.h"

DECLARE_COMPONENT(initialstoyhandlerscriptLm, platform::Component) {
    type.field("p1", &initialstoyhandlerscriptLm::p1)
        .field("p2", &initialstoyhandlerscriptLm::p2)
        .field("p3", &initialstoyhandlerscriptLm::p3)
        .op("enabletime", &initialstoyhandlerscriptLm::enabletime)
        .op("falserbcontrols", &initialstoyhandlerscriptLm::falserbcontrols);
}

namespace {
void showLmRobotControls() {
    switchPlayerSc* switcher = switchPlayerSc::instance.get();
    if (!switcher || !switcher->rbControls) {
        platform::log::warning("the LM story panel finds no robot control set on the form switcher");
        return;
    }
    story::show(switcher->rbControls, true);
}
} // namespace

void initialstoyhandlerscriptLm::onStart() {
    showLmRobotControls();
}

void initialstoyhandlerscriptLm::onEnabled() {
    const int level = Preferences::Instance().LevelMissionLM();
    if (level == 1 || level == 2)
        story::show(p1, true);
    else if (level >= 3 && level <= 6)
        story::show(p2, true);
    else if (level >= 7)
        story::show(p3, true);
}

void initialstoyhandlerscriptLm::enabletime() {
    platform::Time::setScale(1);
}

void initialstoyhandlerscriptLm::falserbcontrols() {
    showLmRobotControls();
    // The level is set up before the camera is placed: placed first, it would look at where the avatar
    // stood before the set-up moved it to the level's start.
    if (GameManager* gm = story::levelController("the LM story panel")) gm->LevelMsgInitializer();
    platform::OrbitCamera* orbit = nullptr;
    for (platform::SceneObject* root : platform::Engine::current().roots())
        if ((orbit = root->getComponentInChildren<platform::OrbitCamera>(true))) break;
    // Enabled for one call only: the orbit camera puts itself behind the avatar as it is enabled, and the
    // smooth follow trails the avatar from there. One still enabled from the scene is switched off first,
    // so that it is enabled afresh.
    if (orbit) {
        orbit->setEnabled(false);
        orbit->setEnabled(true);
        orbit->setEnabled(false);
    } else {
        platform::log::warning("the LM story panel finds no orbit camera to place behind the avatar");
    }
}
