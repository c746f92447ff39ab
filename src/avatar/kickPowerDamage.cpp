/*
 * Both contact callbacks lead to hit, which differs only by the trigger flag. hit raises the
 * stored "shot" value and starts falseeffect to lower it later, then goes on only for a target tag
 * with a DamageManager. The hit is first reported to GameManager in the way the play mode asks
 * for, and the damage is applied last.
 */
#include "avatar/kickPowerDamage.h"

#include "level/GameManager.h"
#include "level/PlayMode.h"
#include "opponents/DamageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"
#include "platform/store/PreferencesStore.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(kickPowerDamage, platform::Component) {}

namespace {
void storeKickShot(int value) {
    platform::Engine::current().require<platform::PreferencesStore>().setInt("shot", value);
}
} // namespace

bool kickPowerDamage::isTarget(std::string_view tag) {
    return tag == "Enemy" || tag == "traffic" || tag == "sniper";
}

DamageManager* kickPowerDamage::healthOf(platform::SceneObject* touched) {
    // The walk starts at the touched object itself and ends past the root; a null argument skips
    // the loop and gives nullptr.
    for (platform::SceneObject* o = touched; o; o = o->parent())
        if (auto* health = o->getComponent<DamageManager>()) return health;
    return nullptr;
}

void kickPowerDamage::onStart() {
    // Clears a 1 still stored when falseeffect did not get to finish.
    storeKickShot(0);
}

void kickPowerDamage::onTriggerEntry(const platform::Contact& contact) {
    hit(contact.object, contact.tag(), true);
}

void kickPowerDamage::onCollisionEntry(const platform::Contact& contact) {
    hit(contact.object, contact.tag(), false);
}

void kickPowerDamage::hit(platform::SceneObject* other, std::string_view tag, bool trigger) {
    // Done before the tag is checked, so touching something that is not a target, such as an
    // untagged wall, raises the value too.
    storeKickShot(1);
    startSequence(falseeffect());
    if (!isTarget(tag)) return;
    DamageManager* health = healthOf(other);
    if (!health) {
        platform::log::warning(other ? other->path() : std::string("an object"), " is tagged ", tag,
                               " but has no DamageManager: the kick cannot hurt it");
        return;
    }
    if (GameManager* gm = GameManager::instance.get()) {
        switch (Preferences::Instance().Mode()) {
        case PlayMode::LM:
            gm->KillEnemies();
            break;
        case PlayMode::TM:
            gm->scoreCountTM(health->destroyReward);
            break;
        case PlayMode::Free:
            gm->freemodeScoreCount();
            break;
        case PlayMode::Mission:
            // Mission mode is the one case that tells the contacts apart: a trigger goes to
            // TargetFun, a solid collision to scorePlus, both with the same reward.
            if (trigger)
                gm->TargetFun(health->destroyReward);
            else
                gm->scorePlus(health->destroyReward);
            break;
        default:
            break;
        }
    } else {
        platform::log::warning("no level controller in the scene: the kick's hit is not counted");
    }
    // Reached without a level controller too, so the opponent is still hurt when the hit is not
    // counted.
    health->ApplyDamage(damage);
}

platform::Sequence kickPowerDamage::falseeffect() {
    co_await platform::waitSeconds(shotSeconds);
    storeKickShot(0);
}
