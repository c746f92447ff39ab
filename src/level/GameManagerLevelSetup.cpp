// Setting up the current level from its record: the briefing, the target line, and the avatar form placed
// at the level's start point.
#include "level/GameManager.h"

#include "avatar/FindclosestEnemy.h"
#include "avatar/switchPlayerSc.h"
#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PreferencesStore.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

namespace {
// Turns a level number counted from 1 into a list entry: with 10 entries, level 10 gives index 9,
// while 0 and 11 log a warning and give null. The pointer leads into the list itself, so it must
// not be kept across a change to that list.
template <class Record> const Record* entryFor(const std::vector<Record>& list, int level, const char* listName) {
    if (level >= 1 && static_cast<std::size_t>(level) <= list.size()) return &list[static_cast<std::size_t>(level - 1)];
    platform::log::warning("no ", listName, " entry for level ", level, " (", list.size(), " in the scene)");
    return nullptr;
}

void placeAt(const platform::ObjectRef& form, const platform::ObjectRef& startPoint) {
    platform::SceneObject* f = form.get();
    platform::SceneObject* p = startPoint.get();
    // Without a form there is nothing to place. A missing start point is milder: the form has
    // already been switched on by then, so the level can still be played from where the form
    // stands.
    if (!f) return;
    f->setActive(true);
    if (!p) {
        platform::log::warning("the level's start point is missing: ", f->path(), " starts where it stands");
        return;
    }
    f->setPosition(p->position());
    f->setRotation(p->rotation());
}

// The parent is hidden in preference to the text alone, so anything grouped with the text under it
// disappears too. A text without a parent hides just itself.
void hideLabelOf(const platform::Ref<platform::Text>& text) {
    if (platform::Text* t = text.get()) {
        if (platform::SceneObject* label = t->object().parent()) label->setActive(false);
        else t->object().setActive(false);
    }
}
} // namespace

// The record's mode picks the branch, and each campaign branch looks up its entry before it
// changes anything of its own. When the entry is missing it returns early: no briefing is
// prepared, no form is placed and isPrinting stays as it was.
void GameManager::LevelMsgInitializer() {
    Preferences& record = Preferences::Instance();
    const int mode = record.Mode();
    // In free mode these two lines belong to GiverMission, which shows them only for a mission
    // that asks for cars or snipers.
    if (mode != PlayMode::Free) {
        setShown(carsDestroyTarget, false);
        setShown(sniperDestroyTarget, false);
    }
    switch (mode) {
    case PlayMode::Story: {
        const SimpleLevelObjective* level = entryFor(simpleObj, record.Level(), "simpleObj");
        if (!level) return;
        hideLabelOf(LevelNo);
        setText(targetShown, std::to_string(killEnemise) + " / " + std::to_string(level->KillEnemies));
        // KillEnemies and KillEnemiesWithoutRescue count against this total, so it has to match
        // the number just written to the target line.
        totalEnemies = level->KillEnemies;
        prepareBriefing(level->SimpleLevObje);
        applyRobotMaterials();
        placeAt(Player, level->playerPosition);
        isPrinting = false;
        return;
    }
    case PlayMode::Mission: {
        const MissionLevelObjective* level = entryFor(MissionObj, record.LevelMission(), "MissionObj");
        if (!level) return;
        setText(LevelNo, "Level No: " + std::to_string(record.LevelMission()));
        setText(targetShown, "Target " + std::to_string(AchiveTarget) + " / " + std::to_string(level->ScoreToAchive));
        // TargetFun adds up to this total and completes the level when it is reached.
        totalTarget = level->ScoreToAchive;
        prepareBriefing(level->MissionLevelObje);
        applyRobotMaterials();
        placeAt(Player, level->playerPosition);
        if (record.LevelMission() == 1 || record.LevelMissionLM() == 1)
            if (FindclosestEnemy* spawner = spawnerOf(Player)) spawner->setEnabled(true);
        isPrinting = false;
        return;
    }
    case PlayMode::LM: {
        // LM levels borrow the briefing and start point of the mission level with the same number.
        const MissionLevelObjective* level = entryFor(MissionObj, record.LevelMissionLM(), "MissionObj");
        if (!level) return;
        setText(LevelNo, "Level No: " + std::to_string(record.LevelMissionLM()));
        setText(targetShown,
                "Target " + std::to_string(number) + " / " + std::to_string(lmShownAtStart(record.LevelMissionLM())));
        prepareBriefing(level->MissionLevelObje);
        applyRobotMaterials();
        placeAt(Player, level->playerPosition);
        isPrinting = false;
        // Must follow applyRobotMaterials, which would otherwise put the robot's normal materials
        // back over the chosen skin.
        applySkinSelection();
        return;
    }
    case PlayMode::TM: {
        const MissionLevelObjective* level = entryFor(MissionObjTM, record.LevelMissionTM(), "MissionObjTM");
        if (!level) return;
        setText(LevelNo, "Level No: " + std::to_string(record.LevelMissionTM()));
        setText(targetShown, "Target " + std::to_string(_scroeee) + " / " + std::to_string(level->ScoreToAchive));
        // The win test in TM mode does not use this copy: scoreCountTM reads ScoreToAchive from
        // the same list entry each time.
        totalTarget = level->ScoreToAchive;
        prepareBriefing(level->MissionLevelObje);
        // This mode is played with deerPlayer, so the robot form is switched off before the deer
        // is placed at the start point.
        setShown(Player, false);
        applyRobotMaterials();
        placeAt(deerPlayer, level->playerPosition);
        // The switcher is reached through a shared reference that may be empty, in which case the
        // controls are left alone.
        if (switchPlayerSc* switcher = switchPlayerSc::instance.get()) setShown(switcher->rbControls, false);
        return; // deer levels type no briefing: isPrinting stays set
    }
    case PlayMode::Free: {
        hideLabelOf(LevelNo);
        setShown(timeImage, false);
        setShown(targetImage, false);
        setShown(target_Shown, false);
        prepareBriefing(FreeLevelObje);
        applyRobotMaterials();
        // An empty list is handled first because there would be no valid index to pick. The player
        // is then shown where it stands, so free mode still starts.
        if (FreeModePlayerSpawn.empty()) {
            platform::log::warning("free mode has no start points in the scene");
            setShown(Player, true);
        } else {
            // The pick is used as an index without another check, so it relies on range leaving
            // out its upper bound: with 4 start points it must give 0 to 3.
            const int pick = platform::Random::range(0, static_cast<int>(FreeModePlayerSpawn.size()));
            placeAt(Player, FreeModePlayerSpawn[static_cast<std::size_t>(pick)]);
        }
        isPrinting = false;
        return;
    }
    default:
        platform::log::warning("play mode ", mode, " has no level set-up");
    }
}

namespace {
void wear(const platform::Ref<platform::MeshRenderer>& renderer, const MaterialSet& set) {
    if (platform::MeshRenderer* r = renderer.get()) r->setMaterials(set.materials);
}

void wearFor(const platform::Ref<platform::MeshRenderer>& renderer, const std::vector<MaterialSet>& table, int id,
             const char* tableName) {
    // Robot ids count from 0, unlike level numbers, so with 4 entries the valid ids are 0 to 3.
    // The sign is tested first because a negative id turns into a huge number when cast to size_t.
    if (id < 0 || static_cast<std::size_t>(id) >= table.size()) {
        platform::log::warning(tableName, " has no materials for robot ", id, " (", table.size(), " entries)");
        return;
    }
    wear(renderer, table[static_cast<std::size_t>(id)]);
}
} // namespace

// One robot id dresses all three forms. Each table is checked separately, so a table that is too
// short leaves only its own form unchanged.
void GameManager::applyRobotMaterials() {
    const int id = Preferences::Instance().CarId();
    wearFor(playerMaterial, plaMaterials, id, "plaMaterials");
    wearFor(carMaterialobj, carMaterials, id, "carMaterials");
    wearFor(deerMaterialObj, deerMaterial, id, "deerMaterial");
}

// A skin chosen on the skin screens dresses the car and robot forms for one LM level start.
void GameManager::applySkinSelection() {
    // The entries refer to the material sets held by this object instead of copying them, which is
    // fine because the array lives only during this call.
    const struct {
        const char* flag;
        const MaterialSet& car;
        const MaterialSet& robot;
    } skins[] = {{"pc1s", car1material1, car11material1}, {"pc2s", car1material2, car11material2},
                 {"bs1s", car2material1, car21material1}, {"bs2s", car2material2, car21material2},
                 {"gs1s", car3material1, car31material1}, {"gs2s", car3material2, car31material2},
                 {"rs1s", car4material1, car41material1}, {"rs2s", car4material2, car41material2}};
    auto& store = platform::Engine::current().require<platform::PreferencesStore>();
    // The loop does not stop at the first flag found. If "pc1s" and "gs2s" are both 1, the later
    // row overwrites the earlier and the "gs2s" skin stays, with both flags cleared. The deer form
    // has no skin here and keeps its normal materials.
    for (const auto& skin : skins) {
        if (store.getInt(skin.flag) != 1) continue;
        wear(carMaterialobj, skin.car);
        wear(playerMaterial, skin.robot);
        store.setInt(skin.flag, 0);
    }
}
