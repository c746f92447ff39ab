/*
 * Fires one shot for each successful call to Shoot(), which first checks that the launcher is
 * enabled, has something to launch and has waited out its rate of fire. The muzzle's rotation is
 * bent toward an assisted target, then scattered by the spread, and the result goes either to
 * launch() for a projectile or to castRay() for an instant hit. Both look for point-blank targets
 * first, because a shot starting inside a collider would miss it. Projectiles, effects and tracers
 * are spawned through ObjectPool, and damage is credited to shooter().
 */
#include "platform/weapons/WeaponLauncher.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/weapons/DamageBase.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PointBlank.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/WeaponSound.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(WeaponLauncher, Component) {
    type.field("projectile", &WeaponLauncher::projectile)
        .field("muzzle", &WeaponLauncher::muzzle)
        .field("fireRate", &WeaponLauncher::fireRate)
        .field("spread", &WeaponLauncher::spread)
        .field("spreadScale", &WeaponLauncher::spreadScale)
        .field("extraSpread", &WeaponLauncher::extraSpread)
        .field("muzzleEffect", &WeaponLauncher::muzzleEffect)
        .field("muzzleEffectLife", &WeaponLauncher::muzzleEffectLife)
        .field("sound", &WeaponLauncher::sound)
        .field("muted", &WeaponLauncher::muted)
        .field("owner", &WeaponLauncher::owner)
        .field("ray", &WeaponLauncher::ray)
        .field("range", &WeaponLauncher::range)
        .field("rayDamage", &WeaponLauncher::rayDamage)
        .field("hitEffect", &WeaponLauncher::hitEffect)
        .field("hitEffectLife", &WeaponLauncher::hitEffectLife)
        .field("tracer", &WeaponLauncher::tracer)
        .field("tracerLife", &WeaponLauncher::tracerLife)
        .field("ignoreTags", &WeaponLauncher::ignoreTags)
        .field("hitTriggers", &WeaponLauncher::hitTriggers)
        .field("aimAssist", &WeaponLauncher::aimAssist)
        .field("aimRange", &WeaponLauncher::aimRange)
        .field("aimHeight", &WeaponLauncher::aimHeight)
        .field("aimTags", &WeaponLauncher::aimTags)
        .readOnly("shots", &WeaponLauncher::shots)
        .readOnly("effectiveSpread", &WeaponLauncher::effectiveSpread)
        .readOnly("lastHit", &WeaponLauncher::lastHit)
        .op("Shoot", &WeaponLauncher::Shoot);
}

namespace {

// Every damage component and mover of a fresh shot counts it as the shooter's.
void giveOwner(SceneObject& shot, const ObjectRef& shooter) {
    // A damage component or mover may sit on a child object, so the whole hierarchy is walked. isA
    // also matches derived types, such as an Explosion.
    for (const auto& c : shot.components()) {
        if (c->type().isA(&typeOf<DamageBase>()))
            static_cast<DamageBase&>(*c).owner = shooter;
        else if (c->type().isA(&typeOf<Projectile>()))
            static_cast<Projectile&>(*c).owner = shooter;
    }
    for (std::size_t i = 0; i < shot.childCount(); ++i)
        giveOwner(*shot.child(i), shooter);
}

} // namespace

// Reports the first field that is out of range, or an empty string when all pass. The range
// matters only to a ray weapon, so a projectile launcher may leave it at 0.
std::string WeaponLauncher::checkFields() const {
    if (!(spread >= 0 && spread <= 180)) return "spread: must be from 0 to 180 degrees";
    if (!(spreadScale >= 0)) return "spreadScale: must not be negative";
    if (!(extraSpread >= 0 && extraSpread <= 180)) return "extraSpread: must be from 0 to 180 degrees";
    if (ray && !(range > 0)) return "range: must be above 0";
    if (!(aimAssist >= 0 && aimAssist <= 90)) return "aimAssist: must be from 0 to 90 degrees";
    return {};
}

SceneObject& WeaponLauncher::shooter() const {
    if (SceneObject* o = owner.get()) return *o;
    // With no owner set, the topmost ancestor of the launcher counts as the shooter. rootOf()
    // returns a const reference, hence the cast.
    return const_cast<SceneObject&>(rootOf(object()));
}

glm::quat spreadWithin(glm::quat aim, float degrees) {
    if (!(degrees > 0)) return aim;
    RandomGenerator& random = Engine::current().random();
    // Even over the cone's disc: the tilt grows with the square root of a uniform draw.
    const float tilt = glm::radians(std::min(degrees, 180.0f)) * std::sqrt(random.value());
    const float around = random.range(0.0f, glm::two_pi<float>());
    // Read from right to left: tilt away from forward, roll that tilt around the forward axis,
    // then turn the whole into the aim's frame.
    return aim * glm::angleAxis(around, glm::vec3(0, 0, 1)) * glm::angleAxis(tilt, glm::vec3(1, 0, 0));
}

float WeaponLauncher::effectiveSpread() const {
    // A spread of 2 with a scale of 1.5 and 1 extra gives 4 degrees.
    return std::clamp(spread * spreadScale + extraSpread, 0.0f, 180.0f);
}

glm::quat WeaponLauncher::assistedAim(glm::vec3 from, glm::quat aim) const {
    if (!(aimAssist > 0) || aimTags.empty()) return aim;
    const glm::vec3 forward = aim * glm::vec3(0, 0, 1);
    // Starts at the cosine of the widest angle allowed, about 0.985 for 10 degrees. A candidate
    // must beat the best so far, so the one closest to the line of aim wins, not the one closest
    // in distance.
    float best = std::cos(glm::radians(aimAssist));
    glm::vec3 toward{0.0f};
    bool found = false;
    const SceneObject& ownRoot = rootOf(object());
    for (const std::string& tag : aimTags)
        for (const SceneObject* o : Engine::current().findAllWithTag(tag)) {
            if (&rootOf(*o) == &ownRoot) continue;
            glm::vec3 to = o->position() + glm::vec3(0, aimHeight, 0) - from;
            const float distance = glm::length(to);
            // The lower limit also keeps the division below from meeting a zero length.
            if (distance < 0.5f || distance > aimRange) continue;
            to /= distance;
            if (const float along = glm::dot(to, forward); along > best) {
                best = along;
                toward = to;
                found = true;
            }
        }
    if (!found) return aim;
    // The shortest turn from where the muzzle points to the target.
    const glm::vec3 axis = glm::cross(forward, toward);
    const float sine = glm::length(axis);
    // The aim is already on the target, and a cross product this short gives no usable axis.
    if (sine < 1e-6f) return aim;
    // The axis is in world space, so the turn is multiplied on the left of the aim.
    return glm::angleAxis(std::atan2(sine, glm::dot(forward, toward)), axis / sine) * aim;
}

bool WeaponLauncher::Shoot() {
    if (!activeAndEnabled()) return false;
    if (!ray && projectile.empty()) {
        // Logged once only, since a held fire button would otherwise repeat it on every attempt.
        if (!warnedEmpty_) log::warning(object().path(), ": WeaponLauncher has no projectile to launch");
        warnedEmpty_ = true;
        return false;
    }
    const double now = Time::sinceStart();
    // A little slack, so a rate that divides the frame time evenly is not lost to rounding.
    if (fireRate > 0 && now - lastShot_ < 1.0 / fireRate - 1e-6) return false;
    lastShot_ = now;
    ++shots_;
    const SceneObject& from = muzzle ? *muzzle.get() : object();
    const glm::vec3 position = from.position();
    const glm::quat rotation = from.rotation();
    const glm::quat aimed = spreadWithin(assistedAim(position, rotation), effectiveSpread());
    if (ray)
        castRay(position, aimed);
    else
        launch(position, aimed);
    // Uses the muzzle's own rotation, not the scattered aim, so the flash stays in line with the
    // barrel.
    if (!muzzleEffect.empty()) ObjectPool::spawnAnywhere(muzzleEffect, position, rotation, muzzleEffectLife);
    if (AudioSource* s = sound.get(); s && !muted && WeaponSound::heard()) s->play();
    return true;
}

void WeaponLauncher::launch(glm::vec3 from, glm::quat aim) {
    SceneObject* shot = ObjectPool::spawnAnywhere(projectile, from, aim);
    if (!shot) return;
    // Must come before startFrom(), which may strike something at once: the owner decides which
    // hits are passed over and who the damage comes from.
    giveOwner(*shot, ObjectRef(&shooter()));
    // A muzzle pressed into a target: the shot's own sweep would start past its surface.
    if (Projectile* mover = shot->getComponent<Projectile>()) mover->startFrom(shooter(), object());
}

void WeaponLauncher::castRay(glm::vec3 from, glm::quat aim) {
    const glm::vec3 direction = aim * glm::vec3(0, 0, 1);
    const SceneObject& ownRoot = rootOf(object());
    const SceneObject& shooterRoot = rootOf(shooter());
    // Cleared first, so lastHit reads empty after a shot that meets nothing.
    lastHit_ = ObjectRef();
    // Judges a hit by the tag that speaks for it, so an untagged part under an ignored parent is
    // ignored too.
    const auto ignored = [&](const SceneObject& hit) {
        const SceneObject& tagged = DamageBase::taggedFor(hit);
        return std::find(ignoreTags.begin(), ignoreTags.end(), tagged.tag()) != ignoreTags.end();
    };
    // The effect is left and lastHit_ set even when nothing there takes damage, as with a plain
    // wall.
    const auto strike = [&](SceneObject& hit, glm::vec3 point, glm::vec3 normal) {
        lastHit_ = &hit;
        if (!hitEffect.empty()) ObjectPool::spawnAnywhere(hitEffect, point, facingAlong(normal), hitEffectLife);
        DamageBase::deliver(hit, rayDamage, ObjectRef(&shooter()));
    };
    // A muzzle pressed into a target: the ray would start past its surface and never meet it.
    for (const PointBlankHit& hit : PointBlank::hits(shooter(), object(), from, hitTriggers)) {
        if (ignored(*hit.object)) continue;
        strike(*hit.object, hit.point, hit.normal);
        // A point-blank strike ends the shot here, without a tracer.
        return;
    }
    // Stays at the full range when nothing is struck, so a miss still draws a full-length tracer.
    float reach = range;
    for (const RaycastHit& hit :
         Physics::raycastAll(from, direction, range, Physics::allLayers, hitTriggers)) {
        const SceneObject& root = rootOf(*hit.object);
        if (&root == &ownRoot || &root == &shooterRoot) continue;
        // Ignored objects do not stop the ray; it carries on to what lies behind them.
        if (ignored(*hit.object)) continue;
        reach = hit.distance;
        strike(*hit.object, hit.point, hit.normal);
        // One ray strikes one object. Stopping at the first hit left relies on raycastAll giving
        // the nearest first.
        break;
    }
    // The tracer is centred halfway along the ray: for a hit at 20 m it is placed 10 m out and
    // given a length scale of 20.
    if (!tracer.empty() && reach > 0)
        if (SceneObject* streak =
                ObjectPool::spawnAnywhere(tracer, from + direction * (reach * 0.5f), aim, tracerLife)) {
            const glm::vec3 scale = streak->localScale();
            // The length replaces the old z scale instead of multiplying it, so a pooled tracer
            // does not carry over the length of its last shot.
            streak->setLocalScale({scale.x, scale.y, reach});
        }
}

} // namespace platform
