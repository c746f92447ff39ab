/*
 * Runs the rescue in two stages. Once the level controller raises freeAnimals, onFrame cuts from
 * the player's camera to the cage and schedules change, which gives view and controls back. From
 * then on collisions and damage reports both end in bulletHit, which bursts the cage and starts
 * the complete sequence. cameraNum carries the camera found at the cut to those later steps.
 */
#include "story/animalFreeSc.h"

#include "level/GameManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/services/PathFollower.h"
#include "platform/shatter/MeshShatter.h"
#include "story/StoryCommon.h"

// onFrame schedules change by the string registered here, so the two names must stay the same.
DECLARE_COMPONENT(animalFreeSc, platform::Component) {
    type.field("animalAnim", &animalFreeSc::animalAnim)
        .field("animal", &animalFreeSc::animal)
        .field("AnimalCam", &animalFreeSc::AnimalCam)
        .field("AnimalCam2", &animalFreeSc::AnimalCam2)
        .field("playerCam", &animalFreeSc::playerCam)
        .field("effect", &animalFreeSc::effect)
        .field("effect2", &animalFreeSc::effect2)
        .field("childsOff", &animalFreeSc::childsOff)
        .field("msgToFree", &animalFreeSc::msgToFree)
        .field("playerControls", &animalFreeSc::playerControls)
        .field("explodeSound", &animalFreeSc::explodeSound)
        .field("allControlsOff", &animalFreeSc::allControlsOff)
        .field("AnimalSound", &animalFreeSc::AnimalSound)
        .field("cameraNum", &animalFreeSc::cameraNum)
        .readOnly("free", &animalFreeSc::isFree)
        .readOnly("afterView", &animalFreeSc::isAfterView)
        .op("change", &animalFreeSc::change)
        .op("ApplyDamage", &animalFreeSc::ApplyDamage)
        .op("freeIt", &animalFreeSc::freeIt);
}

// Returns null, with a warning, when cameraNum is out of range or its entry is empty; with an
// empty playerCam even index 0 fails. Callers must test the result.
platform::SceneObject* animalFreeSc::playerCamera(const char* why) const {
    if (cameraNum >= 0 && static_cast<std::size_t>(cameraNum) < playerCam.size())
        if (platform::SceneObject* camera = playerCam[static_cast<std::size_t>(cameraNum)].get())
            return camera;
    platform::log::warning(object().path(), ":animalFreeSc: no player camera ", cameraNum, " (",
                           playerCam.size(), " in playerCam) to ", why);
    return nullptr;
}

void animalFreeSc::onFrame() {
    if (free_) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->freeAnimals) return;
    free_ = true;
    schedule("change", cutSeconds);
    // Each active camera goes off and cameraNum keeps the last one found: with entries 0 and 2
    // active it ends at 2, and change turns only that one back on. With none active it keeps its
    // earlier value.
    for (std::size_t i = 0; i < playerCam.size(); ++i) {
        platform::SceneObject* camera = playerCam[i].get();
        if (!camera || !camera->activeSelf()) continue;
        cameraNum = static_cast<int>(i);
        camera->setActive(false);
    }
    story::show(AnimalCam2, true);
    story::show(playerControls, false);
    gm->SecondMshShw(msgToFree, static_cast<float>(cutSeconds));
}

void animalFreeSc::change() {
    // Until this is set, bulletHit ignores hits on the cage.
    afterView_ = true;
    if (platform::SceneObject* camera = playerCamera("return to")) camera->setActive(true);
    story::show(AnimalCam2, false);
    story::show(playerControls, true);
}

void animalFreeSc::onCollisionEntry(const platform::Contact& contact) {
    if (contact.hasTag("Bullet")) bulletHit();
}

void animalFreeSc::ApplyDamage(platform::DamagePack damage) {
    // The tag is tested on the topmost ancestor, so a hit owned by a child object of the avatar
    // counts too.
    const platform::SceneObject* from = damage.Owner.get();
    while (from && from->parent())
        from = from->parent();
    if (from && from->hasTag("Player")) bulletHit();
}

void animalFreeSc::bulletHit() {
    GameManager* gm = GameManager::instance.get();
    // With 7 of 8 enemies killed, or before the view has returned, a hit does nothing.
    if (!gm || gm->killEnemise != gm->totalEnemies || !afterView_) return;
    if (!story::soundOff())
        if (platform::AudioSource* sound = explodeSound.get()) sound->play();
    for (const platform::ObjectRef& controls : allControlsOff)
        story::show(controls, false);
    // The cry is the rescue itself: it is heard whatever the sound setting.
    if (platform::AudioSource* cry = AnimalSound.get()) cry->play();
    if (platform::MeshShatter* shatter = platform::MeshShatter::current()) {
        shatter->Shatter(effect);
        shatter->Shatter(effect2);
    } else {
        platform::log::warning(object().path(),
                               ":animalFreeSc: no mesh shatterer in the scene, the cage stays whole");
    }
    // This is the camera that change switched back on; left on, it would stay active beside
    // AnimalCam.
    if (platform::SceneObject* camera = playerCamera("leave")) camera->setActive(false);
    story::show(AnimalCam, true);
    if (platform::AnimationController* anim = animalAnim.get()) anim->setTrigger("run");
    if (auto* box = object().getComponent<platform::BoxCollider>()) box->setEnabled(false);
    // The cage is open: the minimap stops pointing at it.
    if (auto* marker = object().getComponent<platform::MinimapMarker>()) marker->Remove();
    startSequence(complete());
}

// LevelComplete comes 6.3 seconds after the burst: 2.3 before the run and 4.0 after it. Animal and
// controller are looked up after the waits, since either may be gone by then. A missing path is
// only logged, so the level can still complete.
platform::Sequence animalFreeSc::complete() {
    co_await platform::waitSeconds(runAfter);
    platform::SceneObject* runner = animal.get();
    if (auto* path = runner ? runner->getComponent<platform::PathFollower>() : nullptr)
        path->start();
    else
        platform::log::warning(object().path(), ":animalFreeSc: the animal has no path to run along");
    co_await platform::waitSeconds(completeAfterRun);
    if (GameManager* gm = story::levelController("the animal rescue")) gm->LevelComplete();
}

// Completes the level at once, skipping the burst and the waits; freeAnimals is the only
// condition.
void animalFreeSc::freeIt() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->freeAnimals) return;
    if (platform::AnimationController* anim = animalAnim.get()) anim->setTrigger("run");
    gm->LevelComplete();
}
