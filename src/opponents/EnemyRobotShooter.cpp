/*
 * Drives a robot that walks between waypoints until something enters its trigger, then chases and
 * shoots at a target. WalkingWayPoints is the hub: it updates the health part, then either hands
 * over to AttackPlayer or carries on the patrol. The two share the navigation agent and the
 * animator's flags, so each sets what the other may have left behind. EnemyShoot and onRecoilEnd
 * are called by name and split the firing into bursts, with isRecoiling keeping AttackPlayer from
 * raising the gun in between.
 */
#include "opponents/EnemyRobotShooter.h"

#include "level/LevelInPlay.h"
#include "opponents/EnemyFireGroundedRobot.h"
#include "opponents/EnemyRobotMover.h"
#include "opponents/WayPoints.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/weapons/DamageBase.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/WeaponLauncher.h"
#include "progress/Difficulty.h"
#include "progress/Preferences.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

DECLARE_COMPONENT(EnemyRobotShooter, platform::Component) {
    type.field("rgb", &EnemyRobotShooter::rgb)
        .field("wayPoint", &EnemyRobotShooter::wayPoint)
        .field("bulletParticle", &EnemyRobotShooter::bulletParticle)
        .field("bulletSpawnPoint", &EnemyRobotShooter::bulletSpawnPoint)
        .field("bulletSpeed", &EnemyRobotShooter::bulletSpeed)
        .field("bulletSpread", &EnemyRobotShooter::bulletSpread)
        .field("targetOther", &EnemyRobotShooter::targetOther)
        .field("playerTarget", &EnemyRobotShooter::playerTarget)
        .field("isShoot", &EnemyRobotShooter::isShoot)
        .field("isWalker", &EnemyRobotShooter::isWalker)
        .field("agent", &EnemyRobotShooter::agent)
        .field("eRM", &EnemyRobotShooter::eRM)
        .readOnly("random", &EnemyRobotShooter::waypointIndex)
        .field("isTarget", &EnemyRobotShooter::isTarget)
        .field("eFG", &EnemyRobotShooter::eFG)
        .field("fireRate", &EnemyRobotShooter::fireRate)
        .readOnly("isRecoiling", &EnemyRobotShooter::recoiling)
        .field("muzzleFlash", &EnemyRobotShooter::muzzleFlash)
        .field("shotSound", &EnemyRobotShooter::shotSound)
        .op("WalkingWayPoints", &EnemyRobotShooter::WalkingWayPoints)
        .op("AttackPlayer", &EnemyRobotShooter::AttackPlayer)
        .op("EnemyShoot", &EnemyRobotShooter::EnemyShoot)
        .op("onRecoilEnd", &EnemyRobotShooter::onRecoilEnd)
        .op("DisableThings", &EnemyRobotShooter::DisableThings);
}

namespace enemy_robot_shooter {

constexpr double firstPatrolCall = 4.0;
constexpr double patrolInterval = 1.0;
constexpr float fallImpulse = 5.0f;
constexpr double muzzleFlashLife = 0.2;
// Where it aims on the robot and the deer: a part at chest height; on the car, its first child.
constexpr std::size_t formAimChild = 4;
constexpr std::size_t carAimChild = 0;

// Any one of the three signs is enough, so a car under another name is still recognised by its
// VehicleController.
bool isCarForm(const platform::SceneObject& form) {
    return form.name() == "PlayerCar" || form.name() == "carPlayer" ||
           form.getComponent<platform::VehicleController>() != nullptr;
}

// Turns about the vertical only, so a target on a slope does not tip the robot over.
void faceFlat(platform::SceneObject& self, glm::vec3 point) {
    glm::vec3 to = point - self.position();
    to.y = 0;
    // A point straight above or below leaves no flat direction, and normalizing a zero vector
    // would put NaN into the rotation. The robot keeps its heading instead.
    if (glm::length(to) < 1e-4f) return;
    to = glm::normalize(to);
    // The angle is measured from +z, the direction the bullets also take as forward. A target
    // along +x gives atan2(1, 0), a quarter turn.
    self.setRotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0)));
}

} // namespace enemy_robot_shooter

using namespace enemy_robot_shooter;

// Both the mover and its animator may be missing. The setters below then do nothing, so callers
// need no check of their own.
platform::AnimationController* EnemyRobotShooter::animator() const {
    EnemyRobotMover* mover = eRM.get();
    return mover ? mover->animator.get() : nullptr;
}

void EnemyRobotShooter::setBool(const char* name, bool value) const {
    if (platform::AnimationController* anim = animator()) anim->setBool(name, value);
}

void EnemyRobotShooter::setFloat(const char* name, float value) const {
    if (platform::AnimationController* anim = animator()) anim->setFloat(name, value);
}

// Off the navigation mesh the request is dropped. WalkingWayPoints repeats it on each call, so the
// robot sets out once it is back on the mesh.
void EnemyRobotShooter::headFor(glm::vec3 point) const {
    platform::NavigationAgent* nav = agent.get();
    if (nav && nav->isOnNavMesh()) nav->setDestination(point);
}

void EnemyRobotShooter::onStart() {
    // onFrame makes the same call each frame, so these timers add to it and do not set the pace.
    // WalkingWayPoints, and whatever it calls, must therefore bear running more than once in a
    // frame.
    schedule("WalkingWayPoints", firstPatrolCall);
    once = true;
    scheduleRepeating("WalkingWayPoints", patrolInterval, patrolInterval);
}

void EnemyRobotShooter::onFrame() {
    WalkingWayPoints();
}

void EnemyRobotShooter::WalkingWayPoints() {
    // Health comes before the check for an agent, so a robot without one still has its health
    // updated, though it neither patrols nor attacks.
    if (EnemyFireGroundedRobot* health = eFG.get()) health->MyUpdate();
    platform::NavigationAgent* nav = agent.get();
    if (!nav) return;
    // A target outranks the patrol, and no method here clears isTarget again.
    if (isTarget) {
        AttackPlayer();
        return;
    }
    // Both flags go down first, so a robot that returns early below is left idle. One that does
    // walk gets StartWalk back a few lines on.
    setBool("Shoot", false);
    setBool("StartWalk", false);
    WayPoints* list = wayPoint.get();
    if (!list || list->wP.empty() || !isWalker) return;
    const int count = static_cast<int>(list->wP.size());
    // The list can be shorter than when the index was drawn: index 5 with four waypoints left
    // falls back to 0.
    if (random < 0 || random >= count) {
        platform::log::warning(object().path(), ":EnemyRobotShooter: waypoint ", random, " of ", count,
                               " is gone, walking to the first");
        random = 0;
    }

    nav->setAcceleration(walkAcceleration);
    setBool("StartWalk", true);
    nav->setSpeed(walkSpeed);
    headFor(list->wP[random]);
    // A single waypoint has nothing else to draw: the robot stands at it.
    if (count > 1 && glm::distance(object().position(), list->wP[random]) <= attackDistance) {
        // Draws until the index changes, so the robot does not pick the point it has just reached.
        // With three waypoints and 1 as the current one, a draw of 1 is thrown away and 0 or 2
        // ends the loop. The count check above guarantees that another index exists.
        const int current = random;
        while (random == current)
            random = platform::Random::range(0, count);
    }
    // Sends the robot to the new point in the same call. If none was drawn, this repeats the
    // destination set above.
    headFor(list->wP[random]);
}

void EnemyRobotShooter::AttackPlayer() {
    platform::AnimationController* anim = animator();
    // Until the level starts it stands where it found the player, gun down.
    if (!opponentsEngage()) {
        if (platform::NavigationAgent* nav = agent.get(); nav && nav->isOnNavMesh()) nav->setIsStopped(true);
        setBool("Shoot", false);
        setBool("StartWalk", false);
        setFloat("Move", 0);
        return;
    }
    // Only the gun goes down while this flag is set. The agent keeps the speed, destination and
    // stop state it had.
    if (anim && anim->getBool("Electricuted")) {
        anim->setBool("Shoot", false);
        return;
    }
    platform::SceneObject* target = playerTarget.get();
    if (!target) return;
    platform::NavigationAgent* nav = agent.get();
    const glm::vec3 aim = target->position();
    const float d = glm::distance(object().position(), aim);
    // With an attackDistance of 20, a target 25 away is chased and one 15 away makes the robot
    // brake and shoot.
    if (d > attackDistance) {
        if (nav && nav->isOnNavMesh()) {
            nav->setDestination(aim);
            // Undoes the stop set at close range or before the level started. Without it the robot
            // would stay put when the target draws away.
            nav->setIsStopped(false);
        }
        setBool("StartWalk", true);
        setBool("Shoot", false);
        setFloat("Move", 1);
        if (nav) {
            nav->setSpeed(runSpeed);
            nav->setAcceleration(walkAcceleration);
        }
    } else if (d < attackDistance) {
        if (nav && nav->isOnNavMesh()) {
            nav->setIsStopped(true);
            nav->setAcceleration(brakeAcceleration);
        }
        const EnemyFireGroundedRobot* health = eFG.get();
        // Without a health part the robot brakes but does not raise its gun. During recoil it does
        // not turn either, because facing the target belongs to the same block.
        if (health && health->enemyHealth > 0 && !isRecoiling) {
            setBool("StartWalk", false);
            setFloat("Move", 0);
            setBool("Shoot", true);
            faceFlat(object(), aim);
        }
    } else {
        // Right at the line it neither runs nor shoots. It has no close-range stomp: the flag stays off.
        setBool("Stomp", false);
    }
}

void EnemyRobotShooter::onTriggerEntry(const platform::Contact& contact) {
    platform::SceneObject* other = contact.object;
    if (other && other->hasTag("Player")) {
        isTarget = true;
        const std::size_t index = isCarForm(*other) ? carAimChild : formAimChild;
        // Index 4 needs at least five children. A form with three is aimed at by its own position.
        if (index < other->childCount()) {
            playerTarget = platform::ObjectRef(other->child(index));
        } else {
            platform::log::warning(object().path(), ":EnemyRobotShooter: ", other->path(), " has no child ",
                                   index, " to aim at, aiming at the form itself");
            playerTarget = platform::ObjectRef(other);
        }
        // isWalker is read only in the patrol part of WalkingWayPoints, so this has no effect on
        // the attack itself.
        isWalker = true;
        // With the detection sphere off, it reports no further entries that would choose the
        // target again.
        if (auto* detection = object().getComponent<platform::SphereCollider>()) detection->setEnabled(false);
        return;
    }
    // Whatever else enters merely sets this off: the robot goes for targetOther, not for the
    // object that came in. The sphere stays on, so a player who enters later still takes over as
    // target.
    if (targetOther) {
        isTarget = true;
        playerTarget = targetOther;
    }
}

void EnemyRobotShooter::EnemyShoot() {
    if (!opponentsEngage()) return;
    // Counted before the spawn point is looked up, so a call that fires nothing still uses up a
    // shot of the burst.
    ++fireRate;
    // The shot that fills the burst is still fired. With a burst of 3, the third call starts the
    // recoil and then sends its bullet, and isRecoiling holds the gun down until onRecoilEnd.
    if (fireRate == burst) {
        setBool("Shoot", false);
        setBool("recoil", true);
        isRecoiling = true;
    }
    platform::SceneObject* spawn = bulletSpawnPoint.get();
    if (!spawn) {
        platform::log::warning(object().path(), ":EnemyRobotShooter: no bulletSpawnPoint, no bullet fired");
        return;
    }
    // The bullet appears without a rotation of its own. Its direction comes entirely from the
    // velocity set below.
    const glm::quat unrotated(1, 0, 0, 0);
    platform::SceneObject* bullet =
        platform::ObjectPool::spawnAnywhere(bulletParticle, spawn->position(), unrotated);
    if (!bullet) return;
    const platform::ObjectRef shooter(&object());
    for (auto* damage : bullet->getComponents<platform::DamageBase>())
        damage->owner = shooter;
    // A spreadScale of 1.5, a bulletSpread of 4 and an extraSpread of 1 make 1.5 * 4 + 1 = 7. The
    // rotation drawn within that spread turns the forward vector first, and bulletSpeed then
    // scales it.
    if (auto* body = bullet->getComponent<platform::RigidBody>())
        // Its own cone, widened or narrowed as the difficulty says, as the launchers' are.
        body->setVelocity(platform::spreadWithin(spawn->rotation(), Difficulty::current().spreadScale * bulletSpread +
                                                                        Difficulty::current().extraSpread) *
                          glm::vec3(0, 0, 1) * bulletSpeed);
    else
        platform::log::warning(object().path(), ":EnemyRobotShooter: bullet ", bulletParticle.name,
                               " has no RigidBody to fly with");
    if (!muzzleFlash.empty())
        platform::ObjectPool::spawnAnywhere(muzzleFlash, spawn->position(), spawn->rotation(),
                                            muzzleFlashLife);
    if (platform::AudioSource* sound = shotSound.get(); sound && Preferences::Instance().Sound() != 2)
        sound->play();
}

void EnemyRobotShooter::onRecoilEnd() {
    // Starts the count of the next burst. Shoot is raised without looking at the distance, and the
    // next AttackPlayer call lowers it again if the target has moved out of range.
    fireRate = 0;
    setBool("recoil", false);
    isRecoiling = false;
    setBool("Shoot", true);
}

void EnemyRobotShooter::DisableThings() {
    // The agent goes first, as it would otherwise go on steering the object while physics throws
    // it.
    if (platform::NavigationAgent* nav = agent.get()) nav->setEnabled(false);
    if (platform::RigidBody* body = rgb.get()) {
        // A kinematic body ignores impulses, so this has to come before them. The two pushes of 5,
        // one backward and one up, add up to a throw at 45 degrees.
        body->setKinematic(false);
        platform::SceneObject& self = object();
        body->addImpulse(-self.forward() * fallImpulse);
        body->addImpulse(self.up() * fallImpulse);
    }
    // The amount is five times the default enemyHealth of 100.
    if (EnemyFireGroundedRobot* health = eFG.get()) health->ReduceEnemyHealth(500);
}
