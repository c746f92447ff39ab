/*
 * Sends the trigger for the other form on showing and schedules Back by name to send the robot
 * trigger; without an animation controller both only log a warning.
 */
#include "story/ShowcaseMorph.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(ShowcaseMorph, platform::Component) {
    type.field("form", &ShowcaseMorph::form)
        .field("backAfter", &ShowcaseMorph::backAfter)
        .op("Back", &ShowcaseMorph::Back);
}

namespace showcase_morph {
platform::AnimationController* controllerOf(platform::SceneObject& o) {
    auto* anim = o.getComponent<platform::AnimationController>();
    if (!anim)
        platform::log::warning(o.path(), ":ShowcaseMorph: no animation controller to change form with");
    return anim;
}
} // namespace showcase_morph

void ShowcaseMorph::onEnabled() {
    // Drops a Back still waiting from an earlier showing: with 6 seconds set, hiding the model and
    // showing it again after 4 could otherwise turn it back after only 2.
    cancelScheduled("Back");
    if (auto* anim = showcase_morph::controllerOf(object())) anim->setTrigger(form);
    schedule("Back", backAfter);
}

void ShowcaseMorph::Back() {
    if (auto* anim = showcase_morph::controllerOf(object())) anim->setTrigger("robot");
}
