/*
 * Freezes the game at level start behind a randomly drawn picture, then brings the robot's
 * controls, the camera and the level set-up into play through operations that are registered by
 * name. The start sets the time scale to 0, and `enabletime` is what sets it back to 1.
 * `falserbcontrols` picks the controls from the play mode and level records; where it shows them
 * it also schedules `setCam`, which switches an orbit camera on and schedules `disableScript` to
 * switch it off again. In the free and TM modes it further calls two components found by type name
 * and has the level controller set the level up. In LM mode the panel hides itself when enabled.
 */
#include "avatar/changeimagesrandomly.h"

#include "avatar/switchPlayerSc.h"
#include "level/GameManager.h"
#include "level/PlayMode.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(changeimagesrandomly, platform::Component) {
    type.field("imgs", &changeimagesrandomly::imgs)
        .field("baseimg", &changeimagesrandomly::baseimg)
        .field("robotcontrol", &changeimagesrandomly::robotcontrol)
        .field("num", &changeimagesrandomly::num)
        .op("enabletime", &changeimagesrandomly::enabletime)
        .op("falserbcontrols", &changeimagesrandomly::falserbcontrols)
        .op("setCam", &changeimagesrandomly::setCam)
        .op("disableScript", &changeimagesrandomly::disableScript);
}

namespace {
constexpr int levelStartPictures = 4;

// An empty reference is passed over silently, so a group left unset stops nothing else.
void showGroup(const platform::ObjectRef& ref, bool shown) {
    if (platform::SceneObject* o = ref.get()) o->setActive(shown);
}

// The control set is reached through the form switcher's shared instance; without a switcher, or
// with its `rbControls` empty, this only warns and changes nothing.
void showRobotControls(bool shown) {
    switchPlayerSc* switcher = switchPlayerSc::instance.get();
    if (!switcher || !switcher->rbControls) {
        platform::log::warning("the level-start panel finds no robot control set on the form switcher");
        return;
    }
    showGroup(switcher->rbControls, shown);
}

platform::Component* firstOfType(const platform::TypeInfo& type) {
    for (platform::SceneObject* root : platform::Engine::current().roots())
        if (platform::Component* found = root->getComponentInChildren(type, true)) return found;
    return nullptr;
}

// Calls an operation of the first component of a type in the scene. The free-mode handler and the powers
// of these modes live in other parts of the game; a scene without one starts the level all the same.
void callFirst(const char* typeName, const char* operation) {
    // The lookup goes by registered name, so an unknown type and a type with no component in the
    // scene end in the same warning.
    const platform::TypeInfo* type = platform::TypeRegistry::instance().find(typeName);
    platform::Component* target = type ? firstOfType(*type) : nullptr;
    if (!target) {
        platform::log::warning("the level-start panel finds no ", typeName, " in the scene: ", operation,
                               " is skipped");
        return;
    }
    target->callOperation(operation);
}
} // namespace

// Either number is enough on its own, whatever the mode: mission level 33 with LM level 1 gives
// true.
bool changeimagesrandomly::startsWithoutControls(int missionLevel, int lmLevel) {
    const bool mission =
        missionLevel == 633 || missionLevel == 113 || missionLevel == 133 || missionLevel == 33;
    const bool lm = lmLevel == 63 || lmLevel == 113 || lmLevel == 133 || lmLevel == 333;
    return mission || lm;
}

void changeimagesrandomly::onEnabled() {
    if (Preferences::Instance().Mode() == PlayMode::LM) object().setActive(false);
}

void changeimagesrandomly::onStart() {
    platform::Time::setScale(0);
    showGroup(robotcontrol, false);
    showRobotControls(true);
    // The upper bound is exclusive, so the draw is 0 to 3. With only three entries in `imgs`, a
    // draw of 3 warns below and the image keeps the sprite it had.
    num = platform::Random::range(0, levelStartPictures);
    platform::Image* picture = baseimg.get();
    if (!picture) {
        platform::log::warning("the level-start panel has no image to show its picture in");
    } else if (num < 0 || static_cast<std::size_t>(num) >= imgs.size()) {
        platform::log::warning("the level-start panel has no picture ", num, " (", imgs.size(), " in imgs)");
    } else {
        picture->sprite = imgs[static_cast<std::size_t>(num)];
    }
}

void changeimagesrandomly::enabletime() {
    platform::Time::setScale(1);
}

void changeimagesrandomly::falserbcontrols() {
    Preferences& record = Preferences::Instance();
    const int mode = record.Mode();
    // TM is tested first, so its controls are hidden whatever the level numbers say. Only the
    // middle branch shows `robotcontrol` and starts the camera sequence.
    if (mode == PlayMode::TM) {
        showRobotControls(false);
    } else if (!startsWithoutControls(record.LevelMission(), record.LevelMissionLM())) {
        showRobotControls(true);
        showGroup(robotcontrol, true);
        schedule("setCam", setCamDelay);
    } else {
        showRobotControls(false);
    }
    // Free mode gets here after the control choice above, so it can both show the controls and run
    // this set-up.
    if (mode == PlayMode::Free || mode == PlayMode::TM) {
        callFirst("My_Freemode_Handler", "OffTransformations");
        callFirst("powerHandlerforTFmode", "powerEnabler");
        // The panel's Play also runs LateStart, which sets the level up: one set-up a start.
        if (GameManager* manager = GameManager::instance.get()) {
            if (!manager->levelSetUp()) manager->LevelMsgInitializer();
        } else
            platform::log::warning("no level controller in the scene: the level is not set up");
    }
}

void changeimagesrandomly::setCam() {
    // Emptied before the search, so when no camera is found a `disableScript` still to come has no
    // earlier camera to switch off.
    camera_ = {};
    for (platform::SceneObject* root : platform::Engine::current().roots())
        if (auto* orbit = root->getComponentInChildren<platform::OrbitCamera>(true)) {
            camera_ = orbit;
            break;
        }
    if (platform::OrbitCamera* orbit = camera_.get()) {
        orbit->setEnabled(true);
        schedule("disableScript", placeCamSeconds);
    } else {
        platform::log::warning("no orbit camera in the scene to place behind the avatar");
    }
}

void changeimagesrandomly::disableScript() {
    // The handle is read again here because the camera may have gone during the delay.
    if (platform::OrbitCamera* orbit = camera_.get()) orbit->setEnabled(false);
}
