/*
 * Turns a gun towards the avatar form now on show and fires its launchers at a fixed interval.
 * Each frame looks the form up afresh, so a change of form is followed at once; with no form shown
 * or none in range, the gun keeps its last rotation and holds fire.
 */
#include "opponents/SniperAim.h"

#include "level/GameManager.h"
#include "level/LevelInPlay.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/weapons/WeaponLauncher.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

DECLARE_COMPONENT(SniperAim, platform::Component) {
    type.field("gun", &SniperAim::gun)
        .field("launchers", &SniperAim::launchers)
        .field("range", &SniperAim::range)
        .field("aimHeight", &SniperAim::aimHeight)
        .field("interval", &SniperAim::interval);
}

namespace {
// The avatar form the player is in now, once the level has started (not during its briefing).
platform::SceneObject* shownForm() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !opponentsEngage()) return nullptr;
    // The first active form in this order wins.
    for (const platform::ObjectRef& form : {gm->Player, gm->deerPlayer, gm->carPlayer})
        if (form && form->activeInHierarchy()) return form.get();
    return nullptr;
}
} // namespace

void SniperAim::onFrame() {
    platform::SceneObject* target = shownForm();
    if (!target) return;
    platform::SceneObject& aimer = gun ? *gun.get() : object();
    const glm::vec3 to = target->position() + glm::vec3(0, aimHeight, 0) - aimer.position();
    const float distance = glm::length(to);
    // The lower bound also keeps the division below away from a zero length.
    if (distance > range || distance < 0.01f) return;
    const glm::vec3 dir = to / distance;
    const float yaw = std::atan2(dir.x, dir.z);
    // A positive turn about x tips the muzzle down, hence the minus: a dir.y of 0.5 gives -30
    // degrees, aiming up.
    const float pitch = -std::asin(glm::clamp(dir.y, -1.0f, 1.0f));
    aimer.setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
    const double now = platform::Time::sinceStart();
    if (now < nextShot_) return;
    // Counted from this shot, so a long frame or a spell without a target brings no burst of
    // overdue shots.
    nextShot_ = now + interval;
    for (const auto& l : launchers)
        if (l) l->Shoot();
}
