/*
 * Keeps the health of a walking robot, shows it on a slider and shuts the robot down when it runs
 * out. EnemyRobotShooter drives it: its patrol tick calls MyUpdate to refresh the bar, its
 * collapse calls ReduceEnemyHealth, and it reads enemyHealth before it raises its shooting flag.
 * In turn this code needs eRS, as both the check for a target and the animator, mover and agent to
 * switch off are reached through it.
 */
#include "opponents/EnemyFireGroundedRobot.h"

#include "avatar/FindclosestEnemy.h"
#include "opponents/EnemyRobotMover.h"
#include "opponents/EnemyRobotShooter.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Slider.h"
#include "platform/weapons/ObjectPool.h"

#include <glm/gtc/quaternion.hpp>

DECLARE_COMPONENT(EnemyFireGroundedRobot, platform::Component) {
    type.field("destroyedEnemy", &EnemyFireGroundedRobot::destroyedEnemy)
        .field("enemyHealth", &EnemyFireGroundedRobot::enemyHealth)
        .field("deathsound", &EnemyFireGroundedRobot::deathsound)
        .field("deathClip", &EnemyFireGroundedRobot::deathClip)
        .field("mainCanvas", &EnemyFireGroundedRobot::mainCanvas)
        .field("healthSlider", &EnemyFireGroundedRobot::healthSlider)
        .field("blast", &EnemyFireGroundedRobot::blast)
        .readOnly("dead", &EnemyFireGroundedRobot::isDead)
        .field("lockToY", &EnemyFireGroundedRobot::lockToY)
        .field("triggerAnime", &EnemyFireGroundedRobot::triggerAnime)
        .field("destroyPoints", &EnemyFireGroundedRobot::destroyPoints)
        .field("rb", &EnemyFireGroundedRobot::rb)
        .field("eRS", &EnemyFireGroundedRobot::eRS)
        .field("isFFAEnemy", &EnemyFireGroundedRobot::isFFAEnemy)
        .op("MyUpdate", &EnemyFireGroundedRobot::MyUpdate)
        .op("ReduceEnemyHealth", &EnemyFireGroundedRobot::ReduceEnemyHealth);
}

void EnemyFireGroundedRobot::MyUpdate() {
    platform::Slider* bar = healthSlider.get();
    if (!bar) return;
    // Runs at the first call that finds a slider, so the maximum is the health at that time: a
    // robot with 100 that drops to 60 shows 60 of 100.
    if (!barReady_) {
        bar->setMaximum(enemyHealth);
        barReady_ = true;
    }
    bar->setValue(enemyHealth);
}

void EnemyFireGroundedRobot::ReduceEnemyHealth(float damage) {
    // A robot that has not noticed anything yet shrugs hits off, a collapse of its own included.
    EnemyRobotShooter* shooter = eRS.get();
    // Without a shooter no damage counts either.
    if (!shooter || !shooter->isTarget) return;
    enemyHealth -= damage;
    if (platform::Slider* bar = healthSlider.get()) bar->setValue(enemyHealth);
    if (enemyHealth > 0) return;

    platform::SceneObject& self = object();
    if (!blast.empty())
        platform::ObjectPool::spawnAnywhere(blast, self.position() + glm::vec3(0, blastHeight, 0),
                                            glm::quat(1, 0, 0, 0));
    // More hits can land before the object is gone and come this far again, as health stays at 0
    // or less; the flag keeps the living count from dropping twice for one robot.
    if (!dead) {
        if (platform::SceneObject* canvas = mainCanvas.get()) canvas->setActive(false);
        if (platform::AnimationController* anim = shooter->animator()) {
            anim->setBool("Shoot", false);
            anim->setTrigger("Dead");
        }
        if (EnemyRobotMover* mover = shooter->eRM.get()) mover->setEnabled(false);
        if (platform::NavigationAgent* nav = shooter->agent.get()) nav->setEnabled(false);
        setEnabled(false);
        dead = true;
        // Opponents brought in by the avatar's spawner make room for the next one, as every removed
        // opponent does; the count of the living never goes below 0.
        if (FindclosestEnemy::currentAliveEnemies > 0) --FindclosestEnemy::currentAliveEnemies;
    }
    platform::Engine::current().destroy(self);
}
