/*
 * Takes hits, keeps the health bar in step and settles what happens when the hit points run out.
 * The public hit methods differ in what they record and whether a kill counts toward a mission,
 * but they meet in takeHit, which subtracts, redraws the bar and calls Dead at 0 or below. Dead
 * then works in a fixed order: sound, reward, visual parts, effect, one branch chosen by pool or
 * tag, the parent objects, the "OnDead" message and last the return to the pool. HP carries the
 * state from one hit to the next.
 */
#include "opponents/DamageManager.h"

#include "avatar/FindclosestEnemy.h"
#include "level/GameManager.h"
#include "level/PlayMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/shatter/MeshShatter.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "progress/Preferences.h"

#include <glm/gtc/quaternion.hpp>

DECLARE_COMPONENT(DamageManager, platform::Component) {
    type.field("Effect", &DamageManager::Effect)
        .field("HP", &DamageManager::HP)
        .field("LatestHit", &DamageManager::LatestHit)
        .field("parent", &DamageManager::parent)
        .field("destroyReward", &DamageManager::destroyReward)
        .field("healthBar", &DamageManager::healthBar)
        .field("destroyObj", &DamageManager::destroyObj)
        .field("destroySniper", &DamageManager::destroySniper)
        .field("is_Robot", &DamageManager::is_Robot)
        .field("deathSound", &DamageManager::deathSound)
        .field("deaths", &DamageManager::deaths)
        .field("effectparticles", &DamageManager::effectparticles)
        .field("isjeep", &DamageManager::isjeep)
        .readOnly("tempHp", &DamageManager::startHp)
        .op("ApplyDamage", &DamageManager::ApplyDamageValue)
        .op("Dead", &DamageManager::Dead);
}

namespace {

// Revived cages and jeeps, and traffic cars each time they come back.
constexpr int reviveHp = 20;

// The level controller, or nullptr with a warning naming what was skipped: a test scene or a menu prop
// has none.
GameManager* levelController(const DamageManager& dm, const char* step) {
    if (GameManager* gm = GameManager::instance.get()) return gm;
    platform::log::warning(dm.object().path(), ":DamageManager: no level controller, skipping ", step);
    return nullptr;
}

// Without a level controller the answer is no, so Dead treats cages and jeeps as in a level whose
// animals are still captive and gives them hit points again.
bool animalsFreed(const DamageManager& dm) {
    GameManager* gm = levelController(dm, "the freed-animals check");
    return gm && gm->freeAnimals;
}

void shatter(const DamageManager& dm, const platform::ObjectRef& part) {
    if (!part) return;
    if (platform::MeshShatter* shatterer = platform::MeshShatter::current()) {
        shatterer->Shatter(part);
        return;
    }
    platform::log::warning(dm.object().path(), ":DamageManager: no shatterer in the scene, ", part->name(),
                           " stays whole");
}

} // namespace

void DamageManager::onCreate() {
    objPool = object().getComponent<platform::PooledObject>();
}

// Dead hides the parent entries of traffic instead of destroying them, so a car can be switched on
// again. Without this reset it would come back with HP at 0 or below.
void DamageManager::onEnabled() {
    if (object().hasTag("traffic")) HP = reviveHp;
}

void DamageManager::onStart() {
    // Where there is a level controller, its sound source replaces the one set on the object.
    if (GameManager* gm = GameManager::instance.get()) deathSound = gm->robotDeathSound;
    // The HP at this moment becomes the full value of the bar. An object that starts with 80 and
    // has 20 left shows 20 / 80 = 0.25.
    tempHp = HP;
    fillBar();
}

void DamageManager::fillBar() {
    platform::Image* bar = healthBar.get();
    if (!bar) return;
    // A target placed with no hit points has nothing to show a share of.
    bar->setFillAmount(tempHp > 0 ? static_cast<float>(HP) / static_cast<float>(tempHp) : 0.0f);
}

void DamageManager::ApplyDamage(platform::DamagePack damage) {
    // takeHit makes the same check, but it is needed here as well: without it, a pack that strikes
    // a finished object would still overwrite LatestHit.
    if (HP < 0) return;
    LatestHit = damage.Owner;
    takeHit(damage.Damage, true);
}

void DamageManager::ApplyDamage(int damage) {
    takeHit(damage, false);
}

void DamageManager::ApplyPowerDamage(int damage) {
    takeHit(damage, true);
}

void DamageManager::ApplyDamageValue(const platform::Value& damage) {
    using K = platform::Value::Kind;
    // The record's type is compared before anything is read from it, so a record of another type
    // falls through to the warning.
    if (damage.kind() == K::Record && damage.asRecord().type == &platform::typeOf<platform::DamagePack>()) {
        platform::DamagePack pack;
        platform::FieldTraits<platform::DamagePack>::set(pack, damage);
        ApplyDamage(pack);
        return;
    }
    // A number too large for int is refused with the warning instead of being cut down to some
    // other amount.
    if (damage.kind() == K::Int && platform::fitsIn<int>(damage.asInt())) {
        ApplyDamage(platform::DamagePack{static_cast<int>(damage.asInt()), {}});
        return;
    }
    platform::log::warning(object().path(),
                           ":DamageManager: ApplyDamage takes a DamagePack or a whole number, not this one");
}

void DamageManager::takeHit(int damage, bool countsTarget) {
    // Below 0 the object is done for: hits are ignored (exactly 0 still takes them).
    if (HP < 0) return;
    // From 100, a hit of 30 leaves 70 and ends below. A hit of 130 leaves -30 and goes on to Dead,
    // and later hits are dropped at the top unless Dead has set HP to 20 again.
    HP -= damage;
    fillBar();
    if (HP > 0) return;
    // The mission target counts the reward before any doubling in Dead.
    if (countsTarget && Preferences::Instance().Mode() == PlayMode::Mission)
        if (GameManager* gm = levelController(*this, "the mission target")) gm->TargetFun(destroyReward);
    Dead();
}

void DamageManager::Dead() {
    platform::Engine& engine = platform::Engine::current();
    platform::SceneObject& self = object();
    // Mode and tag are read once here, so all the branches below decide on the same values.
    const int mode = Preferences::Instance().Mode();
    const std::string tag = self.tag();

    if (is_Robot && Preferences::Instance().Sound() != 2) {
        if (platform::AudioSource* sound = deathSound.get()) {
            // Robots in a level are given the same source in onStart, so each sets its own clip
            // just before playing.
            sound->clip = deaths;
            sound->play();
        } else {
            platform::log::warning(self.path(),
                                   ":DamageManager: no death sound source, the robot dies quietly");
        }
    }

    // The field itself is doubled, so both the score here and the TM score further down use the
    // new value. A reward of 50 gives 100 in each, while the mission target was told 50.
    if (engine.require<platform::PreferencesStore>().getInt("dReward") == 1) destroyReward *= 2;
    if (GameManager* gm = levelController(*this, "the reward")) gm->scorePlus(destroyReward);
    if (mode == PlayMode::Free)
        if (GameManager* gm = levelController(*this, "the free-mode mission"))
            gm->freemodeTargetDestroyed(tag);

    // The whole block hangs on destroyObj, the sniper's separate parts included: with destroyObj
    // empty, nothing is shattered.
    if (destroyObj) {
        if (tag == "Enemy" && mode == PlayMode::Free)
            if (GameManager* gm = levelController(*this, "the free-mode count")) gm->freemodeScoreCount();
        // A cage of a level whose animals are free breaks here and once more below: the shatterer takes
        // the second request as a no-op.
        if (tag == "cage" && animalsFreed(*this)) shatter(*this, destroyObj);
        if (tag == "sniper") {
            for (const platform::ObjectRef& part : destroySniper)
                shatter(*this, part);
        } else {
            shatter(*this, destroyObj);
        }
    }

    if (!Effect.empty()) platform::ObjectPool::spawnAnywhere(Effect, self.position(), self.rotation());

    // A pooled object goes back to its pool last, once its "OnDead" has been heard: a hidden object hears
    // nothing.
    const bool backToPool = static_cast<bool>(objPool);
    // A pooled object skips the handling by tag altogether: it is not revived, counted as a kill
    // or destroyed here, since its pool takes it back at the end.
    if (backToPool) {
        // below
    } else if (tag == "traffic") {
        for (const platform::ObjectRef& entry : parent) {
            if (mode == PlayMode::TM)
                if (GameManager* gm = levelController(*this, "the TM score")) gm->scoreCountTM(destroyReward);
            if (platform::SceneObject* o = entry.get()) o->setActive(false);
        }
    } else if (tag == "cage") {
        // With fresh hit points a cage can be broken again. Once the animals are free, HP stays
        // where the last hit left it.
        if (!animalsFreed(*this)) HP = reviveHp;
    } else if (tag == "jeep") {
        if (!animalsFreed(*this)) HP = reviveHp;
        engine.destroy(self, 2.0);
    } else {
        // This effect appears unrotated, unlike Effect above, which takes on the object's own
        // rotation.
        if (!effectparticles.empty())
            platform::ObjectPool::spawnAnywhere(effectparticles, self.position(), glm::quat(1, 0, 0, 0));
        if (mode == PlayMode::LM)
            if (GameManager* gm = levelController(*this, "the LM kill count")) gm->KillEnemies();
        // Placed opponents die too, not only spawned ones: the count of the living never goes below 0, or
        // the spawners would pass their cap.
        if (FindclosestEnemy::currentAliveEnemies > 0) --FindclosestEnemy::currentAliveEnemies;
        if (mode == PlayMode::TM)
            if (GameManager* gm = levelController(*this, "the TM score")) gm->scoreCountTM(destroyReward);
        if (isjeep) engine.destroy(self);
        engine.destroy(self, 0.5);
    }

    // Traffic is left out because its parent entries were only hidden above and must survive to be
    // shown again.
    if (tag != "traffic")
        for (const platform::ObjectRef& entry : parent)
            if (platform::SceneObject* o = entry.get()) engine.destroy(*o);

    self.sendMessage("OnDead");
    // The handle is asked again because the "OnDead" handlers have run since it was first tested.
    if (backToPool)
        if (platform::PooledObject* pooled = objPool.get()) pooled->returnToPool();
}
