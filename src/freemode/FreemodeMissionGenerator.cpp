/*
 * Runs a mission giver from its briefing to its removal. Touching a trigger tagged "point" tells
 * it which spawn point it stands on, while touching the avatar's hit box fills the briefing and
 * hands the targets to the level controller. Once the shared MissionActive flag is set, each giver
 * destroys itself on its next frame, and its onDestroy frees the remembered point for another
 * giver.
 */
#include "freemode/FreemodeMissionGenerator.h"

#include "freemode/pointState.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"
#include "platform/ui/Text.h"

bool FreemodeMissionGenerator::MissionActive = false;

DECLARE_COMPONENT(FreemodeMissionGenerator, platform::Component) {
    type.staticField("MissionActive", &FreemodeMissionGenerator::MissionActive)
        .field("KillEnemise", &FreemodeMissionGenerator::KillEnemise)
        .field("destroyCars", &FreemodeMissionGenerator::destroyCars)
        .field("destroySnipers", &FreemodeMissionGenerator::destroySnipers)
        .field("time", &FreemodeMissionGenerator::time)
        .field("missionDialogue", &FreemodeMissionGenerator::missionDialogue)
        .field("spwnPointObject", &FreemodeMissionGenerator::spwnPointObject)
        .field("killEnemiestxt", &FreemodeMissionGenerator::killEnemiestxt)
        .field("desteroyCarstxt", &FreemodeMissionGenerator::desteroyCarstxt)
        .field("destroySniperstxt", &FreemodeMissionGenerator::destroySniperstxt);
}

namespace {
void giverSetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.get()) t->text = value;
}
} // namespace

void FreemodeMissionGenerator::onStart() {
    MissionActive = false;
    // A dialogue already assigned wins; otherwise the controller's shared panel is borrowed. With
    // neither, the reference stays empty and the trigger handlers pass over it.
    if (!missionDialogue)
        if (GameManager* gm = GameManager::instance.get()) missionDialogue = gm->Mission_PopUp;
}

void FreemodeMissionGenerator::onFrame() {
    if (MissionActive && !object().isDestroyed()) platform::Engine::current().destroy(object());
}

void FreemodeMissionGenerator::onTriggerEntry(const platform::Contact& contact) {
    // Tested first and ended with a return, so a spawn point never opens the briefing.
    if (contact.hasTag("point")) {
        spwnPointObject = contact.object;
        return;
    }
    if (!contact.hasTag("HitBox")) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        platform::log::warning(object().path(), ":FreemodeMissionGenerator: no level controller to brief");
        return;
    }
    // The wording comes from the string fields but the targets below from the integer ones, so
    // both must be set alike: "5" in killEnemiestxt goes with 5 in KillEnemise.
    giverSetText(gm->missionTextEnemies, "Kill " + killEnemiestxt + " Robots");
    giverSetText(gm->missionTextCars, "Destroy " + desteroyCarstxt + " Cars");
    giverSetText(gm->missionTextSnipers, "Destroy " + destroySniperstxt + " Snipers");
    if (platform::SceneObject* panel = missionDialogue.get()) panel->setActive(true);
    // Snipers go before cars here, unlike in the texts above; all three are counts, so a swap
    // would still compile.
    gm->SetTargetEnemies(KillEnemise, destroySnipers, destroyCars, time);
}

void FreemodeMissionGenerator::onTriggerExit(const platform::Contact& contact) {
    if (!contact.hasTag("HitBox")) return;
    if (platform::SceneObject* panel = missionDialogue.get()) panel->setActive(false);
}

// Frees the point at once, whatever the reason for the removal. A giver that never touched a
// "point" trigger has none to free.
void FreemodeMissionGenerator::onDestroy() {
    if (platform::SceneObject* point = spwnPointObject.get())
        if (pointState* state = point->getComponent<pointState>()) state->MissionGenerate = false;
}
