/*
 * Prepares the play scene for the level the record names: texts, briefing, materials and the
 * starting form's place. LevelMsgInitializer() is the entry, with one branch per play mode; the
 * campaign branches look up their scene entry first and give up with a warning when it is missing.
 * Targets go to the controller, where the objective counters measure progress against them. done_
 * records that a set-up has gone ahead and decides, with the play mode and the controller's stop
 * flag, whether a later call may repeat it.
 */
#include "level/LevelSetup.h"

#include "level/GameManager.h"
#include "level/LevelObjectives.h"

#include "avatar/FindclosestEnemy.h"
#include "avatar/switchPlayerSc.h"
#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

namespace {
// Turns a level number that counts from one into a list index, checking the range first so that 0
// cannot wrap round. The pointer leads into the list itself, so it holds only while the list is
// not resized.
template <class Record>
const Record* entryFor(const std::vector<Record>& list, int level, const char* listName) {
    if (level >= 1 && static_cast<std::size_t>(level) <= list.size())
        return &list[static_cast<std::size_t>(level - 1)];
    platform::log::warning("no ", listName, " entry for level ", level, " (", list.size(), " in the scene)");
    return nullptr;
}

// The level starts in `form`: the minimap and the camera follow it.
void handTo(const platform::ObjectRef& form) {
    if (switchPlayerSc* switcher = switchPlayerSc::instance.get()) switcher->startIn(form);
}

// An empty form ends the call with nothing done. A missing start point is milder: the form is
// still switched on and handed over, and only the move is skipped.
void placeAt(const platform::ObjectRef& form, const platform::ObjectRef& startPoint) {
    platform::SceneObject* f = form.get();
    platform::SceneObject* p = startPoint.get();
    if (!f) return;
    f->setActive(true);
    handTo(form);
    if (!p) {
        platform::log::warning("the level's start point is missing: ", f->path(), " starts where it stands");
        return;
    }
    f->setPosition(p->position());
    f->setRotation(p->rotation());
}

// Hiding the parent also takes away whatever else sits under it beside the text. A text without a
// parent is hidden itself.
void hideLabelOf(const platform::Ref<platform::Text>& text) {
    if (platform::Text* t = text.get()) {
        if (platform::SceneObject* label = t->object().parent())
            label->setActive(false);
        else
            t->object().setActive(false);
    }
}
} // namespace

// May be called more than once. After a first set-up, LM never runs again and TM always does; the
// other modes run again only while stop is true.
void LevelSetup::LevelMsgInitializer() {
    Preferences& record = Preferences::Instance();
    const int mode = record.Mode();
    // Once the level is set up, another set-up waits for its briefing to be typed to the end (a second one
    // would type it twice over), and none follows an LM start, whose skin flags are used up.
    if (done_ && (mode == PlayMode::LM || (!gm_.stop && mode != PlayMode::TM))) {
        platform::log::info(
            "the level is already set up and its briefing not yet typed: the set-up is skipped");
        return;
    }
    if (mode != PlayMode::Free) {
        setShown(gm_.carsDestroyTarget, false);
        setShown(gm_.sniperDestroyTarget, false);
    }
    switch (mode) {
    case PlayMode::Story: {
        const SimpleLevelObjective* level = entryFor(gm_.simpleObj, record.Level(), "simpleObj");
        // Returning before done_ is set leaves a later call free to try again.
        if (!level) return;
        done_ = true;
        hideLabelOf(gm_.LevelNo);
        setText(gm_.targetShown,
                std::to_string(gm_.killEnemise) + " / " + std::to_string(level->KillEnemies));
        // KillEnemies() and its variant count against this number: with 5 here, the fifth kill
        // meets the total.
        gm_.totalEnemies = level->KillEnemies;
        gm_.briefing_.prepare(level->SimpleLevObje);
        applyRobotMaterials();
        placeAt(gm_.Player, level->playerPosition);
        // Clearing isPrinting lets the briefing be typed, so it comes after prepare() has supplied
        // the text.
        gm_.isPrinting = false;
        return;
    }
    case PlayMode::Mission: {
        const MissionLevelObjective* level = entryFor(gm_.MissionObj, record.LevelMission(), "MissionObj");
        if (!level) return;
        done_ = true;
        setText(gm_.LevelNo, "Level No: " + std::to_string(record.LevelMission()));
        setText(gm_.targetShown,
                "Target " + std::to_string(gm_.AchiveTarget) + " / " + std::to_string(level->ScoreToAchive));
        // TargetFun() completes the level once AchiveTarget reaches this total.
        gm_.totalTarget = level->ScoreToAchive;
        gm_.briefing_.prepare(level->MissionLevelObje);
        applyRobotMaterials();
        placeAt(gm_.Player, level->playerPosition);
        if (record.LevelMission() == 1) enableRobotSpawner();
        gm_.isPrinting = false;
        return;
    }
    case PlayMode::LM: {
        // LM levels borrow the briefing and start point of the mission level with the same number.
        const MissionLevelObjective* level = entryFor(gm_.MissionObj, record.LevelMissionLM(), "MissionObj");
        if (!level) return;
        done_ = true;
        setText(gm_.LevelNo, "Level No: " + std::to_string(record.LevelMissionLM()));
        // No total is stored on the controller in this branch, because KillEnemies() takes the
        // winning number for LM from lmKillsToWin().
        setText(gm_.targetShown,
                "Target " + std::to_string(gm_.number) + " / " +
                    std::to_string(LevelObjectives::lmShownAtStart(record.LevelMissionLM())));
        gm_.briefing_.prepare(level->MissionLevelObje);
        applyRobotMaterials();
        placeAt(gm_.Player, level->playerPosition);
        if (record.LevelMissionLM() == 1) enableRobotSpawner();
        gm_.isPrinting = false;
        // Has to follow applyRobotMaterials(), which dresses the same forms and would otherwise
        // cover the chosen skin.
        applySkinSelection();
        return;
    }
    case PlayMode::TM: {
        const MissionLevelObjective* level =
            entryFor(gm_.MissionObjTM, record.LevelMissionTM(), "MissionObjTM");
        if (!level) return;
        done_ = true;
        setText(gm_.LevelNo, "Level No: " + std::to_string(record.LevelMissionTM()));
        setText(gm_.targetShown,
                "Target " + std::to_string(gm_._scroeee) + " / " + std::to_string(level->ScoreToAchive));
        gm_.totalTarget = level->ScoreToAchive;
        gm_.briefing_.prepare(level->MissionLevelObje);
        // placeAt() switches on only the form it is given, so the robot form has to be switched
        // off separately when the deer form starts.
        setShown(gm_.Player, false);
        applyRobotMaterials();
        placeAt(gm_.deerPlayer, level->playerPosition);
        if (switchPlayerSc* switcher = switchPlayerSc::instance.get()) setShown(switcher->rbControls, false);
        return; // deer levels type no briefing: isPrinting stays set
    }
    case PlayMode::Free: {
        // Free mode has no level entry to look up, so the set-up counts as done from the outset.
        done_ = true;
        hideLabelOf(gm_.LevelNo);
        setShown(gm_.timeImage, false);
        setShown(gm_.targetImage, false);
        setShown(gm_.target_Shown, false);
        gm_.briefing_.prepare(gm_.FreeLevelObje);
        applyRobotMaterials();
        // An empty list leaves no index to draw, so the robot form is shown and handed over where
        // it stands.
        if (gm_.FreeModePlayerSpawn.empty()) {
            platform::log::warning("free mode has no start points in the scene");
            setShown(gm_.Player, true);
            handTo(gm_.Player);
        } else {
            // Relies on the upper bound being exclusive: with four start points, pick must lie
            // between 0 and 3 to be a valid index.
            const int pick = platform::Random::range(0, static_cast<int>(gm_.FreeModePlayerSpawn.size()));
            placeAt(gm_.Player, gm_.FreeModePlayerSpawn[static_cast<std::size_t>(pick)]);
        }
        gm_.isPrinting = false;
        return;
    }
    default:
        // done_ stays as it was here, so an unknown mode does not count as a set-up.
        platform::log::warning("play mode ", mode, " has no level set-up");
    }
}

namespace {
// Walks the whole subtree, so each renderer on the object and on its descendants gets the same
// material list, including things attached to the form later in the hierarchy.
void wearAll(platform::SceneObject& object, const MaterialSet& set) {
    for (platform::MeshRenderer* r : object.getComponents<platform::MeshRenderer>())
        r->setMaterials(set.materials);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        wearAll(*object.child(i), set);
}

// A form's limbs are child objects, each with its own renderer: all of them wear the form's set, and so does
// the named renderer when it lies outside the form.
void wear(const platform::Ref<platform::MeshRenderer>& renderer, const platform::ObjectRef& form,
          const MaterialSet& set) {
    platform::SceneObject* f = form.get();
    if (f) wearAll(*f, set);
    // The walk up the parents finds out whether wearAll() has already reached this renderer. With
    // an empty form, f is null and matches no object on the way, so the named renderer is still
    // dressed.
    if (platform::MeshRenderer* r = renderer.get()) {
        for (const platform::SceneObject* o = &r->object(); o; o = o->parent())
            if (o == f) return;
        r->setMaterials(set.materials);
    }
}

// Robot numbers count from zero, unlike levels, so id 0 reads entry 0. An id outside the table
// leaves the form in the materials it already wears.
void wearFor(const platform::Ref<platform::MeshRenderer>& renderer, const platform::ObjectRef& form,
             const std::vector<MaterialSet>& table, int id, const char* tableName) {
    if (id < 0 || static_cast<std::size_t>(id) >= table.size()) {
        platform::log::warning(tableName, " has no materials for robot ", id, " (", table.size(),
                               " entries)");
        return;
    }
    wear(renderer, form, table[static_cast<std::size_t>(id)]);
}
} // namespace

// The first level of a campaign brings its opponents to the robot from the start.
void LevelSetup::enableRobotSpawner() {
    if (FindclosestEnemy* spawner = LevelObjectives::spawnerOf(gm_.Player)) spawner->setEnabled(true);
}

// One robot number indexes all three tables, so each needs an entry for it. A table that is too
// short affects only its own form; the other two are still dressed.
void LevelSetup::applyRobotMaterials() {
    const int id = Preferences::Instance().CarId();
    wearFor(gm_.playerMaterial, gm_.Player, gm_.plaMaterials, id, "plaMaterials");
    wearFor(gm_.carMaterialobj, gm_.carPlayer, gm_.carMaterials, id, "carMaterials");
    wearFor(gm_.deerMaterialObj, gm_.deerPlayer, gm_.deerMaterial, id, "deerMaterial");
}

// A skin chosen on the skin screens dresses the car and robot forms for one LM level start.
void LevelSetup::applySkinSelection() {
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    // The loops do not stop at the first chosen skin. If several flags are set, each is applied
    // and cleared in turn, and the last one in robot and then skin order stays visible. The deer
    // form is not touched and keeps its robot materials.
    for (int robot = 0; robot < GameManager::skinnedRobots; ++robot) {
        for (int skin = 0; skin < GameManager::skinsPerRobot; ++skin) {
            const char* chosen = PreferenceKeys::SkinChosen[robot][skin];
            if (store.getInt(chosen) != 1) continue;
            wear(gm_.carMaterialobj, gm_.carPlayer, gm_.carSkins[robot][skin]);
            wear(gm_.playerMaterial, gm_.Player, gm_.robotSkins[robot][skin]);
            // Clearing the flag uses the choice up, so the next LM start falls back to the robot's
            // own materials unless a skin is chosen again.
            store.setInt(chosen, 0);
        }
    }
}
